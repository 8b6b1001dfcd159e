#pragma once
// The profile build's EZ road: measurements of an EZ chart (a chart kind
// whose first page opens with checker patches) are held in the chart's page
// order; for the time of a build the job's patch list is brought into the
// build order (the colours as a grid, then the extended grays) and put back
// afterwards. Every step only moves values: a destination receives the L, a
// and b of exactly one source, unchanged; the list's elements stay the same
// objects. A missing element or an index past either list raises the
// framework's nil-object or out-of-bounds error.

#include <cstdint>

#include "LabColor.h"

namespace cvx::profiling {

// The measurements as loaded, kept for the build, and whether to put them back.
struct EZSavedOrder {
    LabRefList saved;
    bool restore = false;
};

// Saves the first `count` elements of `list` into fresh objects of their own,
// sets the restore flag, then clears those elements to (0, 0, 0).
void SaveAndClear(LabRefList& list, std::int64_t count, EZSavedOrder& order);

// The 5-level kinds: the 225 colours of two pages of 12 rows of 10 into the
// 15 x 15 grid at 0 to 224.
void Refill225Colors(LabRefList& list, const LabRefList& saved);

// The 9-level kinds: the 729 colours behind the 27 checker patches, red level
// slowest, into the 27 x 27 mosaic of nine planes at 0 to 728.
void Refill729Colors(LabRefList& list, const LabRefList& saved);

// The two gray pages into the 14 x 17 extended-grays grid, which starts at
// 729 (resolution 9) or 225 (any other).
void RefillGrays(LabRefList& list, const LabRefList& saved, std::int64_t resolution);

// The whole reordering of the road: save and clear, the colours of the
// resolution, and the grays when the job has them.
void BringIntoBuildOrder(LabRefList& list, std::int64_t count, std::int64_t resolution, bool hasGrays,
                         EZSavedOrder& order);

// When the restore flag is set: the first `count` elements take their saved
// values back, the saved copy is released and the flag cleared, so a second
// call does nothing.
void RestoreMeasuredOrder(LabRefList& list, std::int64_t count, EZSavedOrder& order);

}  // namespace cvx::profiling
