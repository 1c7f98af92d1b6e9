#include "tools/tool_windows.h"

#include "app/app_hooks.h"
#include "app/place_picker.h"
#include "tools/about_box.h"
#include "tools/athan_choice.h"
#include "tools/date_converter.h"
#include "tools/day_view.h"
#include "tools/distance.h"
#include "tools/moon_phase_table.h"
#include "tools/qibla_compass.h"

namespace dunel {

void PlugToolWindows() {
    AppHooks& hooks = appHooks();

    // The date converter, the day view, the Qibla compass and the distance calculator.
    hooks.ShowDateConverter = &frmDateConvert::ShowModal;
    hooks.ShowDayView = &frmTimes::ShowModal;
    hooks.ShowQiblaCompass = &fQibla::ShowModal;
    hooks.ShowQiblaCompassModeless = &fQibla::ShowModeless;
    hooks.ShowDistance = &frmDistance::ShowModal;
    placePickerHooks().SetDistanceCity = [](const std::string& placeName) { frmDistance::sCity = placeName; };

    // The moon window and the about box.
    hooks.ShowMoonPhases = mnuMoonPhases_Click;
    hooks.ShowAbout = ShowAboutBox;

    // The athan choice.
    hooks.ShowAthanChoice = ShowAthanChoice;
}

}  // namespace dunel
