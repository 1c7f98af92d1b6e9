/*
 * Lays out one month of the Gregorian or Hijri calendar into a MonthState. LayoutMonth validates
 * day 1 of the month. One of the two layout functions then builds the header from the other
 * calendar's dates for the month's first and last days, and passes the starting weekday and day
 * numbers to FillMonthGrid. The cursor functions walk the filled cells in reading order. A new
 * layout leaves the cursor where it was until GotoFirstDay moves it, so every reader of the shared
 * state sees the new grid under the old position.
 */
#include "calendar_server/month_layout.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "calendar_server/date_texts.h"
#include "calendar_server/hijri_calendar.h"

namespace dunel::kelvantor {

namespace {

constexpr std::int32_t kWeeks = 6;
constexpr std::int32_t kColumns = 7;

// Formats one piece into a 256-byte buffer, so vsnprintf cuts any piece longer than 255
// characters. It then caps the whole header at 255 bytes, so repeated appends keep the limit that
// MonthState documents.
[[gnu::format(printf, 2, 3)]] void Append(std::string& header, const char* format, ...) {
    char piece[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    header += piece;
    if (header.size() > 255) header.resize(255);
}

// Gives the magnitude of a year for the "B.H." form, widened before llabs so that even the most
// negative int32 has a representable absolute value; -1 prints as "1 B.H.".
long long Unsigned(std::int32_t year) { return std::llabs(static_cast<long long>(year)); }

// The month after `month`, Muharram after Dhu Al-Hijjah (and January after December).
std::int32_t NextMonth(std::int32_t month) { return month == 12 ? 1 : month + 1; }

// The year after `year`, with no year 0.
std::int32_t NextYear(std::int32_t year) { return year == -1 ? 1 : year + 1; }

// Days from one date to another, both at 0h.
std::int32_t DaysBetween(const DateRecord& from, const DateRecord& to) {
    // Both dates are taken at 0h, so the difference is a whole number of days; 9 December 1999 to
    // 7 January 2000 gives 29.
    return static_cast<std::int32_t>(JulianDay(to.Year, to.Month, to.Day, 0) - JulianDay(from.Year, from.Month, from.Day, 0));
}

}  // namespace

// A function-local static, built on the first call, so every caller in the module gets the same
// object for as long as the module stays loaded.
MonthState& monthState() {
    static MonthState state;
    return state;
}

bool LayoutMonth(MonthState& state, std::int32_t month, std::int32_t year, bool fromHijri) {
    // MonthReady is assigned first, so a refused month clears readiness even though the previous
    // grid and cursor stay untouched.
    state.MonthReady = fromHijri ? ValidateHijri(state.MonthHeader, year, month, 1)
                                 : ValidateGregorian(state.MonthHeader, year, month, 1);
    if (!state.MonthReady) return false;
    if (fromHijri) LayoutHijriMonth(state, month, year);
    else LayoutGregorianMonth(state, month, year);
    return true;
}

void LayoutGregorianMonth(MonthState& state, std::int32_t m, std::int32_t y) {
    const std::int32_t n = DaysInGregorianMonth(m, y);
    // h1 and h2 are the Hijri dates of the first and last Gregorian days; January 2000 gives 24
    // Ramadaan and 24 Shawwal 1420.
    const DateRecord h1 = GregorianToHijri(y, m, 1);
    const DateRecord h2 = GregorianToHijri(y, m, n);

    std::string& header = state.MonthHeader;
    header.clear();
    Append(header, "%s %4d C.E.", GregorianMonthName(m), y);
    Append(header, " / %s", HijriMonthName(h1.Month));
    // The first Hijri year is printed only when the month spans two Hijri years. When the span
    // also crosses the era, as in July 622, it reads "1 B.H." and the closing year reads "1 A.H.".
    if (h1.Year != h2.Year) {
        if (h1.Year >= 1 && h2.Year >= 1) Append(header, " %d", h1.Year);
        else if (h1.Year >= 1) Append(header, " %d A.H.", h1.Year);
        else Append(header, " %lld B.H.", Unsigned(h1.Year));
    }
    std::int32_t resetDay = 0;
    // January 2006 runs from 30 Dhu Al-Qa`adah to 1 Muharram, two months apart, so Dhu Al-Hijjah
    // is named as well and resetDay becomes the Gregorian day of its 1st, which is day 2.
    if (h1.Month != h2.Month) {
        const std::int32_t middle = NextMonth(h1.Month);
        if (h2.Month == NextMonth(middle)) {
            // The Gregorian month also holds the whole Hijri month in between.
            Append(header, " - %s", HijriMonthName(middle));
            // A middle month of Muharram starts the next Hijri year, taken through NextYear so
            // that -1 is followed by 1.
            const std::int32_t middleYear = middle == 1 ? NextYear(h1.Year) : h1.Year;
            resetDay = HijriToGregorian(middleYear, middle, 1).Day;
        }
        Append(header, " - %s", HijriMonthName(h2.Month));
    }
    if (h2.Year >= 1) Append(header, " %d A.H.\n", h2.Year);
    else Append(header, " %lld B.H.\n", Unsigned(h2.Year));

    // h1.Weekday counts from 0 for Sunday, the same as the grid columns.
    FillMonthGrid(state, h1.Weekday, h1.Day, h2.Day, n, resetDay);
}

void LayoutHijriMonth(MonthState& state, std::int32_t m, std::int32_t y) {
    const DateRecord g1 = HijriToGregorian(y, m, 1);
    // next is day 1 of the following Hijri month. One Julian day before it is the month's last day
    // L, and n counts g1 to L inclusive: Ramadaan 1420 runs from 9 December 1999 to 7 January
    // 2000, giving 30.
    const DateRecord next = HijriToGregorian(y, m + 1, 1);
    const DateRecord L = CalendarDate(JulianDay(next.Year, next.Month, next.Day, next.DayFraction) - 1);
    const std::int32_t n = DaysBetween(g1, L) + 1;

    // The hours of the new moon are truncated and the minutes rounded, with a rounding up to 60
    // carried into the hour; 22.51 hours becomes 22 and 0.5 + 30.6, that is 2231.
    const DateRecord c = CalendarDate(g1.NewMoonJd);
    const double x = 24.0 * c.DayFraction;
    auto hours = static_cast<std::int32_t>(x);
    auto minutes = static_cast<std::int32_t>(0.5 + 60 * (x - hours));
    if (minutes == 60) {
        minutes = 0;
        hours += 1;
    }

    std::string& header = state.MonthHeader;
    header.clear();
    // WeekdayName takes the weekday counted from 1, hence the +1.
    Append(header, "(New Moon on %s %s %d, %d at %02d%02d UT)\n", WeekdayName(c.Weekday + 1),
           GregorianMonthName(c.Month), c.Day, c.Year, hours, minutes);
    Append(header, "%s ", HijriMonthName(m));
    if (y >= 1) Append(header, "%4d A.H.", y);
    else Append(header, "%4lld B.H.", Unsigned(y));
    Append(header, " / %s", GregorianMonthName(g1.Month));
    // The first Gregorian year is named only when the Hijri month crosses a year end, as in
    // "December 1999 - January 2000 C.E.".
    if (g1.Year != L.Year) Append(header, " %d", g1.Year);
    std::int32_t resetDay = 0;
    const std::int32_t middle = NextMonth(g1.Month);
    if (L.Month == NextMonth(middle)) {
        // The Hijri month also holds the whole Gregorian month in between (only February is short
        // enough); the Gregorian day restarts on the Hijri day of its 1st.
        Append(header, " - %s", GregorianMonthName(middle));
        const std::int32_t middleYear = middle == 1 ? NextYear(g1.Year) : g1.Year;
        // For Shawwal 1485, g1 is 31 January 2063, so 1 February is one day later and resetDay is
        // 2.
        resetDay = DaysBetween(g1, DateRecord{0, 1, middle, middleYear, 0, 0}) + 1;
    }
    if (L.Month != g1.Month) Append(header, " - %s", GregorianMonthName(L.Month));
    Append(header, " %d C.E.\n", L.Year);

    FillMonthGrid(state, g1.Weekday, g1.Day, L.Day, n, resetDay);
}

void FillMonthGrid(MonthState& state, std::int32_t startColumn, std::int32_t firstSecondDay,
                   std::int32_t lastSecondDay, std::int32_t count, std::int32_t resetDay) {
    auto& grid = state.MonthGrid;
    std::int32_t week = 0;
    std::int32_t column = 0;
    // Cells before the first weekday are emptied; the column guard keeps an out-of-range
    // startColumn from writing past the row.
    for (; column < startColumn && column < kColumns; ++column) grid[0][column] = MonthCell{};
    std::int32_t second = firstSecondDay;
    for (std::int32_t i = 1; i <= count && week < kWeeks; ++i) {
        // The check comes before the write, so day resetDay itself shows 1.
        if (i == resetDay) second = 1;
        grid[week][column] = MonthCell{i, second};
        if (++column == kColumns) {
            column = 0;
            ++week;
        }
        // The restart comes after the write. January 2000 has count 31 and lastSecondDay 24, so
        // day 8 gets 1, matching 8 January as 1 Shawwal.
        second = (i == count - lastSecondDay) ? 1 : second + 1;
    }
    // Only the first trailing row starts at the column where the days stopped; each later row
    // starts again at column 0.
    for (; week < kWeeks; ++week, column = 0)
        for (; column < kColumns; ++column) grid[week][column] = MonthCell{};
}

bool GotoFirstDay(MonthState& state) {
    GridPosition& cursor = state.GridCursor;
    cursor.Week = 0;
    cursor.Column = 0;
    while (cursor.Column < kColumns && state.MonthGrid[0][cursor.Column].SecondDay == 0) ++cursor.Column;
    return cursor.Column < kColumns;
}

bool GotoNextDay(MonthState& state) {
    GridPosition& cursor = state.GridCursor;
    std::int32_t week = cursor.Week;
    std::int32_t column = cursor.Column + 1;
    if (column >= kColumns) {
        column = 0;
        ++week;
    }
    // Stepping past column 6 of week 5 clamps the cursor there, so repeated calls keep answering
    // false on that cell.
    if (week >= kWeeks) {
        cursor.Week = kWeeks - 1;
        cursor.Column = kColumns - 1;
        return false;
    }
    cursor.Week = week;
    cursor.Column = column;
    // The cursor still moves onto an empty cell; only the return value tells that no day is there.
    return state.MonthGrid[week][column].SecondDay != 0;
}

const MonthCell* CursorCell(const MonthState& state) {
    const GridPosition& cursor = state.GridCursor;
    // Guards against the off-grid column that a failed GotoFirstDay leaves.
    if (cursor.Week < 0 || cursor.Week >= kWeeks || cursor.Column < 0 || cursor.Column >= kColumns) return nullptr;
    return &state.MonthGrid[cursor.Week][cursor.Column];
}

}  // namespace dunel::kelvantor
