// One open connection to one instrument: the framed command protocol over a
// transport and the instrument's operations with a cache of device values.
#pragma once

#include "InstTransport.h"
#include "qvscdrv.h"

#include <cstdint>
#include <memory>

namespace qvsc {

// Measurement table: a count, then that many table bytes.
struct MeasTable {
  uint8_t count = 0;
  uint8_t table[255] = {};
};

class CInstDriver {
 public:
  static constexpr uint32_t kReplyBufferSize = 258;
  static constexpr uint32_t kFirmwareBootLoader = 0xFEED10AD;

  explicit CInstDriver(std::unique_ptr<InstTransport> transport);
  ~CInstDriver();
  CInstDriver(const CInstDriver&) = delete;
  CInstDriver& operator=(const CInstDriver&) = delete;

  InstTransport& Transport() { return *m_transport; }

  // --- Command protocol ---
  int64_t SendReceive(uint8_t* frame, uint8_t factor);
  int64_t Send(const uint8_t* data, uint32_t* count, uint8_t factor);
  int64_t Receive(uint8_t* data, uint32_t* count, uint8_t factor);
  int64_t ReadMemory(uint32_t address, uint16_t length, uint8_t* destination);
  int64_t WriteMemory(uint32_t address, uint16_t length, const uint8_t* source);
  void PrepareCommand(uint8_t* frame, uint8_t code, uint8_t paramCount);
  int64_t SendReceiveNoParamCommand(uint8_t code, uint8_t factor);
  static uint8_t FrameLength(uint8_t code, uint8_t paramCount);

  uint8_t NextSequence() const { return m_nextSequence; }
  uint8_t LastStatus() const { return m_lastStatus; }
  uint8_t LastReplySequence() const { return m_lastReplySequence; }
  const uint8_t* Payload() const { return m_reply; }
  uint32_t PayloadLength() const { return m_payloadLength; }

  // --- Connection ---
  int64_t OpenConnection(uint32_t which);
  int64_t CloseConnection();

  // --- Memory and cached state ---
  int64_t GetVariableDeviceState();
  int64_t GetProfileSize(uint16_t* out);
  int64_t GetNumBands(uint8_t* out);
  int64_t GetMeasurementTable(MeasTable* table);
  int64_t SetMeasurementTable(const MeasTable* table);
  int64_t GetNumExtLEDs(uint8_t* out);
  int64_t GetUnitID(uint32_t* out);
  int64_t GetTileID(uint32_t* out);
  int64_t SetAveraging(uint8_t n);
  int64_t GetAveraging(uint8_t* out);
  int64_t SetMode(uint32_t mode);
  int64_t GetMode(uint32_t* out);
  int64_t SetADCSamplingRate(uint8_t x, uint8_t y);
  int64_t GetADCSamplingRate(uint8_t* xOut, uint8_t* yOut);
  int64_t SetLEDBrightness(const uint8_t* values);
  int64_t GetLEDBrightness(uint8_t* out);
  int64_t SetOutputMode(uint8_t mode);
  int64_t GetOutputMode(uint8_t* out);
  int64_t GetDeviceType(uint32_t* out);
  int64_t GetApplicationFlags(uint32_t* out);
  int64_t SetApplicationFlags(uint32_t value);
  int64_t GetVendorFlags(uint32_t* out);
  int64_t SetVendorFlags(uint32_t value);

  // --- Commands ---
  int64_t GetFirmwareVer(uint32_t* out);
#ifdef QVSC_BUNDLE_DRIVER
  // Only in the engine library's build (over the bundle transport): count
  // bytes assembled little-endian, stored byte-swapped.
  int64_t GetDataUInt(uint32_t* out, uint32_t count, const uint8_t* bytes);
#endif
  int64_t HardReset();
  int64_t SoftReset();
  int64_t LEDOn(uint8_t led);
  int64_t LEDOff();
  int64_t Calibrate(uint8_t black);
  int64_t Measure(flt_structMeasData* record);
  int64_t SetAutoTrigger(uint8_t a, uint8_t b);
  int64_t SetAutoTriggerParameters(uint8_t p1, uint8_t p2, uint8_t p3, uint8_t p4, uint8_t p5);
  int64_t GetAutoTriggerParameters(uint8_t* o1, uint8_t* o2, uint8_t* o3, uint8_t* o4,
                                   uint8_t* o5);
  int64_t SetApplicationCallback(InstTransport::ButtonCallback callback);
  int64_t SetApplicationCallback(InstTransport::ButtonCallbackEx callback, void* user);

  // --- File store and lock ---
  int64_t AddFile(uint32_t size, const uint8_t* data);
  int64_t DeleteFile(const char* name);
  int64_t Dir(uint32_t* length, uint8_t* buffer);
  int64_t GetFile(const char* name, uint32_t* length, uint8_t* buffer);
  int64_t GetFileHeader(const char* name, uint32_t* length, uint8_t* buffer);
  int64_t SetPassword(const char* oldPassword, const char* newPassword);
  int64_t UnlockDevice(const char* password);
  int64_t LockDevice();

  // --- Boot loader ---
  int64_t EnterBootLoader();
  int64_t WriteInternalFlash(uint32_t a, uint32_t b, uint32_t c, const uint8_t* data);

 private:
  template <typename T>
  struct Cached {
    T value{};
    bool known = false;
    void Set(T v) { value = v; known = true; }
  };

  bool HasVariableState() const {
    return m_profileSize.known && m_numBands.known && m_tableSize.known && m_extLeds.known;
  }
  void ForgetCache();
  uint32_t ActiveModeAddress() const;  // the active output mode byte
  int64_t ReadBig(uint32_t address, uint16_t length, uint32_t* value);
  int64_t WriteBig(uint32_t address, uint16_t length, uint32_t value);
  // The read and write memory commands' frame, and the short reply both get
  // (head holds *received bytes on entry, the count read on return).
  int64_t SendMemoryFrame(uint8_t code, uint32_t address, uint16_t length);
  int64_t ReceiveMemoryReply(uint8_t* head, uint32_t* received);
  // A cached device value read from memory; out (if given) gets the value.
  template <typename T>
  int64_t ReadCached(uint32_t address, uint16_t length, Cached<T>& cache, T* out);
  int64_t ReadLongForm(uint8_t* frame, uint8_t factor, uint32_t* length, uint8_t* buffer);
  int64_t DecodeReading(flt_structMeasData* record, int64_t result);

  std::unique_ptr<InstTransport> m_transport;

  uint8_t m_nextSequence = 0;
  uint8_t m_lastStatus = 0;
  uint8_t m_lastReplySequence = 0;
  uint8_t m_reply[kReplyBufferSize] = {};
  uint32_t m_payloadLength = 0;

  Cached<uint8_t> m_averaging;
  Cached<uint8_t> m_outputMode;
  Cached<uint32_t> m_mode;
  Cached<uint8_t> m_numBands;
  Cached<uint16_t> m_samplingRate;  // first value high byte, second value low byte
  Cached<uint32_t> m_unitId;
  Cached<uint32_t> m_tileId;
  Cached<uint32_t> m_firmware;
  Cached<uint8_t> m_tableSize;
  Cached<uint8_t> m_extLeds;
  Cached<uint16_t> m_profileSize;
};

}  // namespace qvsc
