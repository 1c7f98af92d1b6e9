/*
 * Treats a QWidget's named descendants as the controls of a form. Controls are found by objectName
 * and by an optional array index kept in a dynamic property, and are sorted into kinds by their Qt
 * class. Each caption, text and tool tip accessor first asks KindOf, then casts to the class that
 * kind stands for. Kinds without that property get nothing back, or false from a setter. Twips and
 * pixels convert at a fixed ratio.
 */
#include "platform/forms.h"

#include <QAbstractSlider>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

#include "platform/skin_label.h"

namespace dunel {

// Rounds to the nearest pixel, halves away from zero: 1440 twips is 96 pixels, 7 twips is 0 and 8
// twips is 1.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

double PixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

void SetControlIndex(QObject* control, int index) { control->setProperty(kIndexProperty, index); }

std::optional<int> ControlIndex(const QObject* control) {
    const QVariant v = control->property(kIndexProperty);
    bool ok = false;
    const int index = v.toInt(&ok);
    // A missing property, or one that does not convert to int, reads as a single control.
    if (!v.isValid() || !ok) return std::nullopt;
    return index;
}

QList<QObject*> FormControls(const QWidget* form) {
    QList<QObject*> controls;
    if (!form) return controls;
    // findChildren searches all descendants, not only direct children, so controls nested in
    // frames and menus are included.
    for (QObject* child : form->findChildren<QObject*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        controls.append(child);
    }
    return controls;
}

QObject* FindControl(const QWidget* form, const QString& name, std::optional<int> index) {
    for (QObject* control : FormControls(form))
        if (control->objectName() == name && ControlIndex(control) == index) return control;
    return nullptr;
}

ControlKind KindOf(const QObject* control) {
    if (!control) return ControlKind::Other;
    // The order of the tests decides the kind of a class that would pass more than one cast; a
    // SkinLabel is tested first.
    if (qobject_cast<const SkinLabel*>(control)) return ControlKind::SkinLabel;
    if (auto label = qobject_cast<const QLabel*>(control)) {
        // A label showing a pixmap or a movie is a Picture, which has neither caption nor text
        // here.
        const bool picture = !label->pixmap().isNull() || label->movie() != nullptr;
        return picture ? ControlKind::Picture : ControlKind::Label;
    }
    if (qobject_cast<const QGroupBox*>(control)) return ControlKind::Frame;
    if (qobject_cast<const QPushButton*>(control)) return ControlKind::CommandButton;
    if (qobject_cast<const QCheckBox*>(control)) return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(control)) return ControlKind::OptionButton;
    if (qobject_cast<const QMenu*>(control)) return ControlKind::MenuItem;
    if (auto action = qobject_cast<const QAction*>(control))
        return action->isSeparator() ? ControlKind::Other : ControlKind::MenuItem;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::TextBox;
    if (qobject_cast<const QComboBox*>(control)) return ControlKind::ComboBox;
    if (qobject_cast<const QListView*>(control)) return ControlKind::ListBox;
    if (qobject_cast<const QAbstractSlider*>(control)) return ControlKind::ScrollBar;
    if (qobject_cast<const QTimer*>(control)) return ControlKind::Timer;
    return ControlKind::Other;
}

std::optional<QString> Caption(const QObject* control) {
    switch (KindOf(control)) {
        // The static casts hold because KindOf has already matched the class; SkinLabel and
        // Picture get no caption.
        case ControlKind::Label: return static_cast<const QLabel*>(control)->text();
        case ControlKind::Frame: return static_cast<const QGroupBox*>(control)->title();
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: return static_cast<const QAbstractButton*>(control)->text();
        case ControlKind::MenuItem:
            // A MenuItem is either a QMenu, whose title is its caption, or a QAction.
            if (auto menu = qobject_cast<const QMenu*>(control)) return menu->title();
            return static_cast<const QAction*>(control)->text();
        default: return std::nullopt;
    }
}

bool SetCaption(QObject* control, const QString& caption) {
    switch (KindOf(control)) {
        case ControlKind::Label: static_cast<QLabel*>(control)->setText(caption); return true;
        case ControlKind::Frame: static_cast<QGroupBox*>(control)->setTitle(caption); return true;
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: static_cast<QAbstractButton*>(control)->setText(caption); return true;
        case ControlKind::MenuItem:
            if (auto menu = qobject_cast<QMenu*>(control)) menu->setTitle(caption);
            else static_cast<QAction*>(control)->setText(caption);
            return true;
        default: return false;
    }
}

std::optional<QString> ControlText(const QObject* control) {
    switch (KindOf(control)) {
        case ControlKind::SkinLabel: return static_cast<const SkinLabel*>(control)->Text();
        case ControlKind::TextBox:
            if (auto line = qobject_cast<const QLineEdit*>(control)) return line->text();
            if (auto edit = qobject_cast<const QTextEdit*>(control)) return edit->toPlainText();
            // Only these three classes make a TextBox, so a control that is neither a line edit
            // nor a text edit is a plain text edit.
            return static_cast<const QPlainTextEdit*>(control)->toPlainText();
        case ControlKind::ComboBox: return static_cast<const QComboBox*>(control)->currentText();
        default: return std::nullopt;
    }
}

bool SetControlText(QObject* control, const QString& text) {
    switch (KindOf(control)) {
        case ControlKind::SkinLabel: static_cast<SkinLabel*>(control)->SetText(text); return true;
        case ControlKind::TextBox:
            if (auto line = qobject_cast<QLineEdit*>(control)) line->setText(text);
            else if (auto edit = qobject_cast<QTextEdit*>(control)) edit->setPlainText(text);
            else static_cast<QPlainTextEdit*>(control)->setPlainText(text);
            return true;
        case ControlKind::ComboBox: {
            auto combo = static_cast<QComboBox*>(control);
            // Only an editable combo box takes free text; a fixed list answers false and keeps its
            // selection.
            if (!combo->isEditable()) return false;
            combo->setEditText(text);
            return true;
        }
        default: return false;
    }
}

std::optional<QString> ToolTip(const QObject* control) {
    // A QMenu is a widget but counts as a menu item, which has no tool tip. A QAction is not a
    // widget and also gets nothing.
    if (auto widget = qobject_cast<const QWidget*>(control); widget && !qobject_cast<const QMenu*>(control))
        return widget->toolTip();
    return std::nullopt;
}

bool SetToolTip(QObject* control, const QString& tip) {
    auto widget = qobject_cast<QWidget*>(control);
    if (!widget || qobject_cast<QMenu*>(control)) return false;
    widget->setToolTip(tip);
    return true;
}

}  // namespace dunel
