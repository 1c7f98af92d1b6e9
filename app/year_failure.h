// What the program does with a year, or the wizard's day, that failed a check: the one message and
// the CalcFailed flag.
#pragma once

#include "engine/year_table.h"

namespace dunel {

// Shows the message of `check` in `language` (OK button, the program's title) and sets CalcFailed.
void ReportYearFailure(YearCheck check, int language);
// Sets CalcFailed without a message.
void MarkYearFailed();

}  // namespace dunel
