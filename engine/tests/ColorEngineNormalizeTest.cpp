// The colour engine's paper readout and normalisations: the worked examples,
// degenerate channels and the refusals of an engine without a LUT.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CColorEngine.h"
#include "SRGBEngine.h"

namespace {

using cvxtest::ByteCell;
using cvxtest::FloatCell;
using cvxtest::SetRGB;

// Checks the three colour bytes of a cell; byte 0 is not looked at.
void ExpectRGB(CColorEngine& e, long i, long j, long k, int r, int g, int b) {
  const unsigned char* cell = ByteCell(e, i, j, k);
  EXPECT_EQ(cell[1], r) << i << j << k;
  EXPECT_EQ(cell[2], g) << i << j << k;
  EXPECT_EQ(cell[3], b) << i << j << k;
}

// A nine-point byte LUT with the given device black, mid gray and white.
void Paper(CColorEngine& e, std::array<int, 3> black, std::array<int, 3> mid,
           std::array<int, 3> white) {
  // Cell 0, 0, 0 serves as the device black, 4, 4, 4 as the mid gray and 8, 8, 8 as the white.
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  SetRGB(e, 0, 0, 0, black[0], black[1], black[2]);
  SetRGB(e, 4, 4, 4, mid[0], mid[1], mid[2]);
  SetRGB(e, 8, 8, 8, white[0], white[1], white[2]);
}

TEST(ColorEngineCells, SpecialCellNumbers) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  // Cells are numbered (i × n + j) × n + k, so the white of a nine-point table is 8 × 91 = 728.
  // The mid gray sits at index n / 2 on each axis, 16 for 33.
  EXPECT_EQ(e.DeviceWhiteCell(), 8 * (81 + 9 + 1));
  EXPECT_EQ(e.MidGrayCell(), (4 * 9 + 4) * 9 + 4);
  ASSERT_TRUE(e.BecomeIdentity(33, 0));
  EXPECT_EQ(e.MidGrayCell(), (16 * 33 + 16) * 33 + 16);
}

// A default-constructed engine has no table: each call returns false, and the outputs and image
// are left untouched.
TEST(ColorEngineWithoutLut, EveryOperationRefuses) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  double white[3] = {7, 7, 7}, black[3] = {7, 7, 7};
  float gamma = 3.0f;
  EXPECT_FALSE(e.GetMeasuredRefs(cs.get(), white, black));
  EXPECT_FALSE(e.NormalizeForwardLut(cs.get(), true, true, false, true));
  EXPECT_FALSE(e.NormalizeForwardLut(0.0f, 255.0f));
  EXPECT_FALSE(e.NormalizeRGBForwardLutNew());
  EXPECT_FALSE(e.NormalizeForWhite(cs.get(), true));
  EXPECT_FALSE(e.NormalizeForPreview());
  EXPECT_FALSE(e.FixBlackAndWhite(true, true));
  EXPECT_FALSE(e.ApplyGammaToForwardLut(1.2f, true, true, true, false));
  EXPECT_FALSE(e.FindBestGamma(50.0f, cs.get(), false, &gamma));
  EXPECT_FALSE(e.RollPrintSimulationLut());
  EXPECT_FALSE(e.ExtractFromCSProfile(cs.get(), cs.get()));
  EXPECT_FALSE(e.ApplyContrastToForwardLut(20));
  EXPECT_FALSE(e.BecomeRGB(cs.get()));
  EXPECT_EQ(white[0], 7.0);
  EXPECT_EQ(gamma, 3.0f);
  EXPECT_EQ(e.image, nullptr);
}

TEST(PaperReadout, WhiteAndBlackOfTheLutAsXYZ) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  double white[3], black[3];
  // The identity table's white comes back as D50 XYZ scaled to 1.
  ASSERT_TRUE(e.GetMeasuredRefs(cs.get(), white, black));
  EXPECT_NEAR(white[0], 0.9642, 0.002);
  EXPECT_NEAR(white[1], 1.0, 0.002);
  EXPECT_NEAR(white[2], 0.8249, 0.002);
  // Lab black decodes without a linear segment: (16/116)³ of the white.
  for (double v : black) EXPECT_NEAR(v, 0.0, 0.003);

  CColorEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(9, 1));
  // A float table is refused, and so is a missing colour-sync engine.
  EXPECT_FALSE(floats.GetMeasuredRefs(cs.get(), white, black));
  EXPECT_FALSE(e.GetMeasuredRefs(nullptr, white, black));
}

TEST(ThreePointStretch, BlackToZeroMidKeptWhiteToFull) {
  // Both entry points stretch each channel in two segments: black to 0, mid gray kept, white to
  // 255. A byte table needs no colour-sync engine for this.
  for (bool viaNew : {false, true}) {
    CColorEngine e;
    Paper(e, {20, 22, 25}, {120, 118, 121}, {240, 238, 236});
    SetRGB(e, 2, 2, 2, 70, 60, 200);
    if (viaNew) ASSERT_TRUE(e.NormalizeRGBForwardLutNew());
    else ASSERT_TRUE(e.NormalizeForwardLut(nullptr, true, true, false, true));
    ExpectRGB(e, 0, 0, 0, 0, 0, 0);
    ExpectRGB(e, 4, 4, 4, 120, 118, 121);
    ExpectRGB(e, 8, 8, 8, 255, 255, 255);
    // (70 - 20) × 120 / 100 = 60; (60 - 22) × 118 / 96 = 46.7; (200 - 121) × 134 / 115 + 121 = 213.05
    ExpectRGB(e, 2, 2, 2, 60, 46, 213);
  }
}

TEST(TwoPointStretch, PerChannelAndCommon) {
  CColorEngine e;
  Paper(e, {20, 22, 25}, {120, 118, 121}, {240, 238, 236});
  // Without the mid gray, each channel maps its black to 0 and its white to 255 on one line.
  ASSERT_TRUE(e.NormalizeForwardLut(nullptr, false, false, false, false));
  ExpectRGB(e, 0, 0, 0, 0, 0, 0);
  ExpectRGB(e, 8, 8, 8, 255, 255, 255);
  // (120 - 20) × 255 / 220 = 115.9, 96 × 255 / 216 = 113.3, 96 × 255 / 211 = 116.0
  ExpectRGB(e, 4, 4, 4, 116, 113, 116);

  CColorEngine common;
  Paper(common, {20, 22, 25}, {120, 118, 121}, {240, 238, 236});
  // Every channel here uses one black of 20 and one scale of 255 / 220: 238 → 218 × 1.159 = 252.7
  // → 253, and 25 → 5 × 1.159 = 5.8 → 6.
  ASSERT_TRUE(common.NormalizeForwardLut(nullptr, false, false, true, false));
  ExpectRGB(common, 8, 8, 8, 255, 253, 250);
  ExpectRGB(common, 0, 0, 0, 0, 2, 6);
}

TEST(TwoPointStretch, AChannelWithoutRangeKeepsItsValues) {
  CColorEngine e;
  Paper(e, {20, 90, 25}, {120, 90, 121}, {240, 90, 236});
  SetRGB(e, 1, 2, 3, 130, 17, 130);
  ASSERT_TRUE(e.NormalizeForwardLut(nullptr, false, false, false, false));
  ExpectRGB(e, 0, 0, 0, 0, 90, 0);
  ExpectRGB(e, 8, 8, 8, 255, 90, 255);
  // The flat second channel keeps 17. The others stretch on their own: (130 − 20) × 255 / 220 =
  // 127.5 → 128, and (130 − 25) × 255 / 211 = 126.9 → 127.
  ExpectRGB(e, 1, 2, 3, 128, 17, 127);

  // Mid gray equal to black and white: both segments lack a range.
  CColorEngine flat;
  Paper(flat, {50, 20, 20}, {50, 120, 240}, {50, 240, 240});
  SetRGB(flat, 1, 1, 1, 10, 10, 250);
  ASSERT_TRUE(flat.NormalizeForwardLut(nullptr, false, false, false, true));
  // The second channel clips 10, which is below its black 20, to 0. In the third channel the mid
  // equals the white, so its upper segment has no range and both 250 and the white 240 are left.
  ExpectRGB(flat, 1, 1, 1, 10, 0, 250);
  ExpectRGB(flat, 8, 8, 8, 50, 255, 240);
}

TEST(WhiteNormalisation, NeutralAndTinted) {
  CColorEngine neutral;
  Paper(neutral, {10, 20, 30}, {120, 118, 121}, {240, 250, 200});
  // Each channel's white goes to 255 while the black cell keeps its values.
  ASSERT_TRUE(neutral.NormalizeForWhite(nullptr, true));
  ExpectRGB(neutral, 0, 0, 0, 10, 20, 30);
  ExpectRGB(neutral, 8, 8, 8, 255, 255, 255);

  // White (240, 250, 250): the second channel sets the one scale (the tie
  // with the third goes to the earlier), 255 / 250; the third channel's
  // scale would have been 155 / 150 and given the first 248.
  CColorEngine tinted;
  Paper(tinted, {0, 0, 100}, {120, 118, 121}, {240, 250, 250});
  ASSERT_TRUE(tinted.NormalizeForWhite(nullptr, false));
  // The black cell is left as it was.
  ExpectRGB(tinted, 8, 8, 8, 245, 255, 253);
  ExpectRGB(tinted, 0, 0, 0, 0, 0, 100);
}

TEST(WhiteNormalisation, FloatKindNeedsAColourSyncEngine) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  const std::vector<unsigned char> before = cvxtest::Table0(e);
  // A float table without a colour-sync engine is refused with the table unchanged.
  EXPECT_FALSE(e.NormalizeForWhite(nullptr, true));
  EXPECT_EQ(cvxtest::Table0(e), before);
}

void SetLutLab(CColorEngine& e, long i, long j, long k, float L, float a, float b) {
  float* cell = FloatCell(e, i, j, k);
  cell[1] = L * 255.0f / 100.0f;
  cell[2] = a + 128.0f;
  cell[3] = b + 128.0f;
}

TEST(FloatNormalisation, PaperBlackToZeroAndWhiteToFullNeutral) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  SetLutLab(e, 0, 0, 0, 20.0f, 2.0f, 3.0f);
  SetLutLab(e, 2, 2, 2, 90.0f, 1.0f, -2.0f);
  SetLutLab(e, 1, 1, 1, 55.0f, 1.5f, 0.5f);
  // The paper black L 20 goes to 0 and the white L 90 to 255, and the casts of both become neutral
  // 128.
  ASSERT_TRUE(e.NormalizeForwardLut(nullptr, true, true, false, true));
  const float* white = FloatCell(e, 2, 2, 2);
  const float* black = FloatCell(e, 0, 0, 0);
  const float* mid = FloatCell(e, 1, 1, 1);
  EXPECT_NEAR(white[1], 255.0f, 1e-3);
  EXPECT_NEAR(white[2], 128.0f, 1e-3);
  EXPECT_NEAR(white[3], 128.0f, 1e-3);
  EXPECT_NEAR(black[1], 0.0f, 1e-3);
  EXPECT_NEAR(black[2], 128.0f, 1e-3);
  EXPECT_NEAR(black[3], 128.0f, 1e-3);
  // Half way up, half of each cast is removed.
  EXPECT_NEAR(mid[1], 127.5f, 1e-2);
  EXPECT_NEAR(mid[2], 128.0f, 1e-3);
  EXPECT_NEAR(mid[3], 128.0f, 1e-3);
}

TEST(FloatNormalisation, WhiteAsDarkAsBlackStretchesNothing) {
  auto cs = cvxtest::SRGBEngine();
  for (bool forWhite : {false, true}) {
    CColorEngine e;
    ASSERT_TRUE(e.BecomeIdentity(3, 1));
    SetLutLab(e, 0, 0, 0, 40.0f, 0.0f, 0.0f);
    SetLutLab(e, 2, 2, 2, 40.0f, 0.0f, 0.0f);
    SetLutLab(e, 1, 0, 1, 70.0f, 0.0f, 0.0f);
    if (forWhite) ASSERT_TRUE(e.NormalizeForWhite(cs.get(), true));
    else ASSERT_TRUE(e.NormalizeForwardLut(nullptr, true, true, false, true));
    // The lightness of the other cell is left at 70.
    EXPECT_NEAR(FloatCell(e, 1, 0, 1)[1], 70.0f * 2.55f, 1e-3);
    // The LUT still turns into working RGB without trouble.
    ASSERT_TRUE(e.BecomeRGB(cs.get()));
  }
}

TEST(LightnessRange, MapsLowAndHighToTheFullScale) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  FloatCell(e, 0, 0, 0)[1] = 20.0f;
  FloatCell(e, 1, 1, 1)[1] = 120.0f;
  FloatCell(e, 2, 2, 2)[1] = 240.0f;
  FloatCell(e, 2, 0, 0)[1] = 250.0f;
  // Float lightness maps low to 0 and high to 255: (120 − 20) × 255 / 200 = 127.5. The value 250
  // is limited to 255.
  ASSERT_TRUE(e.NormalizeForwardLut(20.0f, 220.0f));
  EXPECT_FLOAT_EQ(FloatCell(e, 0, 0, 0)[1], 0.0f);
  EXPECT_FLOAT_EQ(FloatCell(e, 1, 1, 1)[1], 127.5f);
  EXPECT_FLOAT_EQ(FloatCell(e, 2, 2, 2)[1], 255.0f);
  EXPECT_FLOAT_EQ(FloatCell(e, 2, 0, 0)[1], 255.0f);
  // Equal low and high are refused, as is a byte table.
  EXPECT_FALSE(e.NormalizeForwardLut(50.0f, 50.0f));
  CColorEngine bytes;
  ASSERT_TRUE(bytes.BecomeIdentity(3, 0));
  EXPECT_FALSE(bytes.NormalizeForwardLut(0.0f, 255.0f));
}

TEST(PreviewNormalisation, NeutralBlackAndWhiteKeepingTheRange) {
  CColorEngine e;
  Paper(e, {20, 22, 25}, {120, 118, 121}, {240, 238, 236});
  // Every channel takes 20 at the black and 240 at the white.
  ASSERT_TRUE(e.NormalizeForPreview());
  ExpectRGB(e, 0, 0, 0, 20, 20, 20);
  ExpectRGB(e, 8, 8, 8, 240, 240, 240);
}

TEST(BlackAndWhiteFix, OnlyTheFlaggedCells) {
  CColorEngine e;
  Paper(e, {20, 22, 25}, {120, 118, 121}, {240, 238, 236});
  const std::vector<unsigned char> before = cvxtest::Table0(e);
  // With both flags false nothing changes. The first flag sets the black cell to 0, and the second
  // sets the white cell to 255.
  ASSERT_TRUE(e.FixBlackAndWhite(false, false));
  EXPECT_EQ(cvxtest::Table0(e), before);
  ASSERT_TRUE(e.FixBlackAndWhite(true, false));
  ExpectRGB(e, 0, 0, 0, 0, 0, 0);
  ExpectRGB(e, 8, 8, 8, 240, 238, 236);
  ASSERT_TRUE(e.FixBlackAndWhite(false, true));
  ExpectRGB(e, 8, 8, 8, 255, 255, 255);
  CColorEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(3, 1));
  // A float table is refused.
  EXPECT_FALSE(floats.FixBlackAndWhite(true, true));
}

}  // namespace
