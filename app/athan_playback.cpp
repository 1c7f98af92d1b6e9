/*
 * Forwards each playback request to the loaded main window's player, looking that window up afresh
 * on every call. Without one, each call does nothing, except the alarm round, which rings the
 * system beep.
 */
#include "app/athan_playback.h"

#include "app/main_window.h"
#include "platform/system_beep.h"

namespace dunel {

void PlayOrResume(const std::string& path) {
    frmMain* main = Forms::Loaded<frmMain>();
    if (!main) return;
    if (main->flgPause) main->PausePlay();
    else main->OpenFileForPlay(path);
}

void StopSound() {
    if (frmMain* main = Forms::Loaded<frmMain>()) main->StopPlay();
}

void PauseSound() {
    if (frmMain* main = Forms::Loaded<frmMain>()) main->PausePlay();
}

void SoundAlarmBeep() {
    if (frmMain* main = Forms::Loaded<frmMain>()) main->SoundAlarmTone();
    else SystemBeep();
}

}  // namespace dunel
