// The framed command protocol against the simulated instrument: frames sent,
// replies read, sequence numbers, pieces, time-outs and bad replies.
#include "SimFixture.h"

#include <libusb.h>

#include <vector>

using namespace qvsc;
using sim::Bytes;

namespace {

// Keeps only host-to-device transfers: in USB, bit 7 of an endpoint address is clear for OUT
// endpoints. Incoming below keeps the complement.
std::vector<sim::TransferRecord> Outgoing() {
  std::vector<sim::TransferRecord> out;
  for (auto& t : sim::Transfers())
    if (!(t.endpoint & 0x80)) out.push_back(t);
  return out;
}

std::vector<sim::TransferRecord> Incoming() {
  std::vector<sim::TransferRecord> in;
  for (auto& t : sim::Transfers())
    if (t.endpoint & 0x80) in.push_back(t);
  return in;
}

using ProtocolTest = SimTest;

// A frame starts with the sequence, then the frame length, then the command code. So the open
// first sends code 4 at sequence 0, then code 2 at sequence 1.
TEST_F(ProtocolTest, OpenStartsWithSoftResetAtSequenceZero) {
  auto driver = MakeDriver();
  ASSERT_EQ(driver->OpenConnection(0), kOk);
  const auto commands = sim::Commands();
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0], (Bytes{0, 3, 4}));
  EXPECT_EQ(commands[1], (Bytes{1, 3, 2}));
  // Transfer 0 is the write of the first frame and transfer 1 is the read of its reply. Its 10000
  // ms is factor ten, the same as SoftReset in the timing table.
  EXPECT_EQ(sim::Transfers()[1].timeoutMs, 10000u);  // reply of the soft reset
}

// The sequence counts modulo 128 from wherever the open left it. With a start of 5, command 123
// carries (5 + 123) % 128 = 0. Command 128 comes back round to the start value.
TEST_F(ProtocolTest, SequenceWrapsAfter128Commands) {
  auto driver = OpenDriver();
  const uint8_t start = driver->NextSequence();
  for (int i = 0; i < 200; ++i) ASSERT_EQ(driver->HardReset(), kOk);
  const auto commands = sim::Commands();
  ASSERT_EQ(commands.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(commands[i][0], (start + i) % 128) << i;
  EXPECT_EQ(commands[128][0], start);
}

TEST_F(ProtocolTest, ReplySplitOverReadsIsCompleted) {
  auto driver = OpenDriver();
  // The header is sequence 9, total 10 and status 0. The total includes the 3-byte header, so 7
  // payload bytes are due. Only 5 arrive in the first read, so the driver must read again for the
  // last 2. Each queued packet answers one read.
  sim::ReplaceNextReply({{9, 10, 0, 1, 2, 3, 4, 5}, {6, 7}});
  ASSERT_EQ(driver->SendReceiveNoParamCommand(34, 1), kOk);
  ASSERT_EQ(driver->PayloadLength(), 7u);
  EXPECT_EQ(Bytes(driver->Payload(), driver->Payload() + 7), (Bytes{1, 2, 3, 4, 5, 6, 7}));
  const auto in = Incoming();
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0].length, 8u);
  EXPECT_EQ(in[1].length, 2u);
}

// The reply carries sequence 77 while the command carried a different one. The call still
// succeeds, and the value is only stored for LastReplySequence.
TEST_F(ProtocolTest, ReplySequenceIsRecordedNotCompared) {
  auto driver = OpenDriver();
  sim::ReplaceNextReply({{77, 3, 0}});
  EXPECT_EQ(driver->HardReset(), kOk);
  EXPECT_EQ(driver->LastReplySequence(), 77);
}

// 5000 bytes go as 2048 + 2048 + 904, so no single transfer exceeds 2048 bytes.
TEST_F(ProtocolTest, LargeTransfersGoIn2048BytePieces) {
  auto driver = OpenDriver();
  std::vector<uint8_t> data(5000, 0);
  uint32_t count = 5000;
  ASSERT_EQ(driver->Send(data.data(), &count, 1), kOk);
  EXPECT_EQ(count, 5000u);
  auto out = Outgoing();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].length, 2048u);
  EXPECT_EQ(out[1].length, 2048u);
  EXPECT_EQ(out[2].length, 904u);

  // Leftover replies and logs are cleared. A 3-byte frame is then sent so the queued 5000-byte
  // reply has a command to answer. The receive is then expected to split the same way as the send
  // did.
  sim::DropReplies();
  sim::ClearLogs();
  sim::ReplaceNextReply({Bytes(5000, 0x5A)});
  uint8_t frame[3] = {0, 3, 3};
  count = 3;
  ASSERT_EQ(driver->Send(frame, &count, 1), kOk);
  std::vector<uint8_t> in(5000);
  count = 5000;
  ASSERT_EQ(driver->Receive(in.data(), &count, 1), kOk);
  EXPECT_EQ(count, 5000u);
  EXPECT_EQ(in[4999], 0x5A);
  auto reads = Incoming();
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[2].length, 904u);
}

TEST_F(ProtocolTest, ZeroByteSuccessEndsInsteadOfLooping) {
  auto driver = OpenDriver();
  std::vector<uint8_t> data(5000, 0);
  // Each outgoing transfer now reports success with zero bytes moved. Both the 5000-byte send,
  // which needs several pieces, and the 8-byte send must give up with a write time-out instead of
  // retrying forever.
  sim::PushOutFault(sim::Fault::ZeroBytes, 0, 1000000);
  uint32_t count = 5000;
  EXPECT_EQ(driver->Send(data.data(), &count, 1), kErrWriteTimeout);
  count = 8;
  EXPECT_EQ(driver->Send(data.data(), &count, 1), kErrWriteTimeout);
  sim::DropReplies();
  sim::PushInFault(sim::Fault::ZeroBytes, 0, 1000000);
  count = 5000;
  EXPECT_EQ(driver->Receive(data.data(), &count, 1), kErrReadTimeout);
  // A zero-byte read is shorter than any reply header, so a full command fails as a bad reply
  // rather than as a time-out.
  EXPECT_EQ(driver->HardReset(), kErrBadReply);
  // Fewer than ten logged transfers in total shows that no step retried a zero-byte result.
  EXPECT_LT(sim::Transfers().size(), 10u);
}

// An instrument status becomes a negative code: 0xE0010000 | status, sign-extended from 32 bits.
// Status 0x53 gives 0xFFFFFFFFE0010053. Status 0xC5 from a long-form reply to code 243 follows the
// same rule.
TEST_F(ProtocolTest, InstrumentStatusBecomesSignExtendedCode) {
  auto driver = OpenDriver();
  sim::SetCommandStatus(3, 0x53);
  EXPECT_EQ(driver->HardReset(), static_cast<int64_t>(0xFFFFFFFFE0010053ull));
  sim::SetCommandStatus(243, 0xC5);
  EXPECT_EQ(driver->DeleteFile("X"), static_cast<int64_t>(0xFFFFFFFFE00100C5ull));
}

// Each libusb error comes back unchanged. The HardReset right after it must succeed, so a failed
// transfer leaves the connection usable. DropReplies before each call keeps an unread reply from
// one row out of the next.
TEST_F(ProtocolTest, TransportErrorsPassThroughAndConnectionStays) {
  auto driver = OpenDriver();
  struct Row {
    sim::Fault fault;
    bool in;
    int64_t expected;
  };
  const Row rows[] = {
      {sim::Fault::Timeout, true, LIBUSB_ERROR_TIMEOUT},
      {sim::Fault::Pipe, true, LIBUSB_ERROR_PIPE},
      {sim::Fault::NoDevice, true, LIBUSB_ERROR_NO_DEVICE},
      {sim::Fault::Timeout, false, LIBUSB_ERROR_TIMEOUT},
      {sim::Fault::Pipe, false, LIBUSB_ERROR_PIPE},
  };
  for (const Row& row : rows) {
    sim::DropReplies();
    if (row.in)
      sim::PushInFault(row.fault);
    else
      sim::PushOutFault(row.fault);
    EXPECT_EQ(driver->HardReset(), row.expected);
    sim::DropReplies();
    EXPECT_EQ(driver->HardReset(), kOk);
  }
}

TEST_F(ProtocolTest, LateReplyIsTakenByTheNextCommand) {
  auto driver = OpenDriver();
  sim::PushInFault(sim::Fault::LateReply);
  uint32_t version = 0;
  EXPECT_EQ(driver->GetFirmwareVer(&version), LIBUSB_ERROR_TIMEOUT);
  // This is the sequence of the firmware command whose reply arrived too late.
  const uint8_t lateSequence = sim::Commands().back()[0];
  // The instrument's replies are matched by order only: the next command
  // reads the late one.
  EXPECT_EQ(driver->HardReset(), kOk);
  EXPECT_EQ(driver->LastReplySequence(), lateSequence);
  // Four is the payload length of the firmware reply, not of the hard reset's own reply.
  EXPECT_EQ(driver->PayloadLength(), 4u);
}

// One bad-reply case. Each entry of packets is delivered by one read, and expected is the result
// SendReceive must give.
struct BadReply {
  const char* name;
  uint8_t code;  // 2: short form, 243: long form
  std::vector<Bytes> packets;
  int64_t expected;
};

// Lets gtest name a failing case by its row name instead of dumping the struct bytes.
void PrintTo(const BadReply& r, std::ostream* os) { *os << r.name; }

class BadReplyTest : public SimTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, BadHeaderIsAnErrorWithoutOverrun) {
  const BadReply& row = GetParam();
  auto driver = OpenDriver();
  sim::ReplaceNextReply(row.packets);
  uint8_t frame[8] = {};
  // The long form gets 5 parameters and the short form none. The 8-byte frame holds either.
  driver->PrepareCommand(frame, row.code, row.code == 243 ? 5 : 0);
  EXPECT_EQ(driver->SendReceive(frame, 1), row.expected);
  // Whatever total a header claims, the stored payload length must never exceed the reply buffer.
  EXPECT_LE(driver->PayloadLength(), CInstDriver::kReplyBufferSize);
}

// The head bytes, padded with 0xEE up to n bytes. Filled(8, {1, 255, 0}) declares a 255-byte
// reply, and with a 247-byte second packet it totals exactly 255.
Bytes Filled(size_t n, std::initializer_list<uint8_t> head) {
  Bytes b(head);
  b.resize(n, 0xEE);
  return b;
}

// Short form: sequence, one-byte total, status. Long form: sequence, status, four-byte big-endian
// total at bytes 2..5, so its header is 6 bytes. Totals below the header size are refused, and so
// are totals past the buffer: 0x103 fails while 0x102 works. Extra bytes beyond the total are
// ignored. A nonzero status wins over a short rest, and a rest that never arrives gives the libusb
// time-out.
INSTANTIATE_TEST_SUITE_P(
    Table, BadReplyTest,
    ::testing::Values(
        BadReply{"OneByte", 2, {{1}}, kErrBadReply},
        BadReply{"TwoBytes", 2, {{1, 3}}, kErrBadReply},
        BadReply{"TotalZero", 2, {{1, 0, 0, 1, 2, 3, 4}}, kErrBadReply},
        BadReply{"TotalBelowHeader", 2, {{1, 2, 0}}, kErrBadReply},
        BadReply{"TotalMax", 2, {Filled(8, {1, 255, 0}), Filled(247, {})}, kOk},
        BadReply{"RestNeverComes", 2, {Filled(8, {1, 255, 0})}, LIBUSB_ERROR_TIMEOUT},
        BadReply{"RestShort", 2, {Filled(8, {1, 255, 0}), Filled(10, {})}, kErrBadReply},
        BadReply{"RestShortWithStatus", 2, {Filled(8, {1, 40, 7}), Filled(3, {})},
                 InstrumentError(7)},
        BadReply{"ExactHeaderOnly", 2, {{1, 3, 0}}, kOk},
        BadReply{"MoreBytesThanTotal", 2, {{1, 4, 0, 9, 9, 9, 9, 9}}, kOk},
        BadReply{"LongFiveBytes", 243, {{1, 0, 0, 0, 0}}, kErrBadReply},
        BadReply{"LongTotalBelowHeader", 243, {{1, 0, 0, 0, 0, 5}}, kErrBadReply},
        BadReply{"LongTotalAboveBuffer", 243, {{1, 0, 0, 0, 1, 3}}, kErrBadReply},
        BadReply{"LongTotalHuge", 243, {{1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}}, kErrBadReply},
        BadReply{"LongTotalAtBuffer", 243, {Filled(8, {1, 0, 0, 0, 1, 2}), Filled(250, {})}, kOk},
        BadReply{"LongStatus", 243, {{1, 0xC5, 0, 0, 0, 6}}, InstrumentError(0xC5)}),
    [](const auto& info) { return std::string(info.param.name); });

// run performs one operation, and replyTimeoutMs is the time-out expected on its first reply read.
struct Timing {
  const char* name;
  int64_t (*run)(CInstDriver&);
  unsigned replyTimeoutMs;
};

void PrintTo(const Timing& r, std::ostream* os) { *os << r.name; }

class TimeoutTest : public SimTest, public ::testing::WithParamInterface<Timing> {};

// A stored file "A" gives GetFile something to answer. Every write uses factor one (1000 ms),
// while the first reply read uses the command's own factor.
TEST_P(TimeoutTest, ReplyReadUsesTheCommandsFactor) {
  auto driver = OpenDriver();
  sim::AddStoredFile("A", {1, 2, 3});
  GetParam().run(*driver);
  const auto in = Incoming();
  ASSERT_FALSE(in.empty());
  EXPECT_EQ(in.front().timeoutMs, GetParam().replyTimeoutMs);
  for (auto& t : Outgoing()) EXPECT_EQ(t.timeoutMs, 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeoutTest,
    ::testing::Values(
        Timing{"HardReset", [](CInstDriver& d) { return d.HardReset(); }, 1000},
        Timing{"SoftReset", [](CInstDriver& d) { return d.SoftReset(); }, 10000},
        Timing{"Calibrate", [](CInstDriver& d) { return d.Calibrate(0); }, 10000},
        Timing{"Measure",
               [](CInstDriver& d) {
                 flt_structMeasData m;
                 return d.Measure(&m);
               },
               1000 /* mode read first */},
        Timing{"Firmware", [](CInstDriver& d) { return d.GetFirmwareVer(nullptr); }, 1000},
        Timing{"Dir",
               [](CInstDriver& d) {
                 uint32_t n = 0;
                 return d.Dir(&n, nullptr);
               },
               15000},
        Timing{"GetFile",
               [](CInstDriver& d) {
                 uint32_t n = 0;
                 return d.GetFile("A", &n, nullptr);
               },
               1000}),
    [](const auto& info) { return std::string(info.param.name); });

// The second call's first read is already at factor ten. So the mode read that comes first on the
// first call is not repeated.
TEST_F(ProtocolTest, MeasureReadsItsReplyWithFactorTen) {
  auto driver = OpenDriver();
  flt_structMeasData m;
  ASSERT_EQ(driver->Measure(&m), kOk);  // mode read, then the reading
  sim::ClearLogs();
  ASSERT_EQ(driver->Measure(&m), kOk);
  EXPECT_EQ(Incoming().front().timeoutMs, 10000u);
}

// The write's data transfer uses factor 1 + length / 64, kept to 8 bits. Then 1000 gives 1 + 15 =
// 16 (16000 ms), 16320 gives 256, which wraps to 0 (0 ms), and 16384 gives 257, which wraps to 1.
// The simulator refuses address 0x90000, but the transfers and their time-outs are still logged.
TEST_F(ProtocolTest, MemoryWriteFactorGrowsWithLengthAndWraps) {
  auto driver = OpenDriver();
  struct Row {
    uint16_t length;
    unsigned dataTimeoutMs;
  };
  const Row rows[] = {{1, 1000}, {63, 1000}, {64, 2000}, {1000, 16000}, {16320, 0}, {16384, 1000}};
  std::vector<uint8_t> data(16384, 0);
  for (const Row& row : rows) {
    sim::DropReplies();
    sim::ClearLogs();
    driver->WriteMemory(0x90000, row.length, data.data());  // outside memory: refused
    const auto out = Outgoing();
    ASSERT_GE(out.size(), 2u) << row.length;
    EXPECT_EQ(out[1].timeoutMs, row.dataTimeoutMs) << row.length;
  }
}

// Code 0x16 takes a 3-byte big-endian address (08 00 0D) and a 2-byte big-endian length (00 04),
// so the frame is 8 bytes long.
TEST_F(ProtocolTest, ReadMemoryFramesAndCompletion) {
  auto driver = OpenDriver();
  uint8_t data[10] = {};
  ASSERT_EQ(driver->ReadMemory(0x8000D, 4, data), kOk);
  EXPECT_EQ(sim::Commands().back(), (Bytes{sim::Commands().back()[0], 8, 0x16, 0x08, 0x00, 0x0D, 0, 4}));
  EXPECT_EQ(Bytes(data, data + 4), sim::Peek(0x8000D, 4));
  sim::Poke(0x80040, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_EQ(driver->ReadMemory(0x80040, 10, data), kOk);
  EXPECT_EQ(Bytes(data, data + 10), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // A zero length or a null buffer is refused before anything is sent.
  EXPECT_EQ(driver->ReadMemory(0x80040, 0, data), kErrParameter);
  EXPECT_EQ(driver->ReadMemory(0x80040, 1, nullptr), kErrParameter);
  EXPECT_EQ(driver->WriteMemory(0x80040, 1, nullptr), kErrParameter);
}

// Byte 1 is zero in every row, yet Complete succeeds. The amount read follows the requested
// length, 6 here, not a total in the header. Payload split as 2 + 4 completes, while 2 + 1 is
// short.
TEST_F(ProtocolTest, ReadMemoryBadRepliesAreErrors) {
  auto driver = OpenDriver();
  struct Row {
    const char* name;
    std::vector<Bytes> packets;
    int64_t expected;
  };
  const Row rows[] = {
      {"TwoBytes", {{1, 0}}, kErrBadReply},
      {"Status", {{1, 0, 0x80}}, InstrumentError(0x80)},
      {"HeaderOnlyRestMissing", {{1, 0, 0}}, LIBUSB_ERROR_TIMEOUT},
      {"RestShort", {{1, 0, 0, 1, 2}, {3}}, kErrBadReply},
      {"Complete", {{1, 0, 0, 1, 2}, {3, 4, 5, 6}}, kOk},
      {"MoreThanAsked", {{1, 0, 0, 1, 2, 3, 4, 5}}, kOk},
  };
  for (const Row& row : rows) {
    sim::DropReplies();
    sim::ReplaceNextReply(row.packets);
    uint8_t data[6] = {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC};
    // Only the row "MoreThanAsked" asks for 3 bytes, so the 5 bytes it receives are more than
    // requested.
    EXPECT_EQ(driver->ReadMemory(0x80040, row.name[0] == 'M' ? 3 : 6, data), row.expected)
        << row.name;
  }
}

// Each row writes back the bytes already there, so memory stays unchanged. Only ranges touching
// 0x8000A or 0x8000B trigger the reread, which shows up as a command with code 0x16. For example,
// 0x80000 with length 0x0B reaches 0x8000A, but length 0x0A stops at 0x80009.
TEST_F(ProtocolTest, WriteCoveringProfileSizeRereadsDeviceState) {
  auto driver = OpenDriver();
  struct Row {
    uint32_t address;
    uint16_t length;
    bool rereads;
  };
  const Row rows[] = {{0x80013, 1, false}, {0x8000B, 2, true}, {0x80000, 0x0B, true},
                      {0x80000, 0x0A, false}, {0x8000C, 1, false}};
  for (const Row& row : rows) {
    sim::ClearLogs();
    const Bytes before = sim::Peek(row.address, row.length);
    ASSERT_EQ(driver->WriteMemory(row.address, row.length, before.data()), kOk);
    EXPECT_EQ(sim::CommandCount(0x16) > 0, row.rereads) << std::hex << row.address;
  }
  // A two-byte reply is shorter than the 3-byte header, so the write reports a bad reply.
  sim::ReplaceNextReply({{1, 3}});
  uint8_t v = 1;
  EXPECT_EQ(driver->WriteMemory(0x80013, 1, &v), kErrBadReply);
}

// Most codes take 3 + params bytes, for example code 247 with 20 params gives 23. Codes 15 and 18
// take 4 bytes and codes 19 and 20 take 5, even with no params.
TEST_F(ProtocolTest, FrameLengthsByCode) {
  struct Row {
    uint8_t code, params, length;
  };
  const Row rows[] = {{0, 0, 3},  {14, 9, 3},  {244, 0, 3}, {249, 0, 3}, {15, 0, 4},
                      {18, 0, 4}, {19, 0, 5},  {20, 0, 5},  {21, 5, 8},  {247, 20, 23},
                      {248, 10, 13}, {225, 12, 15}};
  for (const Row& row : rows)
    EXPECT_EQ(CInstDriver::FrameLength(row.code, row.params), row.length) << int(row.code);
}

}  // namespace
