// A month of either calendar laid out as a six-week grid, with a header that names the month and the
// months and years of the other calendar that it overlaps. The server keeps one layout for the whole
// process: every Calendar object sees the last one made.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dunel::kelvantor {

// FirstDay is a day of the laid-out calendar, SecondDay the same day in the other one; 0 in both marks
// an empty cell.
struct MonthCell {
    std::int32_t FirstDay = 0;
    std::int32_t SecondDay = 0;
    bool operator==(const MonthCell&) const = default;
};

struct GridPosition {
    std::int32_t Week = 0;    // 0..5
    std::int32_t Column = 0;  // 0 Sunday .. 6 Saturday
};

struct MonthState {
    std::string MonthHeader;                               // at most 255 bytes; the fault text after a failed layout
    std::array<std::array<MonthCell, 7>, 6> MonthGrid{};  // [week][column]
    GridPosition GridCursor;
    bool MonthReady = false;
};

// The server's layout, shared by every Calendar object of the process.
MonthState& monthState();

// Validates day 1 of the month (the fault text goes into MonthHeader; a year beyond kFarthestYear either
// side of the era is refused as invalid: the series give no month there) and, when valid, lays out the
// Hijri view for `fromHijri`, else the Gregorian view. A failed layout keeps the old grid and cursor
// but is not ready. Returns MonthReady.
bool LayoutMonth(MonthState& state, std::int32_t month, std::int32_t year, bool fromHijri);
void LayoutGregorianMonth(MonthState& state, std::int32_t month, std::int32_t year);
void LayoutHijriMonth(MonthState& state, std::int32_t month, std::int32_t year);

// Fills the grid with `count` days from column `startColumn` of week 0: the second day starts at
// `firstSecondDay` and restarts at 1 after the day `count - lastSecondDay` (the other calendar's next
// month) and on day `resetDay` (a whole month of the other calendar in between; 0 for none). Every
// other cell is emptied; days that would fall beyond the sixth week are not written.
void FillMonthGrid(MonthState& state, std::int32_t startColumn, std::int32_t firstSecondDay,
                   std::int32_t lastSecondDay, std::int32_t count, std::int32_t resetDay);

// The cursor on the first day of week 0; false when week 0 holds no day.
bool GotoFirstDay(MonthState& state);
// The cursor on the next cell in reading order; false when that cell is empty, or, past the last cell
// of the sixth week, with the cursor left on that last cell.
bool GotoNextDay(MonthState& state);
// The cell under the cursor, or nullptr when it stands on none (after a failed GotoFirstDay).
const MonthCell* CursorCell(const MonthState& state);

}  // namespace dunel::kelvantor
