// What the program does with a year, or the wizard's day, that failed a check: the one message and
// the CalcFailed flag.
#pragma once

#include <string>

#include "engine/year_table.h"

namespace dunel {

// Shows the message of the failed year in `language` (OK button, the program's title) and sets CalcFailed.
void ReportYearFailure(const YearResult& year, int language);
// Sets CalcFailed without a message.
void MarkYearFailed();

// The year the working settings give today, computed aside: the year table, the display and CalcFailed
// stay as they are. What a commit of these settings would find.
YearResult TryWorkingYear();
// The message of a failed year in `language`, as ReportYearFailure shows it.
std::string YearFailureMessage(const YearResult& year, int language);

}  // namespace dunel
