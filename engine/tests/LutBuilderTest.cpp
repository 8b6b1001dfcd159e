// The inverse-LUT builder: the per-channel search, the corners, and the
// perceptual replacement's ring search with its tie rules.
#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "SRGBEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using cvxtest::ByteCell;

// Returns the four components of cell (i, j, k) in an n-point byte table with four bytes per cell,
// at byte offset ((i × n + j) × n + k) × 4; for n = 9 and (1, 1, 1) that is (81 + 9 + 1) × 4 =
// 364.
std::array<int, 4> CellOf(const unsigned char* table, long n, long i, long j, long k)
{
    const unsigned char* c = table + (((i * n + j) * n + k) << 2);
    return {c[0], c[1], c[2], c[3]};
}

// SetUp builds colorSync from the sRGB test engine, and each test fills engine's image through
// ForwardLut before building the inverse tables into it.
class LutBuilder : public ::testing::Test {
protected:
    void SetUp() override { colorSync = cvxtest::SRGBEngine(); }

    // A 9-point byte forward LUT whose output is f of each channel.
    template <typename F>
    void ForwardLut(F f)
    {
        // The identity gives a 9-point byte table whose components 1 to 3 hold the grid colour.
        // Only those three are passed through f, so component 0 keeps what the identity put there.
        // The ASSERT returns from this helper on failure, but the calling test goes on.
        ASSERT_TRUE(engine.BecomeIdentity(9, 0));
        for (long i = 0; i < 9; ++i)
            for (long j = 0; j < 9; ++j)
                for (long k = 0; k < 9; ++k) {
                    unsigned char* cell = ByteCell(engine, i, j, k);
                    for (int c = 1; c <= 3; ++c)
                        cell[c] = static_cast<unsigned char>(f(cell[c]));
                }
    }

    std::unique_ptr<CColorSyncEngine> colorSync;
    CColorEngine engine;
};

// With f the identity the builder can reach every target exactly, so tables 3 and 4 must hold
// distance 0 in component 0, followed by the target colour itself.
TEST_F(LutBuilder, ExactPrinterGivesDistanceZeroEverywhere)
{
    ForwardLut([](int v) { return v; });
    ASSERT_TRUE(colorSync->MakeHorsesLut(&engine));
    for (long i = 0; i < 9; ++i)
        for (long j = 0; j < 9; ++j)
            for (long k = 0; k < 9; ++k) {
                // The 9-point grid steps by 32, and 8 × 32 = 256 is limited to 255, the same as
                // the identity's top corner.
                const int v[3] = {std::min<int>(i * 32, 255), std::min<int>(j * 32, 255),
                                  std::min<int>(k * 32, 255)};
                const std::array<int, 4> expected = {0, v[0], v[1], v[2]};
                EXPECT_EQ(CellOf(engine.GetLutPtr(3), 9, i, j, k), expected);
                EXPECT_EQ(CellOf(engine.GetLutPtr(4), 9, i, j, k), expected);
            }
}

// v / 2 is integer division, so the printer's output runs from 64 + 0 to 64 + 127 = 191. Each of
// the eight colorimetric corners must still hold the pure device colour, although the printer
// cannot reach it.
TEST_F(LutBuilder, SmallGamutIsReplacedOutsideAndCornersArePure)
{
    // The printer reaches only 64 to 191 per channel.
    ForwardLut([](int v) { return 64 + v / 2; });
    ASSERT_TRUE(colorSync->MakeHorsesLut(&engine));
    const unsigned char* colorimetric = engine.GetLutPtr(3);
    const unsigned char* perceptual = engine.GetLutPtr(4);
    for (long i : {0L, 8L})
        for (long j : {0L, 8L})
            for (long k : {0L, 8L}) {
                // Each channel is 0 or 255 depending on whether its grid index is 0 or 8, and
                // component 0 is 0.
                const std::array<int, 4> pure = {0, i ? 255 : 0, j ? 255 : 0, k ? 255 : 0};
                EXPECT_EQ(CellOf(colorimetric, 9, i, j, k), pure);
            }
    EXPECT_EQ(CellOf(perceptual, 9, 0, 0, 0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(CellOf(perceptual, 9, 8, 8, 8), (std::array<int, 4>{0, 255, 255, 255}));
    // In gamut: found exactly. A saturated colour outside: replaced (254).
    EXPECT_EQ(CellOf(perceptual, 9, 4, 4, 4)[0], 0);
    // In the perceptual table, component 0 set to 254 marks a cell that was replaced rather than
    // found.
    EXPECT_EQ(CellOf(perceptual, 9, 8, 0, 0)[0], 254);
    // Grays are never replaced, whatever their distance.
    const std::array<int, 4> gray = CellOf(perceptual, 9, 1, 1, 1);
    // This gray is 27 away (see the next test), well over 5, and still matches the colorimetric
    // cell, so distance alone does not cause a replacement.
    EXPECT_GT(gray[0], 5);
    EXPECT_NE(gray[0], 254);
    EXPECT_EQ(gray, CellOf(colorimetric, 9, 1, 1, 1));
}

// Trace: the lowest output is f(0) = 64, so device colour (0, 0, 0) is closest, 32 off in each
// channel. GetRGBDistance truncates sqrt(3 × 1024) = 55.4 to 55, and the cell stores 55 / 2 = 27
// in component 0.
TEST_F(LutBuilder, SearchDistanceIsHalvedAndTruncated)
{
    ForwardLut([](int v) { return 64 + v / 2; });
    ASSERT_TRUE(colorSync->MakeHorsesLut(&engine));
    // Target (32, 32, 32): at best 64 per channel, 32 away: sqrt(3 × 32²) = 55, halved 27.
    EXPECT_EQ(CellOf(engine.GetLutPtr(3), 9, 1, 1, 1), (std::array<int, 4>{27, 0, 0, 0}));
    EXPECT_EQ(CLutBuilder::GetRGBDistance(32, 32, 32), 55);
    // A 3-4-5 triangle: components are squared, so a negative difference counts the same as a
    // positive one.
    EXPECT_EQ(CLutBuilder::GetRGBDistance(3, -4, 0), 5);
}

// The ring search on hand-filled tables.
class RingSearch : public LutBuilder {
protected:
    // The perceptual arrays must be allocated before the tests fill them. Resolution 33 with shift
    // 3 makes grid index × 8 the channel value, which is what the HSL helper assumes. TearDown
    // frees the arrays again.
    void SetUp() override
    {
        LutBuilder::SetUp();
        ASSERT_TRUE(colorSync->AllocatePerceptualArrays());
        colorSync->fResolution = 33;
        colorSync->fShift = 3;
    }
    void TearDown() override { colorSync->FreePerceptualArrays(); }

    // The HSL of grid point (i, j, k) as the search sees it.
    std::array<int, 3> HSL(long i, long j, long k)
    {
        const uint8_t c[3] = {uint8_t(std::min<long>(i * 8, 255)), uint8_t(std::min<long>(j * 8, 255)),
                              uint8_t(std::min<long>(k * 8, 255))};
        uint16_t hsl[3];
        // The helper returns hue, saturation, lightness in that order. Put takes hue, lightness,
        // saturation, so callers pass hsl[0], hsl[2], hsl[1].
        colorSync->RGB2HSL(c, hsl);
        return {hsl[0], hsl[1], hsl[2]};
    }
    void Put(int hue, int lightness, int saturation, int64_t packed)
    {
        // The hue is wrapped into 0 to 359, so offsets such as −6 land in the right row. Each hue
        // row holds 256 lightness slots, which keep a saturation and a colour packed as 0xRRGGBB.
        hue = (hue + 360) % 360;
        colorSync->fSaturation[hue * 256 + lightness] = int16_t(saturation);
        colorSync->fDeviceColor[hue * 256 + lightness] = packed;
    }
    std::array<int, 4> Replace(long i, long j, long k, bool* replaced)
    {
        // The cell starts as all 9s, so a cell that is kept shows up unchanged.
        std::array<unsigned char, 4> cell = {9, 9, 9, 9};
        *replaced = colorSync->ReplaceLutValue(i, j, k, cell.data());
        return {cell[0], cell[1], cell[2], cell[3]};
    }
};

// Ring r covers hues h − r to h + r − 1, so hue +3 is first reached in ring 4 and hue −6 in ring
// 6. The ring-4 entry wins although its saturation is 50 off and the other's is exact. On
// replacement the packed colour is unpacked into components 1 to 3 and component 0 is set to 0.
TEST_F(RingSearch, InnerRingWinsOverABetterOuterOne)
{
    const auto hsl = HSL(32, 4, 4);  // a red
    Put(hsl[0] + 3, hsl[2], hsl[1] + 50, 0x010203);  // ring 4
    Put(hsl[0] - 6, hsl[2], hsl[1], 0x040506);       // ring 6, exact saturation
    bool replaced = false;
    EXPECT_EQ(Replace(32, 4, 4, &replaced), (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_TRUE(replaced);
}

// All three entries are first reached in ring 3, each 10 off in saturation. The expected 0x0C0C0C
// is the one at hue h − 3 and lightness l + 1, which is tested first: hues are walked upward in
// the outer loop and lightness upward in the inner one, and only a strictly smaller difference
// replaces the current best.
TEST_F(RingSearch, FirstTestedWinsOnEqualDifferences)
{
    const auto hsl = HSL(4, 32, 12);  // a green
    const int h = hsl[0], l = hsl[2], s = hsl[1];
    // All in ring 3 with difference 10: lower hue first, then lower lightness.
    Put(h + 2, l - 3, s + 10, 0x0A0A0A);
    Put(h - 3, l + 2, s - 10, 0x0B0B0B);
    Put(h - 3, l + 1, s + 10, 0x0C0C0C);
    bool replaced = false;
    EXPECT_EQ(Replace(4, 32, 12, &replaced), (std::array<int, 4>{0, 12, 12, 12}));
    // A smaller difference later in the same ring still wins.
    Put(h + 2, l + 2, s + 1, 0x0D0D0D);
    EXPECT_EQ(Replace(4, 32, 12, &replaced), (std::array<int, 4>{0, 13, 13, 13}));
}

TEST_F(RingSearch, HueWrapsAroundZero)
{
    // Pure red is hue 0: ring 10 reaches hues 350 to 359 and 0 to 9.
    const auto hsl = HSL(32, 0, 0);
    // Pure red must come out as hue 0 so that the entry at 351, nine hues below it, can only be
    // reached across the wrap.
    ASSERT_EQ(hsl[0], 0);
    Put(351, hsl[2], hsl[1], 0x112233);
    bool replaced = false;
    EXPECT_EQ(Replace(32, 0, 0, &replaced), (std::array<int, 4>{0, 0x11, 0x22, 0x33}));
}

// (16, 16, 16) is a gray with hue 0 and saturation 0, so it is never replaced. Red is replaced
// only if some entry is filled, and here none is. Both return false and leave the cell untouched.
TEST_F(RingSearch, GraysAndEmptyTablesAreKept)
{
    bool replaced = true;
    EXPECT_EQ(Replace(16, 16, 16, &replaced), (std::array<int, 4>{9, 9, 9, 9}));
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Replace(32, 0, 0, &replaced), (std::array<int, 4>{9, 9, 9, 9}));
    EXPECT_FALSE(replaced);
}

// The search tests only each ring's new border; it must find what testing the
// whole square of every ring in order finds.
TEST_F(RingSearch, BorderSearchMatchesTheFullSquare)
{
    // The fixed seed keeps the 400 entries the same on every run. Each one packs fill + 1, so the
    // colours are distinct and nonzero. A later entry in the same slot overwrites an earlier one.
    std::mt19937 random(11);
    for (int fill = 0; fill < 400; ++fill) {
        const int hue = int(random() % 360), light = int(random() % 256);
        Put(hue, light, int(random() % 256), int64_t(fill + 1));
    }
    // The reference tests the whole square of every ring from 1 upward. It skips lightness outside
    // 0 to 255 and slots whose saturation is −1. It returns the best colour of the first ring that
    // has any filled slot, where ties go to the first slot tested. It returns −1 for grays and
    // when nothing is found.
    auto reference = [&](long i, long j, long k) -> int64_t {
        const auto hsl = HSL(i, j, k);
        if (hsl[0] == 0 && hsl[1] == 0)
            return -1;
        for (int r = 1; r <= 176; ++r) {
            int64_t best = 9999, color = -1;
            for (int h = hsl[0] - r; h <= hsl[0] + r - 1; ++h)
                for (int l = hsl[2] - r; l <= hsl[2] + r - 1; ++l) {
                    if (l < 0 || l > 255)
                        continue;
                    const int at = ((h + 360) % 360) * 256 + l;
                    if (colorSync->fSaturation[at] == -1)
                        continue;
                    const int64_t d = std::abs(hsl[1] - colorSync->fSaturation[at]);
                    if (d < best) {
                        best = d;
                        color = colorSync->fDeviceColor[at];
                    }
                }
            if (color >= 0)
                return color;
        }
        return -1;
    };
    for (long i = 0; i < 33; i += 3)
        for (long j = 0; j < 33; j += 2)
            for (long k = 1; k < 33; k += 5) {
                bool replaced = false;
                const auto cell = Replace(i, j, k, &replaced);
                const int64_t expected = reference(i, j, k);
                // The replaced flag must agree with whether the reference found an entry. The
                // stream output names the grid point that failed.
                ASSERT_EQ(replaced, expected >= 0) << i << " " << j << " " << k;
                if (replaced) {
                    // Components 1 to 3 are packed back into 0xRRGGBB to compare with the stored
                    // fill + 1.
                    EXPECT_EQ((cell[1] << 16) | (cell[2] << 8) | cell[3], expected);
                }
            }
}

// MakeHorsesLut fails both for an engine that holds no image and for a null engine.
TEST(LutBuilderEngine, NoImageBuildsNothing)
{
    auto colorSync = cvxtest::SRGBEngine();
    CColorEngine empty;
    EXPECT_FALSE(colorSync->MakeHorsesLut(&empty));
    EXPECT_FALSE(colorSync->MakeHorsesLut(nullptr));
}

}  // namespace
