// A simulated instrument behind the libusb functions the driver calls. Test
// programs link this library instead of libusb; the driver code is unchanged.
// One instrument per process; every call is thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

// A fault given back by the next transfer(s) in one direction.
enum class Fault {
  Timeout,    // LIBUSB_ERROR_TIMEOUT at once; a pending reply is lost
  LateReply,  // LIBUSB_ERROR_TIMEOUT at once; the reply stays and comes with the next read
  Pipe,       // LIBUSB_ERROR_PIPE
  NoDevice,   // LIBUSB_ERROR_NO_DEVICE
  ZeroBytes,  // success with nothing transferred
  Short,      // success with at most `arg` bytes
};

struct Endpoint {
  uint8_t address;
  uint8_t attributes;  // low two bits: 2 bulk, 3 interrupt
};
// interfaces -> alternate settings -> endpoints
using EndpointLayout = std::vector<std::vector<std::vector<Endpoint>>>;

struct TransferRecord {
  uint8_t endpoint;
  uint32_t length;      // bytes asked for
  unsigned timeoutMs;
  int result;
  uint32_t transferred;
};

struct MemoryLayout {
  uint16_t profileSize = 0x400;
  uint8_t numBands = 3;
  uint8_t tableSize = 16;
  uint8_t extLeds = 2;
  uint8_t outputModes = 2;
};

// Back to a present first-model instrument with default memory, no faults,
// empty logs and queues.
void Reset();

// --- Presence and USB set-up ---
void SetPresent(bool present);
void SetVendorId(uint16_t vid);
void SetProduct(uint16_t product);
void SetInitFails(bool fails);
void SetClaimFails(bool fails);
// The instrument is on the bus but its device node may not be opened
// (LIBUSB_ERROR_ACCESS).
void SetAccessDenied(bool denied);
void SetConfigFails(bool fails);
void SetEndpoints(const EndpointLayout& layout);
void Unplug();  // every later transfer answers LIBUSB_ERROR_NO_DEVICE

// --- Model ---
void Layout(const MemoryLayout& layout);  // rewrites the memory map
uint32_t ActiveModeAddress();
void Poke(uint32_t address, const Bytes& bytes);
Bytes Peek(uint32_t address, uint32_t length);
void SetFirmware(uint32_t version);
void SetCommandStatus(uint8_t code, uint8_t status);  // next reply to code has this status
void SetLabReading(int32_t l, int32_t a, int32_t b);
void SetXyzReading(uint16_t x, uint16_t y, uint16_t z);
void SetRawReading(const std::vector<uint16_t>& values);
void SetMeasureStatus(uint8_t status);  // status of every reading (0x53: auto-trigger)
Bytes AutoTriggerParameters();           // as last set (5 bytes)
Bytes AutoTrigger();                     // as last set (2 bytes)
int LastCalibration();                   // -1 none, else the byte sent
std::map<std::string, Bytes> Files();
void AddStoredFile(const std::string& name, const Bytes& content);
bool Locked();

// --- Replies and faults ---
void PushInFault(Fault fault, uint32_t arg = 0, int times = 1);
void PushOutFault(Fault fault, uint32_t arg = 0, int times = 1);
void ReplaceNextReply(const std::vector<Bytes>& packets);  // replaces the next reply
void DropReplies();  // forget unread replies, faults and unfinished commands
void QueueButtonReport(const Bytes& report);               // an 8-byte report
void SetInterruptFault(int libusbResult);                 // 0: none

// --- Observation ---
std::vector<TransferRecord> Transfers();  // bulk transfers in order
std::vector<Bytes> Commands();            // command frames in order
void ClearLogs();
std::vector<uint16_t> OpenAttempts();     // product ids asked for
int OpenHandles();
int PeakOpenHandles();  // most handles open at once since Reset
int Contexts();
bool InterfaceClaimed();
int LastLogLevel();      // -1 when never set
int InterruptCalls();
unsigned LastInterruptTimeout();
bool InterruptInFlight();
int CommandCount(uint8_t code);

}  // namespace sim
