/*
 * Holds the program's single AppState, built with its defaults on first use.
 */
#include "app/app_state.h"

namespace dunel {

AppState& appState() {
    static AppState state;
    return state;
}

}  // namespace dunel
