// The driver operations that read a reply of their own shape, for the runs
// that feed them bent replies: each gives a result code of the driver, and
// writes nothing past what its caller's buffer was said to hold.
#pragma once

#include "DriverErrors.h"
#include "JX3Driver.h"

#include <cstdint>

namespace qvsc::replytest {

enum class Op { Firmware, AutoTrigger, Measure, ReadMemory, WriteMemory, Dir, GetFile, Header, AddFile, Flash,
                Count };

// A result code the driver may give for a bad reply.
inline bool Acceptable(int64_t rc) {
  if (rc == kOk || rc == kErrBadReply || rc == kErrState || rc == kErrReadTimeout || rc == kErrWriteTimeout)
    return true;
  if (rc >= InstrumentError(0) && rc <= InstrumentError(0xFF)) return true;
  return rc < 0 && rc > -100;  // libusb's codes
}

inline constexpr uint32_t kBufferSize = 64;

// Runs `op` with a buffer of kBufferSize bytes of which `capacity` (below 40)
// are the caller's.
inline int64_t Run(CInstDriver& driver, Op op, uint8_t* buffer, uint32_t capacity) {
  uint32_t length = capacity;
  switch (op) {
    case Op::Firmware: return driver.GetFirmwareVer(nullptr);
    case Op::AutoTrigger: return driver.GetAutoTriggerParameters(buffer, buffer + 1, buffer + 2, buffer + 3, buffer + 4);
    case Op::Measure: {
      flt_structMeasData m;
      return driver.Measure(&m);
    }
    case Op::ReadMemory: return driver.ReadMemory(0x80040, static_cast<uint16_t>(1 + capacity), buffer);
    case Op::WriteMemory: return driver.WriteMemory(0x80013, 1, buffer);
    case Op::Dir: return driver.Dir(&length, buffer);
    case Op::GetFile: return driver.GetFile("F", &length, buffer);
    case Op::Header: return driver.GetFileHeader("F", &length, buffer);
    case Op::AddFile: return driver.AddFile(3, buffer);
    case Op::Flash: return driver.WriteInternalFlash(0, 2, 0, buffer);
    case Op::Count: break;
  }
  return kOk;
}

// The first byte of the buffer that `op` must leave alone; kBufferSize for
// the operations that only send it.
inline uint32_t UntouchedFrom(Op op, uint32_t capacity) {
  switch (op) {
    case Op::ReadMemory: return 1 + capacity;
    case Op::AutoTrigger: return 5;
    case Op::WriteMemory:
    case Op::AddFile:
    case Op::Flash: return kBufferSize;
    default: return capacity;
  }
}

}  // namespace qvsc::replytest
