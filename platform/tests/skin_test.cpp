#include "platform/skin_service.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/skin_label.h"

namespace dunel {
namespace {

TEST(Skins, CommonAndNamedSkins) {
    QWidget window, mainWindow, plain;
    SkinWindow(&window);
    EXPECT_EQ(window.property(kSkinProperty).toString(), "common");
    EXPECT_EQ(window.styleSheet(), CommonSkinStyleSheet());
    EXPECT_TRUE(SkinWindow(&mainWindow, kMainFormSkin));
    EXPECT_EQ(mainWindow.property(kSkinProperty).toString(), kMainFormSkin);
    EXPECT_FALSE(SkinWindow(&plain, "NoSuchSkin"));  // left as it was
    EXPECT_TRUE(plain.styleSheet().isEmpty());
    EXPECT_TRUE(NamedSkinStyleSheet("NoSuchSkin").isEmpty());
    SkinWindow(nullptr);
    EXPECT_FALSE(SkinWindow(nullptr, kMainFormSkin));
}

TEST(Skins, SkinnedWindowsStillDrawAndSkinLabelsKeepTextAndState) {
    QWidget window;
    auto label = new SkinLabel("Makkah", &window);
    new QPushButton("OK", &window);
    SkinWindow(&window);
    window.resize(200, 100);
    window.show();
    EXPECT_FALSE(window.grab().isNull());
    EXPECT_EQ(label->Text(), "Makkah");
    label->SetText("مكة المكرمة");
    label->SetEnabled(false);
    EXPECT_EQ(label->Text(), "مكة المكرمة");
    EXPECT_FALSE(label->Enabled());
}

}  // namespace
}  // namespace dunel
