// The LUT image and its store: layout, identity and checker tables, loading,
// blending, resampling and LUT identifiers.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "CLabRGBConverter.h"
#include "LibSupport.h"
#include "LutTestEngine.h"

namespace {

// Compares each of the four components of one cell, so a failure names the component that differs.
void ExpectCell(const unsigned char* cell, int c0, int c1, int c2, int c3) {
  EXPECT_EQ(cell[0], c0);
  EXPECT_EQ(cell[1], c1);
  EXPECT_EQ(cell[2], c2);
  EXPECT_EQ(cell[3], c3);
}

// Snapshots the whole image, header and tables, so a test can check that a refused call changed no
// byte.
std::vector<unsigned char> CopyImage(const CInfoMan& store) {
  return std::vector<unsigned char>(store.image, store.image + store.imageSize);
}

// The header is five 8-byte fields: lutID, kind, resolution, coordShift, blend. With resolution 9
// and shift 5 held fixed, BadHeader accepts only kinds 0 to 5.
TEST(LutImageLayout, HeaderFieldsAndKinds) {
  EXPECT_EQ(sizeof(LutHeader), 40u);
  EXPECT_EQ(offsetof(LutHeader, lutID), 0u);
  EXPECT_EQ(offsetof(LutHeader, kind), 8u);
  EXPECT_EQ(offsetof(LutHeader, resolution), 16u);
  EXPECT_EQ(offsetof(LutHeader, coordShift), 24u);
  EXPECT_EQ(offsetof(LutHeader, blend), 32u);

  for (long kind = -2; kind <= 7; ++kind) {
    LutHeader h{1, kind, 9, 5, 0};
    EXPECT_EQ(BadHeader(h), kind < 0 || kind > 5) << kind;
  }
}

// For n = 2^m + 1 the shift is 8 − m, so (n − 1) << shift = 256; for example 9 gives 8 << 5.
// Between those sizes, 4 takes the same shift as 5, while 1 and 0 give 0.
TEST(LutImageLayout, ResolutionToCoordinateShift) {
  const struct {
    long n, shift;
  } cases[] = {{2, 8},  {3, 7},  {5, 6},   {9, 5},   {17, 4}, {33, 3},
               {65, 2}, {129, 1}, {257, 0}, {4, 6},  {1, 0},  {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CInfoMan::ResToShift(c.n), c.shift) << c.n;

  long a, b, c, d;
  // A grid index is scaled by << shift: with shift 5, 1 gives 32, 7 gives 224 and 8 gives 256,
  // which is limited to 255.
  CInfoMan::LutToFullCoord(1, 7, 8, 5, &a, &b, &c);
  EXPECT_EQ(a, 32);
  EXPECT_EQ(b, 224);
  EXPECT_EQ(c, 255);  // 256 is limited to 255
  // The four-coordinate form with shift 7: 0 gives 0, 1 gives 128, and 2 gives 256, limited to
  // 255.
  CInfoMan::LutToFullCoord(0, 1, 2, 1, 7, &a, &b, &c, &d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 128);
  EXPECT_EQ(c, 255);
  EXPECT_EQ(d, 128);
}

// Kind 0 has three byte tables. Kind 1 has three float tables at 16 bytes a cell (cellShift 4).
// Kind 2 has one byte table. Kinds 3 and 4 hold n⁴ cells (81 for n = 3), and kind 5 holds one
// table of n³ cells. The image is the 40-byte header followed by the tables, with lut0 starting
// right after the header.
TEST(LutImageLayout, SizesAndTablesPerKind) {
  const struct {
    long kind, n, lutSize, tables, cellShift;
  } cases[] = {{0, 5, 125 * 4, 3, 2}, {1, 5, 125 * 16, 3, 4}, {2, 5, 125 * 4, 1, 2},
               {3, 3, 81 * 4, 1, 2},  {4, 3, 81 * 4, 1, 2},   {5, 9, 729 * 4, 1, 2}};
  for (const auto& c : cases) {
    LutTestEngine store;
    ASSERT_TRUE(store.BecomeIdentity(c.n, c.kind)) << c.kind;
    EXPECT_EQ(store.lutSize, c.lutSize) << c.kind;
    EXPECT_EQ(store.imageSize, 40 + c.tables * c.lutSize) << c.kind;
    EXPECT_EQ(store.cellShift, c.cellShift) << c.kind;
    EXPECT_EQ(store.data, store.image + 40);
    EXPECT_EQ(store.lut0, store.data);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(store.header), store.image);
    // Three-table kinds get a blend table and start with blend 0. Single-table kinds have no lut1,
    // lut2 or blend tables, and their blend is −1.
    if (c.tables == 3) {
      EXPECT_EQ(store.lut1, store.lut0 + c.lutSize);
      EXPECT_EQ(store.lut2, store.lut1 + c.lutSize);
      EXPECT_NE(store.blendLutA, nullptr);
      EXPECT_EQ(store.blend, 0);
    } else {
      EXPECT_EQ(store.lut1, nullptr);
      EXPECT_EQ(store.lut2, nullptr);
      EXPECT_EQ(store.blendLutA, nullptr);
      EXPECT_EQ(store.blend, -1);
    }
  }
}

TEST(LutIdentity, ThreeInputByteTable) {
  LutTestEngine store;
  // The identity takes the current gNextLutID as its identifier, so it is read before the call.
  const long expectedID = gNextLutID;
  ASSERT_TRUE(store.BecomeIdentity(9, 0));
  EXPECT_EQ(store.coordShift, 5);
  EXPECT_EQ(store.lutID, expectedID);
  EXPECT_EQ(store.header->lutID, expectedID);
  EXPECT_EQ(store.header->kind, 0);
  EXPECT_EQ(store.header->resolution, 9);
  EXPECT_EQ(store.header->coordShift, 5);
  // The header asks for blend 100, but the store's blend is 0 and its blend table equals lut1, so
  // the header value is not applied here.
  EXPECT_EQ(store.header->blend, 100);
  EXPECT_EQ(store.blend, 0);
  ExpectCell(store.Cell(store.lut0, 8, 8, 8), 0, 255, 255, 255);
  ExpectCell(store.Cell(store.lut0, 1, 2, 3), 0, 32, 64, 96);
  EXPECT_EQ(std::memcmp(store.lut0, store.lut1, store.lutSize), 0);
  EXPECT_EQ(std::memcmp(store.lut0, store.lut2, store.lutSize), 0);
  EXPECT_EQ(std::memcmp(store.lut1, store.blendLutA, store.lutSize), 0);
  // No table is chosen until the caller chooses one.
  EXPECT_EQ(store.interpolationType, -1);
  // BecomeIdentity calls RollPrintSimulationLut once, which the test engine counts.
  EXPECT_EQ(store.currentLut, nullptr);
  EXPECT_EQ(store.rollCount, 1);
}

TEST(LutIdentity, FloatAndFourInputTables) {
  LutTestEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(5, 1));
  // With 5 points the shift is 6: index 1 gives 64, 3 gives 192, and 4 gives 256, limited to 255.
  // Component 0 is 0.
  const float* cell = floats.FloatCell(floats.lut0, 1, 3, 4);
  EXPECT_EQ(cell[0], 0.0f);
  EXPECT_EQ(cell[1], 64.0f);
  EXPECT_EQ(cell[2], 192.0f);
  EXPECT_EQ(cell[3], 255.0f);

  LutTestEngine cmyk;
  ASSERT_TRUE(cmyk.BecomeIdentity(3, 4));
  // Kind 4 holds 81 four-byte cells. The check below looks at (i, j, k, l) = (1, 0, 2, 1), which
  // sits at cell 27 + 3 + 2 = 32. With shift 7 it holds 128, 0, 256 limited to 255, and 128.
  EXPECT_EQ(cmyk.lutSize, 81 * 4);
  // Cell of (i, j, k, l) = (1, 0, 2, 1): l × n³ + (i × n + j) × n + k.
  ExpectCell(cmyk.lut0 + ((27 + (1 * 3 + 0) * 3 + 2) << 2), 128, 0, 255, 128);
}

TEST(LutIdentity, RefusesGridsThatCannotBeInterpolated) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(5, 0));
  const long id = store.lutID;
  // 257 is refused although ResToShift maps it to shift 0. Each refusal leaves the resolution and
  // identifier as they were.
  for (long n : {1L, 0L, -3L, 130L, 257L}) {
    EXPECT_FALSE(store.BecomeIdentity(n, 0)) << n;
    EXPECT_EQ(store.resolution, 5);
    EXPECT_EQ(store.lutID, id);
  }
  EXPECT_TRUE(store.BecomeIdentity(2, 0));
  EXPECT_TRUE(store.BecomeIdentity(129, 2));
}

// With blend −1, indices 0 to 2 give lut0 to lut2. Once a blend is set, 1 and 2 give blend tables
// A and B, while 3 and 4 reach lut1 and lut2 directly. Any other index gives null.
TEST(LutTables, IndexRules) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(5, 0));
  store.blend = -1;  // as before any blend was applied
  EXPECT_EQ(store.GetLutPtr(0), store.lut0);
  EXPECT_EQ(store.GetLutPtr(1), store.lut1);
  EXPECT_EQ(store.GetLutPtr(2), store.lut2);
  ASSERT_TRUE(store.SetBlend(40));
  EXPECT_EQ(store.GetLutPtr(1), store.blendLutA);
  EXPECT_EQ(store.GetLutPtr(2), store.blendLutB);
  EXPECT_EQ(store.GetLutPtr(3), store.lut1);
  EXPECT_EQ(store.GetLutPtr(4), store.lut2);
  EXPECT_EQ(store.GetLutPtr(5), nullptr);
  EXPECT_EQ(store.GetLutPtr(-1), nullptr);

  // SetInterpolationType points currentLut at GetLutPtr of the index. For an invalid index it
  // fails but still records the type, leaving currentLut null.
  EXPECT_TRUE(store.SetInterpolationType(2));
  EXPECT_EQ(store.currentLut, store.blendLutB);
  EXPECT_FALSE(store.SetInterpolationType(7));
  EXPECT_EQ(store.currentLut, nullptr);
  EXPECT_EQ(store.interpolationType, 7);

  LutTestEngine single;
  ASSERT_TRUE(single.BecomeIdentity(5, 2));
  // A single-table kind accepts only index 0.
  EXPECT_TRUE(single.SetInterpolationType(0));
  EXPECT_FALSE(single.SetInterpolationType(1));
}

class LutBlend : public ::testing::TestWithParam<long> {};

TEST_P(LutBlend, MixesTablesOneAndTwoTruncatedForBytes) {
  const long kind = GetParam();
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(3, kind));
  const long cells = 27;
  // lut1 is filled with 10 and lut2 with 21, so each blended component should be 10 + 11 × blend /
  // 100.
  for (long x = 0; x < cells; ++x)
    for (int c = 0; c < 4; ++c) {
      if (kind == 1) {
        reinterpret_cast<float*>(store.lut1)[4 * x + c] = 10.0f;
        reinterpret_cast<float*>(store.lut2)[4 * x + c] = 21.0f;
      } else {
        store.lut1[4 * x + c] = 10;
        store.lut2[4 * x + c] = 21;
      }
    }
  ASSERT_TRUE(store.SetInterpolationType(2));
  const int rolls = store.rollCount;
  const long id = store.lutID;

  const struct {
    long blend;
    float expected;  // for every component, the flag included
  } cases[] = {{50, kind == 1 ? 15.5f : 15.0f}, {0, 10.0f}, {100, 21.0f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(store.SetBlend(c.blend));
    EXPECT_EQ(store.blend, c.blend);
    for (long x = 0; x < 4 * cells; ++x) {
      const float got = kind == 1 ? reinterpret_cast<float*>(store.blendLutA)[x]
                                  : static_cast<float>(store.blendLutA[x]);
      ASSERT_EQ(got, c.expected) << "blend " << c.blend << " component " << x;
    }
  }
  // Each successful SetBlend calls RollPrintSimulationLut once, so the three cases add 3.
  EXPECT_EQ(store.rollCount, rolls + 3);
  // The chosen table and the identifier stay.
  EXPECT_EQ(store.interpolationType, 2);
  EXPECT_EQ(store.currentLut, store.blendLutB);
  EXPECT_EQ(store.lutID, id);

  // Values outside 0 to 100 are refused and keep the last accepted blend, 100.
  for (long refused : {101L, -1L, 1000L}) {
    EXPECT_FALSE(store.SetBlend(refused));
    EXPECT_EQ(store.blend, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(ByteAndFloatKinds, LutBlend, ::testing::Values(0L, 1L));

// A single-table kind refuses blending and keeps −1. Once its blend tables are freed, a
// three-table store also refuses, and indices 1 and 2 fall back to tables 1 and 2.
TEST(LutBlendRefusals, SingleTableKindsAndMissingTables) {
  LutTestEngine single;
  ASSERT_TRUE(single.BecomeIdentity(3, 2));
  EXPECT_FALSE(single.SetBlend(50));
  EXPECT_EQ(single.blend, -1);

  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(3, 0));
  store.FreeBlendLuts();
  EXPECT_EQ(store.blendLutA, nullptr);
  EXPECT_FALSE(store.SetBlend(50));
  // Without blend tables indices 1 and 2 fall back to tables 1 and 2.
  EXPECT_EQ(store.GetLutPtr(1), store.lut1);
  EXPECT_EQ(store.GetLutPtr(2), store.lut2);
}

// LoadLutPtr checks kind and resolution before touching the store, so every refusal leaves the
// store's bytes, identifier and resolution exactly as they were.
TEST(LutLoad, RefusesBadHeadersAndKeepsTheStore) {
  LutTestEngine source;
  ASSERT_TRUE(source.BecomeIdentity(5, 0));
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(3, 0));
  const auto before = CopyImage(store);
  const long id = store.lutID;

  const struct {
    long kind, resolution;
  } bad[] = {{6, 5}, {-1, 5}, {0, 1}, {0, 0}, {0, -5}, {0, 130}, {0, 1L << 40}};
  for (const auto& b : bad) {
    // Each case spoils a fresh copy of the valid 5-point image.
    auto image = CopyImage(source);
    auto* h = reinterpret_cast<LutHeader*>(image.data());
    h->kind = b.kind;
    h->resolution = b.resolution;
    EXPECT_FALSE(store.LoadLutPtr(image.data())) << b.kind << " " << b.resolution;
    EXPECT_EQ(store.lutID, id);
    EXPECT_EQ(store.resolution, 3);
    EXPECT_EQ(CopyImage(store), before);
  }
}

// Loading copies the image into storage of the store's own and stamps the next identifier into the
// copy's header only. coordShift is derived from resolution 5, and the header's blend of 100 makes
// the blend table equal lut2.
TEST(LutLoad, CopiesWithAFreshIdentifier) {
  LutTestEngine source;
  ASSERT_TRUE(source.BecomeIdentity(5, 0));
  source.lut0[5] = 77;
  LutTestEngine store;

  const long expectedID = gNextLutID;
  ASSERT_TRUE(store.LoadLutPtr(source.image));
  EXPECT_EQ(store.lutID, expectedID);
  EXPECT_NE(store.lutID, source.lutID);
  EXPECT_EQ(store.header->lutID, store.lutID);
  EXPECT_EQ(source.header->lutID, source.lutID);  // the source stays the source's
  EXPECT_NE(store.image, source.image);
  EXPECT_EQ(store.resolution, 5);
  EXPECT_EQ(store.coordShift, 6);
  EXPECT_EQ(store.kind, 0);
  EXPECT_EQ(std::memcmp(store.data, source.data, source.imageSize - 40), 0);
  EXPECT_EQ(store.blend, 100);  // an identity's header asks for 100
  EXPECT_EQ(std::memcmp(store.blendLutA, store.lut2, store.lutSize), 0);
  EXPECT_EQ(store.interpolationType, -1);

  // The image the store already holds: nothing changes.
  const int rolls = store.rollCount;
  // Loading the image the store already holds returns true without copying, without a new
  // identifier and without a roll.
  unsigned char* held = store.image;
  EXPECT_TRUE(store.LoadLutPtr(store.image));
  EXPECT_EQ(store.image, held);
  EXPECT_EQ(store.lutID, expectedID);
  EXPECT_EQ(store.rollCount, rolls);

  // Loading null succeeds and empties the store: no image, identifier 0, blend −1, no tables.
  ASSERT_TRUE(store.LoadLutPtr(nullptr));
  EXPECT_EQ(store.image, nullptr);
  EXPECT_EQ(store.kind, 0);
  EXPECT_EQ(store.lutID, 0);
  EXPECT_EQ(store.blend, -1);
  EXPECT_EQ(store.GetLutPtr(0), nullptr);
}

// A header blend outside 0 to 100 loads as 0, giving a blend table equal to lut1. Only 100 gives
// lut2. One float of lut2 is changed so the two tables can be told apart.
TEST(LutLoad, HeaderBlendOutOfRangeLoadsAsZero) {
  LutTestEngine source;
  ASSERT_TRUE(source.BecomeIdentity(3, 1));
  reinterpret_cast<float*>(source.lut2)[1] = 99.0f;  // tell table 2 from table 1
  const struct {
    long headerBlend, blend;
    bool fromTable2;
  } cases[] = {{101, 0, false}, {-5, 0, false}, {100, 100, true}, {0, 0, false}};
  for (const auto& c : cases) {
    // The source header is changed in place each round, and each round loads into a fresh store.
    source.header->blend = c.headerBlend;
    LutTestEngine store;
    ASSERT_TRUE(store.LoadLutPtr(source.image));
    EXPECT_EQ(store.blend, c.blend) << c.headerBlend;
    EXPECT_EQ(std::memcmp(store.blendLutA, c.fromTable2 ? store.lut2 : store.lut1, store.lutSize),
              0)
        << c.headerBlend;
  }
}

TEST(LutChecker, FillsAResolutionThreeByteTable) {
  unsigned char rgb[81];
  // 81 bytes are three per grid point for the 27 points of a 3-point grid.
  for (int x = 0; x < 81; ++x) rgb[x] = static_cast<unsigned char>(3 * x + 1);

  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(3, 0));
  const long id = store.lutID;
  // BecomeColorChecker fills the table in place, keeping the identifier. Point t = 9i + 3j + k
  // takes rgb[3t] to rgb[3t + 2], with component 0 set to 0. All three tables get the same data,
  // blend becomes 0 and table 0 is chosen.
  ASSERT_TRUE(store.BecomeColorChecker(rgb));
  for (long i = 0; i < 3; ++i)
    for (long j = 0; j < 3; ++j)
      for (long k = 0; k < 3; ++k) {
        const long t = 9 * i + 3 * j + k;
        ExpectCell(store.Cell(store.lut0, i, j, k), 0, rgb[3 * t], rgb[3 * t + 1], rgb[3 * t + 2]);
      }
  EXPECT_EQ(std::memcmp(store.lut0, store.lut1, store.lutSize), 0);
  EXPECT_EQ(std::memcmp(store.lut0, store.lut2, store.lutSize), 0);
  EXPECT_EQ(store.blend, 0);
  EXPECT_EQ(store.interpolationType, 0);
  EXPECT_EQ(store.currentLut, store.lut0);
  EXPECT_EQ(store.lutID, id);  // filled in place

  LutTestEngine nine;
  ASSERT_TRUE(nine.BecomeIdentity(9, 0));
  // Refused for a 9-point grid, a float kind, kind 3 and an empty store.
  EXPECT_FALSE(nine.BecomeColorChecker(rgb));
  LutTestEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(3, 1));
  EXPECT_FALSE(floats.BecomeColorChecker(rgb));
  LutTestEngine cmyk;
  ASSERT_TRUE(cmyk.BecomeIdentity(3, 3));
  EXPECT_FALSE(cmyk.BecomeColorChecker(rgb));
  LutTestEngine empty;
  EXPECT_FALSE(empty.BecomeColorChecker(rgb));

  LutTestEngine single;
  ASSERT_TRUE(single.BecomeIdentity(3, 2));
  // A single-table byte kind is accepted too. Point (2, 2, 2) is t = 26, which gives rgb[78] to
  // rgb[80].
  ASSERT_TRUE(single.BecomeColorChecker(rgb));
  ExpectCell(single.Cell(single.lut0, 2, 2, 2), 0, rgb[78], rgb[79], rgb[80]);
  EXPECT_EQ(single.currentLut, single.lut0);
}

// Decodes LUT Lab and encodes Lab as bytes by plain rules, so the RGB form's
// cells can be checked.
class FakeConverter : public CLabRGBConverter {
 public:
  // Counts calls and records whether every one asked for rounding. L is value × 100 / 255, and a
  // and b are value − 128.
  void LutLabToLab(const float* lutLab, float* lab, bool round) override {
    ++calls;
    allRounded = allRounded && round;
    lab[0] = lutLab[0] * 100.0f / 255.0f;
    lab[1] = lutLab[1] - 128.0f;
    lab[2] = lutLab[2] - 128.0f;
  }
  // L is doubled and rounded by + 0.5, a is shifted back by 128, and b is shifted back and
  // inverted.
  void LabToRGB(const float* lab, unsigned char* rgb) override {
    rgb[0] = static_cast<unsigned char>(lab[0] * 2.0f + 0.5f);
    rgb[1] = static_cast<unsigned char>(lab[1] + 128.0f);
    rgb[2] = static_cast<unsigned char>(255.0f - (lab[2] + 128.0f));
  }
  int calls = 0;
  bool allRounded = true;
};

TEST(LutRGBForm, ConvertsAFloatLabTableIntoWorkingRGBBytes) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(3, 1));
  // LUT Lab of grid point x: (x, 100 + x, 200 - x).
  for (long x = 0; x < 27; ++x) {
    float* cell = reinterpret_cast<float*>(store.lut0) + 4 * x;
    // x × 2.55 decodes back to L = x.
    cell[1] = static_cast<float>(x) * 2.55f;
    cell[2] = 100.0f + static_cast<float>(x);
    cell[3] = 200.0f - static_cast<float>(x);
  }
  const long oldID = store.lutID;
  FakeConverter converter;
  // Only lut0 is converted, one call per grid point with rounding asked for. The store becomes
  // byte kind 0 with cellShift 2 and gets a larger identifier.
  ASSERT_TRUE(store.BecomeRGB(&converter));
  EXPECT_EQ(converter.calls, 27);
  EXPECT_TRUE(converter.allRounded);
  EXPECT_EQ(store.kind, 0);
  EXPECT_EQ(store.cellShift, 2);
  EXPECT_GT(store.lutID, oldID);
  for (long x = 0; x < 27; ++x) {
    float lab[3];
    unsigned char rgb[3];
    const float lutLab[3] = {static_cast<float>(x) * 2.55f, 100.0f + static_cast<float>(x),
                             200.0f - static_cast<float>(x)};
    // The expected bytes come from running the same converter on the same input. These calls raise
    // calls further, but only after it was checked.
    converter.LutLabToLab(lutLab, lab, true);
    converter.LabToRGB(lab, rgb);
    ExpectCell(store.lut0 + 4 * x, 0, rgb[0], rgb[1], rgb[2]);
  }
  // Tables 1 and 2 keep the identity.
  ExpectCell(store.Cell(store.lut1, 1, 2, 0), 0, 128, 255, 0);
  ExpectCell(store.Cell(store.lut2, 2, 0, 1), 0, 255, 0, 128);

  // A second call is refused because the table is now kind 0. A float store with a null converter
  // is refused and stays kind 1.
  EXPECT_FALSE(store.BecomeRGB(&converter));  // now a byte table
  LutTestEngine floats;
  ASSERT_TRUE(floats.BecomeIdentity(3, 1));
  EXPECT_FALSE(floats.BecomeRGB(nullptr));
  EXPECT_EQ(floats.kind, 1);
}

TEST(LutResize, RaisesTheGridKeepingBlendAndChosenTable) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(5, 0));
  // Table 2 a constant colour, table 1 the identity.
  for (long x = 0; x < 125; ++x) CInfoMan::StoreLutValue(200, 100, 50, store.lut2 + 4 * x);
  ASSERT_TRUE(store.SetBlend(30));
  ASSERT_TRUE(store.SetInterpolationType(2));
  const long before = store.lutID;
  const long next = gNextLutID;

  // Raising 5 to 9 points sets the shift to 5 in both the store and the header. The resampled
  // image takes one identifier and loading it takes the next, hence next + 1. Blend, chosen type
  // and current table are kept.
  ASSERT_TRUE(store.AdjustResolutionTo(9));
  EXPECT_EQ(store.resolution, 9);
  EXPECT_EQ(store.coordShift, 5);
  EXPECT_EQ(store.header->resolution, 9);
  EXPECT_EQ(store.header->coordShift, 5);
  // The resampled image takes one identifier, its loaded copy the next.
  EXPECT_NE(store.lutID, before);
  EXPECT_EQ(store.lutID, next + 1);
  EXPECT_EQ(store.header->lutID, store.lutID);
  EXPECT_EQ(store.blend, 30);
  EXPECT_EQ(store.interpolationType, 2);
  EXPECT_EQ(store.currentLut, store.blendLutB);

  // The blend table is rebuilt as 0.7 × lut1 + 0.3 × lut2, truncated. For r = 32 that is 22.4 + 60
  // = 82.4, stored as 82.
  const float s = 1.0f - 0.3f, t = 0.3f;
  for (long i = 0; i < 9; ++i)
    for (long j = 0; j < 9; ++j)
      for (long k = 0; k < 9; ++k) {
        long r, g, b;
        CInfoMan::LutToFullCoord(i, j, k, 5, &r, &g, &b);
        ExpectCell(store.Cell(store.lut0, i, j, k), 0, r, g, b);
        ExpectCell(store.Cell(store.lut1, i, j, k), 0, r, g, b);
        ExpectCell(store.Cell(store.lut2, i, j, k), 0, 200, 100, 50);
        const auto mix = [&](long p, long q) {
          return static_cast<int>(static_cast<float>(p) * s + static_cast<float>(q) * t);
        };
        ExpectCell(store.Cell(store.blendLutA, i, j, k), 0, mix(r, 200), mix(g, 100), mix(b, 50));
      }
}

TEST(LutResize, FloatTablesKeepUnroundedValues) {
  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(2, 1));
  // Corner (1, 0, 0) holds a value that is not whole.
  store.FloatCell(store.lut0, 1, 0, 0)[1] = 100.25f;
  ASSERT_TRUE(store.AdjustResolutionTo(3));
  EXPECT_EQ(store.kind, 1);
  const float* middle = store.FloatCell(store.lut0, 1, 0, 0);
  // Input 128 on a 2-point grid: fraction 128/255 between 0 and 100.25.
  EXPECT_EQ(middle[0], 0.0f);
  // On 3 points the middle index maps to input 1 << 7 = 128, which is 128/255 of the way between
  // corners 0 and 100.25. The float kind keeps that value unrounded.
  EXPECT_EQ(middle[1], 100.25f * (128.0f * (1.0f / 255.0f)));
  EXPECT_EQ(store.FloatCell(store.lut0, 2, 0, 0)[1], 100.25f);
}

TEST(LutResize, RefusalsLeaveTheStoreAlone) {
  LutTestEngine empty;
  // Refused for an empty store and for the four-input kind 4.
  EXPECT_FALSE(empty.AdjustResolutionTo(9));

  LutTestEngine cmyk;
  ASSERT_TRUE(cmyk.BecomeIdentity(3, 4));
  EXPECT_FALSE(cmyk.AdjustResolutionTo(5));

  LutTestEngine store;
  ASSERT_TRUE(store.BecomeIdentity(5, 0));
  const auto before = CopyImage(store);
  const long id = store.lutID;
  for (long m : {1L, 0L, -9L, 130L, 257L}) {
    EXPECT_FALSE(store.AdjustResolutionTo(m)) << m;
    EXPECT_EQ(CopyImage(store), before);
  }
  // Asking for the current resolution succeeds and leaves the image and identifier unchanged.
  EXPECT_TRUE(store.AdjustResolutionTo(5));  // already there
  EXPECT_EQ(store.lutID, id);
  EXPECT_EQ(CopyImage(store), before);

  LutTestEngine single;
  ASSERT_TRUE(single.BecomeIdentity(3, 2));
  ASSERT_TRUE(single.AdjustResolutionTo(17));
  EXPECT_EQ(single.imageSize, 40 + 17 * 17 * 17 * 4);
  // With 17 points the shift is 4: 3 gives 48, 16 gives 256 limited to 255, and 8 gives 128.
  ExpectCell(single.Cell(single.lut0, 3, 16, 8), 0, 48, 255, 128);
}

}  // namespace
