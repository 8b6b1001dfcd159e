// The header at the start of every LUT image, and the layout rules of the
// tables that follow it.
#pragma once

#include <cstdint>

// Five signed 64-bit integers in host byte order, 40 bytes.
struct LutHeader {
  int64_t lutID;       // identifier from GetNextLutID
  int64_t kind;        // 0 to 5, see below
  int64_t resolution;  // grid points per input axis (n)
  int64_t coordShift;  // ResToShift(resolution)
  int64_t blend;       // blend percentage a store applies on loading (0 to 100)
};
static_assert(sizeof(LutHeader) == 40, "the LUT header is 40 bytes");

// LUT kinds:
//   0: three inputs, 4-byte cells (flag, three bytes), three tables
//   1: three inputs, 16-byte cells (flag, three floats), three tables
//   2, 5: three inputs, 4-byte cells, one table
//   3, 4: four inputs, 4-byte cells (four bytes), one table of n^4 cells
constexpr long kLutHeaderSize = 40;

// Grid resolutions a store accepts. Below 2 there is no cell to interpolate
// in (and the grid step divides by zero). Above 129 a grid step is shorter
// than two input values: inputs land beyond the last cell and the last
// cell's scale 1 / (step - 1) grows without bound (infinite at 257).
constexpr long kMinLutResolution = 2;
constexpr long kMaxLutResolution = 129;

inline bool ValidLutResolution(long n) {
  return n >= kMinLutResolution && n <= kMaxLutResolution;
}

// True when the kind is not 0 to 5; no other field is checked.
inline bool BadHeader(const LutHeader& header) {
  return header.kind < 0 || header.kind > 5;
}
