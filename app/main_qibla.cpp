#include "app/main_window.h"

#include <QLabel>

#include "data/data_state.h"
#include "engine/engine_state.h"
#include "engine/qibla.h"

namespace dunel {

// The caption is the one the last year computation wrote; the bearing is worked out again from the
// place that computation left, as long as the Qibla method is one of the two known ones.
void frmMain::Qibla() {
    EngineState& engine = engineState();
    const int method = dataState().WorkingSettings.QiblaMethod;
    if (method == 1 || method == 2) engine.QiblaBearing = QiblaBearingOf(engine.LatitudeRad, engine.WestLongitudeRad);
    lblQibla->setText(QString::fromStdString(engine.QiblaText));
}

}  // namespace dunel
