// The engine's rounding rules for LUT values: a rounded value has 0.5 added in
// double precision and is truncated toward zero; a clamped value is limited
// to 0 to 255. Values that are not numbers become 0, so no conversion to a
// byte is ever out of range.
#pragma once

#include <cmath>

namespace cvx {

// An already whole (or truncatable) value limited to 0 to 255.
inline unsigned char ClampToByte(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<unsigned char>(v);
}

// v + 0.5 truncated toward zero, unlimited (for sums that follow).
inline double Rounded(float v) { return std::trunc(static_cast<double>(v) + 0.5); }

// Rounded, then clamped.
inline unsigned char RoundToByte(float v) { return ClampToByte(Rounded(v)); }
inline unsigned char RoundToByte(double v) { return ClampToByte(std::trunc(v + 0.5)); }

// Truncated toward zero, then clamped.
inline unsigned char TruncateToByte(float v) { return ClampToByte(std::trunc(static_cast<double>(v))); }

}  // namespace cvx
