// Trilinear and quadrilinear interpolation: grid constants, cell fractions,
// the identity tables, the conversion forms and their results.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "CByte3Interpolator.h"
#include "CByte4Interpolator.h"
#include "LutTestEngine.h"

namespace {

// Every resolution here has the form 2^m + 1, from 2 to 129. So each cell except the last spans a
// power-of-two run of byte values, and the last cell is one value shorter.
const long kGrids[] = {2, 3, 5, 9, 17, 33, 65, 129};

// The byte-to-float table, filled by the first store made.
const float* ByteToFloat() {
  // A function-local static is built on the first call and kept for the whole run, so every
  // interpolator in this file that is given ByteToFloat() shares one table.
  static const LutTestEngine store;
  return store.floatTable;
}

TEST(LutGridConstants, FollowTheResolution) {
  CByte3Interpolator interp;
  for (long n : kGrids) {
    // Both tables are null here, so the count InitInterp returns, n * n, depends on the resolution
    // alone.
    EXPECT_EQ(interp.InitInterp(n, nullptr, nullptr, ByteToFloat()), n * n);
    // Worked values: n = 9 gives a step of 32, and n = 3 gives 128.
    const float step = 256.0f / (static_cast<float>(n) - 1.0f);
    // The interpolator's shift is the store's coordinate shift.
    const auto at = [&](unsigned char c) { return interp.Locate(c); };
    // For n = 9 the last cell starts at 224, so 255 = 224 + 31 lies 31/31 of the way through it.
    EXPECT_EQ(at(255).cell, n - 2) << n;
    EXPECT_EQ(at(255).fraction, 1.0f) << n;  // the last cell is one value shorter
    const long shift = CInfoMan::ResToShift(n);
    // Each cell begins at i << shift, and that input must give a fraction of exactly 0. For n = 9
    // the starts are 0, 32, ..., 224.
    for (long i = 0; i <= n - 2; ++i) {
      const auto p = at(static_cast<unsigned char>(i << shift));
      EXPECT_EQ(p.cell, i) << n;
      EXPECT_EQ(p.fraction, 0.0f) << n;
    }
    // n = 2 is left out because its first cell is also the short last cell: 255 gives 255/255, not
    // 255/256. For n = 9 this case checks 31 → 31/32 = 0.96875.
    if (n > 2) {
      const auto p = at(static_cast<unsigned char>((1L << shift) - 1));
      EXPECT_EQ(p.cell, 0);
      EXPECT_EQ(p.fraction, static_cast<float>((1L << shift) - 1) * (1.0f / step)) << n;
    }
  }
}

// Worked cases for n = 9: 10 → 10/32 = 0.3125, 200 → cell 6 at (200 − 192)/32 = 0.25, and 225 →
// cell 7 at 1/31, because the last cell divides by 31.
TEST(LutCellFractions, ResolutionNineBordersAndLastCell) {
  CByte3Interpolator interp(9, nullptr, nullptr, ByteToFloat());
  const struct {
    int c;
    long cell;
    float fraction;
  } cases[] = {{0, 0, 0.0f},      {10, 0, 0.3125f}, {31, 0, 0.96875f}, {32, 1, 0.0f},
               {200, 6, 0.25f},   {223, 6, 0.96875f}, {224, 7, 0.0f},  {225, 7, 1.0f / 31.0f},
               {255, 7, 1.0f}};
  for (const auto& c : cases) {
    const auto p = interp.Locate(static_cast<unsigned char>(c.c));
    EXPECT_EQ(p.cell, c.cell) << c.c;
    EXPECT_EQ(p.fraction, c.fraction) << c.c;
  }
}

TEST(LutCellFractions, ResolutionThreeEveryInput) {
  // With n = 3 the cells split at 128. The first divides by 128 and the second by 127, so 255 maps
  // to 127/127 = 1.
  CByte3Interpolator interp(3, nullptr, nullptr, ByteToFloat());
  for (int c = 0; c < 256; ++c) {
    const auto p = interp.Locate(static_cast<unsigned char>(c));
    if (c < 128) {
      EXPECT_EQ(p.cell, 0) << c;
      EXPECT_EQ(p.fraction, static_cast<float>(c) * (1.0f / 128.0f)) << c;
    } else {
      EXPECT_EQ(p.cell, 1) << c;
      EXPECT_EQ(p.fraction, static_cast<float>(c - 128) * (1.0f / 127.0f)) << c;
    }
  }
}

TEST(LutCellFractions, FloatInputsKeepTheirFraction) {
  // A float keeps its fractional part: 127.5 falls in cell 3 (from 96) at 31.5/32 = 0.984375, and
  // 0.25 gives 0.25/32.
  CByte3Interpolator interp(9, nullptr, nullptr, ByteToFloat());
  const struct {
    float c;
    long cell;
    float fraction;
  } cases[] = {{127.5f, 3, 0.984375f}, {0.25f, 0, 0.0078125f}, {255.0f, 7, 1.0f},
               // Outside 0 to below 256: brought to the nearest end.
               {-3.0f, 0, 0.0f}, {300.0f, 7, (256.0f - 0x1p-16f - 224.0f) * (1.0f / 31.0f)}};
  // Per the expected values, 300 is held just below 256, at 256 − 2^-16. The fraction within the
  // 31-wide last cell is then slightly above 1, about 1.032.
  for (const auto& c : cases) {
    const auto p = interp.Locate(c.c);
    EXPECT_EQ(p.cell, c.cell) << c.c;
    EXPECT_FLOAT_EQ(p.fraction, c.fraction) << c.c;
  }
}

TEST(LutIdentityInterpolation, ReproduceEveryByte) {
  // Kinds 0 and 1 are the byte and float identity tables. The third input is derived from r and g
  // so that all three channels vary.
  for (long kind : {0L, 1L}) {
    for (long n : kGrids) {
      if (kind == 1 && n == 129) continue;  // 100 MB of float tables; the byte kind covers it
      LutTestEngine store;
      ASSERT_TRUE(store.BecomeIdentity(n, kind));
      // SetInterpolationType must follow BecomeIdentity: until it runs, currentLut stays null and
      // the conversions write nothing.
      ASSERT_TRUE(store.SetInterpolationType(0));
      for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; g += (n == 9 ? 1 : 15)) {
          const unsigned char in[3] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                       static_cast<unsigned char>(255 - ((r + g) & 255))};
          // The outputs start with non-zero values, so a conversion that writes nothing does not
          // pass by accident.
          unsigned char out[3] = {1, 2, 3};
          float fout[3] = {};
          // Each overload takes one output type. The byte output must match exactly, and the float
          // output only within 1e-3.
          store.RGBtoRGBPrime(in, out);
          store.RGBtoRGBPrime(in, fout);
          ASSERT_EQ(std::memcmp(in, out, 3), 0) << "kind " << kind << " n " << n << " " << r
                                                 << "," << g;
          // Floats are exact only where the cell length is a power of two.
          for (int c = 0; c < 3; ++c) ASSERT_NEAR(fout[c], in[c], 1e-3);
        }
    }
  }
}

TEST(LutIdentityInterpolation, FourInputsReproduceEveryByte) {
  for (long n : {3L, 5L, 9L}) {
    LutTestEngine store;
    // Kind 3 is the four-input identity. Its inputs move at different rates (v, 255 − v, 7v, 13v +
    // 5, all modulo 256), so no two channels track each other.
    ASSERT_TRUE(store.BecomeIdentity(n, 3));
    ASSERT_TRUE(store.SetInterpolationType(0));
    for (int v = 0; v < 256; ++v) {
      const unsigned char in[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(255 - v),
                                   static_cast<unsigned char>((v * 7) & 255),
                                   static_cast<unsigned char>((v * 13 + 5) & 255)};
      unsigned char out[4] = {};
      float fout[4] = {};
      store.CMYKtoCMYKPrime(in, out, fout);
      ASSERT_EQ(std::memcmp(in, out, 4), 0) << n << " " << v;
      for (int c = 0; c < 4; ++c) ASSERT_NEAR(fout[c], in[c], 1e-3);

      // Whole-number float inputs must round-trip to the same bytes.
      const float fin[4] = {float(in[0]), float(in[1]), float(in[2]), float(in[3])};
      unsigned char fromFloats[4] = {};
      store.CMYKtoCMYKPrime(fin, fromFloats);
      ASSERT_EQ(std::memcmp(in, fromFloats, 4), 0);
    }
  }
}

TEST(LutFloatInputs, HalfwayValuesStayUnrounded) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(9, 0));
  ASSERT_TRUE(store.SetInterpolationType(0));
  // For n = 9 an input of 127.5 lies in cell 3 at fraction 0.984375. Between nodes 96 and 128 this
  // is 96 + 32 × 0.984375 = 127.5 exactly, and the byte output rounds the half up to 128.
  const float in[3] = {127.5f, 127.5f, 127.5f};
  unsigned char out[3] = {};
  float fout[3] = {};
  store.RGBtoRGBPrime(in, out, fout);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(fout[c], 127.5f);
    EXPECT_EQ(out[c], 128);
  }
}

TEST(LutPrimeConversions, TwoArgumentFormsFollowTheKind) {
  // The float table holds values that no byte table could.
  LutTestEngine floats;
  // A float identity with n = 3 has 27 cells of four floats. Only slots 1 to 3 are overwritten,
  // and the constant results show the three-channel forms read just those slots.
  ASSERT_TRUE(floats.BecomeIdentity(3, 1));
  for (long x = 0; x < 27; ++x) {
    float* cell = reinterpret_cast<float*>(floats.lut0) + 4 * x;
    cell[1] = 10.25f;
    cell[2] = 20.75f;
    cell[3] = 300.0f;
  }
  ASSERT_TRUE(floats.SetInterpolationType(0));
  const unsigned char in[3] = {17, 140, 255};
  float fout[3] = {};
  unsigned char out[3] = {};
  floats.RGBtoRGBPrime(in, fout);
  floats.RGBtoRGBPrime(in, out);
  EXPECT_EQ(fout[0], 10.25f);
  EXPECT_EQ(fout[1], 20.75f);
  EXPECT_EQ(fout[2], 300.0f);
  // Byte outputs from a float table round to nearest: 10.25 gives 10 and 20.75 gives 21.
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], 21);
  EXPECT_EQ(out[2], 255);  // limited to the byte range

  LutTestEngine bytes;
  ASSERT_TRUE(bytes.BecomeIdentity(3, 0));
  // Every cell holds the same values, so any float input interpolates to exactly 10, 21 and 250.
  for (long x = 0; x < 27; ++x) CInfoMan::StoreLutValue(10, 21, 250, bytes.lut0 + 4 * x);
  ASSERT_TRUE(bytes.SetInterpolationType(0));
  const float fin[3] = {17.0f, 140.0f, 255.0f};
  bytes.RGBtoRGBPrime(fin, fout);
  bytes.RGBtoRGBPrime(fin, out);
  EXPECT_EQ(fout[0], 10.0f);
  EXPECT_EQ(fout[1], 21.0f);
  EXPECT_EQ(fout[2], 250.0f);
  EXPECT_EQ(out[2], 250);
}

TEST(LutPrimeConversions, FourOutputForms) {
  LutTestEngine cmyk;
  // Kind 4 is a four-channel identity with n = 5. The sentinels after each output check how many
  // bytes and floats each form writes.
  ASSERT_TRUE(cmyk.BecomeIdentity(5, 4));
  ASSERT_TRUE(cmyk.SetInterpolationType(0));
  const unsigned char in[4] = {10, 20, 30, 40};

  unsigned char four[5] = {0, 0, 0, 0, 0xEE};
  // The byte form writes four bytes and leaves the fifth alone.
  cmyk.CMYKtoRGBPrime(in, four);
  EXPECT_EQ(std::memcmp(four, in, 4), 0);
  EXPECT_EQ(four[4], 0xEE);

  unsigned char three[4] = {0, 0, 0, 0xEE};
  float fthree[4] = {0, 0, 0, -1.0f};
  // The three-output form writes three bytes and three floats only.
  cmyk.CMYKtoRGBPrime(in, three, fthree);
  EXPECT_EQ(std::memcmp(three, in, 3), 0);
  EXPECT_EQ(three[3], 0xEE);
  EXPECT_EQ(fthree[0], 10.0f);
  EXPECT_EQ(fthree[2], 30.0f);
  EXPECT_EQ(fthree[3], -1.0f);

  float fcmyk[4] = {};
  cmyk.CMYKtoCMYKPrime(in, fcmyk);
  EXPECT_EQ(fcmyk[3], 40.0f);

  // Three inputs to four outputs: the flag byte comes along.
  LutTestEngine rgb;
  ASSERT_TRUE(rgb.BecomeIdentity(9, 0));
  // This sets slot 0 of the corner cell to 255. RGBtoCMYKPrime passes that slot out as its first
  // byte, and its other three bytes still follow the identity (0 here, then 8 below).
  rgb.Cell(rgb.lut0, 0, 0, 0)[0] = 255;
  ASSERT_TRUE(rgb.SetInterpolationType(0));
  const unsigned char corner[3] = {0, 0, 0};
  unsigned char withFlag[4] = {};
  rgb.RGBtoCMYKPrime(corner, withFlag);
  EXPECT_EQ(withFlag[0], 255);
  EXPECT_EQ(withFlag[1], 0);
  const unsigned char quarter[3] = {8, 0, 0};  // a quarter of the way to flag 0
  rgb.RGBtoCMYKPrime(quarter, withFlag);
  EXPECT_EQ(withFlag[0], 191);  // 255 × 0.75 = 191.25
  EXPECT_EQ(withFlag[1], 8);
}

TEST(LutPrimeConversions, NothingWrittenWithoutATableOrAUsableGrid) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(9, 0));
  // BecomeIdentity alone leaves no current table, so each of these calls must leave every sentinel
  // as it was.
  EXPECT_EQ(store.currentLut, nullptr);
  const unsigned char in[4] = {1, 2, 3, 4};
  unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  float fout[4] = {-1, -1, -1, -1};
  store.RGBtoRGBPrime(in, out, fout);
  store.fRGBtoRGBPrime(in, out, fout);
  store.CMYKtoCMYKPrime(in, out, fout);
  store.RGBtoCMYKPrime(in, out);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(out[c], 0xEE);
    EXPECT_EQ(fout[c], -1.0f);
  }

  std::vector<unsigned char> table(4 * 8, 0);
  // InitInterp rejects each of these resolutions by returning 0, and InterpolatePixel then writes
  // nothing.
  for (long n : {1L, 0L, -2L, 130L, 257L}) {
    CByte3Interpolator byGrid;
    EXPECT_EQ(byGrid.InitInterp(n, table.data(), nullptr, ByteToFloat()), 0) << n;
    byGrid.InterpolatePixel(in, out, fout);
    EXPECT_EQ(out[0], 0xEE) << n;
    EXPECT_EQ(fout[0], -1.0f) << n;
  }
}

TEST(LutFourInputInterpolator, FloatTableFormsAndScanDoNothing) {
  std::vector<unsigned char> table(4 * 16, 9);
  std::vector<float> floats(4 * 16, 9.0f);
  // With n = 2 the four-input table has 16 cells of four values. Every corner holds 9, so any
  // interpolated byte is 9.
  CByte4Interpolator interp(2, table.data(), floats.data(), ByteToFloat());
  const unsigned char in[4] = {1, 2, 3, 4};
  const float fin[4] = {1, 2, 3, 4};
  unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  float fout[4] = {-1, -1, -1, -1};
  interp.fInterpolatePixel(in, out, fout);
  interp.fInterpolatePixel(fin, out, fout);
  unsigned char pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The float-table pixel forms and InterpolateScan leave outputs and pixels untouched here. Only
  // the byte-table InterpolatePixel writes.
  interp.InterpolateScan(pixels, pixels, 2, 4, 4);
  EXPECT_EQ(out[0], 0xEE);
  EXPECT_EQ(fout[0], -1.0f);
  EXPECT_EQ(pixels[0], 1);
  interp.InterpolatePixel(in, out, fout);
  EXPECT_EQ(out[0], 9);
}

TEST(LutScans, ConvertInPlaceAndSkipEmptyCounts) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(5, 0));
  // Inverting table: each cell holds 255 minus its coordinates.
  for (long i = 0; i < 5; ++i)
    for (long j = 0; j < 5; ++j)
      for (long k = 0; k < 5; ++k) {
        long r, g, b;
        // LutToFullCoord turns grid indices into 0 to 255 coordinates with the store's shift. The
        // last node reaches 255, so 255 inverts to 0.
        CInfoMan::LutToFullCoord(i, j, k, store.coordShift, &r, &g, &b);
        CInfoMan::StoreLutValue(255 - r, 255 - g, 255 - b, store.Cell(store.lut0, i, j, k));
      }
  ASSERT_TRUE(store.SetInterpolationType(0));

  unsigned char pixels[12] = {0, 10, 255, 0xAA, 64, 128, 200, 0xBB, 1, 2, 3, 0xCC};
  const unsigned char original[12] = {0, 10, 255, 0xAA, 64, 128, 200, 0xBB, 1, 2, 3, 0xCC};
  // Zero and negative counts convert nothing.
  for (long count : {0L, -1L}) {
    store.CorrectRGBScan(pixels, count, 4, 4);
    EXPECT_EQ(std::memcmp(pixels, original, 12), 0);
  }
  // Three pixels four bytes apart are converted in place, and the fourth byte of each is kept.
  // Worked value: 200 lies in the last cell (192 to 255, length 63) at 8/63 between 63 and 0,
  // giving 55.
  store.CorrectRGBScan(pixels, 3, 4, 4);
  const unsigned char inverted[12] = {255, 245, 0, 0xAA, 191, 127, 55, 0xBB, 254, 253, 252, 0xCC};
  EXPECT_EQ(std::memcmp(pixels, inverted, 12), 0);

  // Packed source into padded destination.
  const unsigned char packed[6] = {0, 0, 0, 255, 255, 255};
  unsigned char padded[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // Two pixels are read three bytes apart and written four apart. The padding byte of each
  // destination pixel keeps its 9.
  store.RGBtoRGBScan(packed, padded, 2, 3, 4);
  const unsigned char expected[8] = {255, 255, 255, 9, 0, 0, 0, 9};
  EXPECT_EQ(std::memcmp(padded, expected, 8), 0);
}

// The same arithmetic written out corner by corner, in the stated order:
// any change of axis order, corner choice or rounding shows up in the bits.
float ReferenceTrilinear(const std::vector<unsigned char>& table, long n, long channel,
                         const CByte3Interpolator& interp, const unsigned char* in) {
  // Cells are stored as ((i * n + j) * n + k) with four bytes each. Each step is (high − low) ×
  // fraction + low.
  const auto p0 = interp.Locate(in[0]), p1 = interp.Locate(in[1]), p2 = interp.Locate(in[2]);
  const auto V = [&](long d0, long d1, long d2) {
    const long cell = ((p0.cell + d0) * n + (p1.cell + d1)) * n + (p2.cell + d2);
    return static_cast<float>(table[4 * cell + channel]);
  };
  const float a00 = (V(1, 0, 0) - V(0, 0, 0)) * p0.fraction + V(0, 0, 0);
  const float a10 = (V(1, 1, 0) - V(0, 1, 0)) * p0.fraction + V(0, 1, 0);
  const float a01 = (V(1, 0, 1) - V(0, 0, 1)) * p0.fraction + V(0, 0, 1);
  const float a11 = (V(1, 1, 1) - V(0, 1, 1)) * p0.fraction + V(0, 1, 1);
  const float b0 = (a10 - a00) * p1.fraction + a00;
  const float b1 = (a11 - a01) * p1.fraction + a01;
  return (b1 - b0) * p2.fraction + b0;
}

TEST(LutReproducibility, TrilinearMatchesTheStatedOrderToTheBit) {
  const long n = 5;
  std::vector<unsigned char> table(4 * n * n * n);
  // A fixed linear congruential sequence fills the table and picks the inputs, so every run checks
  // the same pixels.
  unsigned state = 12345;
  for (auto& byte : table) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<unsigned char>(state >> 16);
  }
  CByte3Interpolator interp(n, table.data(), nullptr, ByteToFloat());
  int differences = 0;
  for (int x = 0; x < 4096; ++x) {
    state = state * 1103515245u + 12345u;
    const unsigned char in[3] = {static_cast<unsigned char>(state >> 8),
                                 static_cast<unsigned char>(state >> 16),
                                 static_cast<unsigned char>(state >> 24)};
    float fout[4];
    unsigned char four[4];
    // The int* overload writes all four channel bytes, slot 0 included.
    interp.InterpolatePixel(in, reinterpret_cast<int*>(four), fout);
    for (long channel = 0; channel < 4; ++channel) {
      const float expected = ReferenceTrilinear(table, n, channel, interp, in);
      // Whole floats are compared bit for bit, so even a last-bit difference counts.
      differences += std::memcmp(&expected, &fout[channel], sizeof(float)) != 0;
      // The byte output is the float plus 0.5, truncated.
      ASSERT_EQ(four[channel], static_cast<unsigned char>(expected + 0.5f));
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(LutReproducibility, OneInterpolatorServesSeveralThreads) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(9, 0));
  // Slot 2 of each of the 729 cells gets x × 37 modulo 256, so results differ from cell to cell.
  for (long x = 0; x < 729; ++x) store.lut0[4 * x + 2] = static_cast<unsigned char>(x * 37);
  const CByte3Interpolator interp(9, store.lut0, nullptr, ByteToFloat());

  const auto run = [&](std::vector<float>& results) {
    for (int r = 0; r < 256; r += 3)
      for (int g = 0; g < 256; g += 5) {
        const unsigned char in[3] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                     static_cast<unsigned char>(r ^ g)};
        float fout[3];
        // A null byte output requests floats only.
        interp.InterpolatePixel(in, static_cast<unsigned char*>(nullptr), fout);
        results.insert(results.end(), fout, fout + 3);
      }
  };
  std::vector<float> single;
  run(single);
  std::vector<std::vector<float>> perThread(4);
  std::vector<std::thread> threads;
  // Four threads share one const interpolator, and each must reproduce the single-threaded results
  // exactly.
  for (auto& results : perThread) threads.emplace_back(run, std::ref(results));
  for (auto& t : threads) t.join();
  for (const auto& results : perThread) EXPECT_EQ(results, single);
}

TEST(LutUnevenGrids, StayInsideTheirTable) {
  // Grids not of the form 2^m + 1 send high inputs past the last cell; the
  // lookup keeps them in the table (one table per image, so ASan sees its end).
  for (long n : {4L, 6L, 7L, 100L, 128L}) {
    LutTestEngine store;
    // Kind 2 is used with uneven grids. There are no expected values, so the test fails only if a
    // lookup reads outside the table.
    ASSERT_TRUE(store.BecomeIdentity(n, 2));
    ASSERT_TRUE(store.SetInterpolationType(0));
    for (int v = 0; v < 256; ++v) {
      const unsigned char in[3] = {static_cast<unsigned char>(v), static_cast<unsigned char>(255 - v),
                                   255};
      unsigned char out[3];
      store.RGBtoRGBPrime(in, out);
      // 255.9 and −2 push float inputs past both ends.
      const float fin[3] = {static_cast<float>(v) + 0.75f, 255.9f, -2.0f};
      store.RGBtoRGBPrime(fin, out);
    }
  }
}

}  // namespace
