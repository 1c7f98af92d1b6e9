#include "app/engine_binding.h"

namespace dunel {

YearInputs WorkingYearInputs(const DataState& state) {
    YearInputs inputs;
    inputs.WorkingSettings = state.WorkingSettings;
    inputs.Latitude100 = state.WorkingPlace.City.Latitude100;
    inputs.Longitude100 = state.WorkingPlace.City.Longitude100;
    inputs.IshaAngle = state.IshaAngle;
    inputs.AppliedLanguage = state.AppliedSettings.Language;
    return inputs;
}

EngineHooks& ProgramEngineHooks() {
    static EngineHooks hooks;
    return hooks;
}

}  // namespace dunel
