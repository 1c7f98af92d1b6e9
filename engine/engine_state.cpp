/*
 * Gives the program one EngineState, made on first call, then reused.
 */
#include "engine/engine_state.h"

namespace dunel {

EngineState& engineState() {
    static EngineState state;
    return state;
}

}  // namespace dunel
