// The extra-grays buffers: their layout, midpoints and byte form.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "ExtraGrayBuffers.h"
#include "RuntimeExceptions.h"

namespace cvx::profiling {
namespace {

// Grid element i (from G) holds L = i + 1 and a, b derived from it, so each
// entry names its source; the neighbour elements hold junk.
LabRefList GridList(std::int64_t G, std::int64_t length) {
    LabRefList list;
    for (std::int64_t i = 0; i < length; ++i) {
        // The first G elements come before the grid and get a negative g, so none of them ever
        // equals a P(i).
        const std::int64_t g = i - G;
        list.push_back(NewLab(static_cast<float>(g + 1), static_cast<float>(g) * 0.5f, -static_cast<float>(g)));
    }
    return list;
}

// P(i) is the colour GridList gives grid element i; M(i, j) is the component-wise mean of two grid
// elements.
LabColor P(std::int64_t i) { return LabColor(static_cast<float>(i + 1), static_cast<float>(i) * 0.5f, -static_cast<float>(i)); }
LabColor M(std::int64_t i, std::int64_t j) {
    const LabColor x = P(i), y = P(j);
    return LabColor((x.L + y.L) / 2.0f, (x.a + y.a) / 2.0f, (x.b + y.b) / 2.0f);
}

TEST(ExtraGrayBuffers, TheEntriesOfBothBuffers) {
    for (const std::int64_t G : {225, 729}) {
        SCOPED_TRACE(G);
        // 238 grid elements follow the G elements before the grid.
        const LabRefList list = GridList(G, G + 238);
        ExtraGrayBuffers buffers;
        FillExtraGrayBuffers(list, G, buffers);
        EXPECT_EQ(buffers.count1, 224);
        EXPECT_EQ(buffers.count2, 224);
        // 224 entries of 12 bytes, three floats each, make 2688 bytes per buffer.
        ASSERT_EQ(buffers.buffer1.size(), 2688u);
        ASSERT_EQ(buffers.buffer2.size(), 2688u);
        EXPECT_EQ(buffers.written1, 2688u);
        EXPECT_EQ(buffers.written2, 2688u);
        auto e1 = [&](std::size_t e) { return ExtraGrayEntry(buffers.buffer1, e); };
        auto e2 = [&](std::size_t e) { return ExtraGrayEntry(buffers.buffer2, e); };
        EXPECT_EQ(e1(0), P(1));
        EXPECT_EQ(e2(0), P(1));
        EXPECT_EQ(e1(31), P(32));
        EXPECT_EQ(e2(31), P(32));
        // Buffer 1 runs forward: after P(1) to P(32) it goes on from grid element 34, with
        // midpoints of neighbours placed between some of the plain entries.
        const std::pair<std::size_t, LabColor> first[] = {{32, P(34)}, {33, M(34, 35)}, {34, P(35)},
                                                          {61, M(48, 49)}, {62, P(49)}, {63, P(50)},
                                                          {223, P(220)}};
        for (const auto& [e, lab] : first) EXPECT_EQ(e1(e), lab) << "buffer 1 entry " << e;
        // Buffer 2 runs backward from entry 32: P(67), P(66), the midpoint of 66 and 65, then
        // P(65).
        const std::pair<std::size_t, LabColor> second[] = {{32, P(67)}, {33, P(66)}, {34, M(66, 65)},
                                                           {35, P(65)}, {62, M(52, 51)}, {63, P(51)},
                                                           {192, P(237)}, {223, P(221)}};
        for (const auto& [e, lab] : second) EXPECT_EQ(e2(e), lab) << "buffer 2 entry " << e;

        // Every tinted element stands plain in exactly one buffer, each
        // neutral one in both; g(0) and g(33) in neither.
        std::vector<int> plain(238, 0);
        for (const auto* buffer : {&buffers.buffer1, &buffers.buffer2}) {
            for (std::size_t e = 0; e < 224; ++e) {
                const LabColor lab = ExtraGrayEntry(*buffer, e);
                const float index = lab.L - 1.0f;
                // A midpoint of neighbours has an L ending in .5, so only plain entries pass this
                // whole-number test.
                if (index == static_cast<float>(static_cast<int>(index)) && lab == P(static_cast<int>(index)))
                    ++plain[static_cast<std::size_t>(index)];
            }
        }
        EXPECT_EQ(plain[0], 0);
        EXPECT_EQ(plain[33], 0);
        for (int i = 1; i <= 32; ++i) EXPECT_EQ(plain[i], 2) << i;
        for (int i = 34; i < 238; ++i) EXPECT_EQ(plain[i], 1) << i;
    }
}

TEST(ExtraGrayBuffers, MidpointsAndBytes) {
    LabRefList list = GridList(0, 238);
    // G is 0 here, so the list index and the grid index agree.
    list[34]->Assign(10.0f, 1.0f, -2.0f);
    list[35]->Assign(20.5f, 2.0f, -3.0f);
    // A plain entry is carried bit for bit, even a value no sum could make.
    list[36]->Assign(std::bit_cast<float>(0x3F800001u), -0.0f, 1e-40f);
    ExtraGrayBuffers buffers;
    FillExtraGrayBuffers(list, 0, buffers);
    // Entry 33 is the midpoint of elements 34 and 35: (10 + 20.5) / 2 = 15.25, (1 + 2) / 2 = 1.5,
    // (-2 - 3) / 2 = -2.5.
    EXPECT_EQ(ExtraGrayEntry(buffers.buffer1, 33), LabColor(15.25f, 1.5f, -2.5f));
    float raw[3];
    // Entry 36 holds element 36 plainly: its odd L bits, the negative zero and the subnormal 1e-40
    // must all arrive unchanged.
    std::memcpy(raw, buffers.buffer1.data() + 12 * 36, 12);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(raw[0]), 0x3F800001u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(raw[1]), 0x80000000u);
    EXPECT_EQ(raw[2], 1e-40f);
    // Little-endian L at byte 12e.
    EXPECT_EQ(buffers.buffer1[12 * 32 + 3], 0x41);  // 10.0f is 0x41200000
    EXPECT_EQ(buffers.buffer1[12 * 32 + 2], 0x20);
}

TEST(ExtraGrayBuffers, OnlyTheGridIsRead) {
    LabRefList list = GridList(729, 729 + 238);
    // Everything before the grid, and grid elements 0 and 33, are null; filling must never read
    // them.
    for (int i = 0; i < 729; ++i) list[static_cast<std::size_t>(i)] = nullptr;
    list[729] = nullptr;        // g(0)
    list[729 + 33] = nullptr;   // g(33)
    ExtraGrayBuffers buffers;
    EXPECT_NO_THROW(FillExtraGrayBuffers(list, 729, buffers));
}

TEST(ExtraGrayBuffers, AShortListFailsOnTheLastRunOfBufferTwo) {
    // One element short: grid element 237, which entry 192 of buffer 2 needs, is missing.
    const LabRefList list = GridList(225, 225 + 237);
    ExtraGrayBuffers buffers;
    EXPECT_THROW(FillExtraGrayBuffers(list, 225, buffers), cvx::fw::OutOfBoundsException);
    EXPECT_EQ(buffers.written1, 2688u) << "buffer 1 complete";
    // Buffer 2 got 192 whole entries before the throw.
    EXPECT_EQ(buffers.written2, 12u * 192u) << "stopped at the start of the yellow run";
    // The empty form has zero counts and a single zero entry of 12 bytes in each buffer.
    const ExtraGrayBuffers empty = EmptyExtraGrayBuffers();
    EXPECT_EQ(empty.count1, 0);
    EXPECT_EQ(empty.buffer1, std::vector<std::uint8_t>(12, 0));
    EXPECT_EQ(empty.buffer2, std::vector<std::uint8_t>(12, 0));
}

}  // namespace
}  // namespace cvx::profiling
