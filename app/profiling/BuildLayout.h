#pragma once
// What a profile build hands the engine for a job: how many patch entries,
// whether the list must first be brought out of an EZ chart's page order,
// and whether (and from where) the extended grays fill the extra-grays
// buffers.
//
// All of it follows from the job's own patch count, the chart its
// measurements were read from: an EZ chart's measurements come as 240 or 480
// patches (5 levels) or 756 or 996 (9 levels), extended grays come with 463
// and 480 (grid at 225) and with 967 and 996 (grid at 729). The chart kind
// chosen in the application or the wizard may differ from the loaded job's;
// reading the grays or the EZ pages of a job that has none would run past
// its list, and a job whose grays were left out would send zeros.

#include <cstdint>

namespace cvx::profiling {

struct BuildLayout {
    std::int64_t count = 0;  // N, the patch entries handed to the engine
    bool ezOrder = false;    // bring the EZ chart's pages into build order first
    bool grays = false;      // the extended grays fill the extra-grays buffers
    std::int64_t gridStart = 0;  // G, the first extended gray in build order
};

BuildLayout DecideBuildLayout(std::int64_t numVals);

}  // namespace cvx::profiling
