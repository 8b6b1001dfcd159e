// The instrument's framed command protocol: sequence numbers, the short and
// long reply forms, transfers in 2048-byte pieces and the memory frames.
#include "JX3Driver.h"

#include "ByteOrder.h"
#include "DriverErrors.h"

#include <algorithm>
#include <cstring>

namespace qvsc {

namespace {
constexpr uint8_t kCodeReadMemory = 0x16;
constexpr uint8_t kCodeWriteMemory = 0x17;
constexpr uint8_t kCodeSoftReset = 4;
// Codes from this one up get the long reply form: sequence, status, a 4-byte big-endian total
// length, then payload, a 6-byte header. Lower codes get sequence, a total-length byte, status, a
// 3-byte header.
constexpr uint8_t kFirstLongFormCode = 0xF0;
constexpr uint32_t kShortHeader = 3;
constexpr uint32_t kLongHeader = 6;
// Both the first send of a frame and the first read of its reply take at most this many bytes.
constexpr uint32_t kFirstRead = 8;
constexpr uint32_t kSingleTransferMax = 2047;
constexpr uint32_t kPiece = 2048;
// A WriteMemory whose range reaches this address ends by re-reading the device state.
constexpr uint32_t kProfileSizeAddress = 0x8000B;

// Moves *count bytes in pieces of at most kPiece through transfer(done, &piece),
// which may move less than asked; *count ends as the bytes moved.
template <typename Transfer>
int64_t TransferInPieces(uint32_t* count, int64_t stallError, Transfer&& transfer) {
  // Example: *count 5000 gives pieces of 2048, 2048 and 904. An error or a zero-byte piece stops
  // early, with *count set to the bytes moved so far.
  uint32_t rest = *count;
  uint32_t done = 0;
  while (rest > 0) {
    uint32_t piece = rest >= kPiece ? kPiece : rest;
    const int64_t rc = transfer(done, &piece);
    if (rc != kOk) {
      *count = done;
      return rc;
    }
    if (piece == 0) {  // no progress: stop instead of looping for ever
      *count = done;
      return stallError;
    }
    // A transport reporting more than was asked is clamped, so done never passes the requested
    // count.
    piece = std::min(piece, rest);
    done += piece;
    rest -= piece;
  }
  *count = done;
  return kOk;
}
}  // namespace

CInstDriver::CInstDriver(std::unique_ptr<InstTransport> transport)
    : m_transport(std::move(transport)) {}

CInstDriver::~CInstDriver() { m_transport->JX3USBClose(); }

uint8_t CInstDriver::FrameLength(uint8_t code, uint8_t paramCount) {
  // Codes 0–14, 244 and 249 take 3 bytes, 15–18 take 4, 19–20 take 5, and others take 3 plus their
  // parameters. Example: read memory (22) with 5 parameters gives 8, the size of SendMemoryFrame's
  // frame.
  if (code <= 14 || code == 244 || code == 249) return 3;
  if (code <= 18) return 4;
  if (code <= 20) return 5;
  return static_cast<uint8_t>(3 + paramCount);
}

void CInstDriver::PrepareCommand(uint8_t* frame, uint8_t code, uint8_t paramCount) {
  frame[0] = m_nextSequence;
  frame[1] = FrameLength(code, paramCount);
  frame[2] = code;
  // The sequence wraps modulo 128: 127 is followed by 0.
  m_nextSequence = static_cast<uint8_t>((m_nextSequence + 1) % 128);
}

int64_t CInstDriver::SendReceiveNoParamCommand(uint8_t code, uint8_t factor) {
  uint8_t frame[3];
  PrepareCommand(frame, code, 0);
  return SendReceive(frame, factor);
}

int64_t CInstDriver::Send(const uint8_t* data, uint32_t* count, uint8_t factor) {
  const uint32_t rest = *count;
  if (rest == 0) return kOk;
  // Up to 2047 bytes go in one transfer; longer data goes through TransferInPieces in 2048-byte
  // pieces.
  if (rest <= kSingleTransferMax) {
    const int64_t rc = m_transport->JX3Write(data, count, factor);
    // A "successful" transfer that moved nothing would leave the instrument
    // waiting for a frame that never comes.
    if (rc == kOk && *count == 0) return kErrWriteTimeout;
    return rc;
  }
  return TransferInPieces(count, kErrWriteTimeout, [&](uint32_t done, uint32_t* piece) {
    return m_transport->JX3Write(data + done, piece, factor);
  });
}

int64_t CInstDriver::Receive(uint8_t* data, uint32_t* count, uint8_t factor) {
  const uint32_t rest = *count;
  if (rest == 0) return kOk;
  if (rest <= kSingleTransferMax) {
    const int64_t rc = m_transport->JX3Read(data, count, factor);
    // The reported count is clamped to what was asked.
    if (rc == kOk) *count = std::min(*count, rest);
    return rc;
  }
  return TransferInPieces(count, kErrReadTimeout, [&](uint32_t done, uint32_t* piece) {
    return m_transport->JX3Read(data + done, piece, factor);
  });
}

int64_t CInstDriver::SendReceive(uint8_t* frame, uint8_t factor) {
  const uint8_t code = frame[2];
  const uint32_t length = frame[1];
  // Cleared first, so every early failure leaves no payload.
  m_payloadLength = 0;

  // The frame goes out as up to 8 bytes, then the rest in a second write, both with a 1000 ms
  // limit.
  uint32_t first = std::min(length, kFirstRead);
  int64_t rc = Send(frame, &first, 1);
  if (rc != kOk) return rc;
  if (length > kFirstRead) {
    uint32_t rest = length - kFirstRead;
    rc = Send(frame + kFirstRead, &rest, 1);
    if (rc != kOk) return rc;
  }

  // Only the first 8 bytes are read with the caller's limit; the header then gives the total.
  uint32_t received = kFirstRead;
  rc = Receive(m_reply, &received, factor);
  if (rc != kOk) return rc;

  const bool longForm = code >= kFirstLongFormCode;
  const uint32_t header = longForm ? kLongHeader : kShortHeader;
  if (received < header) return kErrBadReply;
  m_lastReplySequence = m_reply[0];  // recorded, never compared: the instrument's way
  m_lastStatus = longForm ? m_reply[1] : m_reply[2];
  // Example, short form: a reply starting [seq, 10, 0] has total 10, so 2 more bytes are read and
  // the payload is 7 bytes.
  const uint32_t total = longForm ? GetBig(m_reply + 2, 4) : m_reply[1];
  // The reply's own length decides how much is read next; keep it inside the buffer.
  if (total < header || total > kReplyBufferSize) return kErrBadReply;

  int64_t restResult = kOk;
  if (total > received) {
    const uint32_t missing = total - received;
    uint32_t got = missing;
    restResult = Receive(m_reply + received, &got, 1);
    if (restResult == kOk && got < missing) restResult = kErrBadReply;
    if (restResult != kOk) {
      // Never hand on a payload whose end was not received.
      return m_lastStatus != 0 ? InstrumentError(m_lastStatus) : restResult;
    }
  }

  m_payloadLength = total - header;
  // The payload is moved to the start of m_reply, dropping the header.
  std::memmove(m_reply, m_reply + header, m_payloadLength);
  if (m_lastStatus != 0) return InstrumentError(m_lastStatus);
  return restResult;
}

int64_t CInstDriver::SendMemoryFrame(uint8_t code, uint32_t address, uint16_t length) {
  uint8_t frame[8];
  PrepareCommand(frame, code, 5);
  // The frame is the 3-byte header, the low 24 bits of the address and the 16-bit length, all
  // big-endian, 8 bytes in all.
  PutBig(frame + 3, 3, address);
  PutBig(frame + 6, 2, length);
  uint32_t count = sizeof frame;
  return Send(frame, &count, 1);
}

int64_t CInstDriver::ReceiveMemoryReply(uint8_t* head, uint32_t* received) {
  const int64_t rc = Receive(head, received, 1);
  if (rc != kOk) return rc;
  if (*received < kShortHeader) return kErrBadReply;
  m_lastReplySequence = head[0];
  m_lastStatus = head[2];
  // The status byte sits at offset 2, as in the short reply form.
  if (head[2] != 0) return InstrumentError(head[2]);
  return kOk;
}

int64_t CInstDriver::ReadMemory(uint32_t address, uint16_t length, uint8_t* destination) {
  if (!destination || length == 0) return kErrParameter;
  int64_t rc = SendMemoryFrame(kCodeReadMemory, address, length);
  if (rc != kOk) return rc;

  uint8_t head[kFirstRead];
  uint32_t received = sizeof head;
  rc = ReceiveMemoryReply(head, &received);
  if (rc != kOk) return rc;

  // Bytes after the 3-byte header in the first read are already data, at most 5. Example: length
  // 100 takes 5 from head and reads the other 95.
  const uint32_t inHead = std::min<uint32_t>(received - kShortHeader, length);
  std::memcpy(destination, head + kShortHeader, inHead);
  if (inHead < length) {
    const uint32_t missing = length - inHead;
    uint32_t got = missing;
    rc = Receive(destination + inHead, &got, 1);
    if (rc != kOk) return rc;
    if (got < missing) return kErrBadReply;  // never leave stale bytes behind as data
  }
  return kOk;
}

int64_t CInstDriver::WriteMemory(uint32_t address, uint16_t length, const uint8_t* source) {
  if (!source) return kErrParameter;
  int64_t rc = SendMemoryFrame(kCodeWriteMemory, address, length);
  if (rc != kOk) return rc;

  // The instrument's limit grows with the length; the factor is one byte wide.
  uint32_t count = length;
  // Example: length 64 gives a factor of 2 (2000 ms), and length 1000 gives 16.
  rc = Send(source, &count, static_cast<uint8_t>(length / 64 + 1));
  if (rc != kOk) return rc;

  uint8_t head[kFirstRead];
  uint32_t received = sizeof head;
  rc = ReceiveMemoryReply(head, &received);
  if (rc != kOk) return rc;

  if (address <= kProfileSizeAddress && address + length >= kProfileSizeAddress)
    return GetVariableDeviceState();
  return kOk;
}

int64_t CInstDriver::OpenConnection(uint32_t /*which*/) {
  // Closing first lets a reopen start from a closed transport. A failed open closes again and
  // returns the transport's reason, such as LIBUSB_ERROR_ACCESS, or else kErrNotOpen.
  m_transport->JX3USBClose();
  if (!m_transport->JX3USBOpen()) {
    const int64_t reason = m_transport->OpenError();
    m_transport->JX3USBClose();
    return reason != 0 ? reason : kErrNotOpen;
  }
  ForgetCache();
  // The sequence restarts at 0 before the soft reset, which is given a 10 s limit.
  m_nextSequence = 0;
  SendReceiveNoParamCommand(kCodeSoftReset, 10);  // its result is not used

  uint32_t firmware = 0;
  const int64_t rc = GetFirmwareVer(&firmware);
  if (rc != kOk) return rc;
  // Boot-loader firmware skips reading the variable device state.
  if (firmware == kFirmwareBootLoader) return kOk;
  return GetVariableDeviceState();
}

int64_t CInstDriver::CloseConnection() {
  m_transport->JX3USBClose();
  return kOk;
}

// Every cached device value is reset to its default, so nothing from an earlier connection carries
// over into this one.
void CInstDriver::ForgetCache() {
  m_averaging = {};
  m_outputMode = {};
  m_mode = {};
  m_numBands = {};
  m_samplingRate = {};
  m_unitId = {};
  m_tileId = {};
  m_firmware = {};
  m_tableSize = {};
  m_extLeds = {};
  m_profileSize = {};
}

}  // namespace qvsc
