// The language file parser as a table of small files, a seeded mutation run
// over it, and the text lookup.
#include "ErrorTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace qvsc;

namespace {

// The 32-bit code 0xE0000004 sign-extended to 64 bits; the NegativeCode row shows the parser turns
// the decimal line -536870908 into this value, and the default table gives it the text "The device
// is (was) not opened."
constexpr uint64_t kNotOpen = 0xFFFFFFFFE0000004ull;

// One table row: the raw bytes of a language file and the exact map the parser must build from
// them; name serves only as the gtest case name.
struct LanguageFile {
  const char* name;
  std::string bytes;
  ErrorMap expected;
};

void PrintTo(const LanguageFile& f, std::ostream* os) { *os << f.name; }

class LanguageFileTest : public ::testing::TestWithParam<LanguageFile> {};

TEST_P(LanguageFileTest, ParsesByTheFileRules) {
  const LanguageFile& row = GetParam();
  // An exact-size heap copy, so a read past the end is caught by the sanitizers.
  std::vector<char> bytes(row.bytes.begin(), row.bytes.end());
  // The map starts empty, so an expected {} means the parser added nothing at all for that file.
  ErrorMap map;
  // The parser gets a pointer and a length rather than a C string, which lets the
  // ZeroByteEndsTheText row place a zero byte inside the line.
  ParseLanguageFile(bytes.data(), bytes.size(), map);
  // Whole-map comparison: an extra entry fails the row as surely as a missing or wrong one.
  EXPECT_EQ(map, row.expected);
}

// Builds the long runs the last two rows need to push a line past the parser's line limit.
std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Rules the rows pin down: the code is decimal with optional leading blanks and sign, and
// -536870908 wraps to 0xFFFFFFFFE0000004; too many digits saturate to UINT64_MAX; any other byte
// before '=' drops the line; the text runs from the first to the last quote after '='; an empty
// text is dropped; only CR ends a line and the byte after it is skipped; a last line with no CR is
// dropped; UTF-8 becomes wide characters and invalid bytes drop the line; an over-long line is
// cut, so 500 a's survive while 3000 x's lose their closing quote.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFileTest,
    ::testing::Values(
        LanguageFile{"NegativeCode", "-536870908=\"Pas ouvert.\"\r\n", {{kNotOpen, L"Pas ouvert."}}},
        LanguageFile{"UnsignedValueIsAnotherCode", "3758096388=\"X\"\r\n", {{3758096388ull, L"X"}}},
        LanguageFile{"HexLookingIsIgnored", "0xE0000004=\"Hex\"\r\n", {}},
        LanguageFile{"LeadingBlanksAndSign", "  \t+12=\"A\"\r\n", {{12, L"A"}}},
        LanguageFile{"BlankBeforeEquals", "12 =\"A\"\r\n", {}},
        LanguageFile{"NoDigitsAtAllIsCodeZero", "=\"Zero\"\r\n", {{0, L"Zero"}}},
        LanguageFile{"BlankWithoutDigits", " =\"Z\"\r\n-=\"M\"\r\n", {}},
        LanguageFile{"DigitsThenOther", "5x=\"a\"\r\n", {}},
        LanguageFile{"Overflow", "99999999999999999999999=\"big\"\r\n", {{UINT64_MAX, L"big"}}},
        LanguageFile{"EmptyText", "5=\"\"\r\n", {}},
        LanguageFile{"OneQuote", "5=\"abc\r\n", {}},
        LanguageFile{"FourQuotes", "5=\"a\"b\"c\"\r\n", {{5, L"a\"b\"c"}}},
        LanguageFile{"TextAnywhereAfterEquals", "5= junk \"t\" tail\r\n", {{5, L"t"}}},
        LanguageFile{"EqualsInsideText", "5=\"a=b\"\r\n", {{5, L"a=b"}}},
        LanguageFile{"Comment", ";5=\"c\"\r\n", {}},
        LanguageFile{"NoEquals", "5 \"c\"\r\n", {}},
        LanguageFile{"LaterLineWins", "5=\"a\"\r\n5=\"b\"\r\n", {{5, L"b"}}},
        LanguageFile{"LineFeedOnly", "5=\"a\"\n6=\"b\"\n", {}},
        LanguageFile{"LastLineWithoutLineEnd", "5=\"a\"\r\n6=\"b\"", {{5, L"a"}}},
        LanguageFile{"LastLineEndsInCarriageReturn", "5=\"a\"\r\n6=\"b\"\r", {{5, L"a"}, {6, L"b"}}},
        LanguageFile{"ByteAfterCarriageReturnIsSkipped", "5=\"a\"\rX6=\"b\"\r\n",
                     {{5, L"a"}, {6, L"b"}}},
        LanguageFile{"BlankLines", "\r\n\r\n7=\"s\"\r\n", {{7, L"s"}}},
        LanguageFile{"EmptyFile", "", {}},
        LanguageFile{"NonAscii", "5=\"Ger\xC3\xA4t nicht ge\xC3\xB6""ffnet \xE2\x80\x94 \xF0\x9F\x94\x8C\"\r\n",
                     {{5, L"Ger\u00E4t nicht ge\u00F6ffnet \u2014 \U0001F50C"}}},
        LanguageFile{"InvalidUtf8LineSkipped", "5=\"\xFF\"\r\n6=\"ok\"\r\n", {{6, L"ok"}}},
        LanguageFile{"TruncatedUtf8AtLineEnd", "5=\"a\xE2\x80\r\n", {}},
        LanguageFile{"ZeroByteEndsTheText", std::string("5=\"a\0b\"\r\n", 9), {}},
        LanguageFile{"VeryLongLineIsCut",
                     "5=\"" + Repeat('a', 500) + "\"" + Repeat('b', 1000) + "\"\r\n",
                     {{5, std::wstring(500, L'a')}}},
        LanguageFile{"VeryLongTextLosesItsClosingQuote", "5=\"" + Repeat('x', 3000) + "\"\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs 20000 mutated copies of a seed that mixes the table's cases and checks only what must hold
// for any input; the fixed seed 7 makes a failing copy reproducible.
TEST(LanguageFileFuzz, MutatedFilesStayInBounds) {
  const std::string seed =
      "; comment\r\n-536870908=\"Pas ouvert.\"\r\n3758096388=\"X\"\r\n=\"z\"\r\n"
      "5=\"a\"b\"c\"\r\n7=\"Ger\xC3\xA4t\"\r\n12 =\"no\"\r\n";
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      // A position in [0, size); an empty string uses 0, which only the insert cases can act on.
      const size_t at = s.empty() ? 0 : rng() % s.size();
      switch (rng() % 4) {
        case 0: if (!s.empty()) s[at] = static_cast<char>(rng()); break;
        // The literal has seven characters, so index 7 picks its terminating zero and zero bytes
        // get inserted too.
        case 1: s.insert(at, 1, "\r\n\"=-;0\xC3"[rng() % 8]); break;
        // erase clamps at the end of the string, so a cut near the end removes fewer than the 1 to
        // 4 bytes drawn.
        case 2: if (!s.empty()) s.erase(at, 1 + rng() % 4); break;
        // Inserts up to 1499 copies of 'a', 'b' or 'c', enough to push a line past kMaxLineChars.
        case 3: s.insert(at, std::string(rng() % 1500, static_cast<char>('a' + rng() % 3))); break;
      }
    }
    std::vector<char> bytes(s.begin(), s.end());
    ErrorMap map;
    ParseLanguageFile(bytes.data(), bytes.size(), map);
    for (const auto& [code, text] : map) {
      ASSERT_FALSE(text.empty());
      // A text must sit between two quotes inside one cut line, so it is held to kMaxLineChars - 2
      // characters.
      ASSERT_LE(text.size(), kMaxLineChars - 2);
    }
  }
}

// Relies on nothing in this process having loaded the texts yet: before loading, the lookup writes
// an empty string yet still returns the code it was given.
TEST(ErrorMessage, EmptyBeforeLoadingThenDefaults) {
  wchar_t buffer[128];
  EXPECT_EQ(GetErrorMessage(kNotOpen, buffer, 128), kNotOpen);
  EXPECT_EQ(std::wstring(buffer), L"");
  ReadLanguageFile2();
  GetErrorMessage(kNotOpen, buffer, 128);
  EXPECT_EQ(std::wstring(buffer), L"The device is (was) not opened.");
  GetErrorMessage(0xFFFFFFFFE0010053ull, buffer, 128);
  EXPECT_EQ(std::wstring(buffer),
            L"Measurement after auto triggering could be bad (i.e. user moved too fast).");
  GetErrorMessage(0, buffer, 128);
  EXPECT_EQ(std::wstring(buffer), L"Erroneous error i.e. no error.");
  // Codes are looked up in sign-extended form, so 0xE0000004 finds no text.
  GetErrorMessage(0xE0000004ull, buffer, 128);  // not sign-extended: not a driver code
  EXPECT_EQ(std::wstring(buffer), L"");
  // A code with no text in the table leaves an empty string in the buffer.
  GetErrorMessage(0x1234, buffer, 128);
  EXPECT_EQ(std::wstring(buffer), L"");
}

TEST(ErrorMessage, DefaultTableIsComplete) {
  ReadLanguageFile2();
  EXPECT_EQ(deferrorsCount, 48u);
  for (size_t i = 0; i < deferrorsCount; ++i) {
    wchar_t buffer[128];
    // deferrors keeps 32-bit codes; the cast through int32_t and int64_t sign-extends them, e.g.
    // 0xE0000004 to 0xFFFFFFFFE0000004, the form the lookup is keyed by.
    const uint64_t code =
        static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(deferrors[i].code)));
    GetErrorMessage(code, buffer, 128);
    EXPECT_EQ(std::wstring(buffer), deferrors[i].text) << std::hex << code;
  }
}

// The size is counted in wide characters, terminator included; the text is cut to fit, the rest of
// the buffer up to the given size is zeroed, and nothing at or beyond that size is written.
TEST(ErrorMessage, AlwaysTerminatesWithinTheCallersSize) {
  ReadLanguageFile2();
  struct Row {
    uint32_t size;
    const wchar_t* expected;
  };
  // "The device is (was) not opened." has 31 characters, so it needs a size of 32; at 31 the final
  // period is cut, and at 1 only the terminator fits.
  const Row rows[] = {{1, L""}, {2, L"T"}, {5, L"The "}, {31, L"The device is (was) not opened"},
                      {32, L"The device is (was) not opened."}, {40, L"The device is (was) not opened."}};
  for (const Row& row : rows) {
    wchar_t buffer[64];
    // The '#' fill shows every position the lookup writes.
    std::wmemset(buffer, L'#', 64);
    GetErrorMessage(kNotOpen, buffer, row.size);
    EXPECT_EQ(std::wstring(buffer), row.expected) << row.size;
    for (uint32_t i = static_cast<uint32_t>(std::wcslen(row.expected)); i < row.size; ++i)
      EXPECT_EQ(buffer[i], L'\0') << row.size;  // zero-filled behind the text
    for (uint32_t i = row.size; i < 64; ++i) ASSERT_EQ(buffer[i], L'#') << row.size;
  }
  wchar_t untouched = L'#';
  // A size of 0 writes nothing, not even a terminator.
  GetErrorMessage(kNotOpen, &untouched, 0);
  EXPECT_EQ(untouched, L'#');
  // A null buffer is not written to, and the code still comes back.
  EXPECT_EQ(GetErrorMessage(kNotOpen, nullptr, 10), kNotOpen);
}

}  // namespace
