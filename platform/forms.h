// The program's windows as forms. A form is a QWidget whose objectName
// is the form's name; each named control is a child with that objectName. A member of a control array
// carries its index in the property "Index" (SetControlIndex), so "optAthanType" with index 3 is found
// as FindControl(form, "optAthanType", 3). Menus: a menu item is a named QAction; a menu with items is a
// QMenu whose objectName is the item's name and whose title is its caption. Positions and sizes that
// given in twips convert at 15 twips per pixel.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>

namespace dunel {

inline constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(double twips);  // nearest whole pixel
double PixelsToTwips(int pixels);

inline constexpr const char* kIndexProperty = "Index";
void SetControlIndex(QObject* control, int index);
// The control's index in its array, or nothing for a single control.
std::optional<int> ControlIndex(const QObject* control);

// Every named control of the form, each once, the form itself excluded. Qt's own inner children
// (names beginning with "qt_") are not controls.
QList<QObject*> FormControls(const QWidget* form);
// The control of that name (and index, for a member of an array); nullptr when there is none.
QObject* FindControl(const QWidget* form, const QString& name, std::optional<int> index = std::nullopt);

// The kinds of control that the program tells apart. A QLabel showing a picture is a Picture; a
// QGroupBox is a Frame; QFrame without a title is a decoration (Other).
enum class ControlKind {
    Frame, Label, SkinLabel, CommandButton, CheckBox, OptionButton, MenuItem,
    TextBox, ListBox, ComboBox, Picture, ScrollBar, Timer, Other
};
ControlKind KindOf(const QObject* control);

// Caption: frames, labels, buttons, check boxes, option buttons and menu items have one.
std::optional<QString> Caption(const QObject* control);
bool SetCaption(QObject* control, const QString& caption);
// Text: skinned labels, text boxes and combo boxes.
std::optional<QString> ControlText(const QObject* control);
bool SetControlText(QObject* control, const QString& text);
// Tool tips: every widget has one; menu items have none.
std::optional<QString> ToolTip(const QObject* control);
bool SetToolTip(QObject* control, const QString& tip);

}  // namespace dunel
