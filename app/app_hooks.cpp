/*
 * Holds the program's single AppHooks, created empty on first call.
 */
#include "app/app_hooks.h"

namespace dunel {

AppHooks& appHooks() {
    static AppHooks hooks;
    return hooks;
}

}  // namespace dunel
