#include "app/settings_window.h"

namespace dunel {

// The announcement of a prayer with the athan pop-up and its sound, and the alarm with the message
// box, come with the athan notifier; until then nothing is announced.
void TavorinMainForm::sub04F9(int16_t) {}

}  // namespace dunel
