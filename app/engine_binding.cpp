#include "app/engine_binding.h"

#include <QLineEdit>

#include "app/recalculation.h"
#include "app/settings_window.h"
#include "app/program_text.h"
#include "platform/message_service.h"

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

EngineHooks ProgramEngineHooks() {
    EngineHooks hooks;
    hooks.GetText = [](int textId, int language) { return ProgramText(textId, language); };
    hooks.ShowMessage = [](const std::string& text) { ShowMessage(text); };
    hooks.DrawProgress = [](double percent) { DrawProgress(percent); };
    hooks.TimeZoneText = []() -> std::string {
        const TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
        return settings ? settings->txtTimeZone->text().toStdString() : std::string();
    };
    return hooks;
}

}  // namespace dunel
