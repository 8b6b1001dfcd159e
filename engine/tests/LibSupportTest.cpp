// Memory helpers, the LUT identifier counter, random indices and
// length-prefixed texts.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LibSupport.h"

namespace {

// Byte 0 holds the length and the characters follow. The unused bytes stay 0xEE so stray writes
// show. The text must hold at most 255 characters.
std::vector<unsigned char> PText(const std::string& s) {
  std::vector<unsigned char> text(256, 0xEE);
  text[0] = static_cast<unsigned char>(s.size());
  std::memcpy(text.data() + 1, s.data(), s.size());
  return text;
}

std::string FromPText(const unsigned char* text) {
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST(SupportMemoryHelpers, BlocksAndNullPointers) {
  // A null pointer gives null back, and a negative size gives no block.
  EXPECT_EQ(PMFreeIfPtr(nullptr), nullptr);
  EXPECT_EQ(PMNewPtr(-1), nullptr);

  auto* block = static_cast<unsigned char*>(PMNewPtr(16));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 16; ++i) block[i] = static_cast<unsigned char>(i);
  // Overlapping areas move like memmove.
  PMBlockMove(block, block + 4, 8);
  const unsigned char expected[] = {0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
  EXPECT_EQ(std::memcmp(block, expected, 16), 0);
  // PMFreeIfPtr returns null, so assigning its result clears the pointer.
  block = static_cast<unsigned char*>(PMFreeIfPtr(block));
  EXPECT_EQ(block, nullptr);
}

TEST(SupportMemoryHelpers, HandlesHoldZeroFilledBlocksOfTheirSize) {
  PMHandle h = PMNewHandle(100);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(PMGetHandleSize(h), 100);
  auto* bytes = static_cast<unsigned char*>(PMLockHandle(h));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(bytes[i], 0) << i;
  PMUnlockHandle(h);
  EXPECT_EQ(PMFreeIfHandle(h), nullptr);

  // A zero-size handle is still a real, non-null handle.
  PMHandle empty = PMNewHandle(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(PMGetHandleSize(empty), 0);
  PMFreeIfHandle(empty);

  EXPECT_EQ(PMNewHandle(-5), nullptr);
  EXPECT_EQ(PMLockHandle(nullptr), nullptr);
  EXPECT_EQ(PMGetHandleSize(nullptr), 0);
  EXPECT_EQ(PMFreeIfHandle(nullptr), nullptr);
}

TEST(SupportLutIdentifiers, CounterStartsAtOneAndCountsUp) {
  // A fresh process (the death-test child re-runs the program) proves the
  // value at load, whatever other tests in this process took.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if its first two identifiers are 1 and 2.
  EXPECT_EXIT(std::exit(GetNextLutID() == 1 && GetNextLutID() == 2 ? 0 : 1),
              testing::ExitedWithCode(0), "");

  const long first = GetNextLutID();
  EXPECT_EQ(GetNextLutID(), first + 1);
  EXPECT_EQ(GetNextLutID(), first + 2);
  // gNextLutID holds the next value to hand out.
  EXPECT_EQ(gNextLutID, first + 3);
}

TEST(SupportRandomHelpers, RandIndexFollowsThePlatformRandomValue) {
  // The library's own seed does not drive random(); the index is scaled
  // from the platform value so that it is at least n / 2, and below n only
  // for random values below 32767 (the caller checks it against n).
  for (unsigned seed = 1; seed <= 300; ++seed) {
    EXPECT_TRUE(SetOurRandSeed(seed));
    srandom(seed);
    const long r = random();
    srandom(seed);
    const long index = GetRandIndex(729);
    // Worked bounds: r = 0 gives 729 × 32767 / 65534 = 364.5, truncated to 364. r = 32767 gives
    // exactly 729, which is not below n.
    const auto expected = static_cast<long>(729.0f * (static_cast<float>(r) + 32767.0f) / 65534.0f);
    EXPECT_EQ(index, expected) << seed;
    EXPECT_GE(index, 364) << seed;
    EXPECT_EQ(index < 729, r < 32767) << seed;
  }
}

TEST(SupportRandomHelpers, OwnSequenceAndFlags) {
  sxrand(1);
  EXPECT_EQ(xrand(), 16838);  // (1103515245 + 12345) >> 16, 15 bits
  EXPECT_EQ(xrand(), 5758);
  sxrand(1);
  EXPECT_EQ(xrand(), 16838);
  // Each value keeps to 15 bits, 0 to 32767.
  for (int i = 0; i < 1000; ++i) {
    const long v = xrand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }

  // This assumes no earlier test in this process called InitRandom.
  EXPECT_FALSE(RandomInited());
  InitRandom();
  EXPECT_TRUE(RandomInited());
  EXPECT_TRUE(NewRandSequence());

  std::time_t stored = 0;
  // GetDateTime returns the time and also stores it through the pointer.
  const std::time_t now = GetDateTime(&stored);
  EXPECT_EQ(stored, now);
  EXPECT_GT(now, 0);
}

TEST(SupportPascalTexts, CopyNeverWritesPastTheText) {
  // A full 255-character text fills its 256 bytes: no terminator behind it.
  const auto full = PText(std::string(255, 'x'));
  std::vector<unsigned char> destination(256);  // exactly one text; ASan guards the end
  // The source comes first. A 255-character text copies exactly 256 bytes.
  pstrcpy(full.data(), destination.data());
  EXPECT_EQ(FromPText(destination.data()), std::string(255, 'x'));

  const auto shortText = PText("abc");
  std::vector<unsigned char> target(256, 0xEE);
  pstrcpy(shortText.data(), target.data());
  EXPECT_EQ(FromPText(target.data()), "abc");
  // A short copy writes the length, the characters and one zero byte, and nothing beyond.
  EXPECT_EQ(target[4], 0);
  EXPECT_EQ(target[5], 0xEE);
}

TEST(SupportPascalTexts, AppendOnlyWhenTheSumFits) {
  struct Case {
    size_t first, second, expectedLength;
  };
  // A text longer than 255 leaves the destination unchanged: 200 + 56 fails, while 200 + 55 fits
  // exactly.
  const Case cases[] = {{200, 56, 200}, {200, 55, 255}, {0, 0, 0}, {0, 255, 255}, {1, 255, 1}};
  for (const Case& c : cases) {
    auto destination = PText(std::string(c.first, 'a'));
    const auto source = PText(std::string(c.second, 'b'));
    pstrcat(destination.data(), source.data());
    EXPECT_EQ(destination[0], c.expectedLength) << c.first << "+" << c.second;
    if (c.expectedLength == c.first + c.second)
      EXPECT_EQ(FromPText(destination.data()), std::string(c.first, 'a') + std::string(c.second, 'b'));
    else
      EXPECT_EQ(FromPText(destination.data()), std::string(c.first, 'a'));
  }

  std::vector<unsigned char> out(256);
  concat(PText("ab").data(), PText("cd").data(), out.data());
  EXPECT_EQ(FromPText(out.data()), "abcd");
  // concat keeps to the same limit: 256 characters give the first text alone.
  concat(PText(std::string(200, 'a')).data(), PText(std::string(56, 'b')).data(), out.data());
  EXPECT_EQ(FromPText(out.data()), std::string(200, 'a'));
}

TEST(SupportRounding, RoundabAddsHalfAndOffsetThenTruncates) {
  const struct {
    float x;
    long expected;
  } cases[] = {{0.0f, 128}, {-128.0f, 0}, {127.0f, 255}, {-0.6f, 127}, {0.49f, 128}, {0.5f, 129}};
  for (const auto& c : cases) EXPECT_EQ(roundab(c.x), c.expected) << c.x;
}

}  // namespace
