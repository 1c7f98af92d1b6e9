#include "tools/tool_windows.h"

#include "app/app_hooks.h"

namespace dunel {

void PlugToolWindows() {
    [[maybe_unused]] AppHooks& hooks = appHooks();
}

}  // namespace dunel
