#include "app/year_failure.h"

#include "app/engine_binding.h"
#include "platform/message_service.h"

namespace dunel {

void ReportYearFailure(YearCheck check, int language) {
    ShowMessage(YearCheckMessage(check, language, ProgramEngineHooks()));
    MarkYearFailed();
}

void MarkYearFailed() { engineState().CalcFailed = -1; }

}  // namespace dunel
