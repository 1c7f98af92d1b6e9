/*
 * Turns a failed year into the program's response, and tries the working settings without
 * committing them. ReportYearFailure shows YearFailureMessage's text, then sets CalcFailed.
 * TryWorkingYear computes into a table of its own, so the shared year table stays untouched.
 */
#include "app/year_failure.h"

#include <memory>

#include "app/engine_binding.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace dunel {

void ReportYearFailure(const YearResult& year, int language) {
    ShowMessage(YearFailureMessage(year, language));
    MarkYearFailed();
}

void MarkYearFailed() { engineState().CalcFailed = -1; }

YearResult TryWorkingYear() {
    auto table = std::make_unique<YearTable>();
    // The trial year is always today's year on the program's clock.
    table->CalcYear = static_cast<int16_t>(Clock().Today().year());
    // Nothing to draw: the trial is no recalculation the user waits for.
    EngineHooks hooks = ProgramEngineHooks();
    hooks.DrawProgress = nullptr;
    return ComputeYearTable(*table, WorkingYearInputs(dataState()), hooks);
}

std::string YearFailureMessage(const YearResult& year, int language) {
    return YearCheckMessage(year, language, ProgramEngineHooks());
}

}  // namespace dunel
