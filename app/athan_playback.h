// The entry points of athan playback for every window that plays a sound: the athan pop-up, the
// message box's athan buttons, the athan choice window's previews and the alarm's rounds. They drive the
// main window's players; without a loaded main window there is no player and they do nothing (the
// alarm's round rings the desktop's bell).
#pragma once

#include <string>

namespace dunel {

// Resumes the paused sound when one is paused (the path is then ignored); otherwise plays `path`
// from its beginning, after stopping what played. An empty path only stops.
void PlayOrResume(const std::string& path);
// Stops and rewinds what plays.
void StopSound();
// Pauses what plays, or resumes what is paused; nothing when nothing plays.
void PauseSound();
// One round of the alarm: its tone through the main window's sound output (the desktop's bell without a
// sound device or a main window). A sounding athan is not interrupted: the round is then silent.
void SoundAlarmBeep();

}  // namespace dunel
