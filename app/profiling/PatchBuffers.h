#pragma once
// The measured patches, the extra-patch indices and the reference white and
// black laid out as the byte buffers that the engine's profile build reads.
// Every number is written little-endian: a Lab entry is three 32-bit IEEE
// floats L, a, b (12 bytes), an extra-patch index an unsigned 64-bit
// integer (8 bytes).
//
// With extra patches the job's list holds rows of 15; the engine takes the
// 125 cube patches first and the extras after them in 5 x 5 blocks, so the
// list is read in that order here. Without extras the list is copied as it
// stands.

#include <cstdint>
#include <vector>

#include "LabColor.h"

namespace cvx::profiling {

struct PatchBuffers {
    static constexpr std::size_t kEntryBytes = 12;
    static constexpr std::size_t kIndexBytes = 8;

    std::vector<std::uint8_t> patches;      // N entries; those not reached stay zero
    std::int64_t extraCount = 0;            // E: 100, 25 or 0
    std::vector<std::uint8_t> extraColors;  // E indices, or one zero byte
    std::vector<std::uint8_t> white = std::vector<std::uint8_t>(kEntryBytes, 0);
    std::vector<std::uint8_t> black = std::vector<std::uint8_t>(kEntryBytes, 0);
};

// The list indices in the order the engine takes them: p(0) to p(N - 1)
// without extras; with them the 150 (25 extras) or 225 (100 extras) patches
// of the rows-of-15 layout, cube first.
std::vector<std::int64_t> EnginePatchOrder(std::int64_t count, bool has25Extra, bool has75Extra);

// Fills `out` for a build of `count` entries (count above 0). A missing
// element or an index past the list or the extra indices raises the
// framework's nil-object or out-of-bounds error; so does a job whose extra
// flags ask for more entries than `count` holds.
void FillPatchBuffers(const LabRefList& list, std::int64_t count, bool has25Extra, bool has75Extra,
                      const std::vector<std::int64_t>& extraIndices, const LabColor& white,
                      const LabColor& black, PatchBuffers& out);

// One Lab entry, little-endian, at `offset`: the layout of every Lab buffer
// the engine's build reads. OutOfBoundsException, writing nothing, when the
// entry does not fit.
void PutLabLE(std::vector<std::uint8_t>& buffer, std::size_t offset, const LabColor& lab);
// The Lab entry at `offset` (tests and checks).
LabColor GetLabLE(const std::vector<std::uint8_t>& buffer, std::size_t offset);

}  // namespace cvx::profiling
