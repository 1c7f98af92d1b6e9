/*
 * Hands out the one process-wide DataState, built on first use.
 */
#include "data/data_state.h"

namespace dunel {

DataState& dataState() {
    static DataState state;
    return state;
}

}  // namespace dunel
