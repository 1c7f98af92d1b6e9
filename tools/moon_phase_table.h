// The year's moon phase table behind the Moon Phases command: thirteen lunations of the current year
// with their new moons, quarters and full moons as local dates and times, and a column of Hijri months
// beside the new moons. The Hijri months come from built-in labels for 2000 to 2020 (2011 excepted) and
// from the calendar server's Converter for every other year. The rows go into the moon window, which
// is then shown modally over the main window.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/moon_phase.h"

namespace dunel {

class Moon_Phases;

inline constexpr int kTableLunations = 13;

// The 27 labels of year `year` (month name, blank, Hijri year): Shawwal .. Zul Hijja of year - 580,
// then twice the twelve months of years - 579 and - 578.
std::vector<std::string> BuildHijriMonthLabels(int16_t year);

// The first and last label written for a year of the built-in table; nothing for any other year
// (2011 included), whose months come from the calendar server.
struct LabelRange {
    int first;
    int last;
};
std::optional<LabelRange> TableLabelRange(int16_t year);

// 1..12 for "january" .. "december" in any letter case, -1 for anything else.
int16_t MonthOfYear(const std::string& name);

// The Hijri month and year of the day two days after a new-moon row's date, asked of a Converter
// created by ProgID for this one call: " Ramadaan 1420". The language file's "Error" text when the row
// cannot be read or the server is missing, unregistered or refuses the date.
QString HijriOfNewMoon(const std::string& row);

// The rows of one year, zone from the settings window's time-zone box.
class MoonPhaseTable {
public:
    explicit MoonPhaseTable(int16_t year) : year_(year) {}

    void CalcNewMoons();
    // One family: the same loop with the phase's offset and row list.
    void CalcFirstQuarters() { CalcPhaseRows(MoonPhase::FirstQuarter, FirstQuarterRows); }
    void CalcFullMoons() { CalcPhaseRows(MoonPhase::Full, FullMoonRows); }
    void CalcLastQuarters() { CalcPhaseRows(MoonPhase::LastQuarter, LastQuarterRows); }
    // Writes the Hijri column and the four row columns into the moon window's boxes.
    void FillMoonPhaseWindow(Moon_Phases& window) const;

    std::vector<std::string> HijriMonthLabels;
    std::array<std::string, kTableLunations> NewMoonRows;
    std::array<std::string, kTableLunations> FirstQuarterRows;
    std::array<std::string, kTableLunations> FullMoonRows;
    std::array<std::string, kTableLunations> LastQuarterRows;

private:
    void CalcPhaseRows(MoonPhase phase, std::array<std::string, kTableLunations>& rows);

    int16_t year_;
};

// The Moon Phases command: empties the moon window's seven boxes (loading it), computes the table of
// today's year, fills the window and shows it modally over the main window until it is closed.
void mnuMoonPhases_Click();

}  // namespace dunel
