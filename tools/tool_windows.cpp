#include "tools/tool_windows.h"

#include "app/app_hooks.h"
#include "tools/about_box.h"
#include "tools/moon_phase_table.h"

namespace dunel {

void PlugToolWindows() {
    [[maybe_unused]] AppHooks& hooks = appHooks();

    hooks.ShowMoonPhases = mnuMoonPhases_Click;
    hooks.ShowAbout = ShowAboutBox;
}

}  // namespace dunel
