/*
 * Checks the skin service on Qt widgets. SkinWindow marks a window with a skin name through
 * kSkinProperty, and the window's own style sheet stays empty, so its colours can only come from
 * the one application sheet that holds the common and named skins. Colours are read back from each
 * widget's palette after polishing, which shows which sheet's rules reached which window.
 * SkinAsLink and SkinAsHeading restyle single labels and group boxes, and SkinLabel keeps its
 * text, enabled state and paragraph form.
 */
#include "platform/skin_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "platform/skin_label.h"

namespace dunel {
namespace {

// Reads the WindowText colour of the given colour group, Active by default; callers polish the
// widget first so the sheet has set its palette.
QColor TextColour(const QWidget* widget, QPalette::ColorGroup group = QPalette::Active) {
    return widget->palette().color(group, QPalette::WindowText);
}

TEST(Skins, CommonAndNamedSkinsLiveInOneApplicationSheet) {
    QWidget window, mainWindow, plain;
    // With no name given, the window gets the "common" skin.
    SkinWindow(&window);
    EXPECT_EQ(window.property(kSkinProperty).toString(), "common");
    EXPECT_TRUE(window.styleSheet().isEmpty());
    EXPECT_EQ(qApp->styleSheet(), ApplicationStyleSheet());
    EXPECT_TRUE(ApplicationStyleSheet().contains(CommonSkinStyleSheet()));
    EXPECT_TRUE(ApplicationStyleSheet().contains(NamedSkinStyleSheet(kMainFormSkin)));
    EXPECT_TRUE(SkinWindow(&mainWindow, kMainFormSkin));
    EXPECT_EQ(mainWindow.property(kSkinProperty).toString(), kMainFormSkin);
    EXPECT_TRUE(mainWindow.styleSheet().isEmpty());
    // An unknown skin returns false and sets no property at all, not even an empty one.
    EXPECT_FALSE(SkinWindow(&plain, "NoSuchSkin"));  // left as it was
    EXPECT_FALSE(plain.property(kSkinProperty).isValid());
    EXPECT_TRUE(NamedSkinStyleSheet("NoSuchSkin").isEmpty());
    // All three calls take a null widget without crashing; a named skin on null reports false.
    SkinWindow(nullptr);
    EXPECT_FALSE(SkinWindow(nullptr, kMainFormSkin));
    SkinAsHeading(nullptr);
    SkinAsLink(nullptr);
}

// Each window wears its own skin's colours and no other's: a window of the common skin inside the main
// window, a dialog never skinned inside it (a message box over the face), a window skinned after its
// labels were polished (a language change re-skins the main window), and a window never skinned.
TEST(Skins, EveryWindowWearsItsOwnSkinsColours) {
    QWidget mainWindow;
    auto mainLabel = new QLabel("12:30", &mainWindow);
    auto mainMenu = new QMenu(&mainWindow);
    // The main window is skinned before its dialogs exist, so they inherit whatever the main
    // skin's rules reach.
    SkinWindow(&mainWindow, kMainFormSkin);
    auto dialog = new QWidget(&mainWindow, Qt::Dialog);
    auto dialogLabel = new QLabel("No internet connection.", dialog);
    auto inner = new QWidget(&mainWindow, Qt::Dialog);
    auto innerLabel = new QLabel("Makkah", inner);
    auto innerSkinLabel = new SkinLabel("Current City", inner);
    auto innerDisabled = new QLabel("off", inner);
    innerDisabled->setEnabled(false);
    // A window of the common skin nested inside the main-skin window: its labels must take the
    // common colours, not the main window's.
    SkinWindow(inner);

    QWidget late;
    auto lateLabel = new QLabel("late", &late);
    late.ensurePolished();
    lateLabel->ensurePolished();
    QWidget plain;
    auto plainLabel = new QLabel("plain", &plain);
    // The colour of an unskinned label, kept for comparison with both unskinned windows.
    const QColor plainBefore = TextColour(plainLabel);
    SkinWindow(&late);

    for (QWidget* w : {&mainWindow, inner, &late, &plain}) w->ensurePolished();
    for (QWidget* w : std::initializer_list<QWidget*>{mainLabel, mainMenu, dialog, dialogLabel, innerLabel,
                                                      innerSkinLabel, innerDisabled, lateLabel, plainLabel})
        w->ensurePolished();
    // The main skin puts light text on a dark window; the common skin puts dark text on a light
    // window.
    EXPECT_EQ(TextColour(mainLabel), QColor("#f2e6c4"));
    EXPECT_EQ(TextColour(mainMenu), QColor("#1d2b22"));
    EXPECT_EQ(TextColour(dialogLabel), plainBefore);
    EXPECT_EQ(TextColour(innerLabel), QColor("#1d2b22"));
    // A SkinLabel gets its own colour in the common skin, unlike a plain QLabel beside it.
    EXPECT_EQ(TextColour(innerSkinLabel), QColor("#1f5b3a"));
    EXPECT_EQ(TextColour(innerDisabled, QPalette::Disabled), QColor("#8c968f"));
    EXPECT_EQ(TextColour(lateLabel), QColor("#1d2b22"));
    EXPECT_EQ(TextColour(plainLabel), plainBefore);
    EXPECT_EQ(late.palette().color(QPalette::Window), QColor("#f4f1e8"));
    EXPECT_EQ(mainWindow.palette().color(QPalette::Window), QColor("#173324"));
}

TEST(Skins, LinksAndHeadings) {
    QWidget window;
    auto link = new SkinLabel("How to find the starting of any luner Month", &window);
    auto text = new QLabel("text", &window);
    // Applies to an unskinned window too, and leaves the neighbouring label without an underline.
    SkinAsLink(link);
    link->ensurePolished();
    text->ensurePolished();
    EXPECT_EQ(TextColour(link), QColor("#1a5fb4"));
    EXPECT_TRUE(link->font().underline());
    EXPECT_FALSE(text->font().underline());

    QWidget skinned;
    auto skinnedLink = new SkinLabel("E-mail us", &skinned);
    SkinWindow(&skinned);
    // Inside a skinned window, the link colour still wins over the common skin's label colour.
    SkinAsLink(skinnedLink);
    skinnedLink->ensurePolished();
    EXPECT_EQ(TextColour(skinnedLink), QColor("#1a5fb4"));

    // A heading keeps its caption and loses the box that the common skin draws around group boxes.
    QWidget wizard;
    auto heading = new QGroupBox("Select City", &wizard);
    auto box = new QGroupBox("Current City", &wizard);
    SkinWindow(&wizard);
    SkinAsHeading(heading);
    wizard.resize(300, 200);
    heading->setGeometry(0, 0, 300, 60);
    box->setGeometry(0, 80, 300, 60);
    // grab() renders the widget without showing it, so the border pixels can be inspected.
    const QImage shot = wizard.grab().toImage();
    const QColor border("#8aa394");
    // Looks for the exact border colour in columns 0 to 3 of rows top to bottom-1; for example,
    // (80, 140) spans the plain box's geometry.
    const auto hasBorderAtLeft = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 4; ++x)
                if (shot.pixelColor(x, y) == border) return true;
        return false;
    };
    EXPECT_TRUE(hasBorderAtLeft(80, 140));
    EXPECT_FALSE(hasBorderAtLeft(0, 60));
}

TEST(Skins, SkinnedWindowsStillDrawAndSkinLabelsKeepTextAndState) {
    QWidget window;
    auto label = new SkinLabel("Makkah", &window);
    new QPushButton("OK", &window);
    // The window is shown and grabbed, so the skin must not stop it from drawing.
    SkinWindow(&window);
    window.resize(200, 100);
    window.show();
    EXPECT_FALSE(window.grab().isNull());
    EXPECT_EQ(label->Text(), "Makkah");
    // Arabic text must round-trip through SetText unchanged.
    label->SetText("مكة المكرمة");
    label->SetEnabled(false);
    EXPECT_EQ(label->Text(), "مكة المكرمة");
    EXPECT_FALSE(label->Enabled());

    // A paragraph keeps the words as given, marks and line breaks included, whatever draws them.
    auto paragraph = new SkinLabel("Fajr < Isha", &window);
    // A paragraph also turns on word wrap, as the last check shows.
    paragraph->SetParagraph();
    EXPECT_EQ(paragraph->Text(), "Fajr < Isha");
    paragraph->SetText("one &amp;\ntwo");
    EXPECT_EQ(paragraph->Text(), "one &amp;\ntwo");
    EXPECT_TRUE(paragraph->wordWrap());
}

}  // namespace
}  // namespace dunel
