// Instrument operations over device memory, with the cache of device values.
#include "JX3Driver.h"

#include "ByteOrder.h"
#include "DriverErrors.h"
#include "DriverSettings.h"

#include <algorithm>

namespace qvsc {

namespace {
// Reads and writes device values at fixed memory addresses, or at addresses computed from cached
// layout values, and keeps each result in its Cached field. The band count nb, table size c and
// external LED count e place the variable part of memory. GetVariableDeviceState therefore reads
// them in the order their addresses depend on, and later getters return kErrState while a value
// they need is unknown. Setters that change measurement settings soft-reset the instrument after
// writing.
constexpr uint32_t kAddrProfileSize = 0x8000B;
constexpr uint32_t kAddrUnitId = 0x8000D;
constexpr uint32_t kAddrSamplingRate = 0x80011;
constexpr uint32_t kAddrAveraging = 0x80013;
constexpr uint32_t kAddrMode = 0x80014;
constexpr uint32_t kAddrNumBands = 0x80018;
// Example with nb = 16, c = 20, e = 2: LED brightness sits at 0x8002A, the table size at 0x8003A
// with the table after it, the external LED count at 0x8004F and the tile ID at 0x80052.
constexpr uint32_t kAddrLedBase = 0x8001A;     // + nb: LED brightness; + 2 nb: table size
// Holds a count byte, then 4-byte mode entries that SetOutputMode indexes.
constexpr uint32_t kAddrOutputModes = 0x800A0;  // + 10 nb + c + e
constexpr uint32_t kAddrApplicationFlags = 0x807F8;
constexpr uint32_t kAddrVendorFlags = 0x807FC;
// An instrument whose profile is this small or smaller has no output modes.
constexpr uint16_t kMinimalProfile = 64;
constexpr uint8_t kSoftResetFactor = 10;
}  // namespace

int64_t CInstDriver::ReadBig(uint32_t address, uint16_t length, uint32_t* value) {
  uint8_t bytes[4] = {};
  const int64_t rc = ReadMemory(address, length, bytes);
  // length must be at most 4, the size of bytes; *value stays unchanged on failure.
  if (rc == kOk) *value = GetBig(bytes, length);
  return rc;
}

int64_t CInstDriver::WriteBig(uint32_t address, uint16_t length, uint32_t value) {
  uint8_t bytes[4] = {};
  PutBig(bytes, length, value);
  return WriteMemory(address, length, bytes);
}

template <typename T>
int64_t CInstDriver::ReadCached(uint32_t address, uint16_t length, Cached<T>& cache, T* out) {
  uint32_t v = 0;
  const int64_t rc = ReadBig(address, length, &v);
  if (rc != kOk) return rc;
  // The value is narrowed to T; each caller's length matches the width of its T.
  cache.Set(static_cast<T>(v));
  if (out) *out = cache.value;
  return kOk;
}

uint32_t CInstDriver::ActiveModeAddress() const {
  // Needs the profile size and band count cached. Example: profile 200 and nb 16 give 200 - 128 +
  // 0x7FFFB = 0x80043; the 4 bytes before it hold the selected mode's entry.
  return m_profileSize.value - 8u * m_numBands.value + 0x7FFFB;
}

int64_t CInstDriver::GetVariableDeviceState() {
  // The order matters: the table size address needs nb, and the external LED address needs nb and
  // c. The first failure stops the chain.
  int64_t rc = GetProfileSize(nullptr);
  if (rc == kOk) rc = GetNumBands(nullptr);
  if (rc == kOk) rc = GetMeasurementTable(nullptr);
  if (rc == kOk) rc = GetNumExtLEDs(nullptr);
  return rc;
}

int64_t CInstDriver::GetProfileSize(uint16_t* out) {
  return ReadCached(kAddrProfileSize, 2, m_profileSize, out);
}

int64_t CInstDriver::GetNumBands(uint8_t* out) {
  return ReadCached(kAddrNumBands, 1, m_numBands, out);
}

int64_t CInstDriver::GetMeasurementTable(MeasTable* table) {
  if (!m_numBands.known) return kErrState;
  const uint32_t sizeAddress = kAddrLedBase + 2u * m_numBands.value;
  uint32_t c = 0;
  int64_t rc = ReadBig(sizeAddress, 1, &c);
  if (rc != kOk) return rc;
  m_tableSize.Set(static_cast<uint8_t>(c));
  // A null table refreshes only the cached size.
  if (!table) return kOk;
  table->count = static_cast<uint8_t>(c);
  if (c == 0) return kOk;
  return ReadMemory(sizeAddress + 1, static_cast<uint16_t>(c), table->table);
}

int64_t CInstDriver::SetMeasurementTable(const MeasTable* table) {
  if (!table) return kErrParameter;
  if (!m_numBands.known) return kErrState;
  const uint32_t sizeAddress = kAddrLedBase + 2u * m_numBands.value;
  int64_t rc = WriteMemory(sizeAddress, 1, &table->count);
  if (rc != kOk) return rc;
  m_tableSize.Set(table->count);
  if (table->count > 0) {
    rc = WriteMemory(sizeAddress + 1, table->count, table->table);
    if (rc != kOk) return rc;
  }
  // Command 4 is the soft reset that SoftReset sends, with the same factor.
  return SendReceiveNoParamCommand(4, kSoftResetFactor);
}

int64_t CInstDriver::GetNumExtLEDs(uint8_t* out) {
  if (!m_numBands.known || !m_tableSize.known) return kErrState;
  return ReadCached(kAddrLedBase + 1 + 2u * m_numBands.value + m_tableSize.value, 1, m_extLeds,
                    out);
}

int64_t CInstDriver::GetUnitID(uint32_t* out) { return ReadCached(kAddrUnitId, 4, m_unitId, out); }

int64_t CInstDriver::GetTileID(uint32_t* out) {
  if (!HasVariableState()) return kErrState;
  uint32_t v = 0;
  // A profile of at most kMinimalProfile bytes has no tile ID; 0 is cached and returned without a
  // read.
  if (m_profileSize.value > kMinimalProfile) {
    const int64_t rc = ReadBig(kAddrLedBase + 2 + 2u * m_numBands.value + m_tableSize.value +
                                   m_extLeds.value,
                               4, &v);
    if (rc != kOk) return rc;
  }
  m_tileId.Set(v);
  if (out) *out = v;
  return kOk;
}

int64_t CInstDriver::SetAveraging(uint8_t n) {
  int64_t rc = WriteMemory(kAddrAveraging, 1, &n);
  // The cache changes only if the write and the reset both succeed; a failed reset can leave the
  // new value in memory but not in the cache.
  if (rc == kOk) rc = SoftReset();
  if (rc == kOk) m_averaging.Set(n);
  return rc;
}

int64_t CInstDriver::GetAveraging(uint8_t* out) {
  return ReadCached(kAddrAveraging, 1, m_averaging, out);
}

int64_t CInstDriver::SetMode(uint32_t mode) {
  int64_t rc = WriteBig(kAddrMode, 4, mode);
  if (rc == kOk) rc = SoftReset();
  if (rc == kOk) m_mode.Set(mode);
  return rc;
}

int64_t CInstDriver::GetMode(uint32_t* out) { return ReadCached(kAddrMode, 4, m_mode, out); }

int64_t CInstDriver::SetADCSamplingRate(uint8_t x, uint8_t y) {
  // Memory holds y first, then x; the cached value has y in the high byte and x in the low byte,
  // matching GetADCSamplingRate.
  const uint8_t bytes[2] = {y, x};
  int64_t rc = WriteMemory(kAddrSamplingRate, 2, bytes);
  if (rc == kOk) rc = SoftReset();
  if (rc == kOk) m_samplingRate.Set(static_cast<uint16_t>(y << 8 | x));
  return rc;
}

int64_t CInstDriver::GetADCSamplingRate(uint8_t* xOut, uint8_t* yOut) {
  uint8_t bytes[2] = {};
  const int64_t rc = ReadMemory(kAddrSamplingRate, 2, bytes);
  if (rc != kOk) return rc;
  m_samplingRate.Set(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]));
  if (xOut) *xOut = bytes[1];
  if (yOut) *yOut = bytes[0];
  return kOk;
}

int64_t CInstDriver::SetLEDBrightness(const uint8_t* values) {
  if (!values) return kErrParameter;
  if (!m_numBands.known) return kErrState;
  // The instrument needs at least 3 on each of its first six LEDs; read no
  // further than the nb values the caller provides.
  const unsigned checked = std::min<unsigned>(6, m_numBands.value);
  for (unsigned i = 0; i < checked; ++i)
    if (values[i] < 3) return kErrParameter;
  const int64_t rc =
      WriteMemory(kAddrLedBase + m_numBands.value, m_numBands.value, values);
  if (rc != kOk) return rc;
  return SoftReset();
}

int64_t CInstDriver::GetLEDBrightness(uint8_t* out) {
  if (!m_numBands.known) return kErrState;
  // A null out returns kOk without reading.
  if (!out) return kOk;
  return ReadMemory(kAddrLedBase + m_numBands.value, m_numBands.value, out);
}

int64_t CInstDriver::SetOutputMode(uint8_t mode) {
  if (!HasVariableState()) return kErrState;
  // Small profiles accept only mode 0 and write nothing to memory.
  if (m_profileSize.value <= kMinimalProfile) {
    if (mode != 0) return kErrNoOutputMode;
    m_outputMode.Set(0);
    return kOk;
  }
  const uint32_t listAddress =
      kAddrOutputModes + 10u * m_numBands.value + m_tableSize.value + m_extLeds.value;
  uint32_t available = 0;
  int64_t rc = ReadBig(listAddress, 1, &available);
  if (rc != kOk) return rc;
  // The low nibble of mode indexes the list. Example: mode 0x21 selects entry 1 at listAddress + 5
  // when at least two entries exist; the full byte, not the index, is written as the active mode.
  const uint32_t index = mode & 0x0F;
  if (index >= available) return kErrNoOutputMode;
  uint8_t entry[4] = {};
  rc = ReadMemory(listAddress + 1 + 4 * index, 4, entry);
  if (rc != kOk) return rc;
  rc = WriteMemory(ActiveModeAddress() - 4, 4, entry);
  if (rc != kOk) return rc;
  rc = WriteMemory(ActiveModeAddress(), 1, &mode);
  if (rc != kOk) return rc;
  rc = SoftReset();
  if (rc != kOk) return rc;
  m_outputMode.Set(mode);
  return kOk;
}

int64_t CInstDriver::GetOutputMode(uint8_t* out) {
  // Without the profile size and band count the active mode address is unknown; small profiles
  // report mode 0 without a read.
  if (!m_profileSize.known || !m_numBands.known) return kErrState;
  uint8_t mode = 0;
  if (m_profileSize.value > kMinimalProfile) {
    const int64_t rc = ReadMemory(ActiveModeAddress(), 1, &mode);
    if (rc != kOk) return rc;
  }
  m_outputMode.Set(mode);
  if (out) *out = mode;
  return kOk;
}

int64_t CInstDriver::GetDeviceType(uint32_t* out) {
  // A null out returns kOk without checking the product ID.
  if (!out) return kOk;
  switch (m_transport->usbProductID()) {
    case kProductFirstModel:
      *out = 1;
      return kOk;
    case kProductSecondModel:
      *out = 2;
      return kOk;
    default:
      return kErrDeviceType;
  }
}

int64_t CInstDriver::GetApplicationFlags(uint32_t* out) {
  // As with the vendor flags, the value is not cached, and a null out reads nothing.
  if (!out) return kOk;
  return ReadBig(kAddrApplicationFlags, 4, out);
}

int64_t CInstDriver::SetApplicationFlags(uint32_t value) {
  return WriteBig(kAddrApplicationFlags, 4, value);
}

int64_t CInstDriver::GetVendorFlags(uint32_t* out) {
  if (!out) return kOk;
  return ReadBig(kAddrVendorFlags, 4, out);
}

int64_t CInstDriver::SetVendorFlags(uint32_t value) { return WriteBig(kAddrVendorFlags, 4, value); }

}  // namespace qvsc
