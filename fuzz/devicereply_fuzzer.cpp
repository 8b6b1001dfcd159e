// Replies of the instrument, through the simulated libusb in place of the
// real one: the input picks one of the driver's operations and a transfer
// fault, and the rest is the reply, cut into packets. Every reply gives a
// result code, and nothing is written past what the caller's buffer was
// said to hold.
#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "JX3Driver.h"
#include "LibUsbWrapper.h"
#include "ReplyOperations.h"
#include "SimInstrument.h"

namespace {

using namespace qvsc;
using replytest::Op;

CInstDriver& Driver() {
    static CInstDriver* driver = [] {
        sim::Reset();
        auto* d = new CInstDriver(std::make_unique<LibUsbWrapper>());
        CVX_FUZZ_CHECK(d->OpenConnection(0) == kOk);
        return d;
    }();
    return *driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    CInstDriver& driver = Driver();
    sim::DropReplies();
    sim::ClearLogs();
    const Op op = static_cast<Op>(data[0] % static_cast<std::uint8_t>(Op::Count));
    const std::uint8_t fault = data[1];
    const std::size_t packetSize = 1 + data[2] % 64;
    const std::uint32_t capacity = data[3] % 40;
    sim::Bytes reply(data + 4, data + size);
    std::vector<sim::Bytes> packets;
    for (std::size_t at = 0; at < reply.size(); at += packetSize)
        packets.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(at),
                             reply.begin() + static_cast<std::ptrdiff_t>(std::min(reply.size(), at + packetSize)));
    if (packets.empty()) packets.push_back({});
    sim::ReplaceNextReply(packets);
    if (fault & 0x80) sim::PushInFault(static_cast<sim::Fault>(fault % 6), (fault >> 3) & 7, 1 + (fault >> 6 & 1));

    std::uint8_t buffer[replytest::kBufferSize];
    std::memset(buffer, 0xCC, sizeof buffer);
    CVX_FUZZ_CHECK(replytest::Acceptable(replytest::Run(driver, op, buffer, capacity)));
    for (std::uint32_t i = replytest::UntouchedFrom(op, capacity); i < sizeof buffer; ++i)
        CVX_FUZZ_CHECK(buffer[i] == 0xCC);
    CVX_FUZZ_CHECK(driver.PayloadLength() <= CInstDriver::kReplyBufferSize);
    return 0;
}
