#include "app/main_window.h"

#include <QLabel>
#include <QLineEdit>

#include "app/settings_commit.h"
#include "app/settings_window.h"
#include "data/data_state.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {

// The commit of a place just chosen in the wizard: the place's suggested zone instead of a typed one,
// and the main window shows the new place and its Qibla; the settings window stays as it is.
void frmMain::SetAll() {
    const DataState& data = dataState();
    if (!IsCommitZone(data.TimeZoneSuggested)) {
        ShowInvalidZoneMessage();
        return;
    }
    CommitWorkingSettings(data.TimeZoneSuggested,
                          [this, &data] { lblCity->setText(QString::fromStdString(data.AppliedPlaceName)); });
    Qibla();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowZoneText(FormatSignedHundredths(data.WorkingSettings.TimeZone));
    // The chosen place, also when its year failed: the settings window holds it with its coordinates.
    settings.ShowPlaceName(QString::fromStdString(data.WorkingPlaceName));
}

}  // namespace dunel
