// The instrument's operations against the simulated instrument: cached
// device state, output modes, readings, auto-trigger, file store and lock.
#include "SimFixture.h"

#include "ByteOrder.h"

#include <libusb.h>

#include <cstring>

using namespace qvsc;
using sim::Bytes;

namespace {

using OperationsTest = SimTest;

// Sign-extends a 32-bit driver code into the int64_t form the driver returns, so 0xE00100C5
// compares equal to its result.
constexpr int64_t Code(uint32_t c) { return static_cast<int32_t>(c); }

// Opening reads the firmware version and the cached device state from the simulator's default
// instrument.
TEST_F(OperationsTest, OpenReadsFirmwareAndDeviceState) {
  auto driver = OpenDriver();
  uint32_t unit = 0, tile = 0, firmware = 0;
  EXPECT_EQ(driver->GetUnitID(&unit), kOk);
  EXPECT_EQ(unit, 0x00C0FFEEu);
  EXPECT_EQ(driver->GetTileID(&tile), kOk);
  EXPECT_EQ(tile, 0xA1B2C3D4u);
  EXPECT_EQ(driver->GetFirmwareVer(&firmware), kOk);
  EXPECT_EQ(firmware, 0x01020304u);
  uint16_t p = 0;
  uint8_t nb = 0, e = 0;
  EXPECT_EQ(driver->GetProfileSize(&p), kOk);
  EXPECT_EQ(driver->GetNumBands(&nb), kOk);
  EXPECT_EQ(driver->GetNumExtLEDs(&e), kOk);
  EXPECT_EQ(p, 0x400);
  EXPECT_EQ(nb, 3);
  EXPECT_EQ(e, 2);
}

// A status on command 2 fails the open and is returned as InstrumentError; after sim::Reset the
// same driver object opens again.
TEST_F(OperationsTest, OpenFailureOfFirmwareReadIsTheResult) {
  sim::SetCommandStatus(2, 0x81);
  auto driver = MakeDriver();
  EXPECT_EQ(driver->OpenConnection(0), InstrumentError(0x81));
  sim::Reset();
  sim::SetCommandStatus(4, 0x70);  // soft reset at open: result not used
  EXPECT_EQ(driver->OpenConnection(0), kOk);
}

// With boot-loader firmware, the open skips the device-state read (no command 0x16); operations
// that need that state report kErrState, while boot-loader operations still work.
TEST_F(OperationsTest, BootLoaderFirmwareSkipsDeviceState) {
  sim::SetFirmware(CInstDriver::kFirmwareBootLoader);
  auto driver = MakeDriver();
  ASSERT_EQ(driver->OpenConnection(0), kOk);
  EXPECT_EQ(sim::CommandCount(0x16), 0);
  EXPECT_EQ(driver->SetOutputMode(0x10), kErrState);
  EXPECT_EQ(driver->GetTileID(nullptr), kErrState);
  EXPECT_EQ(driver->GetOutputMode(nullptr), kErrState);
  uint8_t leds[3] = {5, 5, 5};
  EXPECT_EQ(driver->SetLEDBrightness(leds), kErrState);
  EXPECT_EQ(driver->EnterBootLoader(), kOk);
  const Bytes data{1, 2, 3, 4};
  EXPECT_EQ(driver->WriteInternalFlash(0x1000, 4, 0xABCD, data.data()), kOk);
  const auto frame = sim::Commands().back();
  // Byte 1 of a command frame is its total length (15 here) and byte 2 the command (225); address
  // 0x1000, length 4 and value 0xABCD follow as four big-endian bytes each, and the data bytes are
  // not part of this frame.
  EXPECT_EQ(Bytes(frame.begin() + 1, frame.end()),
            (Bytes{15, 225, 0, 0, 0x10, 0, 0, 0, 0, 4, 0, 0, 0xAB, 0xCD}));
  // A reply header of {1, 4, 0} announces four bytes but carries three, so it is a bad reply;
  // DropReplies then clears what is still queued before the next case.
  sim::ReplaceNextReply({{1, 4, 0}});
  EXPECT_EQ(driver->WriteInternalFlash(0, 1, 0, data.data()), kErrBadReply);
  sim::DropReplies();
  sim::ReplaceNextReply({{1, 3, 0x71}});
  EXPECT_EQ(driver->WriteInternalFlash(0, 1, 0, data.data()), InstrumentError(0x71));
}

// With this layout, only mode 0 is accepted; output mode and tile id read back as 0 from the
// cache, and no command 0x16 is sent after the logs are cleared.
TEST_F(OperationsTest, MinimalProfileHasNoOutputModes) {
  sim::Layout({64, 3, 16, 2, 0});
  auto driver = OpenDriver();
  EXPECT_EQ(driver->SetOutputMode(0), kOk);
  EXPECT_EQ(driver->SetOutputMode(0x10), kErrNoOutputMode);
  sim::ClearLogs();
  uint8_t mode = 0xFF;
  EXPECT_EQ(driver->GetOutputMode(&mode), kOk);
  EXPECT_EQ(mode, 0);
  uint32_t tile = 1;
  EXPECT_EQ(driver->GetTileID(&tile), kOk);
  EXPECT_EQ(tile, 0u);
  EXPECT_EQ(sim::CommandCount(0x16), 0);
}

// Setting a mode writes that mode's five-byte entry so that its last byte lands at the active-mode
// address, then sends a soft reset; a mode with no entry is refused and leaves the active mode as
// it was.
TEST_F(OperationsTest, SetOutputModeCopiesTheModesEntry) {
  auto driver = OpenDriver();
  const uint32_t active = sim::ActiveModeAddress();
  ASSERT_EQ(driver->SetOutputMode(0x21), kOk);
  EXPECT_EQ(sim::Peek(active - 4, 5), (Bytes{0x11, 0x22, 0x33, 0x01, 0x21}));
  // The soft reset frame has length 3 and command 4.
  EXPECT_EQ(sim::Commands().back(), (Bytes{sim::Commands().back()[0], 3, 4}));  // soft reset
  uint8_t mode = 0;
  EXPECT_EQ(driver->GetOutputMode(&mode), kOk);
  EXPECT_EQ(mode, 0x21);
  ASSERT_EQ(driver->SetOutputMode(0x10), kOk);
  EXPECT_EQ(sim::Peek(active - 4, 5), (Bytes{0x11, 0x22, 0x33, 0x00, 0x10}));
  EXPECT_EQ(driver->SetOutputMode(0x12), kErrNoOutputMode);
  EXPECT_EQ(sim::Peek(active, 1), (Bytes{0x10}));
}

// One Measure case: the mode set first, the reply payload and status, the return value expected,
// and three values read as L, a, b or as X, Y, Z depending on xyz.
struct Reading {
  const char* name;
  uint8_t mode;
  Bytes payload;
  uint8_t status;
  int64_t expected;
  float v1, v2, v3;  // L a b, or X Y Z
  bool xyz;
};

// Three 32-bit big-endian values at 65535 per unit, the form a Lab reading takes.
Bytes Lab(int32_t l, int32_t a, int32_t b) {
  Bytes p(12);
  PutBig(p.data(), 4, static_cast<uint32_t>(l));
  PutBig(p.data() + 4, 4, static_cast<uint32_t>(a));
  PutBig(p.data() + 8, 4, static_cast<uint32_t>(b));
  return p;
}

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class MeasureTest : public SimTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(MeasureTest, DecodesThePayload) {
  const Reading& row = GetParam();
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetOutputMode(row.mode), kOk);
  Bytes reply{1, static_cast<uint8_t>(3 + row.payload.size()), row.status};
  reply.insert(reply.end(), row.payload.begin(), row.payload.end());
  sim::ReplaceNextReply({reply});
  flt_structMeasData m;
  // The 0xAB fill shows which fields Measure actually writes.
  std::memset(&m, 0xAB, sizeof m);
  EXPECT_EQ(driver->Measure(&m), row.expected);
  // Only statuses 0 and 0x53 decode the values; under any other status outputMode must still read
  // 0, so the record cannot keep the fill.
  const bool decoded = row.status == 0 || row.status == 0x53;
  EXPECT_EQ(m.outputMode, decoded ? row.mode : 0);
  if (row.xyz) {
    EXPECT_FLOAT_EQ(m.X, row.v1);
    EXPECT_FLOAT_EQ(m.Y, row.v2);
    EXPECT_FLOAT_EQ(m.Z, row.v3);
  } else {
    EXPECT_FLOAT_EQ(m.L, row.v1);
    EXPECT_FLOAT_EQ(m.a, row.v2);
    EXPECT_FLOAT_EQ(m.b, row.v3);
  }
}

// Lab values lose 1048560, i.e. 16 units: 100 units read 84, and 50 read 34 under status 0x53,
// which fills the values yet returns the error; 523912 stays unchanged. Six 0xFF bytes give the
// D50 or D65 white point. A payload that does not match the mode returns kErrState, an odd or
// empty payload is a bad reply, and status 0x40 returns InstrumentError.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasureTest,
    ::testing::Values(
        Reading{"LabHundredWraps", 0x10, Lab(100 * 65535, 65535, -65535), 0, kOk, 84, 1, -1, false},
        Reading{"LabFive", 0x11, Lab(5 * 65535, 0, 0), 0, kOk, 5, 0, 0, false},
        Reading{"LabAtWrapLimit", 0x10, Lab(523912, 0, 0), 0, kOk, 523912.0f / 65535.0f, 0, 0,
                false},
        Reading{"XyzD50White", 0x20, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, kOk, 96.421f, 100,
                82.524f, true},
        Reading{"XyzD65White", 0x21, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, kOk, 94.809f, 100,
                107.307f, true},
        Reading{"AutoTriggerTooFastStillFills", 0x10, Lab(50 * 65535, 0, 0), 0x53,
                InstrumentError(0x53), 34, 0, 0, false},
        Reading{"LabPayloadInXyzMode", 0x20, Lab(5 * 65535, 0, 0), 0, kErrState, 5, 0, 0, false},
        Reading{"XyzPayloadInLabMode", 0x10, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, kErrState, 0,
                0, 0, true},
        Reading{"OddLength", 0x10, {1, 2, 3, 4, 5, 6, 7}, 0, kErrBadReply, 0, 0, 0, false},
        Reading{"Empty", 0x10, {}, 0, kErrBadReply, 0, 0, 0, false},
        Reading{"OtherStatus", 0x10, Lab(5 * 65535, 0, 0), 0x40, InstrumentError(0x40), 0, 0, 0,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// In mode 0 the 16 raw values are spread out: the first two go to raw0 and raw1, the last two to
// rawLastButOne and rawLast, and the middle twelve alternate between rawEven and rawOdd, so 1002,
// 1004, … land in rawEven and 1003, 1005, … in rawOdd.
TEST_F(OperationsTest, RawReadingFillsRawPositions) {
  sim::Layout({64, 3, 16, 2, 0});
  std::vector<uint16_t> raw(16);
  for (int i = 0; i < 16; ++i) raw[i] = static_cast<uint16_t>(1000 + i);
  sim::SetRawReading(raw);
  auto driver = OpenDriver();
  flt_structMeasData m;
  ASSERT_EQ(driver->Measure(&m), kOk);
  EXPECT_EQ(m.outputMode, 0);
  EXPECT_EQ(m.raw0, 1000);
  EXPECT_EQ(m.rawLastButOne, 1014);
  EXPECT_EQ(m.raw1, 1001);
  EXPECT_EQ(m.rawLast, 1015);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(m.rawEven[k], 1002 + 2 * k);
    EXPECT_EQ(m.rawOdd[k], 1003 + 2 * k);
  }
  EXPECT_EQ(m.reserved1, 0);
  EXPECT_EQ(m.reserved2, 0);
  EXPECT_EQ(m.L, 0.0f);
}

// A layout with only six raw values cannot fill the record and is a bad reply; a null record is
// refused before any transfer.
TEST_F(OperationsTest, RawReadingWithTooFewValuesIsBadReply) {
  sim::Layout({64, 3, 6, 2, 0});
  auto driver = OpenDriver();
  flt_structMeasData m;
  EXPECT_EQ(driver->Measure(&m), kErrBadReply);
  EXPECT_EQ(driver->Measure(nullptr), kErrParameter);
}

// A payload shorter than the value needs is a bad reply and leaves the caller's outputs unchanged:
// two firmware bytes instead of four, and three trigger bytes instead of five.
TEST_F(OperationsTest, ShortPayloadsAreBadReplies) {
  auto driver = OpenDriver();
  uint32_t version = 7;
  sim::ReplaceNextReply({{1, 5, 0, 1, 2}});
  EXPECT_EQ(driver->GetFirmwareVer(&version), kErrBadReply);
  EXPECT_EQ(version, 7u);
  uint8_t o[5] = {9, 9, 9, 9, 9};
  sim::ReplaceNextReply({{1, 6, 0, 1, 2, 3}});
  EXPECT_EQ(driver->GetAutoTriggerParameters(&o[0], &o[1], &o[2], &o[3], &o[4]), kErrBadReply);
  EXPECT_EQ(Bytes(o, o + 5), (Bytes{9, 9, 9, 9, 9}));
}

TEST_F(OperationsTest, AutoTriggerValues) {
  auto driver = OpenDriver();
  EXPECT_EQ(driver->SetAutoTrigger(1, 200), kOk);
  EXPECT_EQ(sim::AutoTrigger(), (Bytes{1, 200}));
  EXPECT_EQ(driver->SetAutoTriggerParameters(10, 20, 30, 40, 50), kOk);
  EXPECT_EQ(sim::AutoTriggerParameters(), (Bytes{10, 20, 30, 40, 50}));
  uint8_t o[5] = {};
  // A null output pointer is skipped, so its slot keeps the 0 it started with.
  EXPECT_EQ(driver->GetAutoTriggerParameters(&o[0], &o[1], nullptr, &o[3], &o[4]), kOk);
  EXPECT_EQ(Bytes(o, o + 5), (Bytes{10, 20, 0, 40, 50}));
}

TEST_F(OperationsTest, MemoryValuesRoundTrip) {
  auto driver = OpenDriver();
  EXPECT_EQ(driver->SetADCSamplingRate(16, 17), kOk);
  // The two sampling-rate bytes are stored in reverse order: (16, 17) lands in memory as {17, 16}.
  EXPECT_EQ(sim::Peek(0x80011, 2), (Bytes{17, 16}));
  uint8_t x = 0, y = 0;
  EXPECT_EQ(driver->GetADCSamplingRate(&x, &y), kOk);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 17);
  uint8_t avg = 0;
  EXPECT_EQ(driver->SetAveraging(4), kOk);
  EXPECT_EQ(driver->GetAveraging(&avg), kOk);
  EXPECT_EQ(avg, 4);
  uint32_t mode = 0;
  EXPECT_EQ(driver->SetMode(0x01020304), kOk);
  EXPECT_EQ(sim::Peek(0x80014, 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(driver->GetMode(&mode), kOk);
  EXPECT_EQ(mode, 0x01020304u);
  uint32_t flags = 0;
  EXPECT_EQ(driver->GetApplicationFlags(&flags), kOk);
  EXPECT_EQ(flags, 0x0000A5A5u);
  EXPECT_EQ(driver->SetApplicationFlags(0x11223344), kOk);
  EXPECT_EQ(sim::Peek(0x807F8, 4), (Bytes{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(driver->SetVendorFlags(7), kOk);
  EXPECT_EQ(driver->GetVendorFlags(&flags), kOk);
  EXPECT_EQ(flags, 7u);
  // A null output pointer here is accepted and the value is simply not returned.
  EXPECT_EQ(driver->GetApplicationFlags(nullptr), kOk);
  EXPECT_EQ(driver->GetVendorFlags(nullptr), kOk);
  EXPECT_EQ(driver->GetDeviceType(nullptr), kOk);
}

TEST_F(OperationsTest, LedsAndMeasurementTable) {
  auto driver = OpenDriver();
  const uint8_t low[3] = {5, 2, 5};
  // The driver refuses this brightness set as a parameter error.
  EXPECT_EQ(driver->SetLEDBrightness(low), kErrParameter);
  const uint8_t good[3] = {3, 4, 5};
  EXPECT_EQ(driver->SetLEDBrightness(good), kOk);
  uint8_t leds[3] = {};
  EXPECT_EQ(driver->GetLEDBrightness(leds), kOk);
  EXPECT_EQ(Bytes(leds, leds + 3), (Bytes{3, 4, 5}));
  EXPECT_EQ(driver->GetLEDBrightness(nullptr), kOk);
  EXPECT_EQ(driver->LEDOn(2), kOk);
  // LEDOn sends a frame of length 4 with command 16 and the LED number 2.
  EXPECT_EQ(sim::Commands().back(), (Bytes{sim::Commands().back()[0], 4, 16, 2}));
  EXPECT_EQ(driver->LEDOff(), kOk);
  EXPECT_EQ(driver->Calibrate(1), kOk);
  EXPECT_EQ(sim::LastCalibration(), 1);

  // The simulator's default table has 16 entries, each holding 40 plus its index.
  MeasTable table;
  EXPECT_EQ(driver->GetMeasurementTable(&table), kOk);
  EXPECT_EQ(table.count, 16);
  EXPECT_EQ(table.table[15], 40 + 15);
  MeasTable small;
  small.count = 2;
  small.table[0] = 7;
  small.table[1] = 8;
  EXPECT_EQ(driver->SetMeasurementTable(&small), kOk);
  EXPECT_EQ(driver->GetMeasurementTable(&table), kOk);
  EXPECT_EQ(table.count, 2);
  EXPECT_EQ(table.table[1], 8);
  EXPECT_EQ(driver->SetMeasurementTable(nullptr), kErrParameter);
}

// A transport whose transfers always fail and whose product id is 5, a value the driver does not
// map to a device type.
class OtherProduct : public InstTransport {
 public:
  bool JX3USBOpen() override { return true; }
  int64_t JX3Read(uint8_t*, uint32_t*, uint8_t) override { return kErrNotOpen; }
  int64_t JX3Write(const uint8_t*, uint32_t*, uint8_t) override { return kErrNotOpen; }
  int64_t SetApplicationCallback(ButtonCallback) override { return 0; }
  int64_t SetApplicationCallback(ButtonCallbackEx, void*) override { return 0; }
  uint32_t usbProductID() const override { return 5; }
  void JX3USBClose() override {}
};

TEST_F(OperationsTest, UnknownProductIsUnknownDeviceType) {
  CInstDriver driver(std::make_unique<OtherProduct>());
  uint32_t type = 0;
  EXPECT_EQ(driver.GetDeviceType(&type), kErrDeviceType);
}

// The simulator names the added file itself, so the name is read back from its store; the calls
// below then use that name.
TEST_F(OperationsTest, FileStoreAndLock) {
  auto driver = OpenDriver();
  const Bytes content{10, 20, 30, 40, 50, 60};
  ASSERT_EQ(driver->AddFile(static_cast<uint32_t>(content.size()), content.data()), kOk);
  ASSERT_EQ(sim::Files().size(), 1u);
  const std::string name = sim::Files().begin()->first;
  EXPECT_EQ(sim::Files().begin()->second, content);

  uint8_t buffer[64] = {};
  uint32_t length = sizeof buffer;
  ASSERT_EQ(driver->Dir(&length, buffer), kOk);
  EXPECT_EQ(length, 9u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), name.size()), name);

  length = 3;
  std::memset(buffer, 0xCC, sizeof buffer);
  // With room for only 3 bytes, GetFile copies 3 yet reports the full length 6, and the fourth
  // byte keeps its 0xCC fill.
  ASSERT_EQ(driver->GetFile(name.c_str(), &length, buffer), kOk);
  EXPECT_EQ(length, 6u);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{10, 20, 30, 0xCC}));

  length = 4;
  ASSERT_EQ(driver->GetFileHeader(name.c_str(), &length, buffer), kOk);
  EXPECT_EQ(length, 9u);
  EXPECT_EQ(driver->HardReset(), kOk);  // everything read: the next reply is its own

  // Deleting a file that does not exist, listing or adding on a locked device, and unlocking with
  // the wrong password each return a distinct instrument code.
  EXPECT_EQ(driver->DeleteFile("NONE"), Code(0xE00100C5));
  EXPECT_EQ(driver->SetPassword("", "secret"), kOk);
  EXPECT_EQ(driver->LockDevice(), kOk);
  length = sizeof buffer;
  EXPECT_EQ(driver->Dir(&length, buffer), Code(0xE00100C0));
  EXPECT_EQ(driver->AddFile(1, content.data()), Code(0xE00100C0));
  EXPECT_EQ(driver->UnlockDevice("wrong"), Code(0xE00100C7));
  EXPECT_EQ(driver->UnlockDevice("secret"), kOk);
  EXPECT_EQ(driver->DeleteFile(name.c_str()), kOk);
  EXPECT_TRUE(sim::Files().empty());
  EXPECT_EQ(driver->Dir(nullptr, buffer), kErrParameter);
  EXPECT_EQ(driver->GetFile(nullptr, &length, buffer), kErrParameter);
  EXPECT_EQ(driver->AddFile(4, nullptr), kErrParameter);
}

// File names go out cut to five bytes, or zero-filled up to five; SetPassword sends two ten-byte
// fields, so the old password is cut after '9' at frame index 12 and the new one starts at 13 and
// is zero-filled through 22.
TEST_F(OperationsTest, NamesAndPasswordsAreCutAndZeroFilled) {
  auto driver = OpenDriver();
  driver->DeleteFile("ABCDEFGH");
  auto frame = sim::Commands().back();
  EXPECT_EQ(Bytes(frame.begin() + 1, frame.end()), (Bytes{8, 243, 'A', 'B', 'C', 'D', 'E'}));
  driver->DeleteFile("AB");
  frame = sim::Commands().back();
  EXPECT_EQ(Bytes(frame.begin() + 3, frame.end()), (Bytes{'A', 'B', 0, 0, 0}));
  driver->SetPassword("0123456789XYZ", "pw");
  frame = sim::Commands().back();
  ASSERT_EQ(frame.size(), 23u);
  EXPECT_EQ(frame[12], '9');
  EXPECT_EQ(frame[13], 'p');
  EXPECT_EQ(frame[22], 0);
}

// One long-reply case: the packets the simulator sends, the buffer capacity passed in, the return
// value expected, and the length reported on success.
struct LongReply {
  const char* name;
  std::vector<Bytes> packets;
  uint32_t capacity;
  int64_t expected;
  uint32_t length;  // on success
};

void PrintTo(const LongReply& r, std::ostream* os) { *os << r.name; }

class LongReplyTest : public SimTest, public ::testing::WithParamInterface<LongReply> {};

// A long reply begins {1, status, four-byte big-endian total}, a six-byte header, followed by the
// payload; e.g. a total of 10 carries 4 payload bytes, split over two packets. The reported length
// is the full payload even when the capacity is smaller, and nothing past the capacity may be
// written.
TEST_P(LongReplyTest, DirectoryReplyStaysInsideTheBuffer) {
  const LongReply& row = GetParam();
  auto driver = OpenDriver();
  sim::ReplaceNextReply(row.packets);
  uint8_t buffer[32];
  std::memset(buffer, 0xCC, sizeof buffer);
  uint32_t length = row.capacity;
  EXPECT_EQ(driver->Dir(&length, buffer), row.expected);
  if (row.expected == kOk) {
    EXPECT_EQ(length, row.length);
  }
  for (uint32_t i = row.capacity; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xCC) << i;
}

// A total of 0x1006 gives a 4096-byte payload; five bytes, a total below the six-byte header, or a
// rest shorter than the total is a bad reply; a total of 0xFFFFFFFF with nothing following ends in
// a libusb timeout; a nonzero status returns InstrumentError.
INSTANTIATE_TEST_SUITE_P(
    Table, LongReplyTest,
    ::testing::Values(
        LongReply{"Fits", {{1, 0, 0, 0, 0, 10, 1, 2}, {3, 4}}, 16, kOk, 4},
        LongReply{"CapacityZero", {{1, 0, 0, 0, 0, 10, 1, 2}, {3, 4}}, 0, kOk, 4},
        LongReply{"CapacityOne", {{1, 0, 0, 0, 0, 10, 1, 2}, {3, 4}}, 1, kOk, 4},
        LongReply{"CapacityThree", {{1, 0, 0, 0, 0, 10, 1, 2}, {3, 4}}, 3, kOk, 4},
        LongReply{"EmptyPayload", {{1, 0, 0, 0, 0, 6}}, 16, kOk, 0},
        LongReply{"OnePayloadByte", {{1, 0, 0, 0, 0, 7, 9}}, 16, kOk, 1},
        LongReply{"Larger", {{1, 0, 0, 0, 0x10, 6, 1, 2}, Bytes(4094, 7)}, 16, kOk, 4096},
        LongReply{"FiveBytes", {{1, 0, 0, 0, 0}}, 16, kErrBadReply, 0},
        LongReply{"TotalBelowHeader", {{1, 0, 0, 0, 0, 2, 1, 2}}, 16, kErrBadReply, 0},
        LongReply{"RestShort", {{1, 0, 0, 0, 0, 20, 1, 2}, {3}}, 16, kErrBadReply, 0},
        LongReply{"RestShortBeyondCapacity", {{1, 0, 0, 0, 0, 40, 1, 2}, Bytes(20, 1), {1}}, 8,
                  kErrBadReply, 0},
        LongReply{"HugeTotalNothingFollows", {{1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}}, 16,
                  LIBUSB_ERROR_TIMEOUT, 0},
        LongReply{"Status", {{1, 0xC3, 0, 0, 0, 6}}, 16, InstrumentError(0xC3), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// AddFile reads a second, final reply: its status becomes the result, a final reply carrying a
// payload byte or cut short is a bad reply, and DropReplies clears what an earlier row left
// queued.
TEST_F(OperationsTest, AddFileFinalReplyIsChecked) {
  auto driver = OpenDriver();
  const Bytes data{1, 2, 3};
  struct Row {
    const char* name;
    Bytes finalReply;
    int64_t expected;
  };
  const Row rows[] = {
      {"Good", {1, 0, 0, 0, 0, 6}, kOk},
      {"StorageFull", {1, 0xC1, 0, 0, 0, 6}, InstrumentError(0xC1)},
      {"WrongLength", {1, 0, 0, 0, 0, 7, 0}, kErrBadReply},
      {"Short", {1, 0, 0}, kErrBadReply},
  };
  for (const Row& row : rows) {
    sim::DropReplies();
    // The command's own reply, then the final one.
    sim::ReplaceNextReply({{1, 0, 0, 0, 0, 6}, row.finalReply});
    EXPECT_EQ(driver->AddFile(static_cast<uint32_t>(data.size()), data.data()), row.expected)
        << row.name;
  }
}

}  // namespace
