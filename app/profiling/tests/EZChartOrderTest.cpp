// The EZ road of the profile build: the saved copy, the 225- and 729-colour
// refills, the grays refill and the restore, checked by tracing every value
// back to the saved position it came from.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <random>

#include "EZChartOrder.h"
#include "RuntimeExceptions.h"

namespace cvx::profiling {
namespace {

// Element i holds L = i + 1 (so a cleared element, L 0, stands out) and odd
// a, b bit patterns that must survive bit for bit.
LabRefList TracedList(std::int64_t count, std::uint32_t seed = 1) {
    // Seeded, so every run builds the same list.
    std::mt19937 random(seed);
    LabRefList list;
    for (std::int64_t i = 0; i < count; ++i) {
        // The mask clears the sign bit and the lowest exponent bit, so a is a non-negative finite
        // float, never NaN or infinity.
        const float a = std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x7F7FFFFFu));
        // Clearing the top two bits keeps the exponent below 128, so b's magnitude stays under 2
        // before it is negated.
        const float b = -std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x3FFFFFFFu));
        list.push_back(NewLab(static_cast<float>(i + 1), a, b));
    }
    return list;
}

// The saved position each element came from (-1 for a cleared element).
std::vector<std::int64_t> Sources(const LabRefList& list) {
    std::vector<std::int64_t> sources;
    // L was set to i + 1, so L - 1 gives back the saved position; a cleared element, L 0, gives
    // -1.
    for (const LabRef& lab : list) sources.push_back(static_cast<std::int64_t>(lab->L) - 1);
    return sources;
}

struct RoadResult {
    LabRefList before;
    LabRefList list;
    EZSavedOrder order;
    std::vector<std::int64_t> sources;
};

RoadResult RunRoad(std::int64_t count, std::int64_t resolution, bool hasGrays) {
    RoadResult r;
    r.list = TracedList(count);
    // before holds new objects with the same values, because the road rewrites values inside the
    // list's own objects.
    for (const LabRef& lab : r.list) r.before.push_back(NewLab(lab->L, lab->a, lab->b));
    // Copies only the pointers, to check afterwards that every object stayed in its place and only
    // the values moved.
    const LabRefList objects = r.list;
    BringIntoBuildOrder(r.list, count, resolution, hasGrays, r.order);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(r.list[i], objects[i]) << "the same objects";
    r.sources = Sources(r.list);
    // Each element moved exactly: a and b came along with L.
    for (std::size_t i = 0; i < r.list.size(); ++i) {
        const std::int64_t from = r.sources[i];
        // A cleared element has no source to compare.
        if (from < 0) continue;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.list[i]->a), std::bit_cast<std::uint32_t>(r.before[from]->a));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.list[i]->b), std::bit_cast<std::uint32_t>(r.before[from]->b));
    }
    return r;
}

void ExpectCopies(const std::vector<std::int64_t>& sources,
                  std::initializer_list<std::pair<std::int64_t, std::int64_t>> copies) {
    // Each pair is a target position and the saved position its value must have come from.
    for (const auto& [to, from] : copies) EXPECT_EQ(sources[static_cast<std::size_t>(to)], from) << "to " << to;
}

// Which saved positions were read, each at most once.
std::map<std::int64_t, int> ReadCounts(const std::vector<std::int64_t>& sources) {
    // A count above 1 would mean one saved value was copied into two places.
    std::map<std::int64_t, int> counts;
    for (const std::int64_t from : sources)
        if (from >= 0) ++counts[from];
    return counts;
}

TEST(EZChartOrder, FiveLevelsWithoutGrays) {
    const RoadResult r = RunRoad(240, 5, false);
    // For 240 elements at 5 levels the first 225 positions are refilled from saved positions 10 to
    // 234; for example, position 0 takes 10 and position 15 takes 20.
    ExpectCopies(r.sources, {{0, 10}, {9, 19}, {10, 130}, {14, 134}, {15, 20}, {85, 110}, {100, 115},
                             {115, 230}, {130, 120}, {145, 125}, {150, 180}, {160, 135}, {224, 179}});
    for (std::int64_t i = 0; i < 225; ++i) EXPECT_GE(r.sources[i], 0) << i;
    // The 15 positions past 225 are cleared to L 0.
    for (std::int64_t i = 225; i < 240; ++i) EXPECT_EQ(r.sources[i], -1) << i;
    const auto counts = ReadCounts(r.sources);
    // 225 distinct sources, each read once and all within 10 to 234, make the refill a permutation
    // of exactly those 225 saved positions.
    EXPECT_EQ(counts.size(), 225u);
    for (const auto& [from, times] : counts) {
        EXPECT_EQ(times, 1) << from;
        EXPECT_TRUE(from >= 10 && from <= 234) << from;
        EXPECT_FALSE(from >= 235) << from;
    }
    EXPECT_TRUE(r.order.restore);
}

TEST(EZChartOrder, FiveLevelsWithGrays) {
    const RoadResult r = RunRoad(480, 5, true);
    // With grays, positions from 225 on take values from saved positions 240 and above; of those,
    // only 469 and 479 are never read, and positions 463 to 479 are cleared.
    ExpectCopies(r.sources, {{225, 248}, {237, 249}, {242, 299}, {249, 369}, {259, 240}, {462, 478}});
    for (std::int64_t i = 463; i < 480; ++i) EXPECT_EQ(r.sources[i], -1) << i;
    const auto counts = ReadCounts(r.sources);
    for (std::int64_t from = 240; from <= 479; ++from) {
        const bool read = counts.count(from) != 0;
        EXPECT_EQ(read, from != 469 && from != 479) << from;
    }
}

TEST(EZChartOrder, NineLevelsWithAndWithoutGrays) {
    RoadResult r = RunRoad(756, 9, false);
    ExpectCopies(r.sources, {{0, 27}, {9, 108}, {18, 189}, {27, 36}, {243, 270}, {728, 755}});
    // Worked case: x 1, y 0, z 0 puts saved position 27 + 81 = 108 at 243·0 + 0 + 9·1 + 0 = 9,
    // matching the copy {9, 108}; all 729 positions are traced this way.
    for (std::int64_t x = 0; x < 9; ++x)
        for (std::int64_t y = 0; y < 9; ++y)
            for (std::int64_t z = 0; z < 9; ++z)
                ASSERT_EQ(r.sources[243 * (x / 3) + 27 * y + 9 * (x % 3) + z], 27 + 81 * x + 9 * y + z);
    for (std::int64_t i = 729; i < 756; ++i) EXPECT_EQ(r.sources[i], -1);

    r = RunRoad(996, 9, true);
    ExpectCopies(r.sources, {{729, 764}, {741, 765}, {746, 815}, {753, 885}, {763, 756}, {966, 994}});
    for (std::int64_t i = 967; i < 996; ++i) EXPECT_EQ(r.sources[i], -1);
    const auto counts = ReadCounts(r.sources);
    EXPECT_EQ(counts.count(985), 0u);
    EXPECT_EQ(counts.count(995), 0u);
    // Saved positions 0 to 26 are never read on this road.
    for (std::int64_t from = 0; from < 27; ++from) EXPECT_EQ(counts.count(from), 0u) << "checker " << from;
}

TEST(EZChartOrder, TheRestorePutsBackEveryValueBitForBit) {
    for (const auto& [count, resolution, grays] :
         {std::tuple<std::int64_t, std::int64_t, bool>{240, 5, false}, {480, 5, true}, {756, 9, false},
          {996, 9, true}}) {
        RoadResult r = RunRoad(count, resolution, grays);
        // The saved copy has objects of its own.
        r.list[0]->L = 12345.0f;
        EXPECT_NE(r.order.saved[0]->L, 12345.0f);
        // On each of the four roads, every L, a and b must return to the bits it had before.
        RestoreMeasuredOrder(r.list, count, r.order);
        for (std::int64_t i = 0; i < count; ++i) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(r.list[i]->L), std::bit_cast<std::uint32_t>(r.before[i]->L));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(r.list[i]->a), std::bit_cast<std::uint32_t>(r.before[i]->a));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(r.list[i]->b), std::bit_cast<std::uint32_t>(r.before[i]->b));
        }
        // The restore empties the saved copy and clears the flag, so the second call below has
        // nothing to put back.
        EXPECT_TRUE(r.order.saved.empty());
        EXPECT_FALSE(r.order.restore);
        // A second restore changes nothing and raises nothing.
        r.list[0]->L = 12345.0f;
        EXPECT_NO_THROW(RestoreMeasuredOrder(r.list, count, r.order));
        EXPECT_EQ(r.list[0]->L, 12345.0f);
    }
    // Without the flag nothing is restored.
    LabRefList list = TracedList(3);
    EZSavedOrder none;
    // A default EZSavedOrder has restore false, so element 2 keeps L 3.
    RestoreMeasuredOrder(list, 3, none);
    EXPECT_EQ(list[2]->L, 3.0f);
}

TEST(EZChartOrder, AShortOrHoledListRaisesTheFrameworksErrors) {
    EZSavedOrder order;
    LabRefList shortList = TracedList(200);
    // 200 elements are fewer than the refill reads, so the road raises OutOfBoundsException.
    EXPECT_THROW(BringIntoBuildOrder(shortList, 200, 5, false, order), cvx::fw::OutOfBoundsException);
    // restore is already set, so a caller catching the error can still put the list back.
    EXPECT_TRUE(order.restore) << "saved before the refill failed";
    LabRefList holed = TracedList(240);
    holed[7] = nullptr;
    EZSavedOrder other;
    // A null element raises NilObjectException.
    EXPECT_THROW(BringIntoBuildOrder(holed, 240, 5, false, other), cvx::fw::NilObjectException);
}

}  // namespace
}  // namespace cvx::profiling
