#pragma once
// Numbers in data files, independent of the user's locale.
//
// Writing uses number patterns: "#" is a digit written only where
// significant, "0" a digit always written, ".00" the decimals to round to, a
// leading "-" gives negative values their minus sign (without it the sign is
// dropped). Reading is lenient: the number at the start of a field counts,
// an empty or non-numeric field is 0, "." and "," are both decimal points
// (files written under a comma locale hold "95,37"). Non-finite numbers
// ("nan", "inf", values beyond double range) are refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cvx::datafiles {

// The number at the start of `text`; nullopt when it is not finite.
std::optional<double> ReadNumber(std::string_view text);

// The whole part of the number at the start of `text`, cut toward zero
// (12.7 gives 12, -3.7 gives -3); nullopt when not finite or outside the
// 64-bit range. Plain integers are read exactly.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);

// `value` formatted with a pattern such as "###.00", "-###.00", "#####",
// "-#####" or "####". A non-finite value gives an empty text: writers refuse
// such values before they format them.
std::string FormatWithPattern(double value, std::string_view pattern);

// Plain decimal: a leading "-" when negative, no grouping, no leading zeros.
std::string FormatWholeNumber(std::int64_t value);

}  // namespace cvx::datafiles
