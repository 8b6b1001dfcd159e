// The bundle transport against the simulated QVSCUsb.bundle, which lies beside
// this program; its variants lie in folders named by the tests. Also the
// connection as the engine library builds it over this transport.
#include "DriverErrors.h"
#include "JX3Driver.h"
#include "JX3Usb.h"
#include "SimBundleControl.h"
#include "SimInstrument.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

using namespace qvsc;

namespace {

// readlink does not add a terminator, so the string is built from the returned length n, and the
// size passed leaves one byte spare. The result is the folder including its trailing '/', or empty
// if the link cannot be read; a path with no '/' also yields empty, since npos + 1 is 0.
std::string ExecutableFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

// JX3_BUNDLE_VARIANTS names the folder that holds the bundle variants, one subfolder per test
// case.
std::string Variant(const char* name) { return std::string(JX3_BUNDLE_VARIANTS) + "/" + name; }

// With RTLD_NOLOAD, dlopen only returns a handle if the module is already loaded; the dlclose
// drops the extra reference this probe took, so checking leaves the load count as it was.
bool BundleResident(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

// Polls up to 10000 times, 1 ms apart, about ten seconds in all, for a condition set from the
// bundle's own thread; the final pred() call decides the result.
template <typename Pred>
bool Eventually(Pred pred) {
  for (int i = 0; i < 10000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return pred();
}

// Atomic because the bundle calls OnButton on its own thread; -1 means no press has been seen yet.
std::atomic<int> gButton{-1};
void OnButton(int32_t button) { gButton = button; }
// The user pointer is the std::atomic<int> handed to SetApplicationCallback together with this
// function.
void OnButtonEx(int32_t button, void* user) { static_cast<std::atomic<int>*>(user)->store(button); }

// Holds the simulated bundle loaded for the whole test, so its controls stay
// valid while transports load and unload it.
class BundleTest : public ::testing::Test {
 protected:
  // dlopen reference counting keeps this extra handle on the same file the transport loads, so the
  // module stays resident and the control functions fetched below stay valid while transports load
  // and unload it.
  void SetUp() override {
    sim::Reset();
    gButton = -1;
    path = ExecutableFolder() + QVSCUSB_BUNDLE_FILE;
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    failNext = reinterpret_cast<SimBundleFailNextTransfer_Fn>(dlsym(handle, "SimBundleFailNextTransfer"));
    openConnections =
        reinterpret_cast<SimBundleOpenConnections_Fn>(dlsym(handle, "SimBundleOpenConnections"));
    lastKind =
        reinterpret_cast<SimBundleLastCallbackKind_Fn>(dlsym(handle, "SimBundleLastCallbackKind"));
    // An ASSERT failing in SetUp stops the test before its body can call a null control function.
    ASSERT_TRUE(failNext && openConnections && lastKind);
  }
  void TearDown() override {
    if (handle) dlclose(handle);
  }

  std::string path;
  void* handle = nullptr;
  SimBundleFailNextTransfer_Fn failNext = nullptr;
  SimBundleOpenConnections_Fn openConnections = nullptr;
  SimBundleLastCallbackKind_Fn lastKind = nullptr;
};

// --- Loading ---

TEST(BundleLoadTest, BundleIsTheFileBesideTheExecutable) {
  // The out value is the full path of the bundle file, not just the folder; a null out pointer is
  // refused with kErrNoDirectory.
  JX3Usb usb;
  std::string location;
  ASSERT_EQ(usb.GetApplicationDirectory(&location), 0);
  EXPECT_EQ(location, ExecutableFolder() + "QVSCUsb.bundle");
  EXPECT_EQ(usb.GetApplicationDirectory(nullptr), JX3Usb::kErrNoDirectory);

  // A folder passed to the constructor replaces the executable's folder.
  JX3Usb elsewhere("/some/folder");
  ASSERT_EQ(elsewhere.GetApplicationDirectory(&location), 0);
  EXPECT_EQ(location, "/some/folder/QVSCUsb.bundle");
}

// This test owns no fixture handle, so residency tracks only this transport: loaded after
// LoadJX3Bundle, gone after UnloadJX3Bundle, and the second load is left for the destructor to
// undo.
TEST(BundleLoadTest, LoadsAndUnloadsTheBundleBesideTheExecutable) {
  const std::string path = ExecutableFolder() + QVSCUSB_BUNDLE_FILE;
  ASSERT_FALSE(BundleResident(path));
  {
    JX3Usb usb;
    EXPECT_FALSE(usb.HasEntryTable());
    ASSERT_EQ(usb.LoadJX3Bundle(), kOk);
    EXPECT_TRUE(usb.HasEntryTable());
    EXPECT_TRUE(BundleResident(path));
    usb.UnloadJX3Bundle();
    EXPECT_FALSE(usb.HasEntryTable());
    EXPECT_FALSE(BundleResident(path));
    ASSERT_EQ(usb.LoadJX3Bundle(), kOk);
  }
  // The transport's end unloads its bundle.
  EXPECT_FALSE(BundleResident(path));
}

struct LoadCase {
  const char* folder;  // under the variants folder
  bool loads;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.folder; }

class BundleVariantTest : public ::testing::TestWithParam<LoadCase> {
 protected:
  void SetUp() override { sim::Reset(); }
};

// A variant that loads must also open; a refused one must report kErrBundle, leave no entry table
// and no resident module, and fail every later operation as not open with no handle left in the
// simulator.
TEST_P(BundleVariantTest, LoadResult) {
  const LoadCase& c = GetParam();
  JX3Usb usb(Variant(c.folder));
  const std::string path = Variant(c.folder) + "/" + QVSCUSB_BUNDLE_FILE;
  if (c.loads) {
    EXPECT_EQ(usb.LoadJX3Bundle(), kOk);
    EXPECT_TRUE(usb.HasEntryTable());
    EXPECT_TRUE(usb.JX3USBOpen());
    return;
  }
  EXPECT_EQ(usb.LoadJX3Bundle(), kErrBundle);
  // A refused bundle is not left behind, and the transport stays usable as closed.
  EXPECT_FALSE(usb.HasEntryTable());
  EXPECT_FALSE(BundleResident(path));
  EXPECT_FALSE(usb.JX3USBOpen());
  uint8_t data[8] = {};
  uint32_t count = sizeof data;
  EXPECT_EQ(usb.JX3Read(data, &count, 1), kErrNotOpen);
  EXPECT_EQ(sim::OpenHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BundleVariantTest,
    ::testing::Values(LoadCase{"none-here", false},       // no module at all
                      LoadCase{"wrong-id", false},        // names another bundle
                      LoadCase{"no-read", false},         // a required entry point missing
                      LoadCase{"no-product", false},      // the last required one missing
                      LoadCase{"upper-id", true},         // identifier compared ignoring case
                      LoadCase{"no-id", true},            // identifier function is optional
                      LoadCase{"no-callback-ex", true}),  // so is the two-argument callback
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      // gtest case names may not contain '-', so each '-' in the folder name becomes '_'.
      std::string name = info.param.folder;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// With the two-argument entry missing, only that form of SetApplicationCallback fails, with
// kErrBundle; the one-argument form still reaches the bundle.
TEST(BundleLoadTest, MissingOptionalCallbackEntryIsNotCalled) {
  sim::Reset();
  JX3Usb usb(Variant("no-callback-ex"));
  ASSERT_TRUE(usb.JX3USBOpen());
  std::atomic<int> seen{-1};
  EXPECT_EQ(usb.SetApplicationCallback(&OnButtonEx, &seen), kErrBundle);
  EXPECT_EQ(usb.SetApplicationCallback(&OnButton), kOk);
}

// --- Operations ---

TEST_F(BundleTest, WithoutBundleEveryOperationReportsNotOpen) {
  // The none-here folder holds no bundle, so every operation finds no connection and reports
  // kErrNotOpen; closing does nothing, and the product id reads 0.
  JX3Usb usb(Variant("none-here"));
  uint8_t data[8] = {};
  uint32_t count = sizeof data;
  EXPECT_EQ(usb.JX3Read(data, &count, 1), kErrNotOpen);
  EXPECT_EQ(usb.JX3Write(data, &count, 1), kErrNotOpen);
  EXPECT_EQ(usb.SetApplicationCallback(&OnButton), kErrNotOpen);
  std::atomic<int> seen{-1};
  EXPECT_EQ(usb.SetApplicationCallback(&OnButtonEx, &seen), kErrNotOpen);
  usb.JX3USBClose();  // nothing to shut down
  EXPECT_EQ(usb.usbProductID(), 0u);
}

// JX3USBOpen loads the bundle on demand; openConnections counts connections inside the bundle,
// sim::OpenHandles those inside the simulated instrument.
TEST_F(BundleTest, OpensLoadingTheBundleAndReadsTheProduct) {
  sim::SetProduct(7);
  JX3Usb usb;
  ASSERT_TRUE(usb.JX3USBOpen());
  EXPECT_TRUE(usb.HasEntryTable());
  EXPECT_EQ(usb.usbProductID(), 7u);
  EXPECT_EQ(openConnections(), 1);
  // Opening again shuts the previous connection down first.
  ASSERT_TRUE(usb.JX3USBOpen(0));
  EXPECT_EQ(openConnections(), 1);
  EXPECT_EQ(sim::OpenHandles(), 1);
  usb.JX3USBClose();
  EXPECT_EQ(openConnections(), 0);
  EXPECT_EQ(sim::OpenHandles(), 0);
}

// With no instrument present, the open fails and must leave no connection on either side.
TEST_F(BundleTest, OpenWithoutInstrumentFailsAndLeavesNothingOpen) {
  sim::SetPresent(false);
  JX3Usb usb;
  EXPECT_FALSE(usb.JX3USBOpen());
  EXPECT_EQ(openConnections(), 0);
  EXPECT_EQ(sim::OpenHandles(), 0);
}

// failNext makes the bundle's next transfer return the given code; the transport must hand it back
// whole, as DriverCode widens it.
TEST_F(BundleTest, TransferFailureKeepsEveryBitOfTheBundleCode) {
  JX3Usb usb;
  ASSERT_TRUE(usb.JX3USBOpen());
  uint8_t frame[3] = {0, 3, 2};
  uint32_t count = sizeof frame;
  // Low byte 0x00: cut to one byte it would read as success.
  failNext(static_cast<int32_t>(0xE0004000u));
  EXPECT_EQ(usb.JX3Write(frame, &count, 1), DriverCode(0xE0004000u));
  failNext(0x100);
  uint8_t reply[8];
  count = sizeof reply;
  // 0x100 also has a zero low byte, and it comes back unchanged.
  EXPECT_EQ(usb.JX3Read(reply, &count, 1), 0x100);
  // An ordinary exchange still works afterwards.
  count = sizeof frame;
  EXPECT_EQ(usb.JX3Write(frame, &count, 1), kOk);
  EXPECT_EQ(count, 3u);
  count = sizeof reply;
  EXPECT_EQ(usb.JX3Read(reply, &count, 1), kOk);
  // The simulator answers this three-byte frame with a seven-byte reply.
  EXPECT_EQ(count, 7u);
}

// The simulator delivers button reports on its own thread, hence the polling; the first byte of a
// report is the button number the callback receives.
TEST_F(BundleTest, ButtonCallbacksGoThroughTheBundle) {
  JX3Usb usb;
  ASSERT_TRUE(usb.JX3USBOpen());
  ASSERT_EQ(usb.SetApplicationCallback(&OnButton), kOk);
  // lastKind records which callback form the bundle was last given.
  EXPECT_EQ(lastKind(), QVSCUSB_CALLBACK_KIND);
  sim::QueueButtonReport({5, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Eventually([] { return gButton.load() == 5; }));

  std::atomic<int> seen{-1};
  ASSERT_EQ(usb.SetApplicationCallback(&OnButtonEx, &seen), kOk);
  sim::QueueButtonReport({9, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Eventually([&] { return seen.load() == 9; }));
  usb.JX3USBClose();
}

// --- The connection as the engine library builds it ---

class BundleDriverTest : public BundleTest {
 protected:
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
  std::unique_ptr<CInstDriver> Open() {
    auto driver = std::make_unique<CInstDriver>(std::make_unique<JX3Usb>());
    EXPECT_EQ(driver->OpenConnection(0), kOk);
    return driver;
  }
};

TEST_F(BundleDriverTest, OpensReadsAndMeasuresOverTheBundle) {
  // Each value is scaled by 65535 per unit, so these arguments read back as L 5, a 1, b -2.
  sim::SetLabReading(5 * 65535, 65535, -2 * 65535);
  auto driver = Open();
  // Opening writes nothing, so no sampling rate either.
  EXPECT_EQ(sim::CommandCount(0x17), 0);
  uint32_t unit = 0;
  EXPECT_EQ(driver->GetUnitID(&unit), kOk);
  EXPECT_EQ(driver->SetOutputMode(0x10), kOk);
  flt_structMeasData m{};
  ASSERT_EQ(driver->Measure(&m), kOk);
  EXPECT_FLOAT_EQ(m.L, 5.0f);
  EXPECT_FLOAT_EQ(m.a, 1.0f);
  EXPECT_FLOAT_EQ(m.b, -2.0f);
  uint32_t type = 0;
  EXPECT_EQ(driver->GetDeviceType(&type), kOk);
  EXPECT_EQ(type, 1u);
  driver.reset();  // closes the bundle's connection
  EXPECT_EQ(openConnections(), 0);
  EXPECT_EQ(sim::OpenHandles(), 0);
}

// 0xE0000200 has a zero low byte; the command must still fail with the full code rather than read
// it as success.
TEST_F(BundleDriverTest, TransportErrorEndingInZeroFailsTheCommand) {
  auto driver = Open();
  failNext(static_cast<int32_t>(0xE0000200u));
  uint32_t version = 0;
  EXPECT_EQ(driver->GetFirmwareVer(&version), DriverCode(0xE0000200u));
}

struct FirmwareCase {
  const char* name;
  sim::Bytes payload;
  uint32_t expected;
};
void PrintTo(const FirmwareCase& c, std::ostream* os) { *os << c.name; }

class FirmwareTest : public BundleDriverTest,
                     public ::testing::WithParamInterface<FirmwareCase> {};

// The reply is the header {1, total length, status 0} followed by the payload; the 0xDEADBEEF
// start value shows the result is written even when the payload is empty.
TEST_P(FirmwareTest, VersionIsAssembledLittleEndian) {
  auto driver = Open();
  const FirmwareCase& c = GetParam();
  sim::Bytes reply{1, static_cast<uint8_t>(3 + c.payload.size()), 0};
  reply.insert(reply.end(), c.payload.begin(), c.payload.end());
  sim::ReplaceNextReply({reply});
  uint32_t version = 0xDEADBEEF;
  ASSERT_EQ(driver->GetFirmwareVer(&version), kOk);
  EXPECT_EQ(version, c.expected);
}

// Bytes are taken low first: {0x01, 0x02, 0x03, 0x04} gives 0x04030201, and two bytes {0x01, 0x02}
// give 0x0201.
INSTANTIATE_TEST_SUITE_P(
    Payloads, FirmwareTest,
    ::testing::Values(FirmwareCase{"four", {0x01, 0x02, 0x03, 0x04}, 0x04030201u},
                      FirmwareCase{"bootloader", {0xAD, 0x10, 0xED, 0xFE}, 0xFEED10ADu},
                      FirmwareCase{"two", {0x01, 0x02}, 0x0201u},
                      FirmwareCase{"none", {}, 0u},
                      // Bytes past the fourth do not fit a 32-bit value and count nothing.
                      FirmwareCase{"eight", {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0x77, 0x88},
                                   0x04030201u}),
    [](const ::testing::TestParamInfo<FirmwareCase>& info) { return std::string(info.param.name); });

// The bytes 11 22 33 44 come out as 0x11223344; with a length of 2 they fill the top half, giving
// 0x11220000, and a length of 6 uses only the first four. This needs no connection, so the
// none-here transport serves.
TEST(DataUIntTest, AssemblesLittleEndianAndStoresByteSwapped) {
  CInstDriver driver(std::make_unique<JX3Usb>(Variant("none-here")));
  const uint8_t bytes[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  uint32_t out = 0;
  EXPECT_EQ(driver.GetDataUInt(&out, 4, bytes), kOk);
  EXPECT_EQ(out, 0x11223344u);
  EXPECT_EQ(driver.GetDataUInt(&out, 2, bytes), kOk);
  EXPECT_EQ(out, 0x11220000u);
  EXPECT_EQ(driver.GetDataUInt(&out, 6, bytes), kOk);
  EXPECT_EQ(out, 0x11223344u);
  EXPECT_EQ(driver.GetDataUInt(nullptr, 4, bytes), kErrParameter);
  EXPECT_EQ(driver.GetDataUInt(&out, 4, nullptr), kErrParameter);
}

}  // namespace
