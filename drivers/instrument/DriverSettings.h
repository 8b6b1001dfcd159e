// Settings of the instrument driver that are fixed at build time.
#pragma once

#include <cstdint>

namespace qvsc {

// USB vendor identifier of the instrument's maker: the one place to set it.
// 0xFFFE is a placeholder that no real device answers to.
inline constexpr uint16_t kInstrumentVendorId = 0xFFFE;

// Product identifiers: the first model, then the second.
inline constexpr uint16_t kProductFirstModel = 3;
inline constexpr uint16_t kProductSecondModel = 7;

}  // namespace qvsc
