/*
 * Gathers the year computation's inputs from the shared state and keeps the single hooks object
 * the engine is given.
 */
#include "app/engine_binding.h"

#include "data/angle_bands.h"

namespace dunel {

YearInputs WorkingYearInputs(const DataState& state) {
    const SettingsRecord& working = state.WorkingSettings;
    YearInputs inputs;
    inputs.Latitude100 = state.WorkingPlace.City.Latitude100;
    inputs.Longitude100 = state.WorkingPlace.City.Longitude100;
    inputs.TimeZone = working.TimeZone;
    inputs.FajrAngle = working.FajrAngle;
    // The Isha angle and the language come from the state and the applied record, not from the
    // working settings.
    inputs.IshaAngle = state.IshaAngle;
    inputs.AsrShadowFactor = working.AsrShadowFactor;
    inputs.DstOn = working.DstOn;
    inputs.DstBeginDay = working.DstBeginDay;
    inputs.DstEndDay = working.DstEndDay;
    inputs.QiblaMethod = working.QiblaMethod;
    inputs.AppliedLanguage = state.AppliedSettings.Language;
    inputs.SmallestAngle = SmallestAngle(state.CurrentAngleBand);
    return inputs;
}

EngineHooks& ProgramEngineHooks() {
    // It is created on the first call, and every call returns the same object.
    static EngineHooks hooks;
    return hooks;
}

}  // namespace dunel
