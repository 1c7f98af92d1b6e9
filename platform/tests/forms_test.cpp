/*
 * Tests the form helpers that treat Qt objects as named controls. It covers twip-to-pixel
 * conversion, control arrays keyed by name and index, lookup through nested children, and per-kind
 * support for caption, text and tooltip. Named creates each control under its parent with a name
 * and an optional array index.
 */
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "platform/skin_label.h"

namespace dunel {
namespace {

// The new control is owned by its Qt parent, so it is freed with the form; the index is set only
// when one is given.
template <class T, class Parent>
T* Named(Parent* parent, const char* name, std::optional<int> index = std::nullopt) {
    T* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    if (index) SetControlIndex(control, *index);
    return control;
}

TEST(Forms, TwipsAtFifteenPerPixel) {
    // 15 twips per pixel, rounded to nearest: 1335 / 15 = 89 and -1005 / 15 = -67. 40 / 15 = 2.67
    // gives 3. PixelsToTwips gives a double: 625 × 15 = 9375.
    EXPECT_EQ(TwipsToPixels(1335), 89);
    EXPECT_EQ(TwipsToPixels(-1005), -67);
    EXPECT_EQ(TwipsToPixels(40), 3);  // 2.67 pixels: nearest
    EXPECT_EQ(TwipsToPixels(0), 0);
    EXPECT_DOUBLE_EQ(PixelsToTwips(625), 9375);
}

TEST(Forms, ControlArraysAndLookup) {
    QWidget form;
    form.setObjectName("frmTest");
    for (int i = 1; i <= 3; ++i) Named<QRadioButton>(&form, "optAthanType", i);
    auto frame = Named<QGroupBox>(&form, "frmCity");
    auto nested = Named<QLabel>(frame, "lblGMT");
    Named<QLabel>(&form, "qt_internal");
    new QLabel(&form);  // unnamed: no control

    // Five controls: the three radio buttons, the frame and its nested label. The qt_internal
    // label and the unnamed one are not counted.
    EXPECT_EQ(FormControls(&form).size(), 5);
    EXPECT_EQ(FindControl(&form, "lblGMT"), nested);
    EXPECT_EQ(ControlIndex(FindControl(&form, "optAthanType", 3)), 3);
    EXPECT_EQ(FindControl(&form, "optAthanType"), nullptr);  // an array member needs its index
    EXPECT_EQ(FindControl(&form, "optAthanType", 4), nullptr);
    // A control outside any array has no index, so asking for index 0 finds nothing.
    EXPECT_EQ(FindControl(&form, "lblGMT", 0), nullptr);
    EXPECT_EQ(FindControl(&form, "lblgmt"), nullptr);         // names are case-sensitive
    EXPECT_EQ(ControlIndex(nested), std::nullopt);
    EXPECT_EQ(FindControl(nullptr, "lblGMT"), nullptr);
}

TEST(Forms, KindsAndTheirTexts) {
    QWidget form;
    QPixmap pixmap(4, 4);
    auto picture = Named<QLabel>(&form, "picIcon");
    // With a pixmap set, this QLabel is a Picture, while the plain Label1 below is a Label.
    picture->setPixmap(pixmap);
    auto menu = Named<QMenu>(&form, "mnuHelp");
    auto separator = Named<QAction>(menu, "mnuSep");
    separator->setSeparator(true);
    auto editableCombo = Named<QComboBox>(&form, "cboDay");
    editableCombo->setEditable(true);
    const struct {
        QObject* control;
        ControlKind kind;
        bool caption;
        bool text;
        bool tip;
    } cases[] = {
        {Named<QGroupBox>(&form, "frmCity"), ControlKind::Frame, true, false, true},
        {Named<QLabel>(&form, "Label1"), ControlKind::Label, true, false, true},
        {Named<SkinLabel>(&form, "lblCity"), ControlKind::SkinLabel, false, true, true},
        {Named<QPushButton>(&form, "cmdOK"), ControlKind::CommandButton, true, false, true},
        {Named<QCheckBox>(&form, "chkAlarm"), ControlKind::CheckBox, true, false, true},
        {Named<QRadioButton>(&form, "optEast"), ControlKind::OptionButton, true, false, true},
        {Named<QAction>(menu, "mnuHelpIndex"), ControlKind::MenuItem, true, false, false},
        {menu, ControlKind::MenuItem, true, false, false},
        {separator, ControlKind::Other, false, false, false},
        {Named<QLineEdit>(&form, "txtTimeZone"), ControlKind::TextBox, false, true, true},
        {Named<QListWidget>(&form, "lstLanguage"), ControlKind::ListBox, false, false, true},
        {editableCombo, ControlKind::ComboBox, false, true, true},
        {picture, ControlKind::Picture, false, false, true},
        {Named<QScrollBar>(&form, "hsAlarm"), ControlKind::ScrollBar, false, false, true},
        {Named<QTimer>(&form, "tmrUpdate"), ControlKind::Timer, false, false, false},
        {Named<QFrame>(&form, "Line1"), ControlKind::Other, false, false, true},
    };
    for (const auto& c : cases) {
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(KindOf(c.control), c.kind) << name;
        EXPECT_EQ(SetCaption(c.control, "Caption"), c.caption) << name;
        EXPECT_EQ(Caption(c.control) == std::optional<QString>("Caption"), c.caption) << name;
        EXPECT_EQ(SetControlText(c.control, "Text"), c.text) << name;
        EXPECT_EQ(ControlText(c.control) == std::optional<QString>("Text"), c.text) << name;
        EXPECT_EQ(SetToolTip(c.control, "Tip"), c.tip) << name;
        EXPECT_EQ(ToolTip(c.control) == std::optional<QString>("Tip"), c.tip) << name;
    }
    // The menu's caption is its title.
    EXPECT_EQ(menu->title(), "Caption");
}

}  // namespace
}  // namespace dunel
