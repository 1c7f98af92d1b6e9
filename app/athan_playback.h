// The entry points of athan playback for every window that plays a sound: the athan pop-up, the
// message box's athan buttons and the athan choice window's previews. They drive the main window's
// player; without a loaded main window there is no player and they do nothing.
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

}  // namespace dunel
