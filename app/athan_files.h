// The two athan recordings that are played: Athan/athan.mp3 and Athan/fagr_athan.mp3.
#pragma once

namespace dunel {

// Fills a missing recording from its first alternative (athan1.mp3, fagr_athan1.mp3), then enables the
// settings window's athan commands and its sound option only when both recordings exist. A copy that
// fails is silent: the commands then stay disabled.
void CheckAthanFiles();

}  // namespace dunel
