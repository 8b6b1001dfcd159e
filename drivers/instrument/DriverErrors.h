// Result codes of the driver: 32-bit codes sign-extended to 64 bits.
#pragma once

#include <cstdint>

namespace qvsc {

constexpr int64_t DriverCode(uint32_t code) { return static_cast<int32_t>(code); }

inline constexpr int64_t kOk = 0;
inline constexpr int64_t kErrState = DriverCode(0xE0000001);       // value not cached / mode mismatch
inline constexpr int64_t kErrBadReply = DriverCode(0xE0000002);    // reply of unexpected shape
inline constexpr int64_t kErrParameter = DriverCode(0xE0000003);   // null pointer, zero length
inline constexpr int64_t kErrNotOpen = DriverCode(0xE0000004);     // no instrument, transport closed
inline constexpr int64_t kErrWriteTimeout = DriverCode(0xE0000005);
inline constexpr int64_t kErrReadTimeout = DriverCode(0xE0000006);
inline constexpr int64_t kErrNoOutputMode = DriverCode(0xE0000007);
inline constexpr int64_t kErrBundle = DriverCode(0xE0000008);
inline constexpr int64_t kErrDeviceType = DriverCode(0xE000000B);

// The instrument's own status s becomes 0xE0010000 + s.
constexpr int64_t InstrumentError(uint8_t status) { return DriverCode(0xE0010000u + status); }

inline constexpr uint8_t kStatusAutoTriggerTooFast = 0x53;

}  // namespace qvsc
