#include "tools/tool_windows.h"

#include "app/app_hooks.h"
#include "app/place_picker.h"
#include "tools/date_converter.h"
#include "tools/day_view.h"
#include "tools/distance.h"
#include "tools/qibla_compass.h"

namespace dunel {

void PlugToolWindows() {
    [[maybe_unused]] AppHooks& hooks = appHooks();

    // The date converter, the day view, the Qibla compass and the distance calculator.
    hooks.ShowDateConverter = &frmDateConvert::ShowModal;
    hooks.ShowDayView = &frmTimes::ShowModal;
    hooks.ShowQiblaCompass = &fQibla::ShowModal;
    hooks.ShowQiblaCompassModeless = &fQibla::ShowModeless;
    hooks.ShowDistance = &frmDistance::ShowModal;
    placePickerHooks().SetDistanceCity = [](const std::string& placeName) { frmDistance::sCity = placeName; };
}

}  // namespace dunel
