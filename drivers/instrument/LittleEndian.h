// Little-endian numbers, as the bundle build reads some of the instrument's
// values.
#pragma once

#include <cstdint>

namespace qvsc {

// Byte i of p counts i x 8 bits up. Only the first four bytes fit a 32-bit
// value; later ones would be shifted out of it and count nothing.
inline uint32_t GetLittle(const uint8_t* p, uint32_t size) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < size && i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace qvsc
