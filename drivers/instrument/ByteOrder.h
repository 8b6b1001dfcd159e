// Big-endian numbers of the instrument's frames and memory.
#pragma once

#include <cstdint>

namespace qvsc {

inline uint32_t GetBig(const uint8_t* p, unsigned size) {
  uint32_t v = 0;
  for (unsigned i = 0; i < size; ++i) v = (v << 8) | p[i];
  return v;
}

inline void PutBig(uint8_t* p, unsigned size, uint32_t v) {
  for (unsigned i = size; i-- > 0;) {
    p[i] = static_cast<uint8_t>(v);
    v >>= 8;
  }
}

}  // namespace qvsc
