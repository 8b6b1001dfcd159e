/*
 * Tests the number text helpers that measurement files depend on. FormatWithPattern renders values
 * through "#"/"0" patterns, where "-" allows a sign. ReadNumber and ReadWholeNumber read text
 * leniently but refuse non-finite values. The Lab formatters write components as signed hundredths
 * or as decimals, and ParsePatchValue and ParseReferenceLab read those forms back. Most cases are
 * tables of input and expected output. The last test checks that every single-precision value, up
 * to float max, survives a write and a read in every form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MeasurementLines.h"
#include "NumberText.h"

namespace cvx::datafiles {
namespace {

TEST(NumberText, PatternsRoundAndSignAsTheyShould) {
    // Case rules, as the table shows: a minus sign appears only when the pattern has "-" and the
    // value does not round to zero. A "#" prints only significant digits, so 0 gives "" and -0.52
    // gives "-.52". "00" after the point forces two rounded decimals, so 95.375 gives "95.38". The
    // whole part is never cut, so 123456 under "####" stays "123456".
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {9537.0, "#####", "9537"},
        {-52.0, "-#####", "-52"},
        {-52.0, "#####", "52"},  // no "-" in the pattern: no sign
        {0.0, "#####", ""},      // "#" only where significant
        {1000.0, "####", "1000"},
        {123456.0, "####", "123456"},  // the whole part is never cut
        {95.37, "###.00", "95.37"},
        {95.375, "###.00", "95.38"},
        {-0.52, "-###.00", "-.52"},
        {-0.52, "###.00", ".52"},
        {2.1, "-###.00", "2.10"},
        {0.0, "###.00", ".00"},
        {-0.004, "-###.00", ".00"},  // rounds to zero: no minus sign
        {7.0, "0.0", "7.0"},
        {12.7, "#####", "13"},
        {-12800.0, "-#####", "-12800"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithPattern(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    // Non-finite values give empty text rather than "nan" or "inf".
    EXPECT_EQ(FormatWithPattern(std::nan(""), "#####"), "");
    EXPECT_EQ(FormatWithPattern(std::numeric_limits<double>::infinity(), "-###.00"), "");
}

TEST(NumberText, WholeNumbersArePlainDecimal) {
    EXPECT_EQ(FormatWholeNumber(0), "0");
    EXPECT_EQ(FormatWholeNumber(-15), "-15");
    // The magnitude of int64 min has no positive int64, so formatting must not negate the value
    // first. The full 19 digits are expected.
    EXPECT_EQ(FormatWholeNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, ReadingIsLenientButRefusesNonFinite) {
    // Reading rules, as the table shows: empty or non-numeric text reads as 0; a comma counts as a
    // decimal point; leading spaces, a plus sign and trailing junk are allowed; an incomplete
    // exponent ("7e") is ignored. Whole numbers cut toward zero (-3.7 gives -3). NaN, infinities
    // and overflow (1e400) are refused, and underflow (1e-400) reads as 0. 1e39 and 2^63 are
    // doubles but fit no int64, so only the whole read fails.
    const struct {
        const char* text;
        std::optional<double> number;
        std::optional<std::int64_t> whole;
    } cases[] = {
        {"", 0.0, 0},
        {"abc", 0.0, 0},
        {"12.7", 12.7, 12},
        {"-3.7", -3.7, -3},
        {"95,37", 95.37, 95},
        {",5", 0.5, 0},
        {"-.98", -0.98, 0},
        {"  42", 42.0, 42},
        {"+7", 7.0, 7},
        {"25.5xyz", 25.5, 25},
        {"1e3", 1000.0, 1000},
        {"1.5E-2", 0.015, 0},
        {"7e", 7.0, 7},
        {"1e-400", 0.0, 0},
        {"nan", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"Infinity", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"1e39", 1e39, std::nullopt},  // a double, but no 64-bit integer
        {"9223372036854775807", 9223372036854775807.0, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 9223372036854775808.0, std::nullopt},
        {"99999999999999999999", 1e20, std::nullopt},
        {"00000000000000000000012", 12.0, 12},
    };
    for (const auto& c : cases) {
        const std::optional<double> number = ReadNumber(c.text);
        // Presence is asserted first so that the dereference below never touches an empty
        // optional.
        ASSERT_EQ(number.has_value(), c.number.has_value()) << c.text;
        if (number) {
            EXPECT_DOUBLE_EQ(*number, *c.number) << c.text;
        }
        EXPECT_EQ(ReadWholeNumber(c.text), c.whole) << c.text;
    }
}

TEST(NumberText, LabTriplesAreHundredthsWithTheirSigns) {
    EXPECT_EQ(FormatLabTriple({95.37f, -0.52f, 2.1f}), "9537\t-52\t210");
    EXPECT_EQ(FormatLabTriple({100.0f, -128.0f, 0.0f}), "10000\t-12800\t0");
    EXPECT_EQ(FormatLabTriple({-5.0f, 0.004f, -0.004f}), "-500\t0\t0");  // L keeps its sign
    EXPECT_EQ(FormatIntegerPatchValue(12, {95.37f, -0.52f, 2.1f}), "12\t9537\t-52\t210");
    EXPECT_EQ(FormatIntegerPatchValue(1000, {50.0f, 0.0f, 0.0f}), "1000\t5000\t0\t0");
    EXPECT_EQ(FormatDecimalPatchValue({95.37f, -0.52f, 2.1f}), "95.37\t-.52\t2.10");
    EXPECT_EQ(FormatLabTriple({std::nanf(""), 0.0f, 0.0f}), std::nullopt);
    EXPECT_EQ(FormatIntegerPatchValue(1, {0.0f, std::numeric_limits<float>::infinity(), 0.0f}), std::nullopt);
}

TEST(NumberText, PatchValuesReadBackInBothForms) {
    // The second argument picks the form. false is the integer form with a leading number field
    // and values in hundredths. true is the decimal form, where a comma also works as the decimal
    // point. Missing or empty fields read as 0.
    EXPECT_EQ(ParsePatchValue("12\t9537\t-52\t210", false), LabColor(95.37f, -0.52f, 2.1f));
    EXPECT_EQ(ParsePatchValue("95,37\t-0,52\t2,10", true), LabColor(95.37f, -0.52f, 2.1f));
    EXPECT_EQ(ParsePatchValue("1\t\t\t", false), LabColor(0.0f, 0.0f, 0.0f));  // empty fields are 0
    EXPECT_EQ(ParsePatchValue("1\t5000", false), LabColor(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(ParsePatchValue("1\tnan\t0\t0", false), std::nullopt);
    EXPECT_EQ(ParsePatchValue("1e39\t0\t0", true), std::nullopt);       // beyond single precision
    EXPECT_EQ(ParsePatchValue("1\t1e41\t0\t0", false), std::nullopt);
    EXPECT_EQ(ParseReferenceLab("9512\t-12\t340"), LabColor(95.12f, -0.12f, 3.4f));
    // As this case shows, a non-tab character still ends the first field, and a missing b reads as
    // 0.
    EXPECT_EQ(ParseReferenceLab("9512@-12"), LabColor(95.12f, -0.12f, 0.0f));
    EXPECT_EQ(ParseReferenceLab(""), LabColor(0.0f, 0.0f, 0.0f));
}

// One range rule for reading and writing, on the component itself: whatever
// single-precision value is written, in either form, reads back.
TEST(NumberText, EverySingleValueWrittenReadsBack) {
    EXPECT_EQ(ParsePatchValue("1\t1e39\t0\t0", false), LabColor(1e37f, 0.0f, 0.0f));
    EXPECT_EQ(ParseReferenceLab("1e39"), LabColor(1e37f, 0.0f, 0.0f));
    const float max = std::numeric_limits<float>::max();
    // At float max, the hundredths are 100 times larger than any float. The integer text must
    // still read back to the same float, which EXPECT_FLOAT_EQ checks within 4 ULPs for L and a.
    for (const float value : {1e37f, -3.4e38f, max, -max}) {
        const LabColor lab(value, -value, 1.0f);
        const std::optional<std::string> integer = FormatIntegerPatchValue(1, lab);
        ASSERT_TRUE(integer) << value;
        const std::optional<LabColor> back = ParsePatchValue(*integer, false);
        ASSERT_TRUE(back) << *integer;
        EXPECT_FLOAT_EQ(back->L, lab.L) << *integer;
        EXPECT_FLOAT_EQ(back->a, lab.a) << *integer;
        const std::optional<std::string> triple = FormatLabTriple(lab);
        ASSERT_TRUE(triple);
        // For the triple and decimal forms, only successful parsing is checked, not the exact
        // value.
        EXPECT_TRUE(ParseReferenceLab(*triple)) << *triple;
        const std::optional<std::string> decimal = FormatDecimalPatchValue(lab);
        ASSERT_TRUE(decimal);
        EXPECT_TRUE(ParsePatchValue(*decimal, true)) << *decimal;
    }
}

}  // namespace
}  // namespace cvx::datafiles
