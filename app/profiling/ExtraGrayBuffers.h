#pragma once
// The two extra-grays buffers of a profile build, filled from the 14 x 17
// extended-grays grid of the job's patch list. Each holds 224 Lab entries
// (three 32-bit floats in the machine's byte order, 12 bytes an entry): the
// 32 neutral steps, then one run of 32 for each tint (red, green, blue, cyan,
// magenta, yellow). Buffer 1 takes the ramps one step beside neutral (grid
// rows 2 to 12), buffer 2 those two steps beside it (rows 3 to 13, which run
// light to dark on the chart and are read backwards). The 17 patches of a
// row are interleaved with the means of their neighbours to make 32 entries.

#include <cstdint>
#include <vector>

#include "LabColor.h"

namespace cvx::profiling {

struct ExtraGrayBuffers {
    static constexpr std::int64_t kEntries = 224;
    static constexpr std::size_t kEntryBytes = 12;

    std::int64_t count1 = 0;
    std::int64_t count2 = 0;
    std::vector<std::uint8_t> buffer1;
    std::vector<std::uint8_t> buffer2;
    // How far each buffer is written (bytes).
    std::size_t written1 = 0;
    std::size_t written2 = 0;
};

// Fills both buffers from the grid that starts at `gridStart` in `list`.
// A missing element or one past the list raises the framework's nil-object
// or out-of-bounds error at that point; what was written stays in `out`.
void FillExtraGrayBuffers(const LabRefList& list, std::int64_t gridStart, ExtraGrayBuffers& out);

// The buffers handed over off the grays road: 12 zero bytes each, count 0.
ExtraGrayBuffers EmptyExtraGrayBuffers();

// Entry `e` of a buffer as a Lab value.
LabColor ExtraGrayEntry(const std::vector<std::uint8_t>& buffer, std::size_t e);

}  // namespace cvx::profiling
