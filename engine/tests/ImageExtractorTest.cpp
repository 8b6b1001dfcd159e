// Measured chart patches into the forward LUT: chart geometry and square
// offsets, square arrays, the byte and float fills, extra patches and gray
// sets, and the refusals of bad geometries, counts and grids.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "CColorEngine.h"
#include "LabColor.h"
#include "SRGBEngine.h"

namespace {

using cvxtest::ByteCell;
using cvxtest::FloatCell;

// Grid n, tiles per row and factor for the set-up, then cell (i, j, k) and the square offset it
// should get.
struct OffsetCase {
  long n, tiles, factor, i, j, k, offset;
};

TEST(ChartGeometry, SquareOffsets) {
  // For grid 9 the tile is i: its row i / 3 and column i % 3 each span 9 squares, so (4, 2, 7) is
  // row 9 + 2 = 11, column 9 + 7 = 16, giving 11 × 27 + 16 = 313. With factor 2 the expected
  // offsets fit rows of ten squares after the first 75, for example (4, 4, 4) → 75 + 4 × 10 + 5 +
  // 4 = 124.
  const OffsetCase cases[] = {
      {9, 3, 0, 4, 2, 7, 313},   // square row 11, column 16 of a 27-wide chart
      {9, 3, 0, 0, 0, 0, 0},
      {9, 3, 0, 8, 8, 8, 26 * 27 + 26},
      {5, 3, 2, 2, 4, 4, 74},    // still in the first five square rows
      {5, 3, 2, 3, 0, 0, 75},    // first square of the narrower rows
      {5, 3, 2, 4, 4, 4, 124},
      {5, 3, 0, 4, 4, 4, 9 * 15 + 9},
  };
  for (const OffsetCase& c : cases) {
    CColorEngine engine;
    // Nine tiles take 3 rows of 3; five tiles take 3 columns by 2 rows.
    ASSERT_TRUE(engine.SetupScannerCalImage(c.n, 60, 20, c.tiles, c.n == 9 ? 3 : 2, c.factor));
    long out = -1;
    // The offset is both returned and written through the out pointer.
    EXPECT_EQ(engine.GetCalSquareArrayOffset(c.i, c.j, c.k, &out), c.offset)
        << c.n << " " << c.i << c.j << c.k;
    EXPECT_EQ(out, c.offset);
  }
}

TEST(ChartGeometry, ExtraRowsFillTheFirst125SquaresWithoutGaps) {
  CColorEngine engine;
  ASSERT_TRUE(engine.SetupScannerCalImage(5, 60, 20, 3, 2, 2));
  std::set<long> seen;
  for (long i = 0; i < 5; ++i)
    for (long j = 0; j < 5; ++j)
      for (long k = 0; k < 5; ++k) seen.insert(engine.GetCalSquareArrayOffset(i, j, k, nullptr));
  // Distinct offsets spanning 0 to 124 mean the 125 cells pack the first 125 squares with no gap.
  ASSERT_EQ(seen.size(), 125u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 124);
}

TEST(ChartGeometry, SetUpStoresTheChartAndAPermutationOfTheCells) {
  CColorEngine engine;
  EXPECT_FALSE(engine.calSetup);
  ASSERT_TRUE(engine.SetupScannerCalImage(5, 60, 20, 3, 2, 0));
  EXPECT_TRUE(engine.calSetup);
  // The width is size × n × tiles = 60 × 5 × 3 = 900; the height is 60 × 5 × 2 = 600, so there are
  // 15 × 10 = 150 squares.
  EXPECT_EQ(engine.calImageWidth, 60 * 5 * 3);
  EXPECT_EQ(engine.calImageHeight, 60 * 5 * 2);
  EXPECT_EQ(engine.ChartSquares(), 150);
  // Entries pack cell (i, j, k) as i << 16 | j << 8 | k; 125 distinct entries, each below 5, make
  // a permutation of the cells.
  std::set<int64_t> packed(engine.scatterTable, engine.scatterTable + 125);
  ASSERT_EQ(packed.size(), 125u);
  for (int64_t p : packed) {
    EXPECT_LT(p >> 16, 5);
    EXPECT_LT((p >> 8) & 0xFF, 5);
    EXPECT_LT(p & 0xFF, 5);
  }
}

TEST(ChartGeometry, BadGeometriesAreRefusedAndKeepTheEarlierSetUp) {
  struct Bad {
    long n, size, inset, tiles, rows, factor;
  };
  const Bad bad[] = {
      {1, 60, 20, 3, 3, 0},    // no grid
      {130, 60, 20, 3, 3, 0},  // beyond the store's grids
      {9, 60, 20, 0, 3, 0},    // no tiles in a row
      {9, 60, 20, 3, 0, 0},    // no tile rows
      {9, 60, 20, 2, 2, 0},    // nine tiles do not fit four places
      {9, 60, 20, 3, 3, 2},    // the extra-rows layout is the five-level chart's
      {5, 60, 20, 3, 2, -1},
      {5, 60, 20, 1, 5, 2},    // narrower rows reach past the squares
      {5, -1, 20, 3, 2, 0},
      {5, 60, -3, 3, 2, 0},
  };
  CColorEngine engine;
  // A valid set-up first, whose values each refusal must keep.
  ASSERT_TRUE(engine.SetupScannerCalImage(9, 60, 20, 3, 3, 0));
  const int64_t* table = engine.scatterTable;
  for (const Bad& b : bad) {
    EXPECT_FALSE(engine.SetupScannerCalImage(b.n, b.size, b.inset, b.tiles, b.rows, b.factor))
        << b.n << " " << b.tiles << "x" << b.rows << " f" << b.factor;
    EXPECT_EQ(engine.calResolution, 9);
    EXPECT_EQ(engine.tilesPerRow, 3);
    // The scatter table pointer is not replaced by a refused set-up.
    EXPECT_EQ(engine.scatterTable, table);
  }
}

std::vector<LabColor> Patches(long count) {
  std::vector<LabColor> patches;
  for (long s = 0; s < count; ++s)
    patches.push_back({10.0f + 0.6f * static_cast<float>(s % 140), static_cast<float>(s % 41) - 20.0f,
                       15.0f - static_cast<float>(s % 31)});
  return patches;
}

// Converts through the same colour engine the code uses and packs the result as 0xRRGGBB.
int64_t ExpectedRGB(CColorSyncEngine& cs, const LabColor& m) {
  const float lab[3] = {m.L, m.a, m.b};
  unsigned char rgb[3];
  cs.LabToRGB(lab, rgb);
  return (int64_t{rgb[0]} << 16) | (int64_t{rgb[1]} << 8) | rgb[2];
}

TEST(SquareArrays, FiveLevelChartLeavesTheBottomRightTileWhite) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine engine;
  ASSERT_TRUE(engine.SetupScannerCalImage(5, 60, 20, 3, 2, 0));
  const std::vector<LabColor> patches = Patches(125);
  std::vector<int64_t> rgb(150, -1);
  std::vector<float> lutLab(3 * 150, -1.0f);
  ASSERT_TRUE(engine.ConvertMeasurementsToRGB(patches.data(), rgb.data(), lutLab.data(), 5,
                                              cs.get(), true));
  long next = 0;
  for (long s = 0; s < 150; ++s) {
    // The sixth tile, rows 5 to 9 and columns 10 to 14, has no patches: 150 − 125 = 25 squares.
    const bool blank = s / 15 >= 5 && s % 15 >= 10;
    if (blank) {
      EXPECT_EQ(rgb[s], 0xFFFFFF) << s;
      // Blank squares get white in the scaled form: L × 255 / 100 = 255 and a, b + 128 = 128.
      EXPECT_FLOAT_EQ(lutLab[3 * s], 255.0f);
      EXPECT_FLOAT_EQ(lutLab[3 * s + 1], 128.0f);
      EXPECT_FLOAT_EQ(lutLab[3 * s + 2], 128.0f);
      continue;
    }
    // Patches are used in square order, skipping only the blank squares.
    const LabColor& m = patches[static_cast<size_t>(next++)];
    EXPECT_EQ(rgb[s], ExpectedRGB(*cs, m)) << s;
    EXPECT_FLOAT_EQ(lutLab[3 * s], m.L * 255.0f / 100.0f);
    EXPECT_FLOAT_EQ(lutLab[3 * s + 1], m.a + 128.0f);
    EXPECT_FLOAT_EQ(lutLab[3 * s + 2], m.b + 128.0f);
  }
  EXPECT_EQ(next, 125);
}

TEST(SquareArrays, A729SquareChartIsConvertedStraightEvenWhenSkipping) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine engine;
  ASSERT_TRUE(engine.SetupScannerCalImage(9, 60, 20, 3, 3, 0));
  const std::vector<LabColor> patches = Patches(729);
  std::vector<int64_t> rgb(729, -1);
  // 729 squares fill all nine tiles, so square s takes patch s directly; a null lutLab is
  // accepted.
  ASSERT_TRUE(engine.ConvertMeasurementsToRGB(patches.data(), rgb.data(), nullptr, 9, cs.get(), true));
  for (long s : {0L, 1L, 400L, 727L, 728L}) EXPECT_EQ(rgb[s], ExpectedRGB(*cs, patches[s])) << s;
}

TEST(SquareArrays, RefusedWithoutSetUpInputsOrMatchingGrid) {
  auto cs = cvxtest::SRGBEngine();
  CColorEngine engine;
  const std::vector<LabColor> patches = Patches(125);
  std::vector<int64_t> rgb(150, -1);
  EXPECT_FALSE(engine.ConvertMeasurementsToRGB(patches.data(), rgb.data(), nullptr, 5, cs.get(), true));
  ASSERT_TRUE(engine.SetupScannerCalImage(5, 60, 20, 3, 2, 0));
  EXPECT_FALSE(engine.ConvertMeasurementsToRGB(patches.data(), rgb.data(), nullptr, 9, cs.get(), true));
  EXPECT_FALSE(engine.ConvertMeasurementsToRGB(nullptr, rgb.data(), nullptr, 5, cs.get(), true));
  EXPECT_FALSE(engine.ConvertMeasurementsToRGB(patches.data(), nullptr, nullptr, 5, cs.get(), true));
  EXPECT_FALSE(engine.ConvertMeasurementsToRGB(patches.data(), rgb.data(), nullptr, 5, nullptr, true));
  // Refusals leave every entry at -1.
  for (int64_t v : rgb) EXPECT_EQ(v, -1);
}

// RGB array entry s holds a colour made from s, so every cell tells where it
// came from.
std::vector<int64_t> CodedArray(long squares) {
  std::vector<int64_t> a(static_cast<size_t>(squares));
  // s goes in the high byte, 255 − s in the middle and s / 2 in the low byte; for example s = 11
  // gives 0x0BF405. Distinct for s up to 255.
  for (long s = 0; s < squares; ++s) a[static_cast<size_t>(s)] = (s << 16) | ((255 - s) << 8) | (s / 2);
  return a;
}

void ExpectCellFromSquare(CColorEngine& e, unsigned char* table, long t, int64_t value) {
  // Cell t starts t << cellShift bytes in; byte 0 must be 0 and bytes 1 to 3 the square's red,
  // green and blue.
  const unsigned char* cell = table + (t << e.cellShift);
  EXPECT_EQ(cell[0], 0) << t;
  EXPECT_EQ(cell[1], (value >> 16) & 0xFF) << t;
  EXPECT_EQ(cell[2], (value >> 8) & 0xFF) << t;
  EXPECT_EQ(cell[3], value & 0xFF) << t;
}

TEST(ByteFill, RGBArrayIntoTheForwardLut) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(3, 0));
  // Grid 3, three tiles in one row: 27 squares, 9 wide.
  ASSERT_TRUE(engine.SetupScannerCalImage(3, 60, 20, 3, 1, 0));
  const std::vector<int64_t> squares = CodedArray(27);
  const long oldID = engine.lutID;
  // Index 0 with no image takes colours from the square array.
  ASSERT_TRUE(engine.ConvertScanToFwdLut(0, nullptr, squares.data(), 0, 0, 0, false));
  EXPECT_GT(engine.lutID, oldID);
  // The new id must be mirrored in the header.
  EXPECT_EQ(engine.header->lutID, engine.lutID);
  long t = 0;
  // Cells follow i, j, k order with k fastest, each taken from its own chart square.
  for (long i = 0; i < 3; ++i)
    for (long j = 0; j < 3; ++j)
      for (long k = 0; k < 3; ++k, ++t)
        ExpectCellFromSquare(engine, engine.lut0, t, squares[static_cast<size_t>(engine.GetCalSquareArrayOffset(i, j, k, nullptr))]);

  // Scattered: cell t comes from the square of scatter entry t.
  ASSERT_TRUE(engine.ConvertScanToFwdLut(0, nullptr, squares.data(), 0, 0, 0, true));
  for (t = 0; t < 27; ++t) {
    const int64_t p = engine.scatterTable[t];
    ExpectCellFromSquare(engine, engine.lut0, t,
                         squares[static_cast<size_t>(engine.GetCalSquareArrayOffset(p >> 16, (p >> 8) & 0xFF, p & 0xFF, nullptr))]);
  }
}

TEST(ByteFill, IndexOneFillsTableOneAndCopiesItToTableTwo) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(3, 0));
  ASSERT_TRUE(engine.SetupScannerCalImage(3, 60, 20, 3, 1, 0));
  const std::vector<int64_t> squares = CodedArray(27);
  const std::vector<unsigned char> table0 = cvxtest::Table0(engine);
  ASSERT_TRUE(engine.ConvertScanToFwdLut(1, nullptr, squares.data(), 0, 0, 0, false));
  // Table 0 must be left as it was.
  EXPECT_EQ(cvxtest::Table0(engine), table0);
  EXPECT_EQ(std::memcmp(engine.lut1, engine.lut2, 27 * 4), 0);
  EXPECT_EQ(engine.blend, 0);
  // Cell 5 is (0, 1, 2), which is square 1 × 9 + 2 = 11.
  ExpectCellFromSquare(engine, engine.lut1, 5, squares[11]);  // cell (0, 1, 2): row 1, column 2
  // Blend table B is table 1 through the identity forward LUT.
  EXPECT_EQ(std::memcmp(engine.blendLutB, engine.lut1, 27 * 4), 0);
}

TEST(ByteFill, ChartImageSquaresAreAveraged) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(3, 0));
  // Squares of 6 pixels, 2 left out at each edge: a 2 × 2 window.
  ASSERT_TRUE(engine.SetupScannerCalImage(3, 6, 2, 3, 1, 0));
  const long width = 6 * 9, height = 6 * 3, rowBytes = width * 3 + 5;
  std::vector<unsigned char> image(static_cast<size_t>(rowBytes * height), 0);
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x) {
      unsigned char* p = &image[static_cast<size_t>(y * rowBytes + x * 3)];
      const long square = (y / 6) * 9 + x / 6;
      const bool edge = x % 6 < 2 || x % 6 >= 4 || y % 6 < 2 || y % 6 >= 4;
      // The window mixes two values whose mean is the square's number.
      p[0] = edge ? 255 : static_cast<unsigned char>(square * 2 + (x % 2 == 0 ? 1 : -1) + 10);
      p[1] = edge ? 0 : 77;
      p[2] = edge ? 255 : static_cast<unsigned char>(200 - square);
    }
  ASSERT_TRUE(engine.ConvertScanToFwdLut(0, image.data(), nullptr, width, height, rowBytes, false));
  long t = 0;
  for (long i = 0; i < 3; ++i)
    for (long j = 0; j < 3; ++j)
      for (long k = 0; k < 3; ++k, ++t) {
        // Square row j, column i × 3 + k.
        const long square = j * 9 + i * 3 + k;
        const unsigned char* cell = engine.lut0 + 4 * t;
        EXPECT_EQ(cell[1], square * 2 + 10) << t;
        EXPECT_EQ(cell[2], 77);
        EXPECT_EQ(cell[3], 200 - square);
      }
}

TEST(ByteFill, Refusals) {
  // 81 entries, more than any grid below needs.
  const std::vector<int64_t> squares = CodedArray(81);
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(3, 0));
  EXPECT_FALSE(engine.ConvertScanToFwdLut(0, nullptr, squares.data(), 0, 0, 0, false));  // no set-up
  ASSERT_TRUE(engine.SetupScannerCalImage(9, 60, 20, 3, 3, 0));
  // The chart grid is 9 but the LUT grid is 3.
  EXPECT_FALSE(engine.ConvertScanToFwdLut(0, nullptr, squares.data(), 0, 0, 0, false));  // grids differ
  ASSERT_TRUE(engine.SetupScannerCalImage(3, 60, 20, 3, 1, 0));
  // Indexes 2 and 7 are refused.
  EXPECT_FALSE(engine.ConvertScanToFwdLut(2, nullptr, squares.data(), 0, 0, 0, false));
  EXPECT_FALSE(engine.ConvertScanToFwdLut(7, nullptr, squares.data(), 0, 0, 0, false));
  const std::vector<unsigned char> before = cvxtest::Table0(engine);
  const long id = engine.lutID;
  EXPECT_FALSE(engine.ConvertScanToFwdLut(0, nullptr, nullptr, 0, 0, 0, false));
  // The null array and image are refused without writing table 0.
  EXPECT_EQ(cvxtest::Table0(engine), before);
  EXPECT_GT(engine.lutID, id);  // the id was already renewed
}

TEST(FloatFill, LutLabArrayIntoTheFloatLut) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(5, 1));
  // A float LUT of grid 5 with the factor-2 chart.
  ASSERT_TRUE(engine.SetupScannerCalImage(5, 60, 20, 3, 2, 2));
  std::vector<float> lutLab(3 * 150);
  for (size_t x = 0; x < lutLab.size(); ++x) lutLab[x] = 0.25f * static_cast<float>(x);
  ASSERT_TRUE(engine.ConvertMeasurementsToFwdLut(0, lutLab.data(), false));
  for (long i = 0; i < 5; ++i)
    for (long j = 0; j < 5; ++j)
      for (long k = 0; k < 5; ++k) {
        const long s = engine.GetCalSquareArrayOffset(i, j, k, nullptr);
        // Only components 0, 1 and 3 of each cell are checked: 0, L and b of the cell's own
        // square.
        const float* cell = FloatCell(engine, i, j, k);
        EXPECT_EQ(cell[0], 0.0f);
        EXPECT_EQ(cell[1], lutLab[static_cast<size_t>(3 * s)]);
        EXPECT_EQ(cell[3], lutLab[static_cast<size_t>(3 * s + 2)]);
      }
}

TEST(FloatFill, ByteKindOrOtherGridLeavesTheLutUnchanged) {
  std::vector<float> lutLab(3 * 729, 1.0f);
  CColorEngine bytes;
  ASSERT_TRUE(bytes.BecomeIdentity(9, 0));
  ASSERT_TRUE(bytes.SetupScannerCalImage(9, 60, 20, 3, 3, 0));
  const std::vector<unsigned char> before = cvxtest::Table0(bytes);
  // A byte LUT is refused by the float fill.
  EXPECT_FALSE(bytes.ConvertMeasurementsToFwdLut(0, lutLab.data(), false));
  EXPECT_EQ(cvxtest::Table0(bytes), before);

  CColorEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(5, 1));
  ASSERT_TRUE(floats.SetupScannerCalImage(9, 60, 20, 3, 3, 0));
  const std::vector<unsigned char> floatBefore = cvxtest::Table0(floats);
  const long id = floats.lutID;
  EXPECT_FALSE(floats.ConvertMeasurementsToFwdLut(0, lutLab.data(), false));
  EXPECT_FALSE(floats.ConvertMeasurementsToFwdLut(9, lutLab.data(), false));
  EXPECT_EQ(cvxtest::Table0(floats), floatBefore);
  // Unlike the byte fill, these refusals keep lutID.
  EXPECT_EQ(floats.lutID, id);
}

TEST(ExtraPatches, WrittenIntoTheListedCellsOfTheNinePointGrid) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(9, 1));
  std::vector<float> lutLab(3 * 225);
  for (size_t x = 0; x < lutLab.size(); ++x) lutLab[x] = 1000.0f + static_cast<float>(x);
  // Cells 7t + 3 are distinct and all below 729.
  std::vector<uint64_t> cells(100);
  for (size_t t = 0; t < cells.size(); ++t) cells[t] = 7 * t + 3;

  // A count of 140 is refused, while 150 and 225 are accepted.
  EXPECT_FALSE(engine.IntegrateExtraMeasurements(lutLab.data(), 140, cells.data()));
  EXPECT_FALSE(engine.IntegrateExtraMeasurements(lutLab.data(), 150, nullptr));
  EXPECT_FALSE(engine.IntegrateExtraMeasurements(nullptr, 150, cells.data()));

  const std::vector<unsigned char> before = cvxtest::Table0(engine);
  // With 150 entries, the 25 beyond the first 125 go to the first 25 listed cells.
  ASSERT_TRUE(engine.IntegrateExtraMeasurements(lutLab.data(), 150, cells.data()));
  long changed = 0;
  for (long t = 0; t < 729; ++t)
    changed += std::memcmp(&before[static_cast<size_t>(16 * t)], engine.lut0 + 16 * t, 16) != 0;
  EXPECT_EQ(changed, 25);
  for (size_t t = 0; t < 25; ++t) {
    // Float cells are 4 floats wide, so cell c starts at float 4c.
    const float* cell = reinterpret_cast<const float*>(engine.lut0) + 4 * cells[t];
    EXPECT_EQ(cell[1], lutLab[3 * (125 + t)]);
    EXPECT_EQ(cell[3], lutLab[3 * (125 + t) + 2]);
  }
  ASSERT_TRUE(engine.IntegrateExtraMeasurements(lutLab.data(), 225, cells.data()));
}

TEST(ExtraPatches, ACellOutsideTheGridRefusesTheWholeList) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(9, 1));
  std::vector<float> lutLab(3 * 150, 5.0f);
  std::vector<uint64_t> cells(25, 0);
  // The list is checked in full before any write: a bad last entry keeps the first 24 out too.
  cells[24] = 729;  // one past the last cell
  const std::vector<unsigned char> before = cvxtest::Table0(engine);
  EXPECT_FALSE(engine.IntegrateExtraMeasurements(lutLab.data(), 150, cells.data()));
  // The largest index is refused as well.
  cells[24] = ~uint64_t{0};
  EXPECT_FALSE(engine.IntegrateExtraMeasurements(lutLab.data(), 150, cells.data()));
  EXPECT_EQ(cvxtest::Table0(engine), before);

  CColorEngine bytes;
  ASSERT_TRUE(bytes.BecomeIdentity(9, 0));
  cells[24] = 5;
  // A byte LUT is refused even with a valid list.
  EXPECT_FALSE(bytes.IntegrateExtraMeasurements(lutLab.data(), 150, cells.data()));
}

// Gray patches whose LUT Lab never equals an identity cell's whole numbers.
std::vector<LabColor> Grays(long size) {
  std::vector<LabColor> grays;
  for (long e = 0; e < size; ++e)
    grays.push_back({static_cast<float>(e % 100) + 0.3f, 0.3f + static_cast<float>(e % 7), -0.7f});
  return grays;
}

long ChangedCells(const std::vector<unsigned char>& before, const CColorEngine& e) {
  long changed = 0;
  // Float cells take 16 bytes.
  const long cells = e.lutSize / 16;
  for (long t = 0; t < cells; ++t)
    changed += std::memcmp(&before[static_cast<size_t>(16 * t)], e.lut0 + 16 * t, 16) != 0;
  return changed;
}

void ExpectGray(CColorEngine& e, const LabColor& g, long i, long j, long k) {
  const float* cell = FloatCell(e, i, j, k);
  EXPECT_EQ(cell[0], 0.0f);
  // Gray cells hold Lab scaled as L × 255 / 100 and a, b + 128.
  EXPECT_FLOAT_EQ(cell[1], g.L * 255.0f / 100.0f) << i << "," << j << "," << k;
  EXPECT_FLOAT_EQ(cell[2], g.a + 128.0f);
  EXPECT_FLOAT_EQ(cell[3], g.b + 128.0f);
}

TEST(GraySets, RampWrites31DiagonalCellsAndTheFullSet223) {
  auto cs = cvxtest::SRGBEngine();
  const std::vector<LabColor> grays = Grays(224);
  {
    CColorEngine engine;
    ASSERT_TRUE(engine.BecomeIdentity(33, 1));
    const std::vector<unsigned char> before = cvxtest::Table0(engine);
    // A ramp of 32 writes grays 1 to 31 on the diagonal (1, 1, 1) to (31, 31, 31).
    ASSERT_TRUE(engine.IntegrateExtraGrays(grays.data(), 32, cs.get()));
    EXPECT_EQ(ChangedCells(before, engine), 31);
    ExpectGray(engine, grays[1], 1, 1, 1);
    ExpectGray(engine, grays[31], 31, 31, 31);
  }
  {
    CColorEngine engine;
    ASSERT_TRUE(engine.BecomeIdentity(33, 1));
    const std::vector<unsigned char> before = cvxtest::Table0(engine);
    ASSERT_TRUE(engine.IntegrateExtraGrays(grays.data(), 224, cs.get()));
    // 224 grays write the 31 diagonal cells plus six blocks of 32; the samples show block 1
    // starting at (1, 0, 0) and blocks 4 and 6 ending at (31, 32, 32) and (32, 32, 31).
    EXPECT_EQ(ChangedCells(before, engine), 31 + 6 * 32);
    ExpectGray(engine, grays[32], 1, 0, 0);
    ExpectGray(engine, grays[64 + 5], 5, 6, 5);
    ExpectGray(engine, grays[128 + 31], 31, 32, 32);
    ExpectGray(engine, grays[192 + 31], 32, 32, 31);
  }
  {
    CColorEngine engine;
    ASSERT_TRUE(engine.BecomeIdentity(33, 1));
    const std::vector<unsigned char> before = cvxtest::Table0(engine);
    ASSERT_TRUE(engine.IntegrateExtraGrays2(grays.data(), 224, cs.get()));
    // The second layout writes six blocks of 31; the samples place gray 33 at (2, 0, 0) and gray
    // 223 at (32, 32, 30).
    EXPECT_EQ(ChangedCells(before, engine), 31 + 6 * 31);
    ExpectGray(engine, grays[33], 2, 0, 0);
    ExpectGray(engine, grays[161 + 3], 5, 3, 5);
    ExpectGray(engine, grays[193 + 30], 32, 32, 30);
  }
}

TEST(GraySets, OtherSizesKindsAndGridsAreRefused) {
  auto cs = cvxtest::SRGBEngine();
  const std::vector<LabColor> grays = Grays(224);
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(33, 1));
  const std::vector<unsigned char> before = cvxtest::Table0(engine);
  // Only 32 and 224 are accepted; the sizes around them are refused.
  for (long size : {0L, 1L, 31L, 33L, 100L, 223L, 225L})
    EXPECT_FALSE(engine.IntegrateExtraGrays(grays.data(), size, cs.get())) << size;
  EXPECT_FALSE(engine.IntegrateExtraGrays(nullptr, 32, cs.get()));
  EXPECT_FALSE(engine.IntegrateExtraGrays2(grays.data(), 100, cs.get()));
  // None of the refusals write the table.
  EXPECT_EQ(cvxtest::Table0(engine), before);

  CColorEngine nine;
  ASSERT_TRUE(nine.BecomeIdentity(9, 1));
  // Grid 9 is refused by both gray layouts.
  EXPECT_FALSE(nine.IntegrateExtraGrays(grays.data(), 32, cs.get()));
  EXPECT_FALSE(nine.IntegrateExtraGrays2(grays.data(), 224, cs.get()));
  CColorEngine bytes;
  ASSERT_TRUE(bytes.BecomeIdentity(33, 0));
  EXPECT_FALSE(bytes.IntegrateExtraGrays(grays.data(), 32, cs.get()));
  CColorEngine empty;
  // An engine with no LUT is refused.
  EXPECT_FALSE(empty.IntegrateExtraGrays(grays.data(), 32, cs.get()));
}

}  // namespace
