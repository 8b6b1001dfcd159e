/*
 * Reads and writes numbers in data file text without the locale. Tokenise cuts the leading number
 * into sign, digit runs and exponent. ReadNumber rebuilds it as plain text for std::from_chars,
 * and ReadWholeNumber reads plain integers exactly through an unsigned parse. FormatWithPattern
 * rounds with std::to_chars, then pads, trims and signs the result as the pattern asks.
 */
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace cvx::datafiles {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[i]) != word[i]) return false;
    return true;
}

// The number at the start of a field, cut into its parts.
struct NumberToken {
    bool nonFinite = false;  // "nan", "inf", "infinity"
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    bool hasExponent = false;
    bool expNegative = false;
    std::string_view expDigits;

    bool HasDigits() const { return !intDigits.empty() || !fracDigits.empty(); }
};

std::string_view DigitRun(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

NumberToken Tokenise(std::string_view text) {
    NumberToken t;
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        t.negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    // Only the prefix is checked after an optional sign, so "-inf", "NaN" and "infinity" are all
    // marked non-finite.
    if (StartsWithNoCase(rest, "nan") || StartsWithNoCase(rest, "inf")) {
        t.nonFinite = true;
        return t;
    }
    t.intDigits = DigitRun(text, pos);
    // A comma counts as the decimal point too, so "95,37" splits into "95" and "37".
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        t.fracDigits = DigitRun(text, pos);
    }
    // With no digits at all the exponent is not looked at, and the readers treat the field as 0.
    if (!t.HasDigits()) return t;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t p = pos + 1;
        bool expNegative = false;
        if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
            expNegative = text[p] == '-';
            ++p;
        }
        const std::string_view digits = DigitRun(text, p);
        // An 'e' without digits is left unread, so "12e" and "12e+" read as 12.
        if (!digits.empty()) {
            t.hasExponent = true;
            t.expNegative = expNegative;
            t.expDigits = digits;
        }
    }
    return t;
}

std::string_view StripLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// Decimal magnitude of the token (the power of ten of its first significant
// digit), used only to tell an underflow from an overflow.
long long Magnitude(const NumberToken& t) {
    long long exponent = 0;
    for (char c : t.expDigits) {
        // The cap keeps a very long exponent from overflowing; only the sign of the result
        // matters.
        exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    }
    if (t.expNegative) exponent = -exponent;
    const std::string_view significant = StripLeadingZeros(t.intDigits);
    // For example "123e2" has three significant integer digits, giving 2 + 2 = 4.
    if (!significant.empty()) return static_cast<long long>(significant.size()) - 1 + exponent;
    const std::size_t zeros = t.fracDigits.find_first_not_of('0');
    // All-zero digits give the lowest value, which the caller takes as an underflow.
    if (zeros == std::string_view::npos) return std::numeric_limits<long long>::min();
    // For example "0.005" has its first nonzero fraction digit at index 2, giving 0 - 2 - 1 = -3.
    return exponent - static_cast<long long>(zeros) - 1;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
    const NumberToken t = Tokenise(text);
    if (t.nonFinite) return std::nullopt;
    if (!t.HasDigits()) return 0.0;
    std::string normal;
    normal.reserve(t.intDigits.size() + t.fracDigits.size() + t.expDigits.size() + 4);
    // The text handed to from_chars carries no sign and always has an integer part, so ".5"
    // becomes "0.5"; the sign is applied afterwards.
    normal.append(t.intDigits.empty() ? std::string_view{"0"} : t.intDigits);
    if (!t.fracDigits.empty()) {
        normal += '.';
        normal.append(t.fracDigits);
    }
    if (t.hasExponent) {
        normal += t.expNegative ? "e-" : "e";
        normal.append(t.expDigits);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // An out-of-range result is an overflow when the magnitude is 0 or more, for example "1e400",
    // and an underflow to 0 when it is negative, for example "1e-400".
    if (ec == std::errc::result_out_of_range) {
        if (Magnitude(t) >= 0) return std::nullopt;  // beyond the double range
        value = 0.0;                                  // too small: underflows to 0
    } else if (ec != std::errc{}) {
        return 0.0;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return t.negative ? -value : value;
}

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
    const NumberToken t = Tokenise(text);
    if (t.nonFinite) return std::nullopt;
    if (!t.HasDigits()) return 0;
    // A number with an exponent goes through the double reading and is then cut toward zero, so
    // "1.5e1" gives 15.
    if (t.hasExponent) {
        const std::optional<double> value = ReadNumber(text);
        if (!value) return std::nullopt;
        const double whole = std::trunc(*value);
        constexpr double kLimit = 9223372036854775808.0;  // 2^63
        // -2^63 is allowed and 2^63 is not, matching the int64_t range.
        if (whole >= kLimit || whole < -kLimit) return std::nullopt;
        return static_cast<std::int64_t>(whole);
    }
    // Without an exponent the fraction digits are ignored and only the integer digits are parsed,
    // so "12.7" gives 12.
    const std::string_view digits = StripLeadingZeros(t.intDigits);
    if (digits.empty()) return 0;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // from_chars fails on a magnitude beyond 64 unsigned bits, for example 21 nines.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (t.negative) {
        if (magnitude > kMaxPositive + 1) return std::nullopt;
        // The unsigned subtraction wraps, so a magnitude of 2^63 converts to INT64_MIN without a
        // signed overflow.
        return static_cast<std::int64_t>(0 - magnitude);  // modular, exact for 2^63
    }
    if (magnitude > kMaxPositive) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::string FormatWithPattern(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return {};
    const bool signedPattern = !pattern.empty() && pattern.front() == '-';
    if (signedPattern) pattern.remove_prefix(1);
    const std::size_t point = pattern.find('.');
    const std::string_view intPattern = pattern.substr(0, point);
    const std::string_view fracPattern =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    // Each '0' in the integer part forces one digit; for example "00" pads 5 to "05".
    const auto minIntDigits = static_cast<std::size_t>(std::count(intPattern.begin(), intPattern.end(), '0'));
    const auto fixedFracDigits = static_cast<std::size_t>(std::count(fracPattern.begin(), fracPattern.end(), '0'));
    // Every character after the point counts as a decimal to round to, '#' and '0' alike.
    const int decimals = static_cast<int>(fracPattern.size());

    // Rounded to the pattern's decimals; 310 digits cover the double range.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc{}) return {};
    const std::string_view rounded(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t dot = rounded.find('.');
    // Stripping leading zeros makes a value under 1 lose its "0", so with "###.00" 0.5 becomes
    // ".50".
    std::string whole(StripLeadingZeros(rounded.substr(0, dot)));
    std::string frac(dot == std::string_view::npos ? std::string_view{} : rounded.substr(dot + 1));
    const bool isZero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;

    if (whole.size() < minIntDigits) whole.insert(0, minIntDigits - whole.size(), '0');
    while (frac.size() > fixedFracDigits && frac.back() == '0') frac.pop_back();

    std::string out;
    // The minus is dropped when the value rounds to zero, so -0.001 with "-###.00" carries no
    // sign.
    if (signedPattern && value < 0 && !isZero) out += '-';
    out += whole;
    if (!frac.empty()) {
        out += '.';
        out += frac;
    }
    return out;
}

std::string FormatWholeNumber(std::int64_t value) {
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // 24 characters hold any int64_t, including INT64_MIN's 20.
    return std::string(buffer.data(), end);
}

}  // namespace cvx::datafiles
