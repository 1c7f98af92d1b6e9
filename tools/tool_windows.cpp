#include "tools/tool_windows.h"

#include "app/app_hooks.h"
#include "tools/athan_choice.h"

namespace dunel {

void PlugToolWindows() {
    [[maybe_unused]] AppHooks& hooks = appHooks();
    hooks.ShowAthanChoice = ShowAthanChoice;
}

}  // namespace dunel
