#include "app/app_hooks.h"

#include "app/athan_playback.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/timetable_export.h"
#include "app/wizard.h"

namespace dunel {

AppHooks::AppHooks()
    : Notifier([](int16_t index) { Forms::TavorinMainForm().sub04F9(index); }),
      SetSettings([] { Forms::TavorinMainForm().SetSettings(); }),
      CreateAudioObjects([] { Forms::frmMain().CreateAudioObjects(); }),
      PlayOrResume(dunel::PlayOrResume),
      StopSound(dunel::StopSound),
      PauseSound(dunel::PauseSound),
      ShowWizard([](QWidget* owner) { frmWizard::ShowOwnedBy(owner); }),
      ExportTimetable(dunel::ExportTimetable),
      CheckForUpdate([] { Forms::TavorinMainForm().Update(); }) {}

AppHooks& appHooks() {
    static AppHooks hooks;
    return hooks;
}

}  // namespace dunel
