#include <QLineEdit>

#include "app/app_state.h"
#include "app/settings_window.h"
#include "data/angle_bands.h"
#include "data/data_state.h"
#include "engine/engine_state.h"
#include "engine/year_table.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {

// The reset from the applied state, at start-up and whenever the window is closed: the edits are
// thrown away and the controls show the applied record.
void TavorinMainForm::Settings_Form_Load() {
    DataState& data = dataState();
    EngineState& engine = engineState();
    appState().CancelRequested = 0;
    engine.CalcYear = static_cast<int16_t>(Clock().Today().year());
    SetLeapFlag(engine);
    data.WorkingSettings = data.AppliedSettings;
    data.WorkingPlace = data.AppliedPlace;
    lblCity->SetText(QString::fromStdString(data.AppliedPlaceName));
    txtTimeZone->setText(FormatSignedHundredths(data.WorkingSettings.TimeZone));
    ShowPlaceOnSettings(data.AppliedPlace);
    LoadAnglesForLatitude(data.AppliedPlace.City.Latitude100);
    data.WorkingSettings.FajrAngle = data.AppliedSettings.FajrAngle;
    LoadWorkingSettings();
}

// Reading Dat/Settings.DAT into the working record and showing it in the settings controls comes
// with those controls.
void TavorinMainForm::LoadWorkingSettings() {}

// The place's coordinate captions and candidate time zones come with the settings controls.
void TavorinMainForm::ShowPlaceOnSettings(const PlaceRecord&) {}

// Showing the whole working record in the settings controls comes with those controls.
void TavorinMainForm::sub0651() {}

// The commit of the working settings (Set) comes with the settings controls.
void TavorinMainForm::SetSettings() {}

}  // namespace dunel
