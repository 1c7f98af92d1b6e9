// The alarm's beep: a short tone that the program plays through its own sound output, where the desktop's
// bell is muted on most desktops.
#pragma once

#include <QByteArray>

namespace dunel {

inline constexpr int kAlarmToneRate = 22050;  // mono, 16-bit samples

// The tone's samples, made once.
const QByteArray& AlarmTone();

}  // namespace dunel
