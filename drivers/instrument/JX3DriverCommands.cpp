// Instrument operations that are commands of their own: firmware, resets,
// LEDs, calibration, measurement, auto-trigger, file store, lock, boot loader.
#include "JX3Driver.h"

#include "ByteOrder.h"
#include "DriverErrors.h"
#include "LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace qvsc {

namespace {
// Builds each instrument command's frame, sends it through the shared protocol methods, and turns
// the replies into results, caching the firmware version. Most commands are a single SendReceive
// of a frame from PrepareCommand, with parameters from byte 3 on. File store and flash writes
// drive Send and Receive directly instead: a header frame, then raw data, then a short reply whose
// sequence and status bytes they record themselves. Measure needs the output mode and the table
// size, and loads them from memory when they are unknown. DecodeReading then picks the result
// layout from the payload length and the output mode.
enum : uint8_t {
  kCmdFirmware = 2,
  kCmdHardReset = 3,
  kCmdSoftReset = 4,
  kCmdMeasure = 10,
  kCmdLedOff = 14,
  kCmdLedOn = 16,
  kCmdCalibrate = 18,
  kCmdSetAutoTrigger = 32,
  kCmdSetAutoTriggerParameters = 33,
  kCmdGetAutoTriggerParameters = 34,
  kCmdEnterBootLoader = 224,
  kCmdWriteInternalFlash = 225,
  kCmdAddFile = 241,
  kCmdDeleteFile = 243,
  kCmdDir = 244,
  kCmdGetFile = 245,
  kCmdGetFileHeader = 246,
  kCmdSetPassword = 247,
  kCmdUnlock = 248,
  kCmdLock = 249,
};
// Name and password fields are fixed-width: CopyField cuts longer text and zero-pads shorter text
// to these sizes.
constexpr size_t kNameSize = 5;
constexpr size_t kPasswordSize = 10;
constexpr uint8_t kMeasureFactor = 10;
constexpr uint8_t kDirFactor = 15;
constexpr unsigned kMinRawValues = 14;
// A raw lightness value above this has 16 subtracted after scaling; see DecodeReading.
constexpr int32_t kLabLightnessWrap = 523912;

// Text of at most size bytes, zero-filled behind a shorter one.
void CopyField(uint8_t* field, const char* text, size_t size) {
  std::memset(field, 0, size);
  // Text of size bytes or longer fills the field with no terminating zero. Reading stops at the
  // first zero, so shorter text is never read past its terminator.
  for (size_t i = 0; i < size && text[i] != '\0'; ++i) field[i] = static_cast<uint8_t>(text[i]);
}
}  // namespace

int64_t CInstDriver::GetFirmwareVer(uint32_t* out) {
  const int64_t rc = SendReceiveNoParamCommand(kCmdFirmware, 1);
  if (rc != kOk) return rc;
#ifdef QVSC_BUNDLE_DRIVER
  // The engine library's build reads the version little-endian from the
  // whole payload.
  m_firmware.Set(GetLittle(m_reply, m_payloadLength));
#else
  // The default build takes the first four payload bytes big-endian and rejects a shorter payload;
  // the cache stays unchanged on any failure.
  if (m_payloadLength < 4) return kErrBadReply;
  m_firmware.Set(GetBig(m_reply, 4));
#endif
  if (out) *out = m_firmware.value;
  return kOk;
}

int64_t CInstDriver::HardReset() { return SendReceiveNoParamCommand(kCmdHardReset, 1); }

int64_t CInstDriver::SoftReset() { return SendReceiveNoParamCommand(kCmdSoftReset, 10); }

int64_t CInstDriver::LEDOn(uint8_t led) {
  uint8_t frame[4];
  // PrepareCommand fills the three header bytes and the one parameter goes in byte 3, so the frame
  // is 4 bytes.
  PrepareCommand(frame, kCmdLedOn, 1);
  frame[3] = led;
  return SendReceive(frame, 1);
}

int64_t CInstDriver::LEDOff() { return SendReceiveNoParamCommand(kCmdLedOff, 1); }

int64_t CInstDriver::Calibrate(uint8_t black) {
  uint8_t frame[4];
  PrepareCommand(frame, kCmdCalibrate, 1);
  frame[3] = black;
  // Calibration is received with factor 10, as SoftReset is, rather than 1.
  return SendReceive(frame, 10);
}

int64_t CInstDriver::Measure(flt_structMeasData* record) {
  if (!record) return kErrParameter;
  // Cleared first so that fields of layouts that are not decoded read as zero.
  std::memset(record, 0, sizeof *record);
  int64_t rc = kOk;
  // GetOutputMode needs the profile size and band count cached, and GetMeasurementTable needs the
  // band count, so without an earlier GetVariableDeviceState these return kErrState.
  if (!m_outputMode.known) {
    rc = GetOutputMode(nullptr);
    if (rc != kOk) return rc;
  }
  if (!m_tableSize.known) {
    rc = GetMeasurementTable(nullptr);
    if (rc != kOk) return rc;
  }
  rc = SendReceiveNoParamCommand(kCmdMeasure, kMeasureFactor);
  // A reading after auto-triggering may be bad but is still a reading.
  if (rc != kOk && rc != InstrumentError(kStatusAutoTriggerTooFast)) return rc;
  record->outputMode = m_outputMode.value;
  return DecodeReading(record, rc);
}

int64_t CInstDriver::DecodeReading(flt_structMeasData* record, int64_t result) {
  const uint8_t mode = m_outputMode.value;
  const uint32_t n = m_payloadLength;
  const uint8_t* p = m_reply;
  // The raw layout applies only in output mode 0 and only when the payload has exactly two bytes
  // per table entry; a mode-0 payload of another length falls through to the Lab and XYZ checks.
  if (mode == 0 && n == 2u * m_tableSize.value) {
    const unsigned c = m_tableSize.value;
    // The record's raw positions name values up to 13 and n - 1.
    if (c < kMinRawValues) return kErrBadReply;
    // Values are big-endian 16-bit pairs. Example: c = 16 and n = 32 fill the record from
    // positions 0 to 13 and from 14 and 15.
    auto raw = [p](unsigned i) { return static_cast<uint16_t>(GetBig(p + 2 * i, 2)); };
    record->raw0 = raw(0);
    record->rawLastButOne = raw(c - 2);
    record->raw1 = raw(1);
    record->rawLast = raw(c - 1);
    for (unsigned k = 0; k < 6; ++k) {
      record->rawEven[k] = raw(2 + 2 * k);
      record->rawOdd[k] = raw(3 + 2 * k);
    }
    return result;
  }
  if (n == 12) {
    // The Lab layout is three big-endian signed 32-bit values, each divided by 65535. Example: v1
    // = 655350 gives 10.0; it is above the wrap limit, so L becomes -6.0.
    const auto v1 = static_cast<int32_t>(GetBig(p, 4));
    const auto v2 = static_cast<int32_t>(GetBig(p + 4, 4));
    const auto v3 = static_cast<int32_t>(GetBig(p + 8, 4));
    float L = static_cast<float>(v1) / 65535.0f;
    if (v1 > kLabLightnessWrap) L -= 16.0f;
    record->L = L;
    record->a = static_cast<float>(v2) / 65535.0f;
    record->b = static_cast<float>(v3) / 65535.0f;
    // The fields are filled before the mode is checked, so a mismatch still leaves them set in the
    // record.
    if (mode != 0x10 && mode != 0x11) return kErrState;
    return result;
  }
  if (n == 6) {
    float whiteX = 0, whiteZ = 0;
    // The XYZ layout is three big-endian 16-bit values scaled by 65535. Mode 0x20 or 0x21 picks
    // the X and Z scale, and Y always scales to 100. Example: mode 0x20 with raw X 65535 gives X =
    // 96.421.
    if (mode == 0x20) {
      whiteX = 96.421f;
      whiteZ = 82.524f;
    } else if (mode == 0x21) {
      whiteX = 94.809f;
      whiteZ = 107.307f;
    } else {
      return kErrState;
    }
    record->X = whiteX * static_cast<float>(GetBig(p, 2)) / 65535.0f;
    record->Y = 100.0f * static_cast<float>(GetBig(p + 2, 2)) / 65535.0f;
    record->Z = whiteZ * static_cast<float>(GetBig(p + 4, 2)) / 65535.0f;
    return result;
  }
  return kErrBadReply;
}

int64_t CInstDriver::SetAutoTrigger(uint8_t a, uint8_t b) {
  uint8_t frame[5];
  PrepareCommand(frame, kCmdSetAutoTrigger, 2);
  frame[3] = a;
  frame[4] = b;
  return SendReceive(frame, 1);
}

int64_t CInstDriver::SetAutoTriggerParameters(uint8_t p1, uint8_t p2, uint8_t p3, uint8_t p4,
                                              uint8_t p5) {
  uint8_t frame[8];
  PrepareCommand(frame, kCmdSetAutoTriggerParameters, 5);
  frame[3] = p1;
  frame[4] = p2;
  frame[5] = p3;
  frame[6] = p4;
  frame[7] = p5;
  return SendReceive(frame, 1);
}

int64_t CInstDriver::GetAutoTriggerParameters(uint8_t* o1, uint8_t* o2, uint8_t* o3, uint8_t* o4,
                                              uint8_t* o5) {
  const int64_t rc = SendReceiveNoParamCommand(kCmdGetAutoTriggerParameters, 1);
  if (rc != kOk) return rc;
  if (m_payloadLength < 5) return kErrBadReply;
  // Each null output is skipped; the five values are the first five payload bytes.
  uint8_t* outs[5] = {o1, o2, o3, o4, o5};
  for (int i = 0; i < 5; ++i)
    if (outs[i]) *outs[i] = m_reply[i];
  return kOk;
}

int64_t CInstDriver::SetApplicationCallback(InstTransport::ButtonCallback callback) {
  return m_transport->SetApplicationCallback(callback);
}

int64_t CInstDriver::SetApplicationCallback(InstTransport::ButtonCallbackEx callback, void* user) {
  return m_transport->SetApplicationCallback(callback, user);
}

int64_t CInstDriver::AddFile(uint32_t size, const uint8_t* data) {
  if (!data && size > 0) return kErrParameter;
  uint8_t frame[7];
  PrepareCommand(frame, kCmdAddFile, 4);
  // The header frame carries only the data size, big-endian in bytes 3 to 6; the data follows as a
  // separate unframed send.
  PutBig(frame + 3, 4, size);
  int64_t rc = SendReceive(frame, 1);
  if (rc != kOk) return rc;
  uint32_t count = size;
  rc = Send(data, &count, 1);
  if (rc != kOk) return rc;
  uint8_t reply[8];
  uint32_t received = sizeof reply;
  rc = Receive(reply, &received, 1);
  if (rc != kOk) return rc;
  // The final reply is a sequence byte, a status byte, then a big-endian total length that must
  // equal 6, the header alone.
  if (received < 6 || GetBig(reply + 2, 4) != 6) return kErrBadReply;
  m_lastReplySequence = reply[0];
  m_lastStatus = reply[1];
  // A store that failed after taking the data (storage full) is not a success.
  return m_lastStatus != 0 ? InstrumentError(m_lastStatus) : kOk;
}

int64_t CInstDriver::DeleteFile(const char* name) {
  if (!name) return kErrParameter;
  uint8_t frame[3 + kNameSize];
  PrepareCommand(frame, kCmdDeleteFile, kNameSize);
  CopyField(frame + 3, name, kNameSize);
  return SendReceive(frame, 1);
}

int64_t CInstDriver::GetFileHeader(const char* name, uint32_t* length, uint8_t* buffer) {
  if (!name || !length) return kErrParameter;
  uint8_t frame[3 + kNameSize];
  PrepareCommand(frame, kCmdGetFileHeader, kNameSize);
  CopyField(frame + 3, name, kNameSize);
  const int64_t rc = SendReceive(frame, 1);
  if (rc != kOk) return rc;
  // At most *length bytes are copied, but *length then reports the full payload length, so a
  // caller can learn the size it needs; a null buffer copies nothing.
  if (buffer) std::memcpy(buffer, m_reply, std::min(m_payloadLength, *length));
  *length = m_payloadLength;
  return kOk;
}

int64_t CInstDriver::Dir(uint32_t* length, uint8_t* buffer) {
  if (!length) return kErrParameter;
  uint8_t frame[3];
  PrepareCommand(frame, kCmdDir, 0);
  // The directory reply is received with factor 15, while GetFile uses factor 1.
  return ReadLongForm(frame, kDirFactor, length, buffer);
}

int64_t CInstDriver::GetFile(const char* name, uint32_t* length, uint8_t* buffer) {
  if (!name || !length) return kErrParameter;
  uint8_t frame[3 + kNameSize];
  PrepareCommand(frame, kCmdGetFile, kNameSize);
  CopyField(frame + 3, name, kNameSize);
  return ReadLongForm(frame, 1, length, buffer);
}

// Directory and file replies can be longer than the reply buffer: the caller's
// buffer takes what fits, the rest is read and dropped.
int64_t CInstDriver::ReadLongForm(uint8_t* frame, uint8_t factor, uint32_t* length,
                                  uint8_t* buffer) {
  // A null buffer gives capacity zero, so the whole payload is drained and only its length is
  // returned.
  const uint32_t capacity = buffer ? *length : 0;
  // frame[1] holds the number of frame bytes to send.
  uint32_t count = frame[1];
  int64_t rc = Send(frame, &count, 1);
  if (rc != kOk) return rc;

  uint8_t head[8];
  uint32_t received = sizeof head;
  rc = Receive(head, &received, factor);
  if (rc != kOk) return rc;
  // The reply header is sequence, status, then a big-endian total length that counts these six
  // bytes.
  if (received < 6) return kErrBadReply;
  m_lastReplySequence = head[0];
  m_lastStatus = head[1];
  const uint32_t total = GetBig(head + 2, 4);
  if (total < 6) return kErrBadReply;
  // A non-zero status ends the read without draining any payload.
  if (m_lastStatus != 0) return InstrumentError(m_lastStatus);
  const uint32_t payload = total - 6;

  // Payload bytes that came with the header: at most two, never past the reply.
  const uint32_t inHead = std::min(received - 6, payload);
  const uint32_t firstCopy = std::min(inHead, capacity);
  if (firstCopy > 0) std::memcpy(buffer, head + 6, firstCopy);

  uint32_t rest = payload - inHead;
  uint32_t stored = firstCopy;
  // The direct read into buffer continues only if the header's payload bytes all fitted. Example:
  // total 106 with 8 bytes received gives payload 100 and inHead 2; with capacity 50 the buffer
  // takes those 2, then 48 more directly, and the last 50 are drained below.
  if (firstCopy == inHead && rest > 0 && capacity > stored) {
    const uint32_t wanted = std::min(rest, capacity - stored);
    uint32_t got = wanted;
    rc = Receive(buffer + stored, &got, factor);
    if (rc != kOk) return rc;
    if (got < wanted) return kErrBadReply;
    stored += got;
    rest -= got;
  }
  // What does not fit is still read, in pieces through a small scratch area,
  // so a huge announced length costs no huge allocation.
  uint8_t scratch[2048];
  while (rest > 0) {
    const uint32_t wanted = std::min<uint32_t>(rest, sizeof scratch);
    uint32_t got = wanted;
    rc = Receive(scratch, &got, factor);
    if (rc != kOk) return rc;
    if (got < wanted) return kErrBadReply;
    rest -= got;
  }
  *length = payload;
  return kOk;
}

int64_t CInstDriver::SetPassword(const char* oldPassword, const char* newPassword) {
  if (!oldPassword || !newPassword) return kErrParameter;
  uint8_t frame[3 + 2 * kPasswordSize];
  PrepareCommand(frame, kCmdSetPassword, 2 * kPasswordSize);
  CopyField(frame + 3, oldPassword, kPasswordSize);
  // Both passwords go in one frame as two zero-padded 10-byte fields, old one first.
  CopyField(frame + 3 + kPasswordSize, newPassword, kPasswordSize);
  return SendReceive(frame, 1);
}

int64_t CInstDriver::UnlockDevice(const char* password) {
  if (!password) return kErrParameter;
  uint8_t frame[3 + kPasswordSize];
  PrepareCommand(frame, kCmdUnlock, kPasswordSize);
  CopyField(frame + 3, password, kPasswordSize);
  return SendReceive(frame, 1);
}

int64_t CInstDriver::LockDevice() { return SendReceiveNoParamCommand(kCmdLock, 1); }

int64_t CInstDriver::EnterBootLoader() { return SendReceiveNoParamCommand(kCmdEnterBootLoader, 1); }

int64_t CInstDriver::WriteInternalFlash(uint32_t a, uint32_t b, uint32_t c, const uint8_t* data) {
  if (!data && b > 0) return kErrParameter;
  uint8_t frame[15];
  PrepareCommand(frame, kCmdWriteInternalFlash, 12);
  // Three big-endian words follow the header; b is also the number of data bytes sent after the
  // frame.
  PutBig(frame + 3, 4, a);
  PutBig(frame + 7, 4, b);
  PutBig(frame + 11, 4, c);
  uint32_t count = sizeof frame;
  int64_t rc = Send(frame, &count, 1);
  if (rc != kOk) return rc;
  count = b;
  rc = Send(data, &count, 1);
  if (rc != kOk) return rc;
  uint8_t reply[3];
  uint32_t received = sizeof reply;
  rc = Receive(reply, &received, 1);
  if (rc != kOk) return rc;
  // This reply is 3 bytes, with byte 1 equal to 3 and the status last, unlike the reply with a
  // 6-byte length that AddFile expects.
  if (received < 3 || reply[1] != 3) return kErrBadReply;
  m_lastReplySequence = reply[0];
  m_lastStatus = reply[2];
  return m_lastStatus != 0 ? InstrumentError(m_lastStatus) : kOk;
}

}  // namespace qvsc
