#include "app/engine_binding.h"

#include <QLineEdit>

#include "app/recalculation.h"
#include "app/settings_window.h"
#include "app/program_text.h"

namespace dunel {

YearInputs WorkingYearInputs(const DataState& state) {
    const SettingsRecord& working = state.WorkingSettings;
    YearInputs inputs;
    inputs.Latitude100 = state.WorkingPlace.City.Latitude100;
    inputs.Longitude100 = state.WorkingPlace.City.Longitude100;
    inputs.TimeZone = working.TimeZone;
    inputs.FajrAngle = working.FajrAngle;
    inputs.IshaAngle = state.IshaAngle;
    inputs.AsrShadowFactor = working.AsrShadowFactor;
    inputs.DstOn = working.DstOn;
    inputs.DstBeginDay = working.DstBeginDay;
    inputs.DstEndDay = working.DstEndDay;
    inputs.QiblaMethod = working.QiblaMethod;
    inputs.AppliedLanguage = state.AppliedSettings.Language;
    return inputs;
}

EngineHooks ProgramEngineHooks() {
    EngineHooks hooks;
    hooks.GetText = [](int textId, int language) { return ProgramText(textId, language); };
    hooks.DrawProgress = [](double percent) { DrawProgress(percent); };
    hooks.TimeZoneText = []() -> std::string {
        const TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
        return settings ? settings->txtTimeZone->text().toStdString() : std::string();
    };
    return hooks;
}

}  // namespace dunel
