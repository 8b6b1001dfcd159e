// The patch colour lists against independently worked-out data, their
// sizes from the job's highest index, the guard and PatchToRGB.

#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "ChartReferenceData.h"
#include "TargetChartModel.h"
#include "TargetColorLists.h"
#include "TargetPatchSet.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::RecordingServices;
namespace ref = testing::reference;

// Maps a digest's list name to the matching member of the lists; any name other than the five
// checked falls through to fExtendedGrayColors3. The returned reference points into the lists
// object, so that object must outlive its use.
const std::vector<PackedColor>& ListByName(const TargetColorLists& lists, std::string_view name) {
    if (name == "27") return lists.fTarget27Colors;
    if (name == "A") return lists.fTargetAColors;
    if (name == "B") return lists.fTargetBColors;
    if (name == "C") return lists.fTargetCColors;
    if (name == "PC") return lists.fPrintCheckColors;
    return lists.fExtendedGrayColors3;
}

// For each reference digest, builds a job with the digest's four flags and compares size, plain
// sum and index-weighted sum. The plain sum catches wrong values, and the weighted sum catches
// entries in the wrong order. For a list {a, b}, weighted is a + 2b, while swapped it is b + 2a,
// which differs unless a equals b.
TEST(PatchColorLists, EveryListMatchesTheReferenceForEveryFlagSet) {
    for (const ref::ListDigest& d : ref::kListDigests) {
        TargetPatchSet job(ExtraPatchFlags{d.use25, d.use75, d.grays, d.ez});
        RecordingServices services;
        const TargetServices s = services.Make(nullptr);
        TargetColorLists lists(&job, &s);
        lists.BuildAll();
        const auto& list = ListByName(lists, d.list);
        SCOPED_TRACE(::testing::Message() << d.list << " flags " << d.use25 << d.use75 << d.grays << d.ez);
        EXPECT_EQ(list.size(), d.size);
        // Each colour is widened to 64 bits before it is multiplied by its 1-based position, so
        // the products and their totals do not wrap for lists of several hundred entries.
        std::uint64_t sum = 0, weighted = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            sum += list[i];
            weighted += (i + 1) * static_cast<std::uint64_t>(list[i]);
        }
        EXPECT_EQ(sum, d.sum);
        EXPECT_EQ(weighted, d.weighted);
        // Building from a real job must not beep or report a failure; the guard and the
        // missing-job report are tested on their own further down.
        EXPECT_EQ(services.beeps, 0);
        EXPECT_TRUE(services.failures.empty());
    }
}

// Checks every Nth entry of each list against stored samples, so that an error the digests would
// balance out still shows at a sampled position.
TEST(PatchColorLists, SampledEntriesMatchEntryByEntry) {
    TargetPatchSet job(ExtraPatchFlags{true, true, false, false});
    TargetServices s;
    TargetColorLists lists(&job, &s);
    lists.BuildAll();
    struct Sampled {
        const std::vector<PackedColor>& list;
        std::span<const std::uint32_t> samples;
        std::uint32_t every;
    };
    const Sampled sampled[] = {
        {lists.fTarget27Colors, ref::kList27Samples, ref::kList27EveryN},
        {lists.fTargetAColors, ref::kListASamples, ref::kListAEveryN},
        {lists.fTargetBColors, ref::kListBSamples, ref::kListBEveryN},
        {lists.fTargetCColors, ref::kListCSamples, ref::kListCEveryN},
        {lists.fPrintCheckColors, ref::kPrintCheckSamples, ref::kPrintCheckEveryN},
        {lists.fExtendedGrayColors3, ref::kExtendedGraysSamples, ref::kExtendedGraysEveryN},
    };
    for (const Sampled& s : sampled) {
        // The sample count must be the ceiling of size over step. With 225 entries and a step of
        // 10, (225 + 9) / 10 gives 23 samples, read at indices 0, 10, …, 220.
        ASSERT_EQ((s.list.size() + s.every - 1) / s.every, s.samples.size());
        for (std::size_t i = 0; i < s.samples.size(); ++i)
            ASSERT_EQ(s.list[i * s.every], s.samples[i]) << "entry " << i * s.every;
    }
}

using ref::kExtraIndices;
using ref::kLevels3;
using ref::kLevels5;
using ref::kLevels9;

// Turns three 9-level indices, each 0 to 8, into the packed colour that the 9-level cube holds for
// them.
PackedColor Nine(Integer r, Integer g, Integer b) { return MakeColor(kLevels9[r], kLevels9[g], kLevels9[b]); }

// With both extra flags set, the 3- and 5-level lists hold their cubes with red slowest and blue
// fastest. The A list then continues with 100 extras, and the B and C lists hold the 729-colour
// cube in two different orders.
TEST(PatchColorLists, CubeListsHoldEveryColourAtItsIndex) {
    TargetPatchSet job(ExtraPatchFlags{true, true, false, false});
    RecordingServices services;
    const TargetServices s = services.Make(nullptr);
    TargetColorLists lists(&job, &s);
    lists.BuildAll();
    ASSERT_EQ(lists.fTarget27Colors.size(), 27u);
    ASSERT_EQ(lists.fTargetAColors.size(), 225u);
    ASSERT_EQ(lists.fTargetBColors.size(), 729u);
    ASSERT_EQ(lists.fTargetCColors.size(), 729u);

    for (Integer r = 0; r < 3; ++r)
        for (Integer g = 0; g < 3; ++g)
            for (Integer b = 0; b < 3; ++b)
                EXPECT_EQ(lists.fTarget27Colors[static_cast<std::size_t>((r * 3 + g) * 3 + b)],
                          MakeColor(kLevels3[r], kLevels3[g], kLevels3[b]))
                    << r << g << b;
    for (Integer r = 0; r < 5; ++r)
        for (Integer g = 0; g < 5; ++g)
            for (Integer b = 0; b < 5; ++b)
                EXPECT_EQ(lists.fTargetAColors[static_cast<std::size_t>((r * 5 + g) * 5 + b)],
                          MakeColor(kLevels5[r], kLevels5[g], kLevels5[b]))
                    << r << g << b;
    // In the B list, r = 4, g = 2, b = 5 lands at 243·1 + 27·2 + 9·1 + 5 = 311. In the C list the
    // same colour lands at 81·4 + 9·2 + 5 = 347.
    for (Integer r = 0; r < 9; ++r) {
        for (Integer g = 0; g < 9; ++g) {
            for (Integer b = 0; b < 9; ++b) {
                // Linear: red slowest, blue fastest.
                EXPECT_EQ(lists.fTargetCColors[static_cast<std::size_t>(81 * r + 9 * g + b)], Nine(r, g, b))
                    << r << g << b;
                // Blocks of three red levels; in a block one run per green
                // level holding a blue ramp for each of the three reds.
                EXPECT_EQ(lists.fTargetBColors[static_cast<std::size_t>(243 * (r / 3) + 27 * g + 9 * (r % 3) + b)],
                          Nine(r, g, b))
                    << r << g << b;
            }
        }
    }
    // The extras after the cube, each the 9-level colour its index names.
    for (std::size_t j = 0; j < 100; ++j) {
        // Each extra is an index into the 729-colour cube, decoded as red i / 81, green (i / 9) %
        // 9 and blue i % 9. The extras are stored from entry 125 on, straight after the 5-level
        // cube.
        const Integer i = kExtraIndices[j];
        EXPECT_EQ(lists.fTargetAColors[125 + j], Nine(i / 81, (i / 9) % 9, i % 9)) << "extra " << j;
    }
    EXPECT_EQ(services.beeps, 0);
    EXPECT_TRUE(services.failures.empty());
}

// The print-check and extended-gray lists do not depend on the extra flags, so a default job is
// enough here.
TEST(PatchColorLists, RampListsHoldEveryEntry) {
    TargetPatchSet job;
    TargetServices s;
    TargetColorLists lists(&job, &s);
    lists.BuildAll();
    // There are 56 entries: 7 ramps of 8 steps each.
    ASSERT_EQ(lists.fPrintCheckColors.size(), 56u);
    // Red, green, blue, cyan, magenta, yellow, gray: the full channels of
    // each ramp stay 255, the others step by 32.
    const bool full[7][3] = {{true, false, false}, {false, true, false}, {false, false, true}, {false, true, true},
                             {true, false, true},  {true, true, false},  {false, false, false}};
    for (Integer ramp = 0; ramp < 7; ++ramp) {
        for (Integer step = 0; step < 8; ++step) {
            // The varying channels run 0, 32, …, 224 and never reach 255. The red ramp therefore
            // ends at (255, 224, 224), and the gray ramp starts at black, entry 48.
            const Integer v = 32 * step;
            const bool* f = full[ramp];
            EXPECT_EQ(lists.fPrintCheckColors[static_cast<std::size_t>(ramp * 8 + step)],
                      MakeColor(f[0] ? 255 : v, f[1] ? 255 : v, f[2] ? 255 : v))
                << "ramp " << ramp << " step " << step;
        }
    }

    // There are 238 entries: one leading black, 33 grays, and 12 tinted ramps of 17 steps (1 + 33
    // + 204).
    ASSERT_EQ(lists.fExtendedGrayColors3.size(), 238u);
    EXPECT_EQ(lists.fExtendedGrayColors3[0], 0u);
    for (Integer k = 0; k <= 32; ++k) {
        // The grays step by 8, and the last one is clamped to 255 instead of reaching 256.
        const Integer v = k == 32 ? 255 : 8 * k;
        EXPECT_EQ(lists.fExtendedGrayColors3[static_cast<std::size_t>(1 + k)], MakeColor(v, v, v)) << k;
    }
    const bool tinted[6][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                               {false, true, true},  {true, false, true},  {true, true, false}};
    // Each hue has two ramps, rising then falling. Ramp m starts at entry 34 + 17·m.
    for (Integer m = 0; m < 12; ++m) {
        for (Integer k = 0; k <= 16; ++k) {
            Integer t, o;
            if (m % 2 == 0) {  // rising
                // In a rising ramp, k = 1 gives a tinted channel of 24 and others of 16. For red
                // that is (24, 16, 16) at entry 35; the last step is capped at 255 and 248.
                t = k == 16 ? 255 : 16 * k + 8;
                o = k == 16 ? 248 : 16 * k;
            } else {  // falling; the last step repeats the one before
                // The red falling ramp starts at entry 51. Its step 15 gives 256 − 240 = 16 and
                // 240 − 240 = 0, so entries 66 and 67 are both (16, 0, 0).
                const Integer step = k == 16 ? 15 : k;
                t = step == 0 ? 255 : 256 - 16 * step;
                o = 240 - 16 * step;
            }
            const bool* h = tinted[m / 2];
            EXPECT_EQ(lists.fExtendedGrayColors3[static_cast<std::size_t>(34 + 17 * m + k)],
                      MakeColor(h[0] ? t : o, h[1] ? t : o, h[2] ? t : o))
                << "ramp " << m << " step " << k;
        }
    }
}

TEST(PatchColorLists, NamedEntries) {
    TargetPatchSet job(ExtraPatchFlags{true, true, false, false});
    TargetServices s;
    TargetColorLists lists(&job, &s);
    lists.BuildAll();
    struct Case {
        const std::vector<PackedColor>& list;
        std::size_t index;
        PackedColor color;
    };
    const Case cases[] = {
        {lists.fTarget27Colors, 1, MakeColor(0, 0, 128)},
        {lists.fTarget27Colors, 3, MakeColor(0, 128, 0)},
        {lists.fTarget27Colors, 26, MakeColor(255, 255, 255)},
        {lists.fTargetBColors, 9, MakeColor(32, 0, 0)},
        {lists.fTargetBColors, 17, MakeColor(32, 0, 255)},
        {lists.fTargetBColors, 27, MakeColor(0, 32, 0)},
        {lists.fTargetBColors, 243, MakeColor(96, 0, 0)},
        {lists.fTargetCColors, 9, MakeColor(0, 32, 0)},
        {lists.fTargetCColors, 81 * 4 + 9 * 2 + 8, MakeColor(128, 64, 255)},
        {lists.fTargetAColors, 125, MakeColor(0, 0, 32)},
        {lists.fTargetAColors, 149, MakeColor(255, 255, 224)},
        {lists.fTargetAColors, 224, MakeColor(255, 255, 160)},
        {lists.fExtendedGrayColors3, 0, 0},
        {lists.fExtendedGrayColors3, 1, 0},
        {lists.fExtendedGrayColors3, 33, MakeColor(255, 255, 255)},
        {lists.fExtendedGrayColors3, 34, MakeColor(8, 0, 0)},
        {lists.fExtendedGrayColors3, 35, MakeColor(24, 16, 16)},
        {lists.fExtendedGrayColors3, 50, MakeColor(255, 248, 248)},
        {lists.fExtendedGrayColors3, 51, MakeColor(255, 240, 240)},
        {lists.fExtendedGrayColors3, 66, MakeColor(16, 0, 0)},
        {lists.fExtendedGrayColors3, 67, MakeColor(16, 0, 0)},
        {lists.fPrintCheckColors, 7, MakeColor(255, 224, 224)},
        {lists.fPrintCheckColors, 48, 0},
        {lists.fPrintCheckColors, 55, MakeColor(224, 224, 224)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.list.at(c.index), c.color) << c.index;
}

// The A list size follows the extra flags. With only use75 set, the list is sized for 200 entries
// but only the first 125 are filled, and the rest stay black.
TEST(PatchColorLists, ExtraColoursFollowTheFlags) {
    struct Case {
        bool use25, use75;
        std::size_t size, filled;
    };
    for (const Case& c : {Case{false, false, 125, 125}, Case{true, false, 150, 150}, Case{true, true, 225, 225},
                          Case{false, true, 200, 125}}) {
        TargetPatchSet job(ExtraPatchFlags{c.use25, c.use75, false, false});
        TargetServices s;
        TargetColorLists lists(&job, &s);
        lists.BuildAll();
        EXPECT_EQ(lists.fTargetAColors.size(), c.size);
        // Past the filled entries only black remains (the cube's first entry
        // is black too, the last filled one never is).
        EXPECT_NE(lists.fTargetAColors[c.filled - 1], 0u);
        for (std::size_t i = c.filled; i < c.size; ++i) EXPECT_EQ(lists.fTargetAColors[i], 0u) << i;
    }
    // The nine-level lists are sized for the EZ and grays counts.
    TargetPatchSet job(ExtraPatchFlags{false, false, true, true});
    TargetServices s;
    TargetColorLists lists(&job, &s);
    lists.BuildAll();
    EXPECT_EQ(lists.fTargetBColors.size(), 996u);
    EXPECT_EQ(lists.fTargetCColors.size(), 996u);
}

// A job that allows fewer patches than a cube holds.
struct ShortJob : TargetPatchSet {
    // For the 3-level list only, this job caps the highest index at 20, so the list has 21 slots
    // while the cube has 27 colours.
    Integer GetMaxIndex(Integer levels) const override { return levels == 3 ? 20 : TargetPatchSet::GetMaxIndex(levels); }
};

// Filling 27 colours into 21 slots beeps once and keeps the 21 entries already stored. The last of
// them is index 20, which is r = 2, g = 0, b = 2, or (255, 0, 255).
TEST(PatchColorLists, GuardBeepsAndKeepsWhatWasStored) {
    ShortJob job;
    RecordingServices services;
    const TargetServices s = services.Make(nullptr);
    TargetColorLists lists(&job, &s);
    lists.CreateColorList(lists.fTarget27Colors, 3);
    EXPECT_EQ(services.beeps, 1);
    ASSERT_EQ(lists.fTarget27Colors.size(), 21u);
    EXPECT_EQ(lists.fTarget27Colors[20], MakeColor(255, 0, 255));
}

// With no job, both the list build and PatchToRGB report a nil-object failure, at locations 3 and
// 33 respectively.
TEST(PatchColorLists, MissingJobIsReported) {
    RecordingServices services;
    const TargetServices s = services.Make(nullptr);
    TargetColorLists lists(nullptr, &s);
    lists.CreateColorList(lists.fTarget27Colors, 3);
    Integer R = 0, G = 0, B = 0;
    lists.PatchToRGB(3, 0, false, R, G, B);
    ASSERT_EQ(services.failures.size(), 2u);
    EXPECT_EQ(services.failures[0].location, 3);
    EXPECT_EQ(services.failures[1].location, 33);
    EXPECT_EQ(services.failures[0].kind, cvx::fw::ExceptionKind::NilObject);
    // R started at 0, so a value of 255 shows that PatchToRGB wrote its fallback even without a
    // job.
    EXPECT_EQ(R, 255);
}

// The chart models built here keep the fixture's job, so flag changes made after construction take
// effect on later reads.
class PatchToRGBWindow : public ::testing::Test {
protected:
    std::unique_ptr<TargetChartModel> Make(Integer kind) {
        return std::make_unique<TargetChartModel>(kind, TargetPageGeometry{100, 100, 8.5, 11, 1, 1, 1}, 0, &job,
                                                  services.Make(nullptr));
    }
    static PackedColor Read(const TargetChartModel& window, Integer list, Integer index) {
        // The channels start at −1, so a channel that PatchToRGB leaves untouched would show up in
        // the packed result.
        Integer R = -1, G = -1, B = -1;
        window.PatchToRGB(list, index, R, G, B);
        return MakeColor(R, G, B);
    }
    TargetPatchSet job{ExtraPatchFlags{true, true, false, false}};
    RecordingServices services;
};

// For code 5, indices 0 through the job's highest index read the list, while an index above it or
// a negative one reads white. Code 4 reads white. Code 3 index 5 is r = 0, g = 1, b = 2, giving
// (0, 128, 255).
TEST_F(PatchToRGBWindow, RangeAndCodes) {
    auto window = Make(2);
    const PackedColor white = MakeColor(255, 255, 255);
    const Integer max5 = job.GetMaxIndex(5);
    EXPECT_EQ(Read(*window, 5, max5), MakeColor(255, 255, 160)) << "entry 224";
    EXPECT_EQ(Read(*window, 5, max5 + 1), white);
    EXPECT_EQ(Read(*window, 5, -1), white);
    EXPECT_EQ(Read(*window, 4, 0), white);
    EXPECT_EQ(Read(*window, 3, 5), MakeColor(0, 128, 255));
    // The bound follows the job's current flags.
    job.SetExtraPatches(true, false, false, false);
    EXPECT_EQ(Read(*window, 5, 150), white);
    EXPECT_EQ(Read(*window, 5, 149), MakeColor(255, 255, 224));
}

TEST_F(PatchToRGBWindow, CodeNineReadsTheListOfTheKind) {
    // Code 9 reads the B list for kinds 3, 9, 2 and 0, where index 9 is (32, 0, 0). It reads the C
    // list for kinds 4, 11, 12 and 13, where index 9 is (0, 32, 0).
    for (Integer kind : {3, 9, 2, 0}) EXPECT_EQ(Read(*Make(kind), 9, 9), MakeColor(32, 0, 0)) << kind;
    for (Integer kind : {4, 11, 12, 13}) EXPECT_EQ(Read(*Make(kind), 9, 9), MakeColor(0, 32, 0)) << kind;
}

TEST_F(PatchToRGBWindow, EntriesTheListDoesNotHoldReadAsWhite) {
    job.SetExtraPatches(false, false, false, false);
    // The lists are built while the job allows 729 entries; the flags are raised only afterwards.
    auto window = Make(4);  // lists sized for 729
    job.SetExtraPatches(false, false, true, true);
    // Index 900 is past the 729 entries built, so it reads white without a failure. Index 0 still
    // reads black, which shows the list itself is being read.
    EXPECT_EQ(Read(*window, 9, 900), MakeColor(255, 255, 255));
    EXPECT_EQ(Read(*window, 9, 728), MakeColor(255, 255, 255));
    EXPECT_EQ(Read(*window, 9, 0), 0u);
    EXPECT_TRUE(services.failures.empty());
}

}  // namespace
}  // namespace cvx::target
