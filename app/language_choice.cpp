#include "app/language_choice.h"

#include <QAction>
#include <QListWidget>
#include <QSignalBlocker>

#include "app/engine_binding.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/today_display.h"  // SetPrayerNames
#include "app/wizard.h"
#include "data/data_state.h"
#include "data/settings_files.h"
#include "engine/engine_state.h"
#include "engine/qibla.h"
#include "platform/message_service.h"

namespace dunel {

namespace {

int RowNamed(const QListWidget* list, const QString& name) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

// The texts of the text table that show now, in language `l`.
void ShowTextTableLanguage(TavorinMainForm& settings, int16_t l) {
    DataState& data = dataState();
    EngineState& engine = engineState();
    SetPrayerNames(l);
    settings.SetSettingsCaptions(l);
    settings.sub06FB();
    settings.hsDepr2_Change();
    settings.ShowPlaceOnSettings(data.WorkingPlace);
    settings.HelpContextID = l * 1000 + 200;
    if (HasGoodYearTable()) engine.QiblaText = QiblaCaption(engine.QiblaBearingDegrees, l, ProgramEngineHooks());
    settings.Qibla_Form_Load();
    if (frmMain* main = Forms::Loaded<frmMain>()) main->Qibla();
}

}  // namespace

void ChooseProgramLanguage(const QString& name, int menuIndex) {
    DataState& data = dataState();
    if (frmMain* main = Forms::Loaded<frmMain>()) {
        for (int i = 0; i < main->mnuL.size() && i < main->LanguageCount() && menuIndex < 0; ++i)
            if (main->mnuL[i]->text().compare(name, Qt::CaseInsensitive) == 0) menuIndex = i;
        if (menuIndex >= 0) main->SelectLanguageFile(menuIndex);
    }

    TavorinMainForm* loaded = Forms::Loaded<TavorinMainForm>();
    if (!loaded) return;
    TavorinMainForm& settings = *loaded;
    const int row = RowNamed(settings.lstLanguage, name);
    if (row >= 0) {
        settings.SelectLanguageRow(row);
        const auto language = static_cast<int16_t>(row + 1);
        data.WorkingSettings.Language = language;
        // Kept as the text table's language is kept, in the applied record; a program never set up has
        // none to keep, and the wizard's Finish commits the working one.
        if (HasAppliedSettings() && data.AppliedSettings.Language != language) {
            data.AppliedSettings.Language = language;
            if (const IoResult saved = SaveAppliedSettings(); !saved)
                ShowMessage("The language could not be saved:\r\n" + saved.error, MessageIcon::Exclamation);
        }
        ShowTextTableLanguage(settings, language);
    }
    // The windows in sight take the language file's captions at once, not at their next activation.
    if (settings.isVisible()) settings.Form_Activate();
    if (frmWizard* wizard = Forms::Loaded<frmWizard>(); wizard && wizard->isVisible()) wizard->Form_Activate();
}

}  // namespace dunel
