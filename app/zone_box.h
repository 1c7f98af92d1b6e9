// The zone boxes (settings window, wizard, and any other window where a time zone is typed): what they
// take while the user types. The whole zone is checked by the command that uses it, with its message.
#pragma once

#include <QString>
#include <QValidator>

class QLabel;
class QLineEdit;
class QWidget;

namespace dunel {

// A zone box's text while it is typed: a sign alone, a sign with digits, a number ending in the
// decimal separator and an empty box are on the way to a zone; letters, a second sign or a zone of 13
// hours or more are not. The whole check (and its message) is the job of Set, Next or Calculate.
QValidator::State ZoneTextWhileTyping(const QString& text);

// Makes `box` refuse, key by key, what ZoneTextWhileTyping refuses: the text stays what the user typed.
void GuardZoneBox(QLineEdit* box);

// The "GMT" caption and the guarded zone box of the settings window and the wizard, children of `parent`.
struct ZoneBoxControls {
    QLabel* caption;
    QLineEdit* box;
};
ZoneBoxControls NewZoneBox(QWidget* parent);

}  // namespace dunel
