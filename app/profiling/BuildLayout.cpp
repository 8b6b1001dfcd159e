/*
 * Turns a job's patch count into the layout the build hands the engine, from a fixed table of EZ
 * and extended-gray chart sizes.
 */
#include "BuildLayout.h"

namespace cvx::profiling {

BuildLayout DecideBuildLayout(std::int64_t numVals) {
    BuildLayout layout;
    // A count not in the table is passed on unchanged, with no EZ order and no grays.
    layout.count = numVals;
    switch (numVals) {
        // For example, 240 gives 225 entries in EZ order and no grays.
        case 240:
            layout.ezOrder = true;
            layout.count = 225;
            break;
        case 756:
            layout.ezOrder = true;
            layout.count = 729;
            break;
        // 480 falls through, so it gets EZ order plus grays from 225 with 225 entries; 463 gives
        // the same layout without EZ order.
        case 480:
            layout.ezOrder = true;
            [[fallthrough]];
        case 463:
            layout.grays = true;
            layout.gridStart = layout.count = 225;
            break;
        case 996:
            layout.ezOrder = true;
            [[fallthrough]];
        case 967:
            layout.grays = true;
            layout.gridStart = layout.count = 729;
            break;
        default:
            break;
    }
    return layout;
}

}  // namespace cvx::profiling
