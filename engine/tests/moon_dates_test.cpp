/*
 * Checks the conversion of a Julian day to a local date held in EngineState as a day with a
 * fraction, a month and a year, and the parser that turns zone text into whole hours. It also
 * checks the English month names and the date and time texts built from those fields. The zone is
 * given either as a number or through EngineHooks, whose TimeZoneText is read on each call; empty
 * hooks give zone 0.
 */
#include "engine/moon_dates.h"

#include <gtest/gtest.h>

#include "engine/sidereal_time.h"

namespace dunel {
namespace {

// The lambda captures the text by value, so the hook still holds it after this function returns.
EngineHooks ZoneBox(std::string text) {
    EngineHooks h;
    h.TimeZoneText = [text] { return text; };
    return h;
}

std::string DateAndTime(const EngineState& s) { return MoonDateText(s) + ", " + MoonTimeText(s); }

// The zone is floored to whole hours: +5.50 gives 5 and -3.50 gives -4. A comma serves as the
// decimal point and surrounding spaces are allowed. An empty, partial or malformed text, or one
// with an exponent, gives 0.
TEST(MoonTimeZoneHours, WholeHoursRoundedDownAndZeroForAnythingElse) {
    const std::pair<const char*, double> cases[] = {
        {"+3.00", 3},   {"-5.00", -5}, {"+5.50", 5},  {"-3.50", -4}, {"+12.00", 12}, {"0", 0},
        {"+5,50", 5},   {"-3,50", -4}, {" 4 ", 4},    {"7", 7},      {".5", 0},      {"-.5", -1},
        {"", 0},        {"   ", 0},    {"abc", 0},    {"3a", 0},     {"+", 0},       {"--3", 0},
        {"3.5.1", 0},   {"1e3", 0},    {"3 4", 0},    {"+-2", 0},
    };
    for (const auto& [text, hours] : cases) EXPECT_EQ(MoonTimeZoneHours(text), hours) << '"' << text << '"';
}

// A new moon at jd 2451550.26025 (6 January 2000, 18:14 UT) in five zone texts.
TEST(JdToLocalDate, ReadsTheZoneBoxAtEachCall) {
    // 18:14 UT plus the floored zone: +5.50 adds 5 hours, giving 23:14; -3.50 subtracts 4, giving
    // 14:14; +12 passes midnight into 7 January; a text that does not parse counts as zone 0.
    const std::pair<const char*, const char*> cases[] = {
        {"+3.00", "6 January 2000, 21hrs 14min"},  {"-5.00", "6 January 2000, 13hrs 14min"},
        {"+5.50", "6 January 2000, 23hrs 14min"},  {"-3.50", "6 January 2000, 14hrs 14min"},
        {"+12.00", "7 January 2000, 6hrs 14min"},  {"not a zone", "6 January 2000, 18hrs 14min"},
    };
    for (const auto& [zone, text] : cases) {
        EngineState s;
        JdToLocalDate(s, 2451550.26025, ZoneBox(zone));
        PhaseMonthName(s, s.MoonDateMonth);
        EXPECT_EQ(DateAndTime(s), text) << zone;
    }
    EngineState s;
    JdToLocalDate(s, 2451550.26025, EngineHooks{});  // no settings window yet: zone 0
    // The day counts from 0h, at jd 2451549.5, so the fraction 0.76025 is the 18h14m of the new
    // moon.
    EXPECT_NEAR(s.MoonDateDay, 6.76025, 1e-6);
    EXPECT_EQ(s.MoonDateMonth, 1);
    EXPECT_EQ(s.MoonDateYear, 2000);
}

// Jd 0 is noon of 1 January -4712, hence day 1.5, and 2460310.25 is 18h on 31 December 2023, hence
// day 31.75.
TEST(JdToLocalDate, CalendarSwitchAndMidnight) {
    const struct {
        double jd;
        double day;
        int16_t month, year;
    } cases[] = {
        {2299160.5, 15, 10, 1582},  // first Gregorian day
        {2299159.5, 4, 10, 1582},   // last Julian day
        {2451544.5, 1, 1, 2000},    // midnight: time 0hrs 0min
        {2451604.5, 1, 3, 2000},    // the day after 29 February 2000
        {2460310.25, 31.75, 12, 2023},
        {0, 1.5, 1, -4712},  // the origin of the count
    };
    for (const auto& c : cases) {
        EngineState s;
        JdToLocalDate(s, c.jd, 0.0);
        EXPECT_NEAR(s.MoonDateDay, c.day, 1e-9) << c.jd;
        EXPECT_EQ(s.MoonDateMonth, c.month) << c.jd;
        EXPECT_EQ(s.MoonDateYear, c.year) << c.jd;
    }
    EngineState midnight;
    JdToLocalDate(midnight, 2451544.5, 0.0);
    EXPECT_EQ(MoonTimeText(midnight), "0hrs 0min");
}

// The conversion undoes the calendar-to-Julian-day conversion of the rise and set code.
TEST(JdToLocalDate, InvertsTheCivilDateConversion) {
    for (int16_t year : {-500, 1000, 1582, 1583, 1900, 2000, 2024, 2100, 3000})
        for (int16_t month = 1; month <= 12; ++month)
            for (double day : {1.0, 13.25, 28.999}) {
                // 5 to 14 October 1582 do not exist, because the day after 4 October (Julian) is
                // 15 October (Gregorian).
                if (year == 1582 && month == 10 && day >= 5 && day < 15) continue;  // dropped in the switch
                EngineState s;
                JdToLocalDate(s, CivilDateToJulianDay(year, month, day), 0.0);
                ASSERT_EQ(s.MoonDateYear, year) << year << "-" << month << "-" << day;
                ASSERT_EQ(s.MoonDateMonth, month) << year << "-" << month << "-" << day;
                ASSERT_NEAR(s.MoonDateDay, day, 1e-6) << year << "-" << month << "-" << day;
            }
}

// Only non-empty texts are checked, since the date this zone gives has no expected value.
TEST(JdToLocalDate, AnAbsurdZoneGivesAStrangeDateButNoFault) {
    EngineState s;
    JdToLocalDate(s, 2451550.26025, ZoneBox("99999999999999999999999999"));
    PhaseMonthName(s, s.MoonDateMonth);
    EXPECT_FALSE(MoonDateText(s).empty());
    EXPECT_FALSE(MoonTimeText(s).empty());
}

TEST(PhaseMonthName, EnglishNamesWhateverTheLanguage) {
    EngineState s;
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int16_t m = 1; m <= 12; ++m) {
        PhaseMonthName(s, m);
        EXPECT_EQ(s.MoonMonthName, names[m - 1]);
    }
    PhaseMonthName(s, 13);
    // The loop left December, so the unknown month 13 keeps it.
    EXPECT_EQ(s.MoonMonthName, "December") << "an unknown month leaves the name";
}

TEST(MoonDateTexts, TruncateAndDoNotPad) {
    EngineState s;
    s.MoonDateDay = 6.885;  // the 6th at 21:14:24
    s.MoonDateYear = 2000;
    s.MoonMonthName = "January";
    EXPECT_EQ(MoonDateText(s), "6 January 2000");
    EXPECT_EQ(MoonTimeText(s), "21hrs 14min");
    // 0.0035 day is 0.084 hour, which gives 0 hours, and 5.04 minutes, which gives 5.
    s.MoonDateDay = 9.0035;  // 0:05:02
    EXPECT_EQ(MoonTimeText(s), "0hrs 5min");
    s.MoonDateDay = 21.999999;  // 23:59:59.9: never rounded up
    EXPECT_EQ(MoonDateText(s), "21 January 2000");
    EXPECT_EQ(MoonTimeText(s), "23hrs 59min");
}

}  // namespace
}  // namespace dunel
