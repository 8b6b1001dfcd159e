// The simulated instrument: a memory map, replies to every command, the file
// store, the lock, button reports and injected faults, reached through the
// libusb functions the driver calls.
#include "SimInstrument.h"

#include "DriverSettings.h"

#include <libusb.h>

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <mutex>

// libusb's opaque types get concrete definitions here so the simulation can allocate them with
// new; the id fields only carry a context count or the constant 1.
struct libusb_context {
  int id;
};
struct libusb_device {
  int id;
};
// The handle embeds its device, so libusb_get_device can hand back an address that lives exactly
// as long as the handle.
struct libusb_device_handle {
  libusb_device device;
};

namespace sim {
namespace {

// Addresses kMemBase through kMemBase + kMemSize - 1 (0x80000 to 0x807FF) form the memory map;
// every read or write indexes memory by subtracting kMemBase.
constexpr uint32_t kMemBase = 0x80000;
constexpr uint32_t kMemSize = 0x800;

// times counts how many more transfers in that direction receive the fault; arg is only used by
// Fault::Short as the byte limit.
struct FaultEntry {
  Fault fault;
  uint32_t arg;
  int times;
};

// Public calls and the libusb entry points lock mutex before touching any field; LayoutLocked,
// ActiveModeAddressLocked, Execute, Consume and their helpers expect the caller to hold it
// already.
struct State {
  std::mutex mutex;
  // Signalled by QueueButtonReport and Unplug so that a waiting interrupt transfer wakes before
  // its short wait ends.
  std::condition_variable buttons;

  bool present = true;
  bool unplugged = false;
  bool accessDenied = false;
  uint16_t vid = qvsc::kInstrumentVendorId;
  uint16_t product = 3;
  bool initFails = false;
  bool claimFails = false;
  bool configFails = false;
  EndpointLayout endpoints;

  uint8_t memory[kMemSize] = {};
  uint32_t firmware = 0x01020304;
  // One-shot statuses keyed by command code, set by SetCommandStatus and erased by TakeStatus on
  // first use.
  std::map<uint8_t, uint8_t> statusFor;
  Bytes lab, xyz;
  std::vector<uint16_t> raw;
  uint8_t measureStatus = 0;
  Bytes autoTrigger{0, 0};
  Bytes autoTriggerParameters{1, 2, 3, 4, 5};
  // Stays -1 until a code 18 command stores its byte 3.
  int lastCalibration = -1;
  std::map<std::string, Bytes> files;
  // Incremented before each upload is named, so the first stored file is F0001.
  int fileCounter = 0;
  bool locked = false;
  std::string password;

  Bytes incoming;              // bytes of an unfinished command
  uint32_t expectData = 0;     // data bytes that follow the last command
  Bytes pendingCommand;        // the command those data belong to
  std::deque<Bytes> replies;   // reply packets, oldest first
  // When non-empty, these packets are queued instead of the next reply, which is then discarded.
  std::vector<Bytes> replacement;
  std::deque<FaultEntry> inFaults, outFaults;
  std::deque<Bytes> buttonReports;
  // Non-zero means every interrupt transfer returns this value as its libusb result.
  int interruptFault = 0;

  std::vector<TransferRecord> transfers;
  std::vector<Bytes> commands;
  std::vector<uint16_t> openAttempts;
  int openHandles = 0;
  int peakOpenHandles = 0;
  int contexts = 0;
  bool claimed = false;
  int logLevel = -1;
  // interruptCalls counts every interrupt transfer, including failing ones; interruptInFlight is
  // true only while one waits for a report.
  int interruptCalls = 0;
  unsigned lastInterruptTimeout = 0;
  bool interruptInFlight = false;
};

// A function-local static, so there is one instrument per process, built on first use.
State& S() {
  static State state;
  return state;
}

// Reads n bytes most significant first; for {0x04, 0x00} and n = 2 the result is 0x0400. With n
// above 4, high bytes are shifted out.
uint32_t Big(const uint8_t* p, unsigned n) {
  uint32_t v = 0;
  for (unsigned i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

// Appends the low n bytes of v, most significant first; PutBig(out, 2, 0x1234) appends 0x12 then
// 0x34.
void PutBig(Bytes& out, unsigned n, uint32_t v) {
  for (unsigned i = n; i-- > 0;) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// True when the whole range [address, address + length) lies in the map: address 0x807FC with
// length 4 ends at 0x80800 and passes, length 5 does not.
bool InMemory(uint32_t address, uint32_t length) {
  return address >= kMemBase && address + length <= kMemBase + kMemSize;
}

// Maps a bus address to its byte by subtracting kMemBase; the address must already lie inside the
// map.
uint8_t& Mem(State& s, uint32_t address) { return s.memory[address - kMemBase]; }

// Derived from the profile size (2 bytes at 0x8000B) and the band count (byte at 0x80018): for the
// default 0x400 and 3 bands, 0x400 - 24 + 0x7FFFB = 0x803E3.
uint32_t ActiveModeAddressLocked(State& s) {
  const uint32_t p = Big(&Mem(s, 0x8000B), 2);
  const uint32_t nb = Mem(s, 0x80018);
  return p - 8 * nb + 0x7FFFB;
}

// Clears the whole map, then writes fields whose offsets shift with the band, table and LED
// counts; the output-mode list and active-mode byte exist only when profileSize exceeds 64.
void LayoutLocked(State& s, const MemoryLayout& l) {
  std::memset(s.memory, 0, sizeof s.memory);
  // Stores v big-endian in the n bytes starting at address, filling from the last byte backwards.
  auto put = [&s](uint32_t address, unsigned n, uint32_t v) {
    for (unsigned i = n; i-- > 0; v >>= 8) Mem(s, address + i) = static_cast<uint8_t>(v);
  };
  const uint32_t nb = l.numBands, c = l.tableSize, e = l.extLeds;
  put(0x8000B, 2, l.profileSize);
  put(0x8000D, 4, 0x00C0FFEE);
  put(0x80011, 2, 0x1C1C);
  put(0x80013, 1, 1);
  put(0x80014, 4, 0);
  put(0x80018, 1, nb);
  // With defaults (3 bands, table size 16) the band bytes sit at 0x8001D to 0x8001F, the table
  // size at 0x80020, the table at 0x80021 to 0x80030 and the LED count at 0x80031.
  for (uint32_t i = 0; i < nb; ++i) put(0x8001A + nb + i, 1, 10 + i);
  put(0x8001A + 2 * nb, 1, c);
  for (uint32_t i = 0; i < c; ++i) put(0x8001B + 2 * nb + i, 1, 40 + i);
  put(0x8001B + 2 * nb + c, 1, e);
  if (l.profileSize > 64) {
    put(0x8001C + 2 * nb + c + e, 4, 0xA1B2C3D4);
    // For the defaults the list starts at 0x800A0 + 30 + 16 + 2 = 0x800D0: a count byte, then one
    // 4-byte entry per output mode.
    const uint32_t list = 0x800A0 + 10 * nb + c + e;
    put(list, 1, l.outputModes);
    for (uint32_t k = 0; k < l.outputModes; ++k) put(list + 1 + 4 * k, 4, 0x11223300 + k);
    const uint32_t active = ActiveModeAddressLocked(s);
    // The active-mode byte is written only when it and the four bytes before it fit in the map;
    // otherwise it stays zero from the memset.
    if (InMemory(active - 4, 5)) put(active, 1, 0x10);
  }
  put(0x807F8, 4, 0x0000A5A5);
  put(0x807FC, 4, 0x5A5A0000);
}

// Short frame: sequence, a one-byte total length (3 header bytes plus payload), status, then
// payload; e.g. a 4-byte payload gives length 7.
Bytes ShortReply(uint8_t seq, uint8_t status, const Bytes& payload = {}) {
  Bytes r{seq, static_cast<uint8_t>(3 + payload.size()), status};
  r.insert(r.end(), payload.begin(), payload.end());
  return r;
}

// Long frame: sequence, status, then a 4-byte big-endian total length counting the 6 header bytes;
// used for codes 0xF0 and above.
Bytes LongReply(uint8_t seq, uint8_t status, const Bytes& payload = {}) {
  Bytes r{seq, status};
  PutBig(r, 4, static_cast<uint32_t>(6 + payload.size()));
  r.insert(r.end(), payload.begin(), payload.end());
  return r;
}

// A pending replacement swallows this reply: all its packets are queued in its place and it is
// cleared, so only one reply is affected.
void QueueReply(State& s, Bytes reply) {
  if (!s.replacement.empty()) {
    for (auto& packet : s.replacement) s.replies.push_back(packet);
    s.replacement.clear();
    return;
  }
  s.replies.push_back(std::move(reply));
}

// Returns 0 when no status was set; erasing the entry makes later commands with the same code
// answer normally.
uint8_t TakeStatus(State& s, uint8_t code) {
  auto it = s.statusFor.find(code);
  if (it == s.statusFor.end()) return 0;
  const uint8_t status = it->second;
  s.statusFor.erase(it);
  return status;
}

// Takes up to n bytes and stops at the first zero, so a full 5-byte name field without a
// terminator yields five characters.
std::string Name(const uint8_t* p, size_t n) {
  std::string name;
  for (size_t i = 0; i < n && p[i]; ++i) name.push_back(static_cast<char>(p[i]));
  return name;
}

// Mode 0 gives 16-bit raw values; when none were set it synthesises one value per table entry,
// 1000, 1001 and so on (16 with the default layout). Modes 0x10 to 0x1F give the 12-byte Lab
// reading, any other mode the 6-byte XYZ reading, with fixed defaults when unset.
Bytes Reading(State& s, uint8_t mode) {
  Bytes out;
  if (mode == 0) {
    for (uint16_t v : s.raw) PutBig(out, 2, v);
    if (s.raw.empty())
      for (uint32_t i = 0; i < Mem(s, 0x8001A + 2u * Mem(s, 0x80018)); ++i) PutBig(out, 2, 1000 + i);
  } else if ((mode & 0xF0) == 0x10) {
    out = s.lab.empty() ? Bytes{0, 0x32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} : s.lab;
  } else {
    out = s.xyz.empty() ? Bytes{0x80, 0, 0x80, 0, 0x80, 0} : s.xyz;
  }
  return out;
}

// A whole command (and the data that followed it) has arrived.
void Execute(State& s, const Bytes& cmd, const Bytes& data) {
  const uint8_t seq = cmd[0];
  const uint8_t code = cmd[2];
  // A status injected by SetCommandStatus comes first; locking only turns an otherwise successful
  // file command (241 to 246) into status 0xC0.
  uint8_t status = TakeStatus(s, code);
  const bool fileCommand = code >= 241 && code <= 246;
  if (status == 0 && fileCommand && s.locked) status = 0xC0;
  // Codes 23, 225 and 241 carry a non-zero status through their own case so their data phase ends
  // the same way; every other code gets a bare error reply here.
  if (status != 0 && code != 23 && code != 225 && code != 241) {
    QueueReply(s, code >= 0xF0 ? LongReply(seq, status) : ShortReply(seq, status));
    return;
  }
  switch (code) {
    case 2: {
      Bytes p;
      PutBig(p, 4, s.firmware);
      QueueReply(s, ShortReply(seq, 0, p));
      break;
    }
    // Accepted with an empty success reply and no change of state.
    case 3: case 4: case 14: case 16: case 224:
      QueueReply(s, ShortReply(seq, 0));
      break;
    case 18:
      s.lastCalibration = cmd[3];
      QueueReply(s, ShortReply(seq, 0));
      break;
    // The mode comes from the active-mode byte only for profiles larger than 64 bytes; smaller
    // profiles always read raw. The reply status is measureStatus, not 0.
    case 10: {
      const uint32_t p = Big(&Mem(s, 0x8000B), 2);
      const uint8_t mode = p > 64 ? Mem(s, ActiveModeAddressLocked(s)) : 0;
      QueueReply(s, ShortReply(seq, s.measureStatus, Reading(s, mode)));
      break;
    }
    // A 3-byte address at bytes 3 to 5 and a 2-byte length at bytes 6 and 7; a range outside the
    // map gets status 0x80 and no data.
    case 22: {
      const uint32_t address = Big(&cmd[3], 3), length = Big(&cmd[6], 2);
      if (!InMemory(address, length)) {
        QueueReply(s, ShortReply(seq, 0x80));
        break;
      }
      Bytes r{seq, 0, 0};
      r.insert(r.end(), &Mem(s, address), &Mem(s, address) + length);
      QueueReply(s, r);
      break;
    }
    // The data arrived after the frame through Consume; an injected status or an out-of-map range
    // skips the write but still replies.
    case 23: {
      const uint32_t address = Big(&cmd[3], 3);
      if (status == 0 && !InMemory(address, static_cast<uint32_t>(data.size()))) status = 0x80;
      if (status == 0 && !data.empty()) std::memcpy(&Mem(s, address), data.data(), data.size());
      QueueReply(s, ShortReply(seq, status));
      break;
    }
    // Codes 32 and 33 store bytes 3 to 4 and 3 to 7 of the frame; code 34 returns the stored
    // parameters.
    case 32:
      s.autoTrigger = Bytes(cmd.begin() + 3, cmd.begin() + 5);
      QueueReply(s, ShortReply(seq, 0));
      break;
    case 33:
      s.autoTriggerParameters = Bytes(cmd.begin() + 3, cmd.begin() + 8);
      QueueReply(s, ShortReply(seq, 0));
      break;
    case 34:
      QueueReply(s, ShortReply(seq, 0, s.autoTriggerParameters));
      break;
    // The data that followed the frame has been consumed; only its status is answered.
    case 225:
      QueueReply(s, ShortReply(seq, status));
      break;
    case 241: {
      // the command's own reply came before the data; this is the final one
      if (status == 0) {
        char name[8];
        // The counter wraps modulo 10000, so the 10000th upload is named F0000; an existing file
        // with the generated name is overwritten.
        std::snprintf(name, sizeof name, "F%04d", ++s.fileCounter % 10000);
        s.files[name] = data;
      }
      QueueReply(s, LongReply(seq, status));
      break;
    }
    // Deletes by the 5-byte name at byte 3; an unknown name gets 0xC5.
    case 243: {
      const std::string name = Name(&cmd[3], 5);
      const bool found = s.files.erase(name) > 0;
      QueueReply(s, LongReply(seq, found ? 0 : 0xC5));
      break;
    }
    // Each entry is the name padded with zeros to 5 bytes plus a 4-byte size, in the map's sorted
    // name order.
    case 244: {
      Bytes p;
      for (auto& [name, content] : s.files) {
        for (size_t i = 0; i < 5; ++i) p.push_back(i < name.size() ? name[i] : 0);
        PutBig(p, 4, static_cast<uint32_t>(content.size()));
      }
      QueueReply(s, LongReply(seq, 0, p));
      break;
    }
    // Code 245 returns the file's content, code 246 a single directory entry laid out as in code
    // 244.
    case 245: case 246: {
      auto it = s.files.find(Name(&cmd[3], 5));
      if (it == s.files.end()) {
        QueueReply(s, LongReply(seq, 0xC5));
        break;
      }
      Bytes p;
      if (code == 245) {
        p = it->second;
      } else {
        for (size_t i = 0; i < 5; ++i) p.push_back(i < it->first.size() ? it->first[i] : 0);
        PutBig(p, 4, static_cast<uint32_t>(it->second.size()));
      }
      QueueReply(s, LongReply(seq, 0, p));
      break;
    }
    // Old and new passwords are 10-byte fields at bytes 3 and 13; a mismatched old one leaves the
    // password unchanged and answers 0xC7.
    case 247: {
      const std::string oldPw = Name(&cmd[3], 10), newPw = Name(&cmd[13], 10);
      const bool ok = oldPw == s.password;
      if (ok) s.password = newPw;
      QueueReply(s, LongReply(seq, ok ? 0 : 0xC7));
      break;
    }
    case 248: {
      const bool ok = Name(&cmd[3], 10) == s.password;
      if (ok) s.locked = false;
      QueueReply(s, LongReply(seq, ok ? 0 : 0xC7));
      break;
    }
    // Locks without any check; code 248 with the matching password unlocks.
    case 249:
      s.locked = true;
      QueueReply(s, LongReply(seq, 0));
      break;
    // Unknown codes answer status 0x70, in a long or short frame by code range.
    default:
      QueueReply(s, code >= 0xF0 ? LongReply(seq, 0x70) : ShortReply(seq, 0x70));
      break;
  }
}

// Bytes of the bulk OUT endpoint: command frames, and the data some commands
// send after their frame.
void Consume(State& s, const uint8_t* data, uint32_t length) {
  // Bytes are handled one at a time, so a frame or its data may be split over transfers or share
  // one with the next frame.
  for (uint32_t i = 0; i < length; ++i) {
    // Data phase: bytes gather in incoming until expectData reaches zero, then the saved command
    // runs with them.
    if (s.expectData > 0) {
      s.incoming.push_back(data[i]);
      if (--s.expectData == 0) {
        Bytes payload;
        payload.swap(s.incoming);
        Execute(s, s.pendingCommand, payload);
      }
      continue;
    }
    s.incoming.push_back(data[i]);
    // Byte 1 is the frame's declared length; a frame {seq, 8, 22, a, a, a, l, l} completes on its
    // 8th byte.
    if (s.incoming.size() < 2 || s.incoming.size() < s.incoming[1]) continue;
    Bytes cmd;
    cmd.swap(s.incoming);
    // A declared length below 3 cannot hold sequence, length and code; such bytes are dropped and
    // never logged.
    if (cmd[1] < 3) continue;  // not a frame: drop it
    s.commands.push_back(cmd);
    const uint8_t code = cmd[2];
    uint32_t follow = 0;
    // Codes 23 and 225 take their data length from the frame (bytes 6 to 7, bytes 7 to 10); other
    // codes have no data phase.
    if (code == 23) follow = Big(&cmd[6], 2);
    if (code == 225) follow = Big(&cmd[7], 4);
    // Code 241 answers at once, before its data; on an error no data phase starts, so the bytes
    // that follow are parsed as new frames.
    if (code == 241) {
      uint8_t status = TakeStatus(s, code);
      if (status == 0 && s.locked) status = 0xC0;
      QueueReply(s, LongReply(cmd[0], status));
      if (status != 0) continue;
      follow = Big(&cmd[3], 4);
    }
    // A data length of zero runs the command immediately with no data.
    if (follow > 0) {
      s.expectData = follow;
      s.pendingCommand = cmd;
    } else {
      Execute(s, cmd, {});
    }
  }
}

// Copies the front entry and counts it down; the entry leaves the queue when times reaches zero,
// so times 2 hits two transfers and times 0 still hits one.
bool TakeFault(std::deque<FaultEntry>& faults, FaultEntry* out) {
  if (faults.empty()) return false;
  *out = faults.front();
  if (--faults.front().times <= 0) faults.pop_front();
  return true;
}

// Bit 7 of the endpoint selects IN; a queued fault is consumed even when an unplugged device
// answers LIBUSB_ERROR_NO_DEVICE instead.
int Bulk(uint8_t endpoint, unsigned char* data, int length, int* transferred, unsigned timeout) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  *transferred = 0;
  const bool in = endpoint & 0x80;
  int result = LIBUSB_SUCCESS;
  uint32_t limit = static_cast<uint32_t>(length);
  FaultEntry fault{};
  const bool faulted = TakeFault(in ? s.inFaults : s.outFaults, &fault);
  if (s.unplugged) {
    result = LIBUSB_ERROR_NO_DEVICE;
  } else if (faulted) {
    switch (fault.fault) {
      case Fault::Timeout:
        result = LIBUSB_ERROR_TIMEOUT;
        // Timeout on a read drops the whole next reply packet; LateReply leaves it queued for the
        // following read.
        if (in && !s.replies.empty()) s.replies.pop_front();
        break;
      case Fault::LateReply: result = LIBUSB_ERROR_TIMEOUT; break;
      case Fault::Pipe: result = LIBUSB_ERROR_PIPE; break;
      case Fault::NoDevice: result = LIBUSB_ERROR_NO_DEVICE; break;
      // ZeroBytes and Short keep a success result with a smaller limit; a limit of 0 moves no data
      // and reports 0 bytes.
      case Fault::ZeroBytes: limit = 0; break;
      case Fault::Short: limit = std::min(limit, fault.arg); break;
    }
  }
  if (result == LIBUSB_SUCCESS && limit > 0) {
    if (in) {
      if (s.replies.empty()) {
        // An empty reply queue fails at once instead of waiting out the caller's timeout.
        result = LIBUSB_ERROR_TIMEOUT;  // answered at once: tests never wait
      } else {
        // A read takes bytes from the front packet only and never joins two packets; a 10-byte
        // packet read with limit 4 yields 4, leaving 6 for the next read.
        Bytes& packet = s.replies.front();
        const uint32_t n = std::min<uint32_t>(limit, static_cast<uint32_t>(packet.size()));
        if (n > 0) std::memcpy(data, packet.data(), n);
        packet.erase(packet.begin(), packet.begin() + n);
        if (packet.empty()) s.replies.pop_front();
        *transferred = static_cast<int>(n);
      }
    } else {
      // A write consumes exactly limit bytes, so under Short the rest of the caller's buffer is
      // never seen.
      Consume(s, data, limit);
      *transferred = static_cast<int>(limit);
    }
  }
  // Every bulk call is logged, failing ones included, with the length asked for rather than the
  // limit.
  s.transfers.push_back({endpoint, static_cast<uint32_t>(length), timeout, result,
                         static_cast<uint32_t>(*transferred)});
  return result;
}

}  // namespace

// Open handles, contexts, the claimed flag and pendingCommand are not reset; the peak restarts at
// the current count so PeakOpenHandles measures from here.
void Reset() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.present = true;
  s.accessDenied = false;
  s.unplugged = false;
  s.vid = qvsc::kInstrumentVendorId;
  s.product = 3;
  s.initFails = s.claimFails = s.configFails = false;
  // One interface with one alternate setting: bulk OUT 0x01, bulk IN 0x82, interrupt IN 0x83 and
  // interrupt OUT 0x04.
  s.endpoints = {{{{0x01, 2}, {0x82, 2}, {0x83, 3}, {0x04, 3}}}};
  LayoutLocked(s, MemoryLayout{});
  s.firmware = 0x01020304;
  s.statusFor.clear();
  s.lab.clear();
  s.xyz.clear();
  s.raw.clear();
  s.measureStatus = 0;
  s.autoTrigger = {0, 0};
  s.autoTriggerParameters = {1, 2, 3, 4, 5};
  s.lastCalibration = -1;
  s.files.clear();
  s.fileCounter = 0;
  s.locked = false;
  s.password.clear();
  s.incoming.clear();
  s.expectData = 0;
  s.replies.clear();
  s.replacement.clear();
  s.inFaults.clear();
  s.outFaults.clear();
  s.buttonReports.clear();
  s.interruptFault = 0;
  s.transfers.clear();
  s.commands.clear();
  s.openAttempts.clear();
  s.logLevel = -1;
  s.interruptCalls = 0;
  s.peakOpenHandles = s.openHandles;
}

// Declares s and the lock in the calling function's scope, so the lock is held until that function
// returns, including any statements after the macro; variadic so commas in the statements pass
// through.
#define SIM_LOCKED(...)                      \
  State& s = S();                            \
  std::lock_guard<std::mutex> lock(s.mutex); \
  __VA_ARGS__

void SetPresent(bool present) { SIM_LOCKED(s.present = present;) }
void SetVendorId(uint16_t vid) { SIM_LOCKED(s.vid = vid;) }
void SetProduct(uint16_t product) { SIM_LOCKED(s.product = product;) }
void SetInitFails(bool fails) { SIM_LOCKED(s.initFails = fails;) }
void SetClaimFails(bool fails) { SIM_LOCKED(s.claimFails = fails;) }
void SetAccessDenied(bool denied) { SIM_LOCKED(s.accessDenied = denied;) }
void SetConfigFails(bool fails) { SIM_LOCKED(s.configFails = fails;) }
void SetEndpoints(const EndpointLayout& layout) { SIM_LOCKED(s.endpoints = layout;) }
// Wakes a waiting interrupt transfer so it reports LIBUSB_ERROR_NO_DEVICE right away.
void Unplug() {
  SIM_LOCKED(s.unplugged = true;)
  s.buttons.notify_all();
}
void Layout(const MemoryLayout& layout) { SIM_LOCKED(LayoutLocked(s, layout);) }
uint32_t ActiveModeAddress() { SIM_LOCKED(return ActiveModeAddressLocked(s);) }
// Writes through Mem without InMemory, so every address in the range must lie in the map; the same
// holds for Peek.
void Poke(uint32_t address, const Bytes& bytes) {
  SIM_LOCKED(for (size_t i = 0; i < bytes.size(); ++i) Mem(s, address + static_cast<uint32_t>(i)) = bytes[i];)
}
Bytes Peek(uint32_t address, uint32_t length) {
  SIM_LOCKED(return Bytes(&Mem(s, address), &Mem(s, address) + length);)
}
void SetFirmware(uint32_t version) { SIM_LOCKED(s.firmware = version;) }
void SetCommandStatus(uint8_t code, uint8_t status) { SIM_LOCKED(s.statusFor[code] = status;) }
// Each value is stored as 4 big-endian bytes, negatives in two's complement; the three make the
// 12-byte reply for Lab modes.
void SetLabReading(int32_t l, int32_t a, int32_t b) {
  SIM_LOCKED(s.lab.clear(); PutBig(s.lab, 4, static_cast<uint32_t>(l));
             PutBig(s.lab, 4, static_cast<uint32_t>(a)); PutBig(s.lab, 4, static_cast<uint32_t>(b));)
}
void SetXyzReading(uint16_t x, uint16_t y, uint16_t z) {
  SIM_LOCKED(s.xyz.clear(); PutBig(s.xyz, 2, x); PutBig(s.xyz, 2, y); PutBig(s.xyz, 2, z);)
}
void SetRawReading(const std::vector<uint16_t>& values) { SIM_LOCKED(s.raw = values;) }
void SetMeasureStatus(uint8_t status) { SIM_LOCKED(s.measureStatus = status;) }
Bytes AutoTriggerParameters() { SIM_LOCKED(return s.autoTriggerParameters;) }
Bytes AutoTrigger() { SIM_LOCKED(return s.autoTrigger;) }
int LastCalibration() { SIM_LOCKED(return s.lastCalibration;) }
std::map<std::string, Bytes> Files() { SIM_LOCKED(return s.files;) }
void AddStoredFile(const std::string& name, const Bytes& content) { SIM_LOCKED(s.files[name] = content;) }
bool Locked() { SIM_LOCKED(return s.locked;) }
// Faults queue behind earlier ones in the same direction and apply in order.
void PushInFault(Fault fault, uint32_t arg, int times) { SIM_LOCKED(s.inFaults.push_back({fault, arg, times});) }
void PushOutFault(Fault fault, uint32_t arg, int times) { SIM_LOCKED(s.outFaults.push_back({fault, arg, times});) }
void ReplaceNextReply(const std::vector<Bytes>& packets) { SIM_LOCKED(s.replacement = packets;) }
// Clearing expectData also abandons any saved pendingCommand, since it only runs when a data phase
// completes.
void DropReplies() {
  SIM_LOCKED(s.replies.clear(); s.replacement.clear(); s.inFaults.clear(); s.outFaults.clear();
             s.incoming.clear(); s.expectData = 0;)
}
void QueueButtonReport(const Bytes& report) {
  SIM_LOCKED(s.buttonReports.push_back(report);)
  s.buttons.notify_all();
}
void SetInterruptFault(int libusbResult) { SIM_LOCKED(s.interruptFault = libusbResult;) }
std::vector<TransferRecord> Transfers() { SIM_LOCKED(return s.transfers;) }
std::vector<Bytes> Commands() { SIM_LOCKED(return s.commands;) }
void ClearLogs() { SIM_LOCKED(s.transfers.clear(); s.commands.clear(); s.openAttempts.clear();) }
std::vector<uint16_t> OpenAttempts() { SIM_LOCKED(return s.openAttempts;) }
int OpenHandles() { SIM_LOCKED(return s.openHandles;) }
int PeakOpenHandles() { SIM_LOCKED(return s.peakOpenHandles;) }
int Contexts() { SIM_LOCKED(return s.contexts;) }
bool InterfaceClaimed() { SIM_LOCKED(return s.claimed;) }
int LastLogLevel() { SIM_LOCKED(return s.logLevel;) }
int InterruptCalls() { SIM_LOCKED(return s.interruptCalls;) }
unsigned LastInterruptTimeout() { SIM_LOCKED(return s.lastInterruptTimeout;) }
bool InterruptInFlight() { SIM_LOCKED(return s.interruptInFlight;) }
// Counts logged frames whose byte 2 matches; frames dropped for a length below 3 never count.
int CommandCount(uint8_t code) {
  SIM_LOCKED(int n = 0; for (auto& c : s.commands) n += c[2] == code; return n;)
}

}  // namespace sim

// ---- The libusb functions the driver calls ----
extern "C" {

// Each successful call allocates a new context and counts it; with initFails set nothing is
// allocated.
int LIBUSB_CALL libusb_init(libusb_context** ctx) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.initFails) return LIBUSB_ERROR_OTHER;
  *ctx = new libusb_context{++s.contexts};
  return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_exit(libusb_context* ctx) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A null context is accepted and does not change the count.
  if (ctx) --s.contexts;
  delete ctx;
}

int LIBUSB_CALL libusb_set_option(libusb_context*, enum libusb_option option, ...) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only the log level is recorded; every other option is accepted and ignored.
  if (option == LIBUSB_OPTION_LOG_LEVEL) {
    va_list args;
    va_start(args, option);
    s.logLevel = va_arg(args, int);
    va_end(args);
  }
  return LIBUSB_SUCCESS;
}

libusb_device_handle* LIBUSB_CALL libusb_open_device_with_vid_pid(libusb_context*, uint16_t vid,
                                                                 uint16_t pid) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Every attempt is logged with its product id, even one that fails.
  s.openAttempts.push_back(pid);
  // Opening succeeds only when both ids match; denied access gives nullptr here rather than an
  // error code.
  if (!s.present || s.unplugged || s.accessDenied || vid != s.vid || pid != s.product) return nullptr;
  s.peakOpenHandles = std::max(s.peakOpenHandles, ++s.openHandles);
  return new libusb_device_handle{{1}};
}

// The bus lists the instrument (when present) as its one device.
ssize_t LIBUSB_CALL libusb_get_device_list(libusb_context*, libusb_device*** list) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const bool listed = s.present && !s.unplugged;
  *list = new libusb_device*[2]{listed ? new libusb_device{1} : nullptr, nullptr};
  return listed ? 1 : 0;
}

void LIBUSB_CALL libusb_free_device_list(libusb_device** list, int unref) {
  if (!list) return;
  if (unref) {
    // Devices are deleted only when unref is set; the array itself is always deleted.
    for (libusb_device** d = list; *d; ++d) delete *d;
  }
  delete[] list;
}

int LIBUSB_CALL libusb_get_device_descriptor(libusb_device*, libusb_device_descriptor* descriptor) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  *descriptor = {};
  descriptor->idVendor = s.vid;
  descriptor->idProduct = s.product;
  return LIBUSB_SUCCESS;
}

int LIBUSB_CALL libusb_open(libusb_device*, libusb_device_handle** handle) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Access is checked before presence, so a denied instrument reports LIBUSB_ERROR_ACCESS even
  // when it is absent.
  if (s.accessDenied) return LIBUSB_ERROR_ACCESS;
  if (!s.present || s.unplugged) return LIBUSB_ERROR_NO_DEVICE;
  s.peakOpenHandles = std::max(s.peakOpenHandles, ++s.openHandles);
  *handle = new libusb_device_handle{{1}};
  return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_close(libusb_device_handle* handle) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (handle) --s.openHandles;
  delete handle;
}

libusb_device* LIBUSB_CALL libusb_get_device(libusb_device_handle* handle) {
  return &handle->device;
}

// Only interface 0 can be claimed; any other number, like claimFails, gives LIBUSB_ERROR_BUSY.
int LIBUSB_CALL libusb_claim_interface(libusb_device_handle*, int number) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.claimFails || number != 0) return LIBUSB_ERROR_BUSY;
  s.claimed = true;
  return LIBUSB_SUCCESS;
}

int LIBUSB_CALL libusb_release_interface(libusb_device_handle*, int) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.claimed = false;
  return LIBUSB_SUCCESS;
}

// Builds the nested interface, alternate-setting and endpoint arrays from endpoints, filling only
// addresses and attributes; libusb_free_config_descriptor takes them apart in the same shape.
int LIBUSB_CALL libusb_get_active_config_descriptor(libusb_device*,
                                                    libusb_config_descriptor** config) {
  sim::State& s = sim::S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.configFails) return LIBUSB_ERROR_IO;
  auto* cfg = new libusb_config_descriptor{};
  const size_t ni = s.endpoints.size();
  auto* itfs = new libusb_interface[ni]{};
  for (size_t i = 0; i < ni; ++i) {
    const size_t na = s.endpoints[i].size();
    auto* alts = new libusb_interface_descriptor[na]{};
    for (size_t a = 0; a < na; ++a) {
      const auto& eps = s.endpoints[i][a];
      auto* descs = new libusb_endpoint_descriptor[eps.size()]{};
      for (size_t e = 0; e < eps.size(); ++e) {
        descs[e].bEndpointAddress = eps[e].address;
        descs[e].bmAttributes = eps[e].attributes;
      }
      alts[a].bNumEndpoints = static_cast<uint8_t>(eps.size());
      alts[a].endpoint = descs;
    }
    itfs[i].altsetting = alts;
    itfs[i].num_altsetting = static_cast<int>(na);
  }
  cfg->bNumInterfaces = static_cast<uint8_t>(ni);
  cfg->interface = itfs;
  *config = cfg;
  return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_free_config_descriptor(libusb_config_descriptor* config) {
  if (!config) return;
  for (int i = 0; i < config->bNumInterfaces; ++i) {
    const libusb_interface& itf = config->interface[i];
    for (int a = 0; a < itf.num_altsetting; ++a) delete[] itf.altsetting[a].endpoint;
    delete[] itf.altsetting;
  }
  delete[] config->interface;
  delete config;
}

int LIBUSB_CALL libusb_bulk_transfer(libusb_device_handle*, unsigned char endpoint,
                                     unsigned char* data, int length, int* transferred,
                                     unsigned int timeout) {
  // The handle is ignored: every handle talks to the one simulated instrument.
  return sim::Bulk(endpoint, data, length, transferred, timeout);
}

int LIBUSB_CALL libusb_interrupt_transfer(libusb_device_handle*, unsigned char endpoint,
                                          unsigned char* data, int length, int* transferred,
                                          unsigned int timeout) {
  sim::State& s = sim::S();
  std::unique_lock<std::mutex> lock(s.mutex);
  *transferred = 0;
  ++s.interruptCalls;
  s.lastInterruptTimeout = timeout;
  // Checks run in order: unplugged, injected interrupt fault, then direction; each failure still
  // counts as a call.
  if (s.unplugged) return LIBUSB_ERROR_NO_DEVICE;
  if (s.interruptFault != 0) return s.interruptFault;
  if (!(endpoint & 0x80)) return LIBUSB_ERROR_INVALID_PARAM;
  // Wait briefly (not the whole time-out) so a stopping thread is not held up.
  s.interruptInFlight = true;
  // Waits at most 5 ms whatever timeout was asked for, returning early when a report arrives or
  // the device is unplugged.
  s.buttons.wait_for(lock, std::chrono::milliseconds(5),
                     [&s] { return !s.buttonReports.empty() || s.unplugged; });
  s.interruptInFlight = false;
  if (s.unplugged) return LIBUSB_ERROR_NO_DEVICE;
  if (s.buttonReports.empty()) return LIBUSB_ERROR_TIMEOUT;
  sim::Bytes report = s.buttonReports.front();
  s.buttonReports.pop_front();
  // A report longer than the caller's buffer is cut to fit; the rest is discarded with it.
  const int n = std::min<int>(length, static_cast<int>(report.size()));
  if (n > 0) std::memcpy(data, report.data(), static_cast<size_t>(n));
  *transferred = n;
  return LIBUSB_SUCCESS;
}

}  // extern "C"
