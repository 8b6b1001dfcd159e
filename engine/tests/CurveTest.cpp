// Tone curves: control points, the natural spline and its table, the
// adjustment curves with their worked examples, curve data, the application
// to the forward LUT, and the refusal of curves that have no spline.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "CColorEngine.h"
#include "CCurve.h"
#include "SRGBEngine.h"

namespace {

using cvxtest::ByteCell;

// The table is filled with 7 first, so entries MakeLut did not write stand out. MakeLut must
// report success.
std::array<unsigned char, 256> Sampled(const CCurve& curve) {
  std::array<unsigned char, 256> table{};
  table.fill(7);
  EXPECT_TRUE(curve.MakeLut(table.data()));
  return table;
}

// The second member of a point is its input and the first its output. GetPoints returns the points
// by rising input. The point {0.7, 0.5} shares input 0.5 with {0.5, 0.5} and comes before it, so
// out[1] is 0.7.
TEST(CurvePoints, KeptInInputOrderEqualInputsFirst) {
  CCurve c;
  c.AddPoint({0.9, 0.8});
  c.AddPoint({0.1, 0.2});
  c.AddPoint({0.5, 0.5});
  c.AddPoint({0.7, 0.5});  // same input: goes before the earlier one
  ASSERT_EQ(c.PointCount(), 4);
  double in[4], out[4];
  c.GetPoints(in, out);
  EXPECT_EQ(in[0], 0.2);
  EXPECT_EQ(in[1], 0.5);
  EXPECT_EQ(out[1], 0.7);
  EXPECT_EQ(out[2], 0.5);
  EXPECT_EQ(in[3], 0.8);
  c.Clear();
  EXPECT_EQ(c.PointCount(), 0);
}

// Natural ends give y2 = 0. For the middle point, (1/3)·y2[1] = (0 − 1)/0.5 − (1 − 0)/0.5 = −4, so
// y2[1] = −12. At 0.25 the curvature adds 0.1875 to the linear 0.5, giving 0.6875. At 1.5 the last
// segment, extrapolated with A = −1, gives −1.
TEST(Spline, NaturalEndConditionsAndEvaluation) {
  const double x[3] = {0.0, 0.5, 1.0};
  const double y[3] = {0.0, 1.0, 0.0};
  double y2[3] = {9, 9, 9};
  ASSERT_TRUE(CCurve::Spline(x, y, 3, y2));
  EXPECT_EQ(y2[0], 0.0);
  EXPECT_DOUBLE_EQ(y2[1], -12.0);
  EXPECT_EQ(y2[2], 0.0);
  double v = 0.0;
  CCurve::Splint(x, y, y2, 3, 0.25, &v);
  EXPECT_DOUBLE_EQ(v, 0.6875);
  CCurve::Splint(x, y, y2, 3, 0.5, &v);
  EXPECT_DOUBLE_EQ(v, 1.0);
  CCurve::Splint(x, y, y2, 3, 1.5, &v);  // the last segment continues
  EXPECT_DOUBLE_EQ(v, -1.0);

  // Two points: a straight line, extended at both ends.
  const double x2[2] = {0.2, 0.6}, yl[2] = {0.1, 0.9};
  // With y2 zero the line has slope 2 through (0.2, 0.1), so at 0 it gives 0.1 − 0.4 = −0.3.
  double d2[2];
  ASSERT_TRUE(CCurve::Spline(x2, yl, 2, d2));
  EXPECT_EQ(d2[0], 0.0);
  EXPECT_EQ(d2[1], 0.0);
  CCurve::Splint(x2, yl, d2, 2, 0.0, &v);
  EXPECT_NEAR(v, -0.3, 1e-12);
}

// Fewer than two points, a repeated input or a falling input is refused, and y2 stays at 5.
TEST(Spline, CurvesWithoutASplineAreRefused) {
  double y2[4] = {5, 5, 5, 5};
  const double one[1] = {0.5};
  EXPECT_FALSE(CCurve::Spline(one, one, 1, y2));
  EXPECT_FALSE(CCurve::Spline(one, one, 0, y2));
  const double repeated[3] = {0.0, 0.5, 0.5}, falling[3] = {0.0, 0.7, 0.3}, y[3] = {0, 1, 0};
  EXPECT_FALSE(CCurve::Spline(repeated, y, 3, y2));
  EXPECT_FALSE(CCurve::Spline(falling, y, 3, y2));
  EXPECT_EQ(y2[0], 5.0);

  std::array<unsigned char, 256> table{};
  table.fill(9);
  // A single point, two points sharing input 0.5, and an empty curve all make MakeLut fail without
  // writing, so every table entry stays 9.
  CCurve single;
  single.AddPoint({0.5, 0.5});
  EXPECT_FALSE(single.MakeLut(table.data()));
  CCurve twice;
  twice.AddPoint(gZeroDPoint);
  twice.AddPoint({0.3, 0.5});
  twice.AddPoint({0.6, 0.5});
  twice.AddPoint(g255DPoint);
  EXPECT_FALSE(twice.MakeLut(table.data()));
  EXPECT_FALSE(CCurve().MakeLut(table.data()));
  for (unsigned char v : table) EXPECT_EQ(v, 9);
}

TEST(CurveTable, IdentityGivesEveryValueBack) {
  CCurve c;
  c.AddPoint(gZeroDPoint);
  c.AddPoint(g255DPoint);
  const auto table = Sampled(c);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(table[v], v);
}

// Contrast 51 makes five points, with the second and fourth outputs at 0.45 and 0.55. A refused
// value of 0 keeps both the previous table and the previous curve.
TEST(AdjustmentCurves, ContrastTable) {
  CColorEngine e;
  ASSERT_TRUE(e.BuildContrastCurveFrom(51));
  double in[5], out[5];
  ASSERT_EQ(e.masterCurve.PointCount(), 5);
  e.masterCurve.GetPoints(in, out);
  EXPECT_DOUBLE_EQ(out[1], 0.45);
  EXPECT_DOUBLE_EQ(out[3], 0.55);
  const int samples[][2] = {{0, 0}, {64, 115}, {128, 127}, {192, 141}, {255, 255}};
  for (const auto& s : samples) EXPECT_EQ(e.masterTable[s[0]], s[1]) << s[0];

  const auto before = e.masterTable;
  EXPECT_FALSE(e.BuildContrastCurveFrom(0));
  EXPECT_EQ(e.masterTable, before);
  EXPECT_EQ(e.masterCurve.PointCount(), 5);
}

TEST(AdjustmentCurves, HighlightTintsReachFullScaleEarly) {
  CColorEngine e;
  ASSERT_TRUE(e.BuildHighlightTintCurvesFrom(0, 10, 40, false));
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(e.channelTable[0][v], v);  // 0: no tint
    EXPECT_EQ(e.channelTable[2][v], v);  // 40: outside 1 to 31
  }
  // A tint of 10 on channel 1 reaches 255 from input 245 and stays there. With the last argument
  // true, it reaches 255 from 250 instead.
  EXPECT_EQ(e.channelTable[1][245], 255);
  EXPECT_LT(e.channelTable[1][244], 255);
  EXPECT_EQ(e.channelTable[1][255], 255);

  ASSERT_TRUE(e.BuildHighlightTintCurvesFrom(0, 10, 40, true));
  EXPECT_EQ(e.channelTable[1][250], 255);
  EXPECT_LT(e.channelTable[1][249], 255);
}

TEST(AdjustmentCurves, ShadowsHighlightsAndShadowTints) {
  CColorEngine e;
  // The shadow curve lowers input 32 and the highlight curve raises 223, and both keep 0 and 255
  // fixed. An amount of 0 is refused.
  ASSERT_TRUE(e.BuildShadowCurveFrom(20, true));
  EXPECT_LT(e.masterTable[32], 32);
  EXPECT_EQ(e.masterTable[0], 0);
  EXPECT_EQ(e.masterTable[255], 255);
  ASSERT_TRUE(e.BuildHighlightCurveFrom(20, true));
  EXPECT_GT(e.masterTable[223], 223);
  EXPECT_EQ(e.masterTable[255], 255);
  EXPECT_FALSE(e.BuildShadowCurveFrom(0, true));
  EXPECT_FALSE(e.BuildHighlightCurveFrom(0, false));

  // A positive shadow tint lowers channel 0 at 51, zero leaves channel 1 as it is, and a negative
  // one raises channel 2.
  ASSERT_TRUE(e.BuildShadowTintCurvesFrom(10, 0, -10, true));
  EXPECT_LT(e.channelTable[0][51], 51);
  EXPECT_EQ(e.channelTable[1][51], 51);
  EXPECT_GT(e.channelTable[2][51], 51);
  // No range check: a large tint only drives the table to 0.
  ASSERT_TRUE(e.BuildShadowTintCurvesFrom(500, 0, 0, false));
  EXPECT_EQ(e.channelTable[0][51], 0);
}

TEST(AdjustmentCurves, SaturationScale) {
  CColorEngine e;
  ASSERT_TRUE(e.BuildSatCurveFrom(20));  // k = 0.5: doubles, clipped at 1
  // Doubling sends 127 to 254 and 128 to 256, which is clipped to 255.
  EXPECT_EQ(e.satTable[100], 200);
  EXPECT_EQ(e.satTable[127], 254);
  EXPECT_EQ(e.satTable[128], 255);
  EXPECT_EQ(e.satTable[255], 255);
  ASSERT_TRUE(e.BuildSatCurveFrom(-20));  // halves
  // The last sample lies just below 1 (1/255 added 255 times): 127.4999...
  EXPECT_EQ(e.satTable[255], 127);
  EXPECT_EQ(e.satTable[100], 50);

  // The lookup works on values from 0 to 1. Input past 1 takes the last entry, which after halving
  // is 127.
  float v = 1.5f;  // beyond 1: the last entry
  e.DoSatLookupOn(&v);
  EXPECT_FLOAT_EQ(v, 127.0f / 255.0f);

  const auto before = e.satTable;
  // 0, ±40, 41 and −1000 are all refused, and the table from the −20 build is kept.
  for (long s : {0L, 40L, -40L, 41L, -1000L}) EXPECT_FALSE(e.BuildSatCurveFrom(s)) << s;
  EXPECT_EQ(e.satTable, before);
}

// Curve data words: version, count, then per curve p and p pairs (output, input).
std::vector<uint16_t> CurveData(int version, std::vector<std::vector<int>> curves, int count = -1) {
  // A negative count means the number of curves given. Passing an explicit count lets a test write
  // a header that disagrees with the curves that follow. Each curve's point count is its word
  // count halved.
  std::vector<uint16_t> d = {static_cast<uint16_t>(version),
                             static_cast<uint16_t>(count < 0 ? curves.size() : count)};
  for (const auto& c : curves) {
    d.push_back(static_cast<uint16_t>(c.size() / 2));
    for (int w : c) d.push_back(static_cast<uint16_t>(w));
  }
  return d;
}

TEST(CurveFile, MirroredMasterCurveOnTheForwardLut) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  // The middle pair is output 128 at input 100. Mirroring keeps the input and reflects the output
  // about it: 2 × 100 − 128 = 72.
  const auto data = CurveData(4, {{0, 0, 128, 100, 255, 255}});
  ASSERT_TRUE(e.ApplyPSCurveToForwardLut(data.data(), static_cast<long>(data.size())));
  double in[3], out[3];
  e.masterCurve.GetPoints(in, out);
  EXPECT_DOUBLE_EQ(in[1] * 255.0, 100.0);
  EXPECT_NEAR(out[1] * 255.0, 72.0, 1e-9);  // 2 × 100 - 128
  EXPECT_EQ(e.masterTable[100], 72);
  // A 9-level LUT has 729 cells of four bytes, with i varying slowest. The first byte stays 0, and
  // each other byte is the master table at that axis's grid value, 32 × index held at 255.
  for (long t = 0; t < 729; ++t) {
    const unsigned char* cell = e.lut0 + 4 * t;
    const long i = t / 81, j = (t / 9) % 9, k = t % 9;
    EXPECT_EQ(cell[0], 0);
    EXPECT_EQ(cell[1], e.masterTable[std::min(255L, i * 32)]);
    EXPECT_EQ(cell[2], e.masterTable[std::min(255L, j * 32)]);
    EXPECT_EQ(cell[3], e.masterTable[std::min(255L, k * 32)]);
  }
}

TEST(CurveFile, FiveCurvesUseTheChannelTablesToo) {
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(3, 0));
  const std::vector<int> identity = {0, 0, 255, 255};
  // In version 5 the second curve goes into channelTable[0] and byte 1 of each cell, while the
  // identity curves keep byte 2 at 128.
  const std::vector<int> darker = {0, 0, 160, 128, 255, 255};  // mirrored: 128 -> 96
  const auto data = CurveData(5, {identity, darker, identity, identity, identity});
  ASSERT_TRUE(e.ApplyPSCurveToForwardLut(data.data()));
  EXPECT_EQ(ByteCell(e, 1, 1, 1)[1], e.channelTable[0][128]);
  EXPECT_LT(ByteCell(e, 1, 1, 1)[1], 128);
  EXPECT_EQ(ByteCell(e, 1, 1, 1)[2], 128);

  // Without the version check, and without mirroring.
  CColorEngine plain;
  ASSERT_TRUE(plain.BecomeIdentity(3, 0));
  // With a count of 2, only the first two curves are read. Unmirrored, the darker curve sends 128
  // to 160, so byte 1 rises above 128.
  const auto two = CurveData(1, {identity, darker, identity, identity}, 2);
  ASSERT_TRUE(plain.ApplyCurvesToForwardLut(two.data()));
  EXPECT_GT(ByteCell(plain, 1, 1, 1)[1], 128);
}

TEST(CurveFile, BadDataIsRefusedAndTheLutKept) {
  const std::vector<int> identity = {0, 0, 255, 255};
  struct Bad {
    const char* what;
    std::vector<uint16_t> data;
    long words;
  };
  // The fixed word counts are shorter than the data: "shorter than it says" gives 6 of its 9
  // words, and "no header" gives only 1.
  std::vector<Bad> bad = {
      {"version 1", CurveData(1, {identity}), -1},
      {"two curves", CurveData(4, {identity, identity, identity, identity}, 2), -1},
      {"no points", CurveData(4, {{}}), -1},
      {"one point", CurveData(4, {{128, 128}}), -1},
      {"repeated input", CurveData(4, {{0, 0, 10, 50, 20, 50, 255, 255}}), -1},
      {"seventeen points", CurveData(4, {std::vector<int>(34, 3)}), -1},
      {"shorter than it says", CurveData(4, {{0, 0, 128, 100, 255, 255}}), 6},
      {"five curves, two given", CurveData(4, {identity, identity}, 5), 10},
      {"no header", CurveData(4, {identity}), 1},
  };
  bad[5].data[2] = 17;
  // Each case runs on a fresh 5-level identity LUT. The refusal must leave table 0 exactly as it
  // was.
  for (const Bad& b : bad) {
    CColorEngine e;
    ASSERT_TRUE(e.BecomeIdentity(5, 0));
    const std::vector<unsigned char> before = cvxtest::Table0(e);
    EXPECT_FALSE(e.ApplyPSCurveToForwardLut(b.data.data(), b.words)) << b.what;
    EXPECT_EQ(cvxtest::Table0(e), before) << b.what;
  }
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(5, 0));
  EXPECT_FALSE(e.ApplyPSCurveToForwardLut(nullptr));
  EXPECT_FALSE(e.ApplyCurvesToForwardLut(nullptr));
  CColorEngine floats;
  // The second argument of 1 builds a float LUT, which the curve data cannot be applied to, even
  // when the data is good.
  ASSERT_TRUE(floats.BecomeIdentity(5, 1));
  const auto good = CurveData(4, {identity});
  EXPECT_FALSE(floats.ApplyPSCurveToForwardLut(good.data()));
}

TEST(PointData, MasterCurveFromInputOutputPairs) {
  CColorEngine e;
  // Here the first word is the point count, and the pairs are read as input then output: 128 maps
  // to 100. Counts of 0 and 20 are refused, and so are 6 words where the count needs 7.
  const std::vector<uint16_t> points = {3, 0, 0, 128, 100, 255, 255};
  ASSERT_TRUE(e.BuildPSCurveFrom(points.data(), static_cast<long>(points.size())));
  EXPECT_EQ(e.masterTable[128], 100);
  const std::vector<uint16_t> none = {0}, many = {20};
  EXPECT_FALSE(e.BuildPSCurveFrom(none.data()));
  EXPECT_FALSE(e.BuildPSCurveFrom(many.data()));
  EXPECT_FALSE(e.BuildPSCurveFrom(points.data(), 6));
  EXPECT_FALSE(e.BuildPSCurveFrom(nullptr));
}

TEST(Adjustments, OnTheForwardLut) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine e;
  ASSERT_TRUE(e.BecomeIdentity(9, 0));
  const std::vector<unsigned char> identity = cvxtest::Table0(e);
  // Contrast 0, saturation 0, 45 or a null colour engine are all refused, and the identity LUT
  // stays untouched.
  EXPECT_FALSE(e.ApplyContrastToForwardLut(0));
  EXPECT_FALSE(e.ApplySaturationToForwardLut(cs.get(), 0));
  EXPECT_FALSE(e.ApplySaturationToForwardLut(cs.get(), 45));
  EXPECT_FALSE(e.ApplySaturationToForwardLut(nullptr, 10));
  EXPECT_EQ(cvxtest::Table0(e), identity);

  // On 9 levels, cell (2, 4, 6) holds 64, 128 and 192, which contrast 51 turns into 115, 127 and
  // 141, as in the contrast table test.
  ASSERT_TRUE(e.ApplyContrastToForwardLut(51));
  EXPECT_EQ(ByteCell(e, 2, 4, 6)[1], 115);  // 64
  EXPECT_EQ(ByteCell(e, 2, 4, 6)[2], 127);  // 128
  EXPECT_EQ(ByteCell(e, 2, 4, 6)[3], 141);  // 192

  CColorEngine sat;
  ASSERT_TRUE(sat.BecomeIdentity(9, 0));
  ASSERT_TRUE(sat.ApplySaturationToForwardLut(cs.get(), -20));
  // Grays keep their value; a colour loses saturation.
  EXPECT_EQ(ByteCell(sat, 4, 4, 4)[1], 128);
  EXPECT_EQ(ByteCell(sat, 4, 4, 4)[3], 128);
  const unsigned char* red = ByteCell(sat, 8, 0, 0);
  EXPECT_LT(red[1], 255);
  EXPECT_GT(red[2], 0);

  CColorEngine tints;
  ASSERT_TRUE(tints.BecomeIdentity(9, 0));
  ASSERT_TRUE(tints.ApplyHighlightTintsToForwardLut(0, 10, 0, true));
  // Level 7 is 224. The highlight tint leaves channel 1 at 224 and raises channel 2 above it.
  EXPECT_EQ(ByteCell(tints, 7, 7, 7)[1], 224);
  EXPECT_GT(ByteCell(tints, 7, 7, 7)[2], 224);
  ASSERT_TRUE(tints.ApplyShadowTintsToForwardLut(0, 0, 10, true));
  EXPECT_LT(ByteCell(tints, 1, 1, 1)[3], 32);
  ASSERT_TRUE(tints.ApplyShadowCurveToForwardLut(10, true));
  ASSERT_TRUE(tints.ApplyHighlightCurveToForwardLut(10, true));
}

}  // namespace
