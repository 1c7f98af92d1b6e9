#include "app/settings_window.h"

namespace dunel {

// The Qibla page (direction words, caption and compass) comes with the settings controls.
void TavorinMainForm::Qibla_Form_Load() {}

}  // namespace dunel
