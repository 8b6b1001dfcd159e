#pragma once
// Shared value types of the chart model: 64-bit integers for positions,
// indices and colour channels, and the packed colour 0x00RRGGBB.

#include <cmath>
#include <cstdint>
#include <limits>

namespace cvx::target {

using Integer = std::int64_t;
using PackedColor = std::uint32_t;

constexpr PackedColor MakeColor(Integer r, Integer g, Integer b) {
    return (static_cast<PackedColor>(r & 0xFF) << 16) | (static_cast<PackedColor>(g & 0xFF) << 8) |
           static_cast<PackedColor>(b & 0xFF);
}
constexpr Integer RedOf(PackedColor c) { return (c >> 16) & 0xFF; }
constexpr Integer GreenOf(PackedColor c) { return (c >> 8) & 0xFF; }
constexpr Integer BlueOf(PackedColor c) { return c & 0xFF; }

// Double to Integer, truncated toward zero. Values that no Integer holds
// (infinite, NaN, out of range) give 0 instead of undefined behaviour.
inline Integer Trunc(double v) {
    if (!std::isfinite(v) || v >= 9.2e18 || v <= -9.2e18) return 0;
    return static_cast<Integer>(v);
}

// Nearest whole number, halves away from zero.
inline double RoundHalfAway(double v) { return std::round(v); }

}  // namespace cvx::target
