// Scripted conversations with the instrument: each step is the frame the
// driver must write or the reply (or failure) the transport gives back.
#include "DriverErrors.h"
#include "JX3Driver.h"

#include <gtest/gtest.h>

#include <libusb.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace qvsc;
using Bytes = std::vector<uint8_t>;

namespace {

// One expected transfer. A nonzero result makes the step fail with that code instead of moving any
// bytes.
struct Step {
  bool write;    // true: the driver writes `bytes`; false: it reads them
  Bytes bytes;
  int result = 0;  // a transport failure instead of the transfer
};

// W and R build a writing or reading step; Fail builds a failing step in either direction.
Step W(Bytes b) { return {true, std::move(b)}; }
Step R(Bytes b) { return {false, std::move(b)}; }
Step Fail(bool write, int rc) { return {write, {}, rc}; }

// A transport that follows a script and records any difference.
class ChatTransport : public InstTransport {
 public:
  explicit ChatTransport(std::deque<Step> script) : m_script(std::move(script)) {}
  bool JX3USBOpen() override { return true; }
  // A read step copies at most *count bytes and sets *count to the number copied, so a longer
  // scripted reply is cut to the driver's buffer.
  int64_t JX3Read(uint8_t* data, uint32_t* count, uint8_t) override {
    Step step = Next(false);
    if (step.result != 0) return step.result;
    const uint32_t n = std::min<uint32_t>(*count, static_cast<uint32_t>(step.bytes.size()));
    if (n > 0) std::memcpy(data, step.bytes.data(), n);
    *count = n;
    return 0;
  }
  // The whole written frame must match the step byte for byte. A mismatch is recorded, not
  // returned, so the conversation goes on and later differences are reported too.
  int64_t JX3Write(const uint8_t* data, uint32_t* count, uint8_t) override {
    Step step = Next(true);
    if (step.result != 0) return step.result;
    const Bytes written(data, data + *count);
    if (written != step.bytes) errors.push_back("unexpected frame " + Hex(written) + ", wanted " + Hex(step.bytes));
    return 0;
  }
  int64_t SetApplicationCallback(ButtonCallback) override { return 0; }
  int64_t SetApplicationCallback(ButtonCallbackEx, void*) override { return 0; }
  uint32_t usbProductID() const override { return 3; }
  void JX3USBClose() override {}

  bool Done() const { return m_script.empty(); }
  std::vector<std::string> errors;

 private:
  // Past the end of the script, the transport records an error and returns LIBUSB_ERROR_TIMEOUT so
  // the driver stops. A step in the wrong direction is still consumed and used.
  Step Next(bool write) {
    if (m_script.empty()) {
      errors.push_back(write ? "write after the end of the script" : "read after the end of the script");
      return {write, {}, LIBUSB_ERROR_TIMEOUT};
    }
    Step step = m_script.front();
    m_script.pop_front();
    if (step.write != write) errors.push_back(write ? "write where a read was due" : "read where a write was due");
    return step;
  }
  static std::string Hex(const Bytes& b) {
    std::string s;
    // Room for two hex digits, a space and the terminator.
    char part[4];
    for (uint8_t v : b) {
      std::snprintf(part, sizeof part, "%02X ", v);
      s += part;
    }
    return "[" + s + "]";
  }
  std::deque<Step> m_script;
};

// Sent frames start with the sequence number, the frame's total length and the command; for
// example, {0, 3, 2} is three bytes. Replies carry the status in their third byte, except
// file-command replies, which have the status in the second byte and the total length in the
// sixth.
struct Chat {
  const char* name;
  std::function<int64_t(CInstDriver&)> run;
  std::deque<Step> script;  // the driver's next sequence number is 0
  int64_t expected;
};

void PrintTo(const Chat& c, std::ostream* os) { *os << c.name; }

class ChatTest : public ::testing::TestWithParam<Chat> {};

// Three checks: the call's result, that every transfer matched the script, and that the script was
// used up, so a skipped transfer also fails.
TEST_P(ChatTest, FollowsTheScript) {
  const Chat& chat = GetParam();
  auto transport = std::make_unique<ChatTransport>(chat.script);
  // The driver owns the transport; t stays a plain pointer to it for the checks after the run.
  ChatTransport* t = transport.get();
  CInstDriver driver(std::move(transport));
  EXPECT_EQ(chat.run(driver), chat.expected);
  EXPECT_TRUE(t->errors.empty()) << ::testing::PrintToString(t->errors);
  EXPECT_TRUE(t->Done()) << "script not finished";
}

// The sequence number rises by one per command, as the SoftReset after the sampling-rate write
// shows with 1. Password and unlock frames go out as their first 8 bytes followed by the rest: 8 +
// 15 = 23 and 8 + 5 = 13. A failing write or read ends the command with the libusb code unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ChatTest,
    ::testing::Values(
        Chat{"Firmware", [](CInstDriver& d) { return d.GetFirmwareVer(nullptr); },
             {W({0, 3, 2}), R({0, 7, 0, 1, 2, 3, 4})}, kOk},
        Chat{"UnitIdFromMemory",
             [](CInstDriver& d) {
               uint32_t v = 0;
               const int64_t rc = d.GetUnitID(&v);
               // The read frame holds the three-byte address 08 00 0D and a two-byte count of 4.
               // The payload 00 C0 FF EE is read big-endian as 0x00C0FFEE; any other value becomes
               // kErrState, so the expected kOk fails.
               return rc == kOk && v == 0x00C0FFEE ? rc : kErrState;
             },
             {W({0, 8, 0x16, 0x08, 0x00, 0x0D, 0, 4}), R({0, 7, 0, 0x00, 0xC0, 0xFF, 0xEE})}, kOk},
        Chat{"MemoryReadCompletedBySecondRead",
             [](CInstDriver& d) {
               uint8_t buf[7];
               // The reply declares 10 bytes in total but the first read brings only 8, so the
               // driver must read again for the last 2.
               return d.ReadMemory(0x80100, 7, buf);
             },
             {W({0, 8, 0x16, 0x08, 0x01, 0x00, 0, 7}), R({0, 10, 0, 1, 2, 3, 4, 5}), R({6, 7})}, kOk},
        Chat{"MemoryWriteThenData",
             [](CInstDriver& d) {
               const uint8_t v[2] = {0xAA, 0xBB};
               // The write command frame goes first, then the data in a write of its own, then the
               // status reply.
               return d.WriteMemory(0x807F8, 2, v);
             },
             {W({0, 8, 0x17, 0x08, 0x07, 0xF8, 0, 2}), W({0xAA, 0xBB}), R({0, 3, 0})}, kOk},
        Chat{"SamplingRateWritesYThenXThenSoftReset",
             [](CInstDriver& d) { return d.SetADCSamplingRate(16, 28); },
             {W({0, 8, 0x17, 0x08, 0x00, 0x11, 0, 2}), W({28, 16}), R({0, 3, 0}), W({1, 3, 4}),
              R({1, 3, 0})},
             kOk},
        Chat{"Calibrate", [](CInstDriver& d) { return d.Calibrate(1); },
             {W({0, 4, 18, 1}), R({0, 3, 0})}, kOk},
        Chat{"AutoTrigger", [](CInstDriver& d) { return d.SetAutoTrigger(3, 4); },
             {W({0, 5, 32, 3, 4}), R({0, 3, 0})}, kOk},
        Chat{"AutoTriggerParameters",
             [](CInstDriver& d) { return d.SetAutoTriggerParameters(1, 2, 3, 4, 5); },
             {W({0, 8, 33, 1, 2, 3, 4, 5}), R({0, 3, 0})}, kOk},
        Chat{"PasswordFrameInTwoWrites", [](CInstDriver& d) { return d.SetPassword("old", "new"); },
             {W({0, 23, 247, 'o', 'l', 'd', 0, 0}),
              W({0, 0, 0, 0, 0, 'n', 'e', 'w', 0, 0, 0, 0, 0, 0, 0}), R({0, 0, 0, 0, 0, 6})},
             kOk},
        Chat{"Unlock", [](CInstDriver& d) { return d.UnlockDevice("pw"); },
             {W({0, 13, 248, 'p', 'w', 0, 0, 0}), W({0, 0, 0, 0, 0}), R({0, 0xC7, 0, 0, 0, 6})},
             InstrumentError(0xC7)},
        Chat{"AddFileSizeDataFinalReply",
             [](CInstDriver& d) {
               const uint8_t data[3] = {7, 8, 9};
               // AddFile sends the 4-byte size and waits for a reply before the data, then reads a
               // final reply.
               return d.AddFile(3, data);
             },
             {W({0, 7, 241, 0, 0, 0, 3}), R({0, 0, 0, 0, 0, 6}), W({7, 8, 9}), R({0, 0, 0, 0, 0, 6})},
             kOk},
        Chat{"DirLongReplyOverThreeReads",
             [](CInstDriver& d) {
               uint8_t buf[4];
               uint32_t n = sizeof buf;
               const int64_t rc = d.Dir(&n, buf);
               // The reply declares 12 bytes, 6 of header and 6 of listing, spread over three
               // reads. n comes back as 6 even though the buffer holds 4.
               return rc == kOk && n == 6 ? rc : kErrState;
             },
             {W({0, 3, 244}), R({0, 0, 0, 0, 0, 12, 1, 2}), R({3, 4}), R({5, 6})}, kOk},
        Chat{"WriteFailureEndsTheCommand", [](CInstDriver& d) { return d.HardReset(); },
             {Fail(true, LIBUSB_ERROR_PIPE)}, LIBUSB_ERROR_PIPE},
        Chat{"ReadTimeOutEndsTheCommand", [](CInstDriver& d) { return d.LockDevice(); },
             {W({0, 3, 249}), Fail(false, LIBUSB_ERROR_TIMEOUT)}, LIBUSB_ERROR_TIMEOUT},
        Chat{"StatusWithCompletePayload", [](CInstDriver& d) { return d.HardReset(); },
             {W({0, 3, 3}), R({0, 3, 0x53})}, InstrumentError(0x53)},
        Chat{"FlashWithData",
             [](CInstDriver& d) {
               const uint8_t data[1] = {0x5A};
               // The flash frame carries three 4-byte big-endian values, here 1, 1 and 2, and the
               // data follows in a separate write.
               return d.WriteInternalFlash(1, 1, 2, data);
             },
             {W({0, 15, 225, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2}), W({0x5A}), R({0, 3, 0})},
             kOk}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
