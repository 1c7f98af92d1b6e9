// What a program that was never set up shows and refuses: no place before the user chose one, no
// times before a year table was computed, and the zone boxes' rule for a text being typed.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace dunel {

// True once the applied record holds settings a user committed (a record never set up names no language).
bool HasAppliedSettings();

// True while the year table holds the times of CalcYear, computed without a failed day. Anything else
// (never computed, a failed computation, a place that could not be read) shows no times at all.
bool HasGoodYearTable();
void SetGoodYearTable(bool good);

// The face's and the tray's line in place of the six times while there is no good year table.
QString NoTimesLine();
// The wizard's place caption before a city has been chosen.
QString NoCityChosenText();

// A zone box's text while it is typed: a sign alone, a sign with digits, a number ending in the
// decimal separator and an empty box are on the way to a zone; letters, a second sign or a zone of 13
// hours or more are not. The whole check (and its message) is the job of Set, Next or Calculate.
QValidator::State ZoneTextWhileTyping(const QString& text);

// Makes `box` refuse, key by key, what ZoneTextWhileTyping refuses: the text stays what the user typed.
void GuardZoneBox(QLineEdit* box);

}  // namespace dunel
