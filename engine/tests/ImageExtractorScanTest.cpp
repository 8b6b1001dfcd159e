// Scanned charts: corner marks on synthetic scans (rotated, noisy, with
// specks), the square array and its turning, calibration squares, gray
// strips and the scatter picture, with the refusals of images that would be
// read or written past their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "CColorEngine.h"
#include "CColorSyncEngine.h"

namespace {

// A scanned image with exactly its own bytes, so any read past it is caught.
struct Scan {
  // bpp is bytes per pixel, and rowBytes adds padding bytes after the last pixel of each row, so a
  // reader that ignores rowBytes lands on the wrong pixels.
  long width = 0, height = 0, bpp = 3, rowBytes = 0;
  std::vector<unsigned char> bytes;

  // The vector holds exactly rowBytes × h bytes. It is first filled with 0xEE, so padding and the
  // spare byte of four-byte pixels stay marked, and then every pixel is set to white.
  Scan(long w, long h, long pixelBytes, long padding = 0)
      : width(w), height(h), bpp(pixelBytes), rowBytes(w * pixelBytes + padding),
        bytes(static_cast<size_t>(rowBytes * h), 0xEE) {
    // Set writes three bytes at x × bpp. For one- or two-byte pixels that would overlap the next
    // pixel and run past the last row, so such scans keep only the 0xEE filler.
    if (pixelBytes < 3) return;  // images the extractor refuses: bytes only
    for (long y = 0; y < h; ++y)
      for (long x = 0; x < w; ++x) Set(x, y, 255, 255, 255);
  }
  // Four-byte pixels carry their colour in bytes 1 to 3, leaving byte 0 as filler. For example,
  // bpp 4, rowBytes 48, x 2, y 1 gives offset 48 + 8 + 1 = 57.
  unsigned char* RGB(long x, long y) {
    return bytes.data() + y * rowBytes + x * bpp + (bpp == 4 ? 1 : 0);
  }
  void Set(long x, long y, int r, int g, int b) {
    unsigned char* p = RGB(x, y);
    p[0] = static_cast<unsigned char>(r);
    p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b);
  }
  // Paints a w × h gray rectangle with no clipping, so callers must keep it inside the scan.
  void Block(long x0, long y0, long w, long h, int v) {
    for (long y = y0; y < y0 + h; ++y)
      for (long x = x0; x < x0 + w; ++x) Set(x, y, v, v, v);
  }
};

// Packs red from the column, green from the row and a fixed blue of 150 as 0xRRGGBB. For example,
// row 1, column 2 gives red 180, green 110, blue 150, that is 0xB46E96.
int64_t SquareColour(long r, long c) {
  return (int64_t{40 + 70 * c} << 16) + (int64_t{40 + 70 * r} << 8) + 150;
}

// An N × N chart of square side s on white, turned by degrees about its
// top-left corner at (ox, oy), with black marks of `mark` pixels in its four
// corners and deterministic noise of ±noise on every channel.
Scan RenderChart(long N, double s, double degrees, double ox, double oy, long w, long h,
                 long bpp, int noise, long padding = 0) {
  Scan scan(w, h, bpp, padding);
  // The angle is turned into radians for std::cos and std::sin.
  const double a = degrees * M_PI / 180.0;
  const double cs = std::cos(a), sn = std::sin(a);
  const double side = static_cast<double>(N) * s;
  // Corner marks are a fifth of a square's side; for s = 20 they are 4 pixels wide.
  const double mark = 0.2 * s;
  // A fixed seed makes every render with the same arguments draw the same noise.
  uint32_t state = 12345;
  auto jitter = [&](int v) {
    // One linear congruential step per channel; the high bits of the state choose the offset.
    state = state * 1103515245u + 12345u;
    // d lies in [-noise, noise]. With noise 0 the state still advances, but nothing is added.
    const int d = noise ? static_cast<int>((state >> 16) % (2 * noise + 1)) - noise : 0;
    return std::clamp(v + d, 0, 255);
  };
  for (long y = 0; y < h; ++y) {
    for (long x = 0; x < w; ++x) {
      const double dx = static_cast<double>(x) - ox, dy = static_cast<double>(y) - oy;
      // (u, v) is the pixel's position in the chart's own frame, found by turning the offset from
      // (ox, oy) back by the angle. At 0 degrees u = dx and v = dy.
      const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
      int rgb[3] = {255, 255, 255};
      // Pixels outside the turned chart stay white.
      if (u >= 0 && v >= 0 && u < side && v < side) {
        const bool markU = u < mark || u >= side - mark;
        const bool markV = v < mark || v >= side - mark;
        // Only the four corner patches, where both coordinates fall in a mark band, are black; the
        // rest of the border squares keep their colour.
        if (markU && markV) {
          rgb[0] = rgb[1] = rgb[2] = 0;
        } else {
          // The square row comes from v and the column from u, each found by truncating the
          // distance divided by s.
          const int64_t c = SquareColour(static_cast<long>(v / s), static_cast<long>(u / s));
          rgb[0] = static_cast<int>(c >> 16);
          rgb[1] = static_cast<int>((c >> 8) & 0xFF);
          rgb[2] = static_cast<int>(c & 0xFF);
        }
      }
      // Noise is added to every pixel, background included, three draws per pixel in row-major
      // order.
      scan.Set(x, y, jitter(rgb[0]), jitter(rgb[1]), jitter(rgb[2]));
    }
  }
  return scan;
}

// A byte LUT of n points per axis set up as a chart one tile wide (N = n).
void SquareChart(CColorEngine& engine, long n, long tiles = 1, long rows = 0) {
  // A rows value of 0 means a square grid of n tile rows.
  if (rows == 0) rows = n;
  ASSERT_TRUE(engine.BecomeIdentity(n, 0));
  // Squares are 8 pixels with an inset of 2, and the last argument is 0. The same n is given to
  // the LUT and the chart, because the conversions refuse grids that differ.
  ASSERT_TRUE(engine.SetupScannerCalImage(n, 8, 2, tiles, rows, 0));
}

// ---- Corner marks ----------------------------------------------------------

TEST(ScanCorners, EachFinderFindsItsCornerOfAnUprightChart) {
  CColorSyncEngine cs;
  CColorEngine engine;
  // A 3 × 20 chart is 60 pixels wide from (10, 7), so its corner pixels are x 10 and 69, y 7 and
  // 66.
  Scan scan = RenderChart(3, 20, 0, 10, 7, 80, 76, 3, 0);
  using Finder = bool (CImageExtractor::*)(const unsigned char*, long, long, long, long, long*,
                                          long*, long*, CColorSyncEngine*) const;
  // Each finder is called through the same member-pointer signature, paired with the corner pixel
  // it should report.
  const struct {
    Finder find;
    long x, y;
  } cases[] = {
      {&CImageExtractor::FindTopLeftCorner, 10, 7},
      {&CImageExtractor::FindTopRightCorner, 69, 7},
      {&CImageExtractor::FindLowerLeftCorner, 10, 66},
      {&CImageExtractor::FindLowerRightCorner, 69, 66},
  };
  for (const auto& c : cases) {
    long x = -1, y = -1, counter = 0;
    // An upright chart with no noise has no lone dark pixels, so the speck counter must stay 0.
    EXPECT_TRUE((engine.*c.find)(scan.bytes.data(), scan.width, scan.height, scan.rowBytes, 3, &x,
                                 &y, &counter, &cs));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(counter, 0);
  }
}

TEST(ScanCorners, ASpeckIsCountedAndPassedOver) {
  CColorSyncEngine cs;
  CColorEngine engine;
  Scan scan = RenderChart(3, 20, 0, 10, 10, 80, 80, 3, 0);
  // This lone black pixel has white all round, so the top-left sweep meets it before the chart's
  // mark.
  scan.Set(2, 3, 0, 0, 0);  // light all round
  // The counter is added to, not reset: starting at 5, the one speck makes it 6.
  long x = 0, y = 0, counter = 5;
  ASSERT_TRUE(engine.FindTopLeftCorner(scan.bytes.data(), 80, 80, scan.rowBytes, 3, &x, &y,
                                       &counter, &cs));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(counter, 6);
}

TEST(ScanCorners, AnAllWhiteImageHasNoCorner) {
  CColorSyncEngine cs;
  CColorEngine engine;
  // Four bytes a pixel, all white, so no dark pixel exists anywhere.
  Scan scan(30, 20, 4);
  long x = 7, y = 7, counter = 0;
  EXPECT_FALSE(engine.FindLowerRightCorner(scan.bytes.data(), 30, 20, scan.rowBytes, 4, &x, &y,
                                           &counter, &cs));
  // On failure the finder writes 0 to both coordinates, replacing the 7s.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// Sweeps of a tall image run longer than the image is wide; they stop at its
// far column, and a dark column at the right edge has no inward neighbour.
TEST(ScanCorners, SweepsStayInsideANarrowImage) {
  CColorSyncEngine cs;
  CColorEngine engine;
  Scan scan(3, 40, 3);
  // Every pixel of column 2 is dark above the foot, and each is counted as a speck rather than
  // taken as the corner.
  scan.Block(2, 0, 1, 40, 0);   // right column: specks for the top-left finder
  // Rows 30 to 39 are wholly dark, so the top-left corner is (0, 30) and the lower-right corner is
  // (2, 39), the last pixel.
  scan.Block(0, 30, 3, 10, 0);  // a dark foot
  long x = 0, y = 0, counter = 0;
  ASSERT_TRUE(engine.FindTopLeftCorner(scan.bytes.data(), 3, 40, scan.rowBytes, 3, &x, &y,
                                       &counter, &cs));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 30);
  EXPECT_GT(counter, 0);
  // counter is not reset between the two calls.
  EXPECT_TRUE(engine.FindLowerRightCorner(scan.bytes.data(), 3, 40, scan.rowBytes, 3, &x, &y,
                                          &counter, &cs));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 39);
}

// Each entry breaks one precondition: a null image, zero width, height or row length, rows shorter
// than width × bpp (29 < 30), or fewer than three bytes a pixel.
TEST(ScanCorners, ImagesThatWouldBeReadPastTheirEndAreRefused) {
  CColorSyncEngine cs;
  CColorEngine engine;
  Scan scan(10, 10, 3);
  struct Bad {
    const unsigned char* image;
    long width, height, rowBytes, bpp;
  } bad[] = {
      {nullptr, 10, 10, 30, 3}, {scan.bytes.data(), 0, 10, 30, 3},
      {scan.bytes.data(), 10, 0, 30, 3}, {scan.bytes.data(), 10, 10, 0, 3},
      {scan.bytes.data(), 10, 10, 29, 3},  // rows shorter than their pixels
      {scan.bytes.data(), 10, 10, 30, 2},  // two bytes a pixel
      {scan.bytes.data(), 30, 10, 30, 1},
  };
  for (const Bad& b : bad) {
    long x = 3, y = 3, counter = 0;
    EXPECT_FALSE(engine.FindTopLeftCorner(b.image, b.width, b.height, b.rowBytes, b.bpp, &x, &y,
                                          &counter, &cs));
    // A refusal happens before any sweep, so the counter is untouched.
    EXPECT_EQ(counter, 0);
  }
}

TEST(ScanCorners, LightnessAndTheFluffTest) {
  CColorSyncEngine cs;
  const unsigned char pixels[] = {255, 255, 255, 20, 20, 20, 200, 200, 100};
  // White gives lightness 1 and a gray of 20 gives 20/255, which is consistent with a 0 to 1 scale
  // over byte values.
  EXPECT_FLOAT_EQ(CImageExtractor::GetLightnessOf(pixels, &cs), 1.0f);
  EXPECT_NEAR(CImageExtractor::GetLightnessOf(pixels + 3, &cs), 20.0f / 255.0f, 1e-6);
  // The second argument is a byte offset from the given pixel. The white pixel reached at -3 from
  // the dark one gives 1, while the dark one and the 0.59 one reached from white give 0.
  EXPECT_EQ(CImageExtractor::FluffLightnessTest(pixels + 3, -3, &cs), 1);
  EXPECT_EQ(CImageExtractor::FluffLightnessTest(pixels, 3, &cs), 0);
  EXPECT_EQ(CImageExtractor::FluffLightnessTest(pixels, 6, &cs), 0);  // lightness 0.59: dark
}

// ---- Scan into the square array --------------------------------------------

struct ScanCase {
  const char* name;
  // degrees, bpp, padding and noise are passed straight to RenderChart; padding is extra bytes per
  // row.
  double degrees;
  long bpp, padding;
  int noise;
};

TEST(ChartScan, SquaresOfARotatedNoisyScanAreRead) {
  const ScanCase cases[] = {
      {"upright", 0.0, 3, 0, 0},
      {"turned clockwise, noisy", 3.0, 3, 0, 6},
      {"turned counter-clockwise, four bytes, padded rows", -2.5, 4, 8, 6},
  };
  CColorSyncEngine cs;
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    CColorEngine engine;
    SquareChart(engine, 3);
    // Squares of 50 pixels, a 150-pixel chart from (20, 24) in a 200 × 200 scan.
    Scan scan = RenderChart(3, 50, c.degrees, 20, 24, 200, 200, c.bpp, c.noise, c.padding);
    // Entries start at -1, so any square left unwritten would show.
    std::vector<int64_t> array(9, -1);
    // tooSmall starts true, so the call itself must clear it for large squares.
    bool tooSmall = true;
    ASSERT_TRUE(engine.ConvertChartScanToArray(scan.bytes.data(), array.data(), &tooSmall,
                                               scan.width, scan.height, scan.rowBytes, c.bpp,
                                               &cs));
    EXPECT_FALSE(tooSmall);
    for (long r = 0; r < 3; ++r) {
      for (long col = 0; col < 3; ++col) {
        const int64_t want = SquareColour(r, col), got = array[r * 3 + col];
        // Each channel must come within 3 of the drawn colour despite ±6 noise and the turn.
        for (int shift : {16, 8, 0})
          EXPECT_NEAR((got >> shift) & 0xFF, (want >> shift) & 0xFF, 3) << r << "," << col;
      }
    }
  }
}

TEST(ChartScan, SmallSquaresAreFlaggedAndStillRead) {
  CColorSyncEngine cs;
  CColorEngine engine;
  SquareChart(engine, 3);
  // Squares of 40 pixels are flagged as too small, yet the centre square, row 1 column 1, is still
  // read exactly.
  Scan scan = RenderChart(3, 40, 0, 10, 10, 140, 140, 3, 0);
  std::vector<int64_t> array(9, -1);
  bool tooSmall = false;
  ASSERT_TRUE(engine.ConvertChartScanToArray(scan.bytes.data(), array.data(), &tooSmall, 140, 140,
                                             scan.rowBytes, 3, &cs));
  EXPECT_TRUE(tooSmall);
  EXPECT_EQ(array[4], SquareColour(1, 1));
}

TEST(ChartScan, ASquareWhoseWindowLeavesTheImageReadsZero) {
  CColorSyncEngine cs;
  CColorEngine engine;
  SquareChart(engine, 3);
  // Four marks that are no square: the squares are laid out along the top
  // edge's angle, and the far ones fall off the bottom of the image.
  Scan scan(64, 64, 3);
  // Marks at (5, 5), (58, 18), (18, 58) and (48, 48): the top edge slopes down to the right, so
  // squares laid out along it drift below the 64-pixel image.
  scan.Block(5, 5, 3, 3, 0);
  scan.Block(58, 18, 3, 3, 0);
  scan.Block(18, 58, 3, 3, 0);
  scan.Block(48, 48, 3, 3, 0);
  std::vector<int64_t> array(9, -1);
  bool tooSmall = false;
  ASSERT_TRUE(engine.ConvertChartScanToArray(scan.bytes.data(), array.data(), &tooSmall, 64, 64,
                                             scan.rowBytes, 3, &cs));
  EXPECT_TRUE(tooSmall);
  // The first square lies in the white near the top-left mark.
  EXPECT_EQ(array[0], 0xFFFFFF);
  long outside = 0;
  // Counts the squares that read 0 because their window left the image.
  for (int64_t v : array) outside += v == 0;
  EXPECT_GT(outside, 0);
}

TEST(ChartScan, RefusalsLeaveTheArrayAlone) {
  CColorSyncEngine cs;
  Scan scan = RenderChart(3, 50, 0, 10, 10, 180, 180, 3, 0);
  Scan white(180, 180, 3);
  struct Case {
    const char* name;
    long n, tiles, rows;  // 0: no set-up
    const Scan* image;
    long bpp;
  } cases[] = {
      {"no set-up", 0, 1, 1, &scan, 3},
      {"grid other than the LUT's", 2, 1, 2, &scan, 3},
      {"fewer tile rows than tiles per row", 3, 3, 1, &scan, 3},
      {"no corner", 3, 1, 3, &white, 3},
      {"two bytes a pixel", 3, 1, 3, &scan, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColorEngine engine;
    // Every case has a LUT grid of 3; a case with n 0 skips the chart set-up entirely.
    ASSERT_TRUE(engine.BecomeIdentity(3, 0));
    if (c.n) {
      ASSERT_TRUE(engine.SetupScannerCalImage(c.n, 8, 2, c.tiles, c.rows, 0));
    }
    // Thirty-six entries, four times the nine a grid of 3 needs, so a write past those nine would
    // also show.
    std::vector<int64_t> array(36, -1);
    bool tooSmall = true;
    EXPECT_FALSE(engine.ConvertChartScanToArray(c.image->bytes.data(), array.data(), &tooSmall,
                                                180, 180, c.image->rowBytes, c.bpp, &cs));
    // tooSmall starts true and must come back false even on refusal, so it is cleared before any
    // check fails.
    EXPECT_FALSE(tooSmall);
    for (int64_t v : array) EXPECT_EQ(v, -1);
  }
  CColorEngine engine;
  SquareChart(engine, 3);
  bool tooSmall = false;
  // Even with a valid set-up and image, a null array is refused.
  EXPECT_FALSE(engine.ConvertChartScanToArray(scan.bytes.data(), nullptr, &tooSmall, 180, 180,
                                              scan.rowBytes, 3, &cs));
}

TEST(ChartScan, CornersThatCoincideGiveNoEdgeAndAreRefused) {
  CColorSyncEngine cs;
  CColorEngine engine;
  SquareChart(engine, 3);
  // A caret of three pixels: its top pixel is both the top-left and the
  // top-right corner, so the top edge has no length to measure squares by.
  Scan scan(20, 20, 3);
  // Pixels (9, 9), (8, 10) and (10, 10) make the caret.
  scan.Set(9, 9, 0, 0, 0);
  scan.Set(8, 10, 0, 0, 0);
  scan.Set(10, 10, 0, 0, 0);
  long x = 0, y = 0;
  // A null speck counter is accepted.
  ASSERT_TRUE(engine.FindTopLeftCorner(scan.bytes.data(), 20, 20, scan.rowBytes, 3, &x, &y,
                                       nullptr, &cs));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(9L, 9L));
  ASSERT_TRUE(engine.FindTopRightCorner(scan.bytes.data(), 20, 20, scan.rowBytes, 3, &x, &y,
                                        nullptr, &cs));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(9L, 9L));
  std::vector<int64_t> array(9, -1);
  // A null tooSmall is accepted too; the refusal must leave all nine entries at -1.
  EXPECT_FALSE(engine.ConvertChartScanToArray(scan.bytes.data(), array.data(), nullptr, 20, 20,
                                              scan.rowBytes, 3, &cs));
  EXPECT_EQ(array, std::vector<int64_t>(9, -1));
}

TEST(ChartScan, RotatedSquareAverageCountsEachPixelOnce) {
  Scan scan(10, 10, 3);
  // A gray field of 100 with one red pixel at (4, 4).
  scan.Block(0, 0, 10, 10, 100);
  scan.Set(4, 4, 200, 0, 0);
  std::vector<const unsigned char*> visited;
  int64_t packed = -1;
  // A window of 3 × 3 samples at 45 degrees lands on fewer distinct pixels.
  const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
  // visited collects a pointer for each pixel that goes into the average.
  ASSERT_TRUE(CImageExtractor::AvgRotSquare(0, 0, 4, 4, c, s, 2, 0, visited, scan.bytes.data(), 10,
                                            10, scan.rowBytes, 3, &packed));
  EXPECT_LT(visited.size(), 9u);
  // Turning the set into a vector shows no pointer was added twice.
  EXPECT_EQ(std::set<const unsigned char*>(visited.begin(), visited.end()).size(), visited.size());
  visited.clear();
  // This window reaches past the 10 × 10 image, so the call fails and writes 0 to packed.
  EXPECT_FALSE(CImageExtractor::AvgRotSquare(8, 8, 0, 0, 1, 0, 4, 0, visited, scan.bytes.data(),
                                             10, 10, scan.rowBytes, 3, &packed));
  EXPECT_EQ(packed, 0);
  visited.clear();
  // A NaN cosine is refused as well.
  EXPECT_FALSE(CImageExtractor::AvgRotSquare(0, 0, 0, 0, NAN, 0, 4, 0, visited, scan.bytes.data(),
                                             10, 10, scan.rowBytes, 3, &packed));
}

// ---- Turning the square array ----------------------------------------------

TEST(FixRotation, CodesTurnAThreeByThreeArray) {
  // Codes 0, 8 and -1 leave the array as it is. In order, 1 to 7 give: each row reversed, the rows
  // reversed, a counter-clockwise quarter turn, a half turn, the flip about the other diagonal,
  // the transpose, and a clockwise quarter turn.
  const struct {
    long code;
    std::vector<int64_t> want;
  } cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {8, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {-1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, {3, 2, 1, 6, 5, 4, 9, 8, 7}},
      {2, {7, 8, 9, 4, 5, 6, 1, 2, 3}},  {3, {3, 6, 9, 2, 5, 8, 1, 4, 7}},
      {4, {9, 8, 7, 6, 5, 4, 3, 2, 1}},  {5, {9, 6, 3, 8, 5, 2, 7, 4, 1}},
      {6, {1, 4, 7, 2, 5, 8, 3, 6, 9}},  {7, {7, 4, 1, 8, 5, 2, 9, 6, 3}},
  };
  for (const auto& c : cases) {
    CColorEngine engine;
    SquareChart(engine, 3);
    std::vector<int64_t> array = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Codes outside 1 to 7 still return true.
    EXPECT_TRUE(engine.FixRotation(array.data(), c.code));
    EXPECT_EQ(array, c.want) << "code " << c.code;
  }
}

TEST(FixRotation, EvenCountsAreMirroredFully) {
  CColorEngine engine;
  SquareChart(engine, 2);
  std::vector<int64_t> array = {1, 2, 3, 4};
  // With two columns no middle column stays put: code 1 swaps the columns, and code 2 then swaps
  // the rows of {2, 1, 4, 3}.
  ASSERT_TRUE(engine.FixRotation(array.data(), 1));
  EXPECT_EQ(array, (std::vector<int64_t>{2, 1, 4, 3}));
  ASSERT_TRUE(engine.FixRotation(array.data(), 2));
  EXPECT_EQ(array, (std::vector<int64_t>{4, 3, 2, 1}));
}

TEST(FixRotation, Refusals) {
  std::vector<int64_t> array(36, 7);
  CColorEngine notSetUp;
  ASSERT_TRUE(notSetUp.BecomeIdentity(3, 0));
  // The LUT exists but no chart was set up.
  EXPECT_FALSE(notSetUp.FixRotation(array.data(), 4));
  CColorEngine engine;
  SquareChart(engine, 3);
  EXPECT_FALSE(engine.FixRotation(nullptr, 4));
  CColorEngine otherGrid;
  ASSERT_TRUE(otherGrid.BecomeIdentity(2, 0));
  ASSERT_TRUE(otherGrid.SetupScannerCalImage(3, 8, 2, 1, 3, 0));
  // The LUT grid is 2 and the chart grid 3.
  EXPECT_FALSE(otherGrid.FixRotation(array.data(), 3));
  // Three tiles in one row: an N × N turn would need 81 entries of 27.
  CColorEngine wide;
  SquareChart(wide, 3, 3, 1);
  std::vector<int64_t> small(27, 7);
  for (long code : {1, 2, 3}) EXPECT_FALSE(wide.FixRotation(small.data(), code));
  // The refused turns must not have written any of the 27 entries.
  EXPECT_EQ(small, std::vector<int64_t>(27, 7));
}

// ---- Calibration squares and gray strips ------------------------------------

TEST(CalSquares, FilledSquaresAverageBackToTheirValue) {
  CColorEngine engine;
  ASSERT_TRUE(engine.BecomeIdentity(2, 0));
  // Grid 2, squares of 6 with inset 1, two tiles by two rows, so the chart is 6 × 2 × 2 = 24
  // pixels wide and rows here are 96 bytes.
  ASSERT_TRUE(engine.SetupScannerCalImage(2, 6, 1, 2, 2, 0));
  const long rowBytes = engine.calImageWidth * 4;
  std::vector<unsigned char> image(static_cast<size_t>(rowBytes * engine.calImageHeight), 0);
  for (long i = 0; i < 2; ++i)
    for (long j = 0; j < 2; ++j)
      for (long k = 0; k < 2; ++k)
        engine.FillCalSquare(engine.GetCalSquarePtr(i, j, k, image.data(), rowBytes, 4), rowBytes,
                             (int64_t{10 + 100 * i} << 16) + (int64_t{20 + 100 * j} << 8) +
                                 30 + 100 * k);
  for (long i = 0; i < 2; ++i) {
    for (long j = 0; j < 2; ++j) {
      for (long k = 0; k < 2; ++k) {
        int64_t packed = -1;
        unsigned char* square = engine.GetCalSquarePtr(i, j, k, image.data(), rowBytes, 4);
        engine.AvgCalSquare(square, rowBytes, &packed, 4);
        EXPECT_EQ(packed, (int64_t{10 + 100 * i} << 16) + (int64_t{20 + 100 * j} << 8) + 30 +
                              100 * k);
        // The same square by its square row and column.
        EXPECT_EQ(engine.GetArraySquarePtr(j, i * 2 + k, image.data(), 4, rowBytes), square);
      }
    }
  }
  int64_t packed = -1;
  // With two bytes a pixel the average is refused and packed is set to 0.
  engine.AvgCalSquare(image.data(), rowBytes, &packed, 2);  // refused, not read three at a time
  EXPECT_EQ(packed, 0);
}

TEST(GrayStrips, InsetsAreLeftOutAndEachSquareIsAveraged) {
  for (long bpp : {3L, 4L}) {
    SCOPED_TRACE(bpp);
    // Four squares of 8 × 6 from x = 5, insets 2 and 1; the inner pixels
    // alternate two grays so the mean is rounded.
    Scan scan(40, 6, bpp);
    // The whole strip is black first, so any inset pixel counted in the mean would pull it down.
    scan.Block(0, 0, 40, 6, 0);
    for (long idx = 0; idx < 4; ++idx)
      for (long y = 1; y < 5; ++y)
        for (long x = 2; x < 6; ++x) {
          // The inner 4 × 4 window (x 2 to 5, y 1 to 4) of each square holds v and v + 1 in equal
          // halves, so red averages 30(idx + 1) + 0.5.
          const int v = 30 * (static_cast<int>(idx) + 1) + ((x + y) % 2);
          scan.Set(5 + idx * 8 + x, y, v, v + 1, v + 2);
        }
    // Three bytes per square for four squares.
    unsigned char out[12] = {};
    ASSERT_TRUE(CImageExtractor::GetAveragedScannerGrays(out, scan.bytes.data(), 4, 5, 8, 6, 2, 1,
                                                         bpp, scan.rowBytes));
    for (int idx = 0; idx < 4; ++idx) {
      EXPECT_EQ(out[3 * idx], 30 * (idx + 1) + 1);  // x.5 rounds up
      EXPECT_EQ(out[3 * idx + 1], 30 * (idx + 1) + 2);
      EXPECT_EQ(out[3 * idx + 2], 30 * (idx + 1) + 3);
    }
  }
  Scan scan(10, 4, 3);
  unsigned char rgb[3];
  // Two bytes a pixel is refused.
  EXPECT_FALSE(CImageExtractor::AvgGraySquare(0, scan.bytes.data(), 4, 4, 0, 0, scan.rowBytes, 2,
                                              rgb));
  EXPECT_FALSE(CImageExtractor::AvgGraySquare(0, scan.bytes.data(), 4, 4, 2, 0, scan.rowBytes, 3,
                                              rgb));  // empty window
  // A null output is refused.
  EXPECT_FALSE(CImageExtractor::GetAveragedScannerGrays(nullptr, scan.bytes.data(), 1, 0, 4, 4, 0,
                                                        0, 3, scan.rowBytes));
}

// ---- Scatter picture -------------------------------------------------------

TEST(Scatter, PositionsAreDistinctInsideAndRepeatable) {
  CColorEngine engine;
  SquareChart(engine, 3);
  // Three inputs on a grid of 3 give 3³ = 27 positions in a 7 × 5 picture.
  ASSERT_TRUE(engine.SetupScatter(7, 5, 3));
  ASSERT_EQ(engine.scatterCount, 27);
  EXPECT_EQ(engine.scatterWidth, 7);
  EXPECT_EQ(engine.scatterHeight, 5);
  std::set<std::pair<int64_t, int64_t>> seen;
  long sum = 0;
  for (long t = 0; t < 27; ++t) {
    // Positions are stored as interleaved x, y pairs.
    const int64_t x = engine.scatterPositions[2 * t], y = engine.scatterPositions[2 * t + 1];
    EXPECT_TRUE(x >= 0 && x < 7 && y >= 0 && y < 5);
    seen.insert({x, y});
    sum += x + y;
  }
  EXPECT_EQ(seen.size(), 27u);
  // scatterSum is the sum of every x and y.
  EXPECT_EQ(engine.scatterSum, sum);
  const std::vector<int64_t> first(engine.scatterPositions, engine.scatterPositions + 54);
  // A second set-up must give the same positions, so the placement repeats.
  ASSERT_TRUE(engine.SetupScatter(7, 5, 3));
  EXPECT_EQ(std::vector<int64_t>(engine.scatterPositions, engine.scatterPositions + 54), first);

  // Every pixel taken, and one more position than pixels.
  ASSERT_TRUE(engine.SetupScatter(9, 3, 3));
  // 13 × 2 = 26 pixels cannot hold 27 positions. The refusal clears positions and width, even
  // after the earlier success.
  EXPECT_FALSE(engine.SetupScatter(13, 2, 3));
  EXPECT_EQ(engine.scatterPositions, nullptr);
  EXPECT_EQ(engine.scatterWidth, 0);
  // Four inputs on a grid of 3 need 3⁴ = 81 positions, exactly the 81 pixels.
  EXPECT_TRUE(engine.SetupScatter(9, 9, 4));  // 81 positions of a four-input grid
  EXPECT_EQ(engine.scatterCount, 81);
}

TEST(Scatter, CalPixelsReadBackWhatWasWritten) {
  CColorEngine engine;
  SquareChart(engine, 2);
  for (long bpp : {3L, 4L}) {
    SCOPED_TRACE(bpp);
    // Rows have 2 bytes of padding, so a reader must step by rowBytes.
    Scan scan(4, 3, bpp, 2);
    ASSERT_TRUE(engine.SetupScatter(4, 3, 3));
    // Four-byte pixels keep the top byte 0x7A as well, while three-byte pixels hold only 24 bits.
    const int64_t value = bpp == 4 ? 0x7A123456 : 0x123456;
    for (long t = 0; t < 8; ++t)
      ASSERT_TRUE(engine.SetCalPixel(t, 4, 3, value + t, scan.bytes.data(), scan.rowBytes, bpp));
    for (long t = 0; t < 8; ++t) {
      int64_t got = -1;
      ASSERT_TRUE(engine.GetCalPixel(t, 4, 3, &got, scan.bytes.data(), scan.rowBytes, bpp));
      EXPECT_EQ(got, value + t);
    }
    int64_t got = -1;
    // Index 8 is one past the 8 positions of a grid of 2, and -1 is below the first; both are
    // refused.
    EXPECT_FALSE(engine.GetCalPixel(8, 4, 3, &got, scan.bytes.data(), scan.rowBytes, bpp));
    EXPECT_FALSE(engine.SetCalPixel(-1, 4, 3, 0, scan.bytes.data(), scan.rowBytes, bpp));
  }
  Scan two(4, 3, 2);
  EXPECT_FALSE(engine.SetCalPixel(0, 4, 3, 0, two.bytes.data(), two.rowBytes, 2));
}

TEST(Scatter, APictureCarriesAByteLutAndBack) {
  CColorEngine writer;
  SquareChart(writer, 3);
  for (long t = 0; t < 27; ++t) {
    // Cells are 4 bytes. Bytes 1 to 3 get distinct values per cell; byte 0 keeps its identity
    // value.
    unsigned char* cell = writer.lut0 + 4 * t;
    cell[1] = static_cast<unsigned char>(7 * t);
    cell[2] = static_cast<unsigned char>(255 - 5 * t);
    cell[3] = static_cast<unsigned char>(t * t);
  }
  Scan scan(8, 6, 3);
  // 27 cells are written into a 48-pixel picture.
  ASSERT_TRUE(writer.AddCalImageToPtr(0, scan.bytes.data(), 8, 6, scan.rowBytes, 3));

  CColorEngine reader;
  SquareChart(reader, 3);
  const long id = reader.lutID;
  // Reading back must renew lutID and reproduce all 108 bytes of the writer's table.
  ASSERT_TRUE(reader.ConvertScatterLogoImageToLut(0, scan.bytes.data(), 8, 6, scan.rowBytes, true));
  EXPECT_NE(reader.lutID, id);
  EXPECT_EQ(std::vector<unsigned char>(reader.lut0, reader.lut0 + 108),
            std::vector<unsigned char>(writer.lut0, writer.lut0 + 108));
  // Two bytes a pixel would be written three at a time.
  Scan two(8, 6, 2);
  const std::vector<unsigned char> before = two.bytes;
  EXPECT_FALSE(writer.AddCalImageToPtr(0, two.bytes.data(), 8, 6, two.rowBytes, 2));
  // The refused write must not touch the image.
  EXPECT_EQ(two.bytes, before);
}

TEST(Scatter, FourInputPicturesNeedAFourInputLut) {
  CColorEngine writer;
  ASSERT_TRUE(writer.BecomeIdentity(2, 3));
  ASSERT_TRUE(writer.SetupScannerCalImage(2, 8, 2, 1, 2, 0));
  Scan scan(5, 4, 4);
  // A four-input picture is refused at three bytes a pixel and accepted at four.
  EXPECT_FALSE(writer.AddCalImageToPtr(0, scan.bytes.data(), 5, 4, scan.rowBytes, 3));
  ASSERT_TRUE(writer.AddCalImageToPtr(0, scan.bytes.data(), 5, 4, scan.rowBytes, 4));

  CColorEngine reader;
  ASSERT_TRUE(reader.BecomeIdentity(2, 4));
  ASSERT_TRUE(reader.SetupScannerCalImage(2, 8, 2, 1, 2, 0));
  // The reader's cells are zeroed first, so only the picture can restore them.
  std::fill(reader.lut0, reader.lut0 + 64, 0);
  ASSERT_TRUE(reader.ConvertScatterLogoImageToLut(0, scan.bytes.data(), 5, 4, scan.rowBytes, false));
  // 2⁴ = 16 cells of 4 bytes give 64 bytes.
  EXPECT_EQ(std::vector<unsigned char>(reader.lut0, reader.lut0 + 64),
            std::vector<unsigned char>(writer.lut0, writer.lut0 + 64));

  // A three-input LUT has no room for n⁴ cells: refused, id and cells kept.
  CColorEngine threeInput;
  SquareChart(threeInput, 2);
  const long id = threeInput.lutID;
  // Keeps the whole table to show that the refusal changes nothing.
  const std::vector<unsigned char> cells(threeInput.lut0, threeInput.lut0 + threeInput.lutSize);
  EXPECT_FALSE(
      threeInput.ConvertScatterLogoImageToLut(0, scan.bytes.data(), 5, 4, scan.rowBytes, false));
  EXPECT_EQ(threeInput.lutID, id);
  EXPECT_EQ(std::vector<unsigned char>(threeInput.lut0, threeInput.lut0 + threeInput.lutSize),
            cells);
  // Index 2 is refused.
  EXPECT_FALSE(threeInput.ConvertScatterLogoImageToLut(2, scan.bytes.data(), 5, 4, scan.rowBytes,
                                                       true));
}

}  // namespace
