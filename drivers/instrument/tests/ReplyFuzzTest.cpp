// A seeded mutation run over the reply parsing: replies of every shape the
// driver reads, bent at random, must give a result code and never a read or
// write outside a buffer (the sanitizer builds watch for those).
#include "SimFixture.h"

#include "ByteOrder.h"
#include "ReplyOperations.h"

#include <cstring>
#include <random>

using namespace qvsc;
using sim::Bytes;
using replytest::Op;

namespace {

// A well-formed reply for each operation serves as the starting point for mutation. The directory
// and file replies use the long header: a big-endian total of 16 at bytes 2..5 covers the 6-byte
// header plus 10 payload bytes.
Bytes Seed(Op op) {
  switch (op) {
    case Op::Firmware: return {1, 7, 0, 1, 2, 3, 4};
    case Op::AutoTrigger: return {1, 8, 0, 1, 2, 3, 4, 5};
    case Op::Measure: return {1, 15, 0, 0, 0x32, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0, 0};
    case Op::ReadMemory: return {1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    case Op::WriteMemory: return {1, 3, 0};
    case Op::Dir:
    case Op::GetFile: return {1, 0, 0, 0, 0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    case Op::Header: return {1, 0, 0, 0, 0, 10, 1, 2, 3, 4};
    case Op::AddFile: return {1, 0, 0, 0, 0, 6};
    case Op::Flash: return {1, 3, 0};
    case Op::Count: break;
  }
  return {};
}

TEST(ReplyFuzz, MutatedRepliesGiveResultCodes) {
  sim::Reset();
  auto driver = std::make_unique<CInstDriver>(std::make_unique<LibUsbWrapper>());
  ASSERT_EQ(driver->OpenConnection(0), kOk);
  // A fixed seed replays the same 6000 cases, so a failure can be found again by its iteration
  // number.
  std::mt19937 rng(20261216);
  auto pick = [&rng](uint32_t n) { return static_cast<uint32_t>(rng() % n); };

  for (int iteration = 0; iteration < 6000; ++iteration) {
    sim::DropReplies();
    sim::ClearLogs();
    const Op op = static_cast<Op>(pick(static_cast<uint32_t>(Op::Count)));
    Bytes reply = Seed(op);
    const uint32_t mutations = 1 + pick(4);
    for (uint32_t m = 0; m < mutations; ++m) {
      // Five mutations: change a random byte; truncate, possibly to nothing; extend by up to 299
      // copies of one random byte; overwrite byte 1, the short total or long status; or write a
      // 4-byte big-endian total at offset 2, half the time any 32-bit value and otherwise below
      // 600.
      switch (pick(5)) {
        case 0: if (!reply.empty()) reply[pick(static_cast<uint32_t>(reply.size()))] = static_cast<uint8_t>(rng()); break;
        case 1: reply.resize(pick(static_cast<uint32_t>(reply.size()) + 1)); break;
        case 2: reply.resize(reply.size() + pick(300), static_cast<uint8_t>(rng())); break;
        case 3: if (reply.size() > 1) reply[1] = static_cast<uint8_t>(rng()); break;
        case 4: if (reply.size() >= 6) PutBig(reply.data() + 2, 4, pick(2) ? rng() : pick(600)); break;
      }
    }
    std::vector<Bytes> packets;
    // The reply is cut into packets of 1 to 12 bytes, so length checks must hold across several
    // reads.
    for (size_t at = 0; at < reply.size();) {
      const size_t n = std::min<size_t>(reply.size() - at, 1 + pick(12));
      packets.emplace_back(reply.begin() + at, reply.begin() + at + n);
      at += n;
    }
    if (packets.empty()) packets.push_back({});
    sim::ReplaceNextReply(packets);
    // In one iteration out of eight, a random incoming fault is also armed on top of the mutated
    // reply.
    if (pick(8) == 0) sim::PushInFault(static_cast<sim::Fault>(pick(6)), pick(8), 1 + pick(3));

    uint8_t buffer[replytest::kBufferSize];
    std::memset(buffer, 0xCC, sizeof buffer);
    const uint32_t capacity = pick(40);
    const int64_t rc = replytest::Run(*driver, op, buffer, capacity);
    ASSERT_TRUE(replytest::Acceptable(rc)) << "iteration " << iteration << " result " << std::hex << rc;
    // Every byte from the first one the operation must leave alone to the end of the buffer must
    // still hold the 0xCC fill.
    for (uint32_t i = replytest::UntouchedFrom(op, capacity); i < sizeof buffer; ++i)
      ASSERT_EQ(buffer[i], 0xCC) << "iteration " << iteration << " byte " << i;
    ASSERT_LE(driver->PayloadLength(), CInstDriver::kReplyBufferSize);
  }
}

}  // namespace
