// Today's display of the main window: the six times, the date and the clock, the next prayer with the
// time left until it, and the face's variables. And the prayer names of the settings window.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "platform/formats.h"

namespace dunel {

// The time of day of `moment` as a fraction of a day.
double DayFraction(const QTime& moment);
// True when a tick at `now` lies in the 10-second window of `time` (both fractions of a day):
// time <= now < time + 10 s.
bool IsReached(double time, double now);
// A time of day as the "Long Time" form shows it: whole seconds since midnight.
int WholeSecondsOfDay(double dayFraction);

// A time of the year table (decimal hours) as the displays show it: a dash where the sun does not reach
// the event's depression that day, never the clock time kNoTime would make.
QString PrayerTimeText(double hours, TimeFormat format = TimeFormat::MediumTime);

// Refreshes the display for the clock's present time.
void UpdateTodayDisplay();

// The prayer names (texts 6 to 11) in `language` for the settings window, its caption and its city line.
void SetPrayerNames(int16_t language);

}  // namespace dunel
