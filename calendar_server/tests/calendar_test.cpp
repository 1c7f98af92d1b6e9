/*
 * Checks the Calendar object's month layouts through both CallPath values, and the layout
 * functions directly on a MonthState of their own. The tables compare whole headers and selected
 * cells, while WalkDays supplies the days in reading order for checks of order and weekday. Other
 * tests cover refused months, stepping past the grid, sharing of the layout between objects, and
 * agreement with the date conversions over two centuries. Because the layout is shared by the
 * process, the test that expects no layout first resets monthState().
 */
#include <gtest/gtest.h>

#include "calendar_server/hijri_calendar.h"
#include "calendar_server/month_layout.h"
#include "calendar_server/tests/kelvantor_callers.h"

namespace dunel::kelvantor {
namespace {

using com::VARIANT_FALSE;
using com::VARIANT_TRUE;
using testing::CalendarClient;
using testing::CallPath;
using testing::DayCell;
using testing::WalkDays;

// Each TEST_P below runs once for every CallPath value.
class CalendarTable : public ::testing::TestWithParam<CallPath> {};

TEST_P(CalendarTable, MonthHeadersAndGrids) {
    const struct {
        std::int32_t month, year;
        com::VariantBool fromHijri;
        const char* header;
        std::size_t days;
        std::vector<std::pair<std::size_t, DayCell>> spotChecks;  // day index -> (FirstDay, SecondDay, weekday)
    } cases[] = {
        {1, 2000, VARIANT_FALSE, "January 2000 C.E. / Ramadaan - Shawwal 1420 A.H.\n", 31,
         {{0, {1, 24, 7}}, {6, {7, 30, 6}}, {7, {8, 1, 7}}, {30, {31, 24, 2}}}},
        {1, 2006, VARIANT_FALSE, "January 2006 C.E. / Dhu Al-Qa`adah 1426 - Dhu Al-Hijjah - Muharram 1427 A.H.\n", 31,
         {{0, {1, 30, 1}}, {1, {2, 1, 2}}, {29, {30, 29, 2}}, {30, {31, 1, 3}}}},
        // The Hijri view: GetGregorianDay reads the Hijri day and GetHijriDay the Gregorian one.
        {9, 1420, VARIANT_TRUE,
         "(New Moon on Tuesday December 7, 1999 at 2231 UT)\nRamadaan 1420 A.H. / December 1999 - January 2000 C.E.\n",
         30, {{0, {1, 9, 5}}, {22, {23, 31, 6}}, {23, {24, 1, 7}}, {29, {30, 7, 6}}}},
        // Only exactly -1 selects the Hijri view.
        {1, 2000, 1, "January 2000 C.E. / Ramadaan - Shawwal 1420 A.H.\n", 31, {{0, {1, 24, 7}}}},
        {2, 2015, VARIANT_FALSE, "February 2015 C.E. / Rabi` Al-Thani - Jumaada Al-Awwal 1436 A.H.\n", 28,
         {{0, {1, 11, 1}}, {27, {28, 9, 7}}}},
        // A Hijri month that holds the whole of a February.
        {10, 1485, VARIANT_TRUE,
         "(New Moon on Monday January 29, 2063 at 1222 UT)\nShawwal 1485 A.H. / January - February - March 2063 C.E.\n",
         30, {{0, {1, 31, 4}}, {1, {2, 1, 5}}, {28, {29, 28, 4}}, {29, {30, 1, 5}}}},
        // Years before the Hijra, and the "%4d" of a short year.
        {7, 622, VARIANT_FALSE, "July  622 C.E. / Dhu Al-Hijjah 1 B.H. - Muharram 1 A.H.\n", 31,
         {{0, {1, 16, 5}}, {15, {16, 1, 6}}}},
        {1, 600, VARIANT_FALSE, "January  600 C.E. / Shawwal - Dhu Al-Qa`adah 24 B.H.\n", 31, {{0, {1, 8, 6}}}},
        {1, -1, VARIANT_TRUE, "(New Moon on Friday July 24, 621 at 1503 UT)\nMuharram    1 B.H. / July - August 621 C.E.\n",
         29, {{0, {1, 26, 1}}, {6, {7, 1, 7}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year) + (c.fromHijri == VARIANT_TRUE ? " Hijri" : ""));
        // A fresh client for each case, though the layout it reads is the shared one.
        CalendarClient calendar(GetParam());
        const auto laidOut = calendar.CalculateCalendarMonth(c.month, c.year, c.fromHijri);
        EXPECT_EQ(laidOut.code, com::S_OK);
        EXPECT_EQ(laidOut.flag, VARIANT_TRUE);
        const auto header = calendar.GetMonthHeader();
        EXPECT_EQ(header.code, com::S_OK);
        EXPECT_EQ(header.text, c.header);

        // The walk yields one entry per filled day, so its length must equal the days of the
        // month.
        const std::vector<DayCell> days = WalkDays(calendar);
        ASSERT_EQ(days.size(), c.days);
        for (std::size_t i = 0; i < days.size(); ++i) {
            // First days must run 1, 2, 3 in order; in the Hijri view this field holds the Hijri
            // day.
            EXPECT_EQ(days[i].gregorianDay, static_cast<std::int32_t>(i + 1));
            if (i > 0) {
                // Weekdays run 1 to 7 and wrap, so Saturday's 7 is followed by 7 % 7 + 1 = 1.
                EXPECT_EQ(days[i].dayOfWeek, days[i - 1].dayOfWeek % 7 + 1);
            }
        }
        for (const auto& [index, cell] : c.spotChecks) EXPECT_EQ(days[index], cell) << "day index " << index;
    }
}

TEST_P(CalendarTable, InvalidMonthsAreRefusedAndLeaveTheFaultAsHeader) {
    const struct {
        std::int32_t month, year;
        com::VariantBool fromHijri;
        const char* fault;
    } cases[] = {
        {13, 2000, VARIANT_FALSE, "Invalid Gregorian Month specified"},
        {0, 0, VARIANT_FALSE, "Invalid Gregorian Month & Year specified"},
        {1, 0, VARIANT_TRUE, "Invalid Hijri Year specified"},
        {13, 0, VARIANT_TRUE, "Invalid Hijri Month & Year specified"},
        // Years whose days or grid would leave their 32-bit fields.
        {12, 2147483647, VARIANT_FALSE, "Invalid Gregorian Year specified"},
        {1, 100001, VARIANT_FALSE, "Invalid Gregorian Year specified"},
        {6, 1000000000, VARIANT_TRUE, "Invalid Hijri Year specified"},
        {6, -1000000000, VARIANT_TRUE, "Invalid Hijri Year specified"},
        {12, -2147483647 - 1, VARIANT_TRUE, "Invalid Hijri Year specified"},
        {13, 2147483647, VARIANT_FALSE, "Invalid Gregorian Month & Year specified"},
    };
    CalendarClient calendar(GetParam());
    for (const auto& c : cases) {
        // A good layout comes first in each round, so each refusal is seen to drop an already
        // ready state.
        ASSERT_EQ(calendar.CalculateCalendarMonth(1, 2000, VARIANT_FALSE).code, com::S_OK);
        const auto laidOut = calendar.CalculateCalendarMonth(c.month, c.year, c.fromHijri);
        EXPECT_EQ(laidOut.code, com::E_INVALIDARG) << c.fault;
        EXPECT_EQ(laidOut.flag, VARIANT_FALSE) << c.fault;
        const auto header = calendar.GetMonthHeader();
        // The header call fails with E_UNEXPECTED but still hands back the fault text.
        EXPECT_EQ(header.code, com::E_UNEXPECTED);
        EXPECT_EQ(header.text, c.fault);
        // The getters refuse until the next good layout.
        const auto first = calendar.GotoFirstDay();
        EXPECT_EQ(first.code, com::E_UNEXPECTED);
        EXPECT_EQ(first.flag, VARIANT_FALSE);
        EXPECT_EQ(calendar.GotoNextDay().code, com::E_UNEXPECTED);
        for (const auto& getter : {calendar.GetHijriDay(), calendar.GetGregorianDay(), calendar.GetDayOfWeek()}) {
            EXPECT_EQ(getter.code, com::E_UNEXPECTED);
            EXPECT_EQ(getter.number, 0);
        }
    }
}

TEST_P(CalendarTable, SteppingPastTheGridKeepsAnsweringFalseOnItsLastCell) {
    CalendarClient calendar(GetParam());
    ASSERT_EQ(calendar.CalculateCalendarMonth(2, 2015, VARIANT_FALSE).code, com::S_OK);
    // February 2015 starts on a Sunday and fills exactly four weeks, so the walk stops on week 4,
    // column 0.
    ASSERT_EQ(WalkDays(calendar).size(), 28u);  // the walk ends on the empty cell after the 28th
    EXPECT_EQ(calendar.GetGregorianDay().number, 0);
    for (int i = 0; i < 20; ++i) {
        const auto next = calendar.GotoNextDay();
        EXPECT_EQ(next.code, com::S_OK);
        EXPECT_EQ(next.flag, VARIANT_FALSE);
    }
    // The cursor sits clamped on column 6 of the sixth week, which reads as weekday 7.
    EXPECT_EQ(calendar.GetDayOfWeek().number, 7);  // the last cell of the sixth week
    EXPECT_EQ(calendar.GetGregorianDay().number, 0);
}

TEST_P(CalendarTable, EveryCalendarObjectSeesTheLastLayout) {
    CalendarClient one(GetParam());
    CalendarClient other(GetParam());
    ASSERT_EQ(one.CalculateCalendarMonth(1, 2006, VARIANT_FALSE).code, com::S_OK);
    // The second object sees the header made through the first.
    EXPECT_EQ(other.GetMonthHeader().text.rfind("January 2006 C.E.", 0), 0u);
    ASSERT_EQ(other.GotoFirstDay().flag, VARIANT_TRUE);
    // The first object reads the cell that the second object's cursor moved to, 1 January 2006,
    // which is 30 Dhu Al-Qa`adah.
    EXPECT_EQ(one.GetHijriDay().number, 30);
}

TEST_P(CalendarTable, EveryGridAgreesWithTheConversionsForTwoCenturies) {
    CalendarClient calendar(GetParam());
    // Every Gregorian month of 1900 to 2099 is checked against GregorianToHijri for each day's
    // Hijri day and weekday.
    for (std::int32_t year = 1900; year < 2100; ++year) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            ASSERT_EQ(calendar.CalculateCalendarMonth(month, year, VARIANT_FALSE).code, com::S_OK);
            const std::vector<DayCell> days = WalkDays(calendar);
            ASSERT_EQ(static_cast<std::int32_t>(days.size()), DaysInGregorianMonth(month, year));
            for (const DayCell& d : days) {
                const DateRecord h = GregorianToHijri(year, month, d.gregorianDay);
                ASSERT_EQ(d.hijriDay, h.Day) << year << "-" << month << "-" << d.gregorianDay;
                ASSERT_EQ(d.dayOfWeek, h.Weekday + 1) << year << "-" << month << "-" << d.gregorianDay;
            }
        }
    }
    // Hijri years 1318 to 1523 cover about the same span; here gregorianDay holds the Hijri day,
    // and hijriDay holds the Gregorian day from HijriToGregorian.
    for (std::int32_t year = 1318; year < 1524; ++year) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            ASSERT_EQ(calendar.CalculateCalendarMonth(month, year, VARIANT_TRUE).code, com::S_OK);
            const std::vector<DayCell> days = WalkDays(calendar);
            ASSERT_TRUE(days.size() == 29 || days.size() == 30) << year << "/" << month;
            for (const DayCell& d : days) {
                const DateRecord g = HijriToGregorian(year, month, d.gregorianDay);
                ASSERT_EQ(d.hijriDay, g.Day) << year << "/" << month << "/" << d.gregorianDay;
                ASSERT_EQ(d.dayOfWeek, g.Weekday + 1) << year << "/" << month << "/" << d.gregorianDay;
            }
        }
    }
}

// Names each instantiation after its CallPath value.
INSTANTIATE_TEST_SUITE_P(Paths, CalendarTable, ::testing::Values(CallPath::Direct, CallPath::LateBound),
                         ::testing::PrintToStringParamName());

TEST(MonthLayout, TheFarthestYearsLaidOutStillGiveWholeMonths) {
    // Year 100000 is still laid out in both calendars, and -100000 in the Hijri one, while the
    // refused-month table shows 100001 refused for the Gregorian calendar.
    for (const auto& [year, hijri] : {std::pair{100000, false}, std::pair{100000, true}, std::pair{-100000, true}}) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            MonthState state;
            ASSERT_TRUE(LayoutMonth(state, month, year, hijri)) << year << " " << month;
            int days = 0;
            for (const auto& week : state.MonthGrid)
                for (const MonthCell& cell : week) days += cell.SecondDay != 0 ? 1 : 0;
            EXPECT_GE(days, hijri ? 29 : 28) << year << " " << month;
            EXPECT_LE(days, hijri ? 30 : 31) << year << " " << month;
        }
    }
}

TEST(MonthLayout, AFailedLayoutKeepsTheOldGrid) {
    MonthState state;
    ASSERT_TRUE(LayoutMonth(state, 1, 2000, false));
    const auto grid = state.MonthGrid;
    ASSERT_TRUE(GotoFirstDay(state));
    // January 2000 starts on a Saturday, column 6, so one step wraps to week 1, column 0, and the
    // failed layout must leave the cursor there.
    ASSERT_TRUE(GotoNextDay(state));
    EXPECT_FALSE(LayoutMonth(state, 13, 2000, false));
    EXPECT_FALSE(state.MonthReady);
    EXPECT_EQ(state.MonthGrid, grid);
    EXPECT_EQ(state.GridCursor.Column, 0);
    EXPECT_EQ(state.GridCursor.Week, 1);
}

TEST(MonthLayout, DaysThatWouldLeaveTheSixWeeksAreNotWritten) {
    MonthState state;
    // From column 6 only 1 + 5 × 7 = 36 days fit, so day 36 lands on the last cell and day 37
    // onward are dropped.
    FillMonthGrid(state, 6, 1, 1, 100, 0);  // more days than the grid holds, from the last column
    EXPECT_EQ(state.MonthGrid[5][6].FirstDay, 36);
    EXPECT_EQ(state.MonthGrid[0][5].FirstDay, 0);
    // A grid without a day in its first week has no first day; the getters then read no cell.
    FillMonthGrid(state, 0, 1, 1, 0, 0);
    EXPECT_FALSE(GotoFirstDay(state));
    EXPECT_EQ(CursorCell(state), nullptr);
}

TEST(MonthLayout, CalendarAnswersNothingBeforeTheFirstLayout) {
    // Earlier tests leave a layout in the shared state, so it is reset here to start as a fresh
    // process would.
    monthState() = MonthState{};
    CalendarClient calendar(CallPath::Direct);
    const auto header = calendar.GetMonthHeader();
    EXPECT_EQ(header.code, com::E_UNEXPECTED);
    EXPECT_EQ(header.text, "");
    EXPECT_EQ(calendar.GotoFirstDay().code, com::E_UNEXPECTED);
    EXPECT_EQ(calendar.GetDayOfWeek().code, com::E_UNEXPECTED);
}

}  // namespace
}  // namespace dunel::kelvantor
