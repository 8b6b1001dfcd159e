// Replies of the instrument, through the simulated libusb in place of the
// real one: the input picks one of the driver's operations and a transfer
// fault, and the rest is the reply, cut into packets. Every reply gives a
// result code, and nothing is written past what the caller's buffer was
// said to hold.
#include <algorithm>
#include <cstring>
#include <memory>

#include "DriverErrors.h"
#include "FuzzSupport.h"
#include "JX3Driver.h"
#include "LibUsbWrapper.h"
#include "SimInstrument.h"

namespace {

using namespace qvsc;

enum class Op { Firmware, AutoTrigger, Measure, ReadMemory, WriteMemory, Dir, GetFile, Header, AddFile, Flash, Count };

bool Acceptable(std::int64_t rc) {
    if (rc == kOk || rc == kErrBadReply || rc == kErrState || rc == kErrReadTimeout || rc == kErrWriteTimeout)
        return true;
    if (rc >= InstrumentError(0) && rc <= InstrumentError(0xFF)) return true;
    return rc < 0 && rc > -100;  // libusb's codes
}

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

    std::uint8_t buffer[64];
    std::memset(buffer, 0xCC, sizeof buffer);
    std::uint32_t length = capacity;
    std::int64_t rc = kOk;
    switch (op) {
    case Op::Firmware: rc = driver.GetFirmwareVer(nullptr); break;
    case Op::AutoTrigger:
        rc = driver.GetAutoTriggerParameters(buffer, buffer + 1, buffer + 2, buffer + 3, buffer + 4);
        break;
    case Op::Measure: {
        flt_structMeasData m;
        rc = driver.Measure(&m);
        break;
    }
    case Op::ReadMemory: rc = driver.ReadMemory(0x80040, static_cast<std::uint16_t>(1 + capacity), buffer); break;
    case Op::WriteMemory: rc = driver.WriteMemory(0x80013, 1, buffer); break;
    case Op::Dir: rc = driver.Dir(&length, buffer); break;
    case Op::GetFile: rc = driver.GetFile("F", &length, buffer); break;
    case Op::Header: rc = driver.GetFileHeader("F", &length, buffer); break;
    case Op::AddFile: rc = driver.AddFile(3, buffer); break;
    case Op::Flash: rc = driver.WriteInternalFlash(0, 2, 0, buffer); break;
    case Op::Count: break;
    }
    CVX_FUZZ_CHECK(Acceptable(rc));
    const std::uint32_t limit = op == Op::ReadMemory ? 1 + capacity : op == Op::AutoTrigger ? 5 : capacity;
    if (op != Op::WriteMemory && op != Op::AddFile && op != Op::Flash)
        for (std::uint32_t i = limit; i < sizeof buffer; ++i) CVX_FUZZ_CHECK(buffer[i] == 0xCC);
    CVX_FUZZ_CHECK(driver.PayloadLength() <= CInstDriver::kReplyBufferSize);
    return 0;
}
