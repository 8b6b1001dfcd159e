// Gammas, the gamma search, the component stretches and the derived tables of
// the colour engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "CColorEngine.h"
#include "SRGBEngine.h"

namespace {

using cvxtest::ByteCell;
using cvxtest::FloatCell;
using cvxtest::SetRGB;

// One ApplyGammaTo case: the gamma, the input, the black offset, the scale to 255 and the expected
// result.
struct GammaCase {
  double gamma;
  int value;
  double offset, scale;
  int expected;
};

// By these cases the byte form computes ((v − offset) × scale / 255)^(1 / gamma) × 255 / scale +
// offset. It rounds the result, writes it back and returns it. Inputs below the offset stay at the
// offset, and results above 255 are held at 255.
TEST(Gamma, ByteFormRoundsAndClamps) {
  const GammaCase cases[] = {
      {1.0, 77, 0.0, 1.0, 77},
      {2.0, 64, 0.0, 1.0, 128},      // sqrt(64 / 255) × 255 = 127.75
      {2.0, 0, 0.0, 1.0, 0},
      {2.0, 255, 0.0, 1.0, 255},
      {0.5, 128, 0.0, 1.0, 64},      // (128 / 255)² × 255 = 64.25
      // Relative to a black of 20 and a white of 220:
      {2.0, 120, 20.0, 255.0 / 200.0, 161},  // sqrt(0.5) × 200 + 20 = 161.4
      {2.0, 10, 20.0, 255.0 / 200.0, 20},    // below black: stays at black
      {0.5, 250, 20.0, 255.0 / 200.0, 255},  // above white: 284.5 clamped
  };
  for (const GammaCase& c : cases) {
    unsigned char v = static_cast<unsigned char>(c.value);
    EXPECT_EQ(CColorEngine::ApplyGammaTo(c.gamma, &v, c.offset, c.scale), c.expected)
        << c.gamma << " " << c.value;
    EXPECT_EQ(v, c.expected);
  }
  // The double form uses the same curve without rounding; a negative input comes out 0.
  double d = 64.0;
  CColorEngine::ApplyGammaTo(2.0, &d, 0.0, 1.0);
  EXPECT_NEAR(d, 127.75, 0.01);
  d = -30.0;
  CColorEngine::ApplyGammaTo(2.0, &d, 0.0, 1.0);
  EXPECT_EQ(d, 0.0);
}

TEST(Gamma, ForwardLutChannelsAndRelativeCellsBelowBlack) {
  CColorEngine e;
  // In the identity nine-point table, index n on an axis holds n × 32, limited to 255, in bytes 1
  // to 3 of each four-byte cell.
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  const std::vector<unsigned char> identity = cvxtest::Table0(e);
  // Gamma 1 leaves the table byte for byte as it was.
  ASSERT_TRUE(e.ApplyGammaToForwardLut(1.0f, true, true, true, false));
  EXPECT_EQ(cvxtest::Table0(e), identity);

  // Only the second channel flag is set, so only byte 2 changes: 64 → 127.75 → 128.
  ASSERT_TRUE(e.ApplyGammaToForwardLut(2.0f, false, true, false, false));
  const unsigned char* cell = ByteCell(e, 2, 2, 2);  // 64, 64, 64
  EXPECT_EQ(cell[1], 64);
  EXPECT_EQ(cell[2], 128);
  EXPECT_EQ(cell[3], 64);

  // Relative: device black (40, 40, 40), white (200, 200, 200); the
  // identity cells below 40 have no real power and stay at black.
  CColorEngine rel;
  ASSERT_TRUE(rel.BecomeIdentity(9, 0));
  SetRGB(rel, 0, 0, 0, 40, 40, 40);
  SetRGB(rel, 8, 8, 8, 200, 200, 200);
  ASSERT_TRUE(rel.ApplyGammaToForwardLut(0.8f, true, true, true, true));
  EXPECT_EQ(ByteCell(rel, 1, 1, 1)[1], 40);   // 32 is below black
  // 224 lies beyond white: (184 / 160)^1.25 × 160 + 40 = 230.5.
  EXPECT_EQ(ByteCell(rel, 7, 7, 7)[1], 231);
  // The black cell itself stays at 40.
  EXPECT_EQ(ByteCell(rel, 0, 0, 0)[2], 40);
}

TEST(Gamma, BadGammasAndFlatChannelsChangeNothing) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(5, 0));
  const std::vector<unsigned char> before = cvxtest::Table0(e);
  for (float g : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_FALSE(e.ApplyGammaToForwardLut(g, true, true, true, true)) << g;
  EXPECT_EQ(cvxtest::Table0(e), before);
  // Black and white alike in every channel: no range to apply it over.
  SetRGB(e, 0, 0, 0, 90, 90, 90);
  SetRGB(e, 4, 4, 4, 90, 90, 90);
  const std::vector<unsigned char> flat = cvxtest::Table0(e);
  // The call still returns true when every channel is flat.
  EXPECT_TRUE(e.ApplyGammaToForwardLut(1.5f, true, true, true, true));
  EXPECT_EQ(cvxtest::Table0(e), flat);
}

TEST(Gamma, FloatKindChangesLightnessOnly) {
  CColorEngine e;
  // Kind 1 is the float table; cell 1, 1, 1 of a three-point identity holds 128 in each channel.
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  float* cell = FloatCell(e, 1, 1, 1);  // 128, 128, 128
  // Only the first channel, the lightness, gets the gamma; the other two keep 128.
  ASSERT_TRUE(e.ApplyGammaToForwardLut(2.0f, false, false, false, false));
  EXPECT_NEAR(cell[1], 255.0 * std::sqrt(128.0 / 255.0), 1e-3);
  EXPECT_EQ(cell[2], 128.0f);
  EXPECT_EQ(cell[3], 128.0f);
  // Relative with a cell darker than the device black.
  FloatCell(e, 0, 0, 0)[1] = 60.0f;
  FloatCell(e, 0, 1, 0)[1] = 10.0f;
  // In the relative form, a lightness of 10 below the black cell's 60 is raised to 60.
  ASSERT_TRUE(e.ApplyGammaToForwardLut(1.7f, true, true, true, true));
  EXPECT_EQ(FloatCell(e, 0, 1, 0)[1], 60.0f);
}

TEST(GammaSearch, ByteLutFindsTheSmallestGammaInTheBand) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  SetRGB(e, 4, 4, 4, 120, 120, 120);  // HSL lightness 47.06 % at gamma 1
  float gamma = -1.0f;
  // The returned gamma lands in the 0.5 tolerance band, and one 0.005 smaller does not. So within
  // that step this is the lowest gamma in the band, and here it lies between 0.2 and 1.
  ASSERT_TRUE(e.FindBestGamma(47.0f, cs.get(), false, &gamma));
  const unsigned char probe[3] = {120, 120, 120};
  const double found = CColorEngine::GetLightnessForGamma(probe, cs.get(), gamma);
  EXPECT_TRUE(CColorEngine::LightnessInTol(found, 47.0, 0.5)) << gamma << " " << found;
  EXPECT_FALSE(CColorEngine::LightnessInTol(
      CColorEngine::GetLightnessForGamma(probe, cs.get(), gamma - 0.005), 47.0, 0.5));
  EXPECT_LE(gamma, 1.0f);
  EXPECT_GE(gamma, 0.2f);

  // The average of all cells of a nine-point identity is 127 or so: a
  // lighter target needs a gamma above 1.
  ASSERT_TRUE(e.FindBestGamma(60.0f, cs.get(), true, &gamma));
  EXPECT_GT(gamma, 1.0f);
}

TEST(GammaSearch, UnreachableTargetLeavesTheOutput) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 0));
  SetRGB(e, 1, 1, 1, 10, 10, 10);
  float gamma = 7.0f;
  // A target of 99 is out of reach: false is returned and the output is left at 7.
  EXPECT_FALSE(e.FindBestGamma(99.0f, cs.get(), false, &gamma));
  EXPECT_EQ(gamma, 7.0f);
  // A byte table without a colour-sync engine is refused.
  EXPECT_FALSE(e.FindBestGamma(50.0f, nullptr, false, &gamma));
}

// A float table needs no colour-sync engine. Its lightness 100 on the 0..255 scale is compared
// directly with the target as 255 × (100 / 255)^(1 / gamma).
TEST(GammaSearch, FloatLut) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  FloatCell(e, 1, 1, 1)[1] = 100.0f;
  float gamma = 0.0f;
  ASSERT_TRUE(e.FindBestGamma(100.0f, nullptr, false, &gamma));
  EXPECT_EQ(gamma, 1.0f);
  ASSERT_TRUE(e.FindBestGamma(150.0f, nullptr, false, &gamma));
  const double x = 100.0 / 255.0;
  EXPECT_TRUE(CColorEngine::LightnessInTol(255.0 * std::pow(x, 1.0 / gamma), 150.0, 0.5));
  EXPECT_FALSE(CColorEngine::LightnessInTol(255.0 * std::pow(x, 1.0 / (gamma - 0.005)), 150.0, 0.5));
  ASSERT_TRUE(e.FindBestGamma(60.0f, nullptr, false, &gamma));
  EXPECT_LT(gamma, 1.0f);
  // A target of 250 is not reached by the search.
  EXPECT_FALSE(e.FindBestGamma(250.0f, nullptr, false, &gamma));
}

TEST(ComponentStretch, OffsetThreePointAndReverse) {
  unsigned char v = 120;
  // Offset form: (120 − 20) × 255 / 220 = 115.9 → 116. With the flag set, 120 at offset 20 and
  // scale 0.5 gives 70. A value below the offset gives 0, and an overflowing scale is held at 255.
  EXPECT_EQ(CColorEngine::StretchComponent(&v, 20, 255.0f / 220.0f, false), 116);
  v = 120;
  EXPECT_EQ(CColorEngine::StretchComponent(&v, 20, 0.5f, true), 70);
  v = 10;
  EXPECT_EQ(CColorEngine::StretchComponent(&v, 20, 2.0f, false), 0);
  v = 250;
  EXPECT_EQ(CColorEngine::StretchComponent(&v, 0, 3.0e9f, false), 255);

  // Three-point form: source low, mid and high map to target low, mid and high in two segments.
  // For example 70 → (70 − 20) × 120 / 100 = 60, and 180 → 120 + 60 × 135 / 120 = 187.5, which
  // gives 187.
  const long th = 255, tl = 0, sh = 240, sl = 20, mid = 120;
  for (auto [in, out] : {std::pair{20, 0}, {120, 120}, {240, 255}, {70, 60}, {180, 187}}) {
    unsigned char c = static_cast<unsigned char>(in);
    EXPECT_EQ(CColorEngine::StretchComponent(&c, &th, &tl, &sh, &sl, &mid), out) << in;
  }
  const long flat = 120;
  // A source high equal to the mid leaves the upper segment without range, so 200 is kept.
  unsigned char c = 200;
  EXPECT_EQ(CColorEngine::StretchComponent(&c, &th, &tl, &flat, &sl, &mid), 200);

  v = 100;
  // Reverse: 100 × 1.1 + 20 = 130, while 250 × 1.1 + 20 = 295 is held at 255.
  EXPECT_EQ(CColorEngine::ReverseStretchComponent(&v, 20, 1.1f), 130);
  v = 250;
  EXPECT_EQ(CColorEngine::ReverseStretchComponent(&v, 20, 1.1f), 255);
}

TEST(PrintSimulation, EmptySourceCellsStayEmpty) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 0));
  e.lut1[4 * 5] = 255;  // cell 5 of table 1 is empty
  ASSERT_TRUE(e.SetInterpolationType(4));
  ASSERT_TRUE(e.SetBlend(0));  // blend table A = table 1, then the roll
  const unsigned char* b = e.blendLutB;
  // The empty cell comes out as 255, 0, 0, 0.
  EXPECT_EQ(b[20], 255);
  EXPECT_EQ(b[21], 0);
  EXPECT_EQ(b[22], 0);
  EXPECT_EQ(b[23], 0);
  // Every other cell is its source through the identity forward LUT.
  EXPECT_EQ(std::memcmp(b, e.lut1, 20), 0);
  EXPECT_EQ(std::memcmp(b + 24, e.lut1 + 24, 27 * 4 - 24), 0);
  // The interpolation type set before the blend is put back afterwards.
  EXPECT_EQ(e.interpolationType, 4);  // restored

  ASSERT_TRUE(e.SetInterpolationType(0));
  const long id = e.lutID;
  // A direct roll raises lutID and keeps the interpolation type.
  ASSERT_TRUE(e.RollPrintSimulationLut());
  EXPECT_GT(e.lutID, id);
  EXPECT_EQ(e.interpolationType, 0);

  CColorEngine four;
  ASSERT_TRUE(four.BecomeIdentity(3, 4));
  // A kind 4 table is refused.
  EXPECT_FALSE(four.RollPrintSimulationLut());
}

TEST(PrintSimulation, FloatSourceThroughTheForwardLut) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  // Forward LUT: every value halved.
  auto* cells = reinterpret_cast<float*>(e.lut0);
  for (long x = 0; x < 27 * 4; ++x) cells[x] *= 0.5f;
  ASSERT_TRUE(e.RollPrintSimulationLut());
  // Cell 26 is the white corner at 255; through the halved forward LUT its lightness becomes 127.5
  // and its first float is 0.
  const auto* out = reinterpret_cast<const float*>(e.blendLutB) + 4 * 26;
  EXPECT_FLOAT_EQ(out[1], 127.5f);
  EXPECT_EQ(out[0], 0.0f);
}

TEST(DerivedTables, CMYKFromTwoEngines) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine target, cmyk, rgb;
  ASSERT_TRUE(target.BecomeIdentity(2, 4));
  ASSERT_TRUE(cmyk.BecomeIdentity(2, 4));
  ASSERT_TRUE(rgb.BecomeIdentity(2, 0));
  CColorEngine three;
  ASSERT_TRUE(three.BecomeIdentity(2, 0));
  // The call is refused unless the target is kind 4, the two sources are an RGB (kind 0) and a
  // CMYK (kind 4) engine in that order, and a colour-sync engine is given.
  EXPECT_FALSE(three.ConvertToCMYK(&rgb, &cmyk, cs.get(), true));
  EXPECT_FALSE(target.ConvertToCMYK(&cmyk, &cmyk, cs.get(), true));
  EXPECT_FALSE(target.ConvertToCMYK(&rgb, &rgb, cs.get(), true));
  EXPECT_FALSE(target.ConvertToCMYK(&rgb, &cmyk, nullptr, true));

  ASSERT_TRUE(target.ConvertToCMYK(&rgb, &cmyk, cs.get(), true));
  // Grid point (1, 0, 1, 1): C 255, M 0, Y 255, K 255; the identity CMYK
  // table gives (255, 0, 255), the identity RGB table keeps it, and the
  // colour-sync engine turns it into byte Lab.
  unsigned char expected[3];
  const unsigned char magenta[3] = {255, 0, 255};
  cs->RGBToLab(magenta, expected);
  // Cell 13 of the sixteen four-byte cells of a two-point CMYK table.
  const unsigned char* cell = target.lut0 + 4 * (1 * 8 + (1 * 2 + 0) * 2 + 1);
  EXPECT_EQ(cell[0], expected[0]);
  EXPECT_EQ(cell[1], expected[1]);
  EXPECT_EQ(cell[2], expected[2]);
  EXPECT_EQ(cell[3], 255);  // the fourth byte keeps its value
}

TEST(DerivedTables, TableBetweenTwoSetUps) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  const long id = e.lutID;
  ASSERT_TRUE(e.ExtractFromCSProfile(cs.get(), cs.get()));
  // Extraction raises lutID.
  EXPECT_GT(e.lutID, id);
  // sRGB there and back: the identity within a step.
  for (long t = 0; t < 729; ++t) {
    // Cell t is i × 81 + j × 9 + k, and each axis index holds index × 32, limited to 255.
    const long i = t / 81, j = (t / 9) % 9, k = t % 9;
    const unsigned char* cell = e.lut0 + 4 * t;
    EXPECT_NEAR(cell[1], std::min(255L, i * 32), 1) << t;
    EXPECT_NEAR(cell[2], std::min(255L, j * 32), 1) << t;
    EXPECT_NEAR(cell[3], std::min(255L, k * 32), 1) << t;
  }
  CColorEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(3, 1));
  // A float table is refused, and so is a missing source engine.
  EXPECT_FALSE(floats.ExtractFromCSProfile(cs.get(), cs.get()));
  EXPECT_FALSE(e.ExtractFromCSProfile(nullptr, cs.get()));
}

TEST(DerivedTables, RGBFormThroughTheColourSyncEngine) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 1));
  float* cell = FloatCell(e, 2, 0, 1);
  // LUT Lab for L 50, a 20, b -30: L × 2.55 and a, b + 128.
  cell[1] = 50.0f * 2.55f;
  cell[2] = 128.0f + 20.0f;
  cell[3] = 128.0f - 30.0f;
  ASSERT_TRUE(e.BecomeRGB(cs.get()));
  // The table becomes the byte kind 0, each cell filled through the colour-sync engine's LabToRGB.
  EXPECT_EQ(e.kind, 0);
  const float lab[3] = {50.0f, 20.0f, -30.0f};
  unsigned char rgb[3];
  cs->LabToRGB(lab, rgb);
  const unsigned char* out = ByteCell(e, 2, 0, 1);
  EXPECT_EQ(out[1], rgb[0]);
  EXPECT_EQ(out[2], rgb[1]);
  EXPECT_EQ(out[3], rgb[2]);
  EXPECT_FALSE(e.BecomeRGB(static_cast<CColorSyncEngine*>(nullptr)));
}

}  // namespace
