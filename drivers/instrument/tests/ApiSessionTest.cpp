// qvscdrv.so over the simulated instrument, loaded with dlopen and used by
// name the way the application does: whole sessions and the edge cases of
// the exported functions.
#include "SimInstrument.h"
#include "qvscdrv.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using sim::Bytes;

namespace {

// The exported functions return 64-bit results, and these error codes have all 32 upper bits set,
// so they only compare equal to the sign-extended form.
constexpr int64_t kNotOpen = static_cast<int64_t>(0xFFFFFFFFE0000004ull);
constexpr int64_t kParameter = static_cast<int64_t>(0xFFFFFFFFE0000003ull);
// Adds the instrument's status byte to a fixed base and sign-extends it through int32_t. For
// example, Instrument(0x53) gives 0xFFFFFFFFE0010053, which is what Measure returns below when the
// simulator reports status 0x53.
constexpr int64_t Instrument(uint8_t s) { return static_cast<int32_t>(0xE0010000u + s); }

// These are the names the application resolves with dlsym. EveryExportedNameResolves checks each
// one and pins the count at 53, so adding or removing an export means changing both this list and
// that count.
const char* const kExportedNames[] = {
    "QVSC_OpenConnection", "QVSC_OpenConnectionEx", "QVSC_CloseConnection",
    "QVSC_CloseConnectionEx", "QVSC_GetUnitID", "QVSC_GetUnitIDEx", "QVSC_GetFirmwareVer",
    "QVSC_GetFirmwareVerEx", "QVSC_GetTileID", "QVSC_GetTileIDEx", "QVSC_GetDeviceType",
    "QVSC_GetDeviceTypeEx", "QVSC_GetApplicationFlags", "QVSC_GetApplicationFlagsEx",
    "QVSC_SoftReset", "QVSC_SoftResetEx", "QVSC_HardReset", "QVSC_HardResetEx",
    "QVSC_SetOutputMode", "QVSC_SetOutputModeEx", "QVSC_GetOutputMode", "QVSC_GetOutputModeEx",
    "QVSC_Calibrate", "QVSC_CalibrateEx", "QVSC_Measure", "QVSC_MeasureEx",
    "QVSC_SetADCSamplingRate", "QVSC_SetADCSamplingRateEx", "QVSC_SetAutoTrigger",
    "QVSC_SetAutoTriggerEx", "QVSC_SetAutoTriggerParameters", "QVSC_SetAutoTriggerParametersEx",
    "QVSC_GetAutoTriggerParameters", "QVSC_GetAutoTriggerParametersEx", "QVSC_SetButtonCallBack",
    "QVSC_SetButtonCallBackEx", "QVSC1_AddFile", "QVSC1_AddFileEx", "QVSC1_DeleteFile",
    "QVSC1_DeleteFileEx", "QVSC1_Dir", "QVSC1_DirEx", "QVSC1_GetFile", "QVSC1_GetFileEx",
    "QVSC1_GetFileHeader", "QVSC1_GetFileHeaderEx", "QVSC1_SetPassword", "QVSC1_SetPasswordEx",
    "QVSC1_UnlockDevice", "QVSC1_UnlockDeviceEx", "QVSC1_LockDevice", "QVSC1_LockDeviceEx",
    "QVSC_GetErrorMessage"};

// Written from the driver's button thread, hence atomic. -1 means no press seen yet, and tests set
// it back to -1 before waiting.
std::atomic<int> gButton{-1};
void OnButton(int32_t button) { gButton = button; }
// The user pointer given to the Ex registration must point at a std::atomic<int>, because it is
// cast back here without any check.
void OnButtonEx(int32_t button, void* user) { static_cast<std::atomic<int>*>(user)->store(button); }

template <typename Pred>
void WaitUntil(Pred pred) {
  // Polls once a millisecond for at most 10000 tries, about ten seconds. On time-out it returns
  // quietly, and the expectation after it reports the failure.
  for (int i = 0; i < 10000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class ApiTest : public ::testing::Test {
 protected:
  // Each test starts from a reset simulator and its own temporary folder. That folder holds a copy
  // of the driver named by the QVSC_SIM_DRIVER environment variable, which must be set or every
  // test stops here.
  void SetUp() override {
    sim::Reset();
    // mkdtemp rewrites the trailing XXXXXX in place, so the array must be writable and the created
    // path is read back from tmpl.
    char tmpl[] = "/tmp/qvsc-api-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const char* built = std::getenv("QVSC_SIM_DRIVER");
    ASSERT_NE(built, nullptr);
    // Load opens this copy, so the library's folder is the temporary folder;
    // LanguageFileIsReadBesideTheLibrary places its language file there.
    fs::copy_file(built, dir / "qvscdrv.so");
  }

  void TearDown() override {
    // Runs only if the test loaded the library. The global connection is closed first, so a test
    // that stopped early does not leave the simulated device open when the library is unloaded.
    if (lib) {
      if (auto close = Fn<QVSC_CloseConnection_t>("QVSC_CloseConnection")) close();
      dlclose(lib);
    }
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void WriteLanguageFile(const fs::path& folder, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, so CRLF line ends and UTF-8 sequences reach the
    // driver exactly as given.
    std::ofstream(folder / "qvscdrv.err", std::ios::binary) << bytes;
  }

  void Load() {
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here with a
    // dlerror message instead of at a later call.
    lib = dlopen((dir / "qvscdrv.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
  }

  template <typename T>
  T Fn(const char* name) {
    // dlsym yields null for an unknown name. Apart from TearDown, callers call the result without
    // checking it.
    return reinterpret_cast<T>(dlsym(lib, name));
  }

  std::wstring Text(uint64_t code) {
    wchar_t buffer[256];
    // Fills a 256-wide-character buffer with the driver's text for the code and returns it up to
    // the terminator.
    Fn<QVSC_GetErrorMessage_t>("QVSC_GetErrorMessage")(code, buffer, 256);
    return buffer;
  }

  fs::path dir;
  void* lib = nullptr;
};

TEST_F(ApiTest, EveryExportedNameResolves) {
  Load();
  // The name is streamed on failure, so the output says which export is missing.
  for (const char* name : kExportedNames) EXPECT_NE(dlsym(lib, name), nullptr) << name;
  EXPECT_EQ(std::size(kExportedNames), 53u);
  // A mangled C++ member name of the driver must not resolve, so only the C functions are
  // reachable by name.
  EXPECT_EQ(dlsym(lib, "_ZN4qvsc11CInstDriver7MeasureEP18flt_structMeasData"), nullptr);
}

TEST_F(ApiTest, WholeSessionOnTheGlobalConnection) {
  Load();
  auto Open = Fn<QVSC_OpenConnection_t>("QVSC_OpenConnection");
  auto Close = Fn<QVSC_CloseConnection_t>("QVSC_CloseConnection");
  auto GetUnitID = Fn<QVSC_GetUnitID_t>("QVSC_GetUnitID");
  auto GetFirmwareVer = Fn<QVSC_GetFirmwareVer_t>("QVSC_GetFirmwareVer");
  auto GetDeviceType = Fn<QVSC_GetDeviceType_t>("QVSC_GetDeviceType");
  auto GetTileID = Fn<QVSC_GetTileID_t>("QVSC_GetTileID");
  auto GetApplicationFlags = Fn<QVSC_GetApplicationFlags_t>("QVSC_GetApplicationFlags");
  auto SetButtonCallBack = Fn<QVSC_SetButtonCallBack_t>("QVSC_SetButtonCallBack");
  auto SetOutputMode = Fn<QVSC_SetOutputMode_t>("QVSC_SetOutputMode");
  auto GetOutputMode = Fn<QVSC_GetOutputMode_t>("QVSC_GetOutputMode");
  auto Calibrate = Fn<QVSC_Calibrate_t>("QVSC_Calibrate");
  auto Measure = Fn<QVSC_Measure_t>("QVSC_Measure");
  auto SetADCSamplingRate = Fn<QVSC_SetADCSamplingRate_t>("QVSC_SetADCSamplingRate");
  auto SetAutoTrigger = Fn<QVSC_SetAutoTrigger_t>("QVSC_SetAutoTrigger");
  auto SetAutoTriggerParameters =
      Fn<QVSC_SetAutoTriggerParameters_t>("QVSC_SetAutoTriggerParameters");
  auto GetAutoTriggerParameters =
      Fn<QVSC_GetAutoTriggerParameters_t>("QVSC_GetAutoTriggerParameters");
  auto SoftReset = Fn<QVSC_SoftReset_t>("QVSC_SoftReset");
  auto HardReset = Fn<QVSC_HardReset_t>("QVSC_HardReset");

  flt_structMeasData m;
  // Before any open there is no global connection, so the call fails with kNotOpen.
  EXPECT_EQ(Measure(&m), kNotOpen);
  EXPECT_EQ(Text(static_cast<uint64_t>(kNotOpen)), L"");  // texts load with the first open

  ASSERT_EQ(Open(), 0);
  // Opening already sets the sampling rate: both bytes at 0x80011 hold 16, the same pair
  // SetADCSamplingRate(1) writes back later.
  EXPECT_EQ(sim::Peek(0x80011, 2), (Bytes{16, 16}));
  EXPECT_EQ(Text(static_cast<uint64_t>(kNotOpen)), L"The device is (was) not opened.");
  uint32_t value = 0;
  EXPECT_EQ(GetUnitID(&value), 0);
  // Each getter must pass the simulated device's value through unchanged.
  EXPECT_EQ(value, 0x00C0FFEEu);
  EXPECT_EQ(GetFirmwareVer(&value), 0);
  EXPECT_EQ(value, 0x01020304u);
  EXPECT_EQ(GetDeviceType(&value), 0);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(GetTileID(&value), 0);
  EXPECT_EQ(value, 0xA1B2C3D4u);
  EXPECT_EQ(GetApplicationFlags(&value), 0);
  EXPECT_EQ(value, 0x0000A5A5u);
  EXPECT_EQ(SoftReset(), 0);
  EXPECT_EQ(HardReset(), 0);

  gButton = -1;
  // gButton was just set to -1, so the wait ends only when this report arrives and its first byte,
  // 42, is stored.
  ASSERT_EQ(SetButtonCallBack(&OnButton), 0);
  sim::QueueButtonReport({42, 0, 0, 0, 0, 0, 0, 0});
  WaitUntil([] { return gButton.load() >= 0; });
  EXPECT_EQ(gButton.load(), 42);

  // The simulator records the calibration byte that actually reached the device, and each call is
  // checked against it.
  EXPECT_EQ(Calibrate(0), 0);
  EXPECT_EQ(sim::LastCalibration(), 0);
  EXPECT_EQ(Calibrate(0x101), 0);  // low byte: black
  EXPECT_EQ(sim::LastCalibration(), 1);

  // The raw readings are multiples of 65535, so the scaled results are exact: 5*65535 gives L = 5,
  // 65535 gives a = 1 and -65535 gives b = -1.
  sim::SetLabReading(5 * 65535, 65535, -65535);
  sim::SetXyzReading(65535, 65535, 65535);
  // Each mode is set, read back and measured. 0x00 comes last, so the session continues in that
  // mode.
  for (int32_t mode : {0x10, 0x11, 0x20, 0x21, 0x00}) {
    ASSERT_EQ(SetOutputMode(mode), 0) << mode;
    uint8_t current = 0xFF;
    EXPECT_EQ(GetOutputMode(&current), 0);
    EXPECT_EQ(current, mode);
    ASSERT_EQ(Measure(&m), 0) << mode;
    EXPECT_EQ(m.outputMode, mode);
    // Modes 0x10 and 0x11 report the same L, a and b from the Lab reading.
    if (mode == 0x10 || mode == 0x11) {
      EXPECT_FLOAT_EQ(m.L, 5);
      EXPECT_FLOAT_EQ(m.a, 1);
      EXPECT_FLOAT_EQ(m.b, -1);
    } else if (mode == 0x20) {
      EXPECT_FLOAT_EQ(m.X, 96.421f);
      EXPECT_FLOAT_EQ(m.Z, 82.524f);
    } else if (mode == 0x21) {
      EXPECT_FLOAT_EQ(m.X, 94.809f);
      EXPECT_FLOAT_EQ(m.Z, 107.307f);
    } else {
      EXPECT_EQ(m.raw0, 1000);
      EXPECT_EQ(m.rawLast, 1015);
    }
  }
  // 0x12 is not among the accepted modes and is refused with its own error code.
  EXPECT_EQ(SetOutputMode(0x12), static_cast<int64_t>(0xFFFFFFFFE0000007ull));
  // The simulator makes the next measurement end with status 0x53. That status comes back as
  // Instrument(0x53) and has its own message text.
  sim::SetMeasureStatus(0x53);
  EXPECT_EQ(Measure(&m), static_cast<int64_t>(0xFFFFFFFFE0010053ull));
  EXPECT_EQ(Text(0xFFFFFFFFE0010053ull),
            L"Measurement after auto triggering could be bad (i.e. user moved too fast).");
  // Cleared so later commands do not inherit the failing status.
  sim::SetMeasureStatus(0);

  // Argument 0x100 puts 28 in both bytes at 0x80011 and argument 1 puts 16, read straight from
  // simulated memory.
  EXPECT_EQ(SetADCSamplingRate(0x100), 0);
  EXPECT_EQ(sim::Peek(0x80011, 2), (Bytes{28, 28}));
  EXPECT_EQ(SetADCSamplingRate(1), 0);
  EXPECT_EQ(sim::Peek(0x80011, 2), (Bytes{16, 16}));

  // Only the low byte of the first argument reaches the device: 0x101 arrives as 1, next to the 2.
  EXPECT_EQ(SetAutoTrigger(0x101, 2), 0);
  EXPECT_EQ(sim::AutoTrigger(), (Bytes{1, 2}));
  // The last value, 0x10A, reads back as 10, so only its low byte is kept.
  EXPECT_EQ(SetAutoTriggerParameters(6, 7, 8, 9, 0x10A), 0);
  uint8_t p[5] = {};
  EXPECT_EQ(GetAutoTriggerParameters(&p[0], &p[1], &p[2], &p[3], &p[4]), 0);
  EXPECT_EQ(Bytes(p, p + 5), (Bytes{6, 7, 8, 9, 10}));

  // Closing releases the device handle and the claimed interface. After that, global calls report
  // kNotOpen again.
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(sim::OpenHandles(), 0);
  EXPECT_FALSE(sim::InterfaceClaimed());
  EXPECT_EQ(GetUnitID(&value), kNotOpen);
  // Closing an already closed connection still returns 0.
  EXPECT_EQ(Close(), 0);
}

TEST_F(ApiTest, FileStoreAndLockOnAHandle) {
  Load();
  QVSC_Handle h = nullptr;
  // OpenConnectionEx fills in a handle, and the Ex forms take it as their first argument instead
  // of using the global connection.
  ASSERT_EQ(Fn<QVSC_OpenConnectionEx_t>("QVSC_OpenConnectionEx")(0, &h), 0);
  ASSERT_NE(h, nullptr);
  const uint8_t content[] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(Fn<QVSC1_AddFileEx_t>("QVSC1_AddFileEx")(h, sizeof content, content), 0);
  // The simulator, not the caller, names the stored file, so the test takes the name of the only
  // file in the store.
  const std::string name = sim::Files().begin()->first;
  uint8_t buffer[32] = {};
  // length works in both directions: the buffer's capacity on entry and the byte count on return.
  // That is why it is reset before each call.
  uint32_t length = sizeof buffer;
  EXPECT_EQ(Fn<QVSC1_DirEx_t>("QVSC1_DirEx")(h, &length, buffer), 0);
  // With one file stored, the directory reply carries 9 bytes.
  EXPECT_EQ(length, 9u);
  length = sizeof buffer;
  EXPECT_EQ(Fn<QVSC1_GetFileEx_t>("QVSC1_GetFileEx")(h, name.c_str(), &length, buffer), 0);
  EXPECT_EQ(Bytes(buffer, buffer + length), Bytes(content, content + sizeof content));
  length = sizeof buffer;
  EXPECT_EQ(Fn<QVSC1_GetFileHeaderEx_t>("QVSC1_GetFileHeaderEx")(h, name.c_str(), &length, buffer), 0);
  EXPECT_EQ(length, 9u);
  EXPECT_EQ(Fn<QVSC1_SetPasswordEx_t>("QVSC1_SetPasswordEx")(h, "", "pw"), 0);
  // Once the device is locked, deleting fails with the instrument's locked status and its text. A
  // wrong password keeps the lock with status 0xC7; the right one lifts it, and then the delete
  // succeeds.
  EXPECT_EQ(Fn<QVSC1_LockDeviceEx_t>("QVSC1_LockDeviceEx")(h), 0);
  EXPECT_EQ(Fn<QVSC1_DeleteFileEx_t>("QVSC1_DeleteFileEx")(h, name.c_str()), Instrument(0xC0));
  EXPECT_EQ(Text(static_cast<uint64_t>(Instrument(0xC0))), L"Device locked.");
  EXPECT_EQ(Fn<QVSC1_UnlockDeviceEx_t>("QVSC1_UnlockDeviceEx")(h, "nope"), Instrument(0xC7));
  EXPECT_EQ(Fn<QVSC1_UnlockDeviceEx_t>("QVSC1_UnlockDeviceEx")(h, "pw"), 0);
  EXPECT_EQ(Fn<QVSC1_DeleteFileEx_t>("QVSC1_DeleteFileEx")(h, name.c_str()), 0);
  EXPECT_TRUE(sim::Files().empty());

  // The counter lives on the stack and is passed as user data. The connection is closed before the
  // counter leaves scope.
  std::atomic<int> pressed{-1};
  EXPECT_EQ(Fn<QVSC_SetButtonCallBackEx_t>("QVSC_SetButtonCallBackEx")(h, &OnButtonEx, &pressed), 0);
  sim::QueueButtonReport({7, 0, 0, 0, 0, 0, 0, 0});
  WaitUntil([&] { return pressed.load() >= 0; });
  EXPECT_EQ(pressed.load(), 7);

  uint32_t type = 0;
  EXPECT_EQ(Fn<QVSC_GetDeviceTypeEx_t>("QVSC_GetDeviceTypeEx")(h, &type), 0);
  flt_structMeasData m;
  EXPECT_EQ(Fn<QVSC_MeasureEx_t>("QVSC_MeasureEx")(h, &m), 0);
  EXPECT_EQ(Fn<QVSC_CloseConnectionEx_t>("QVSC_CloseConnectionEx")(h), 0);
  EXPECT_EQ(sim::OpenHandles(), 0);
}

TEST_F(ApiTest, GlobalFileStoreForms) {
  Load();
  ASSERT_EQ(Fn<QVSC_OpenConnection_t>("QVSC_OpenConnection")(), 0);
  const uint8_t content[] = {9, 8};
  EXPECT_EQ(Fn<QVSC1_AddFile_t>("QVSC1_AddFile")(sizeof content, content), 0);
  uint8_t buffer[16];
  uint32_t length = sizeof buffer;
  EXPECT_EQ(Fn<QVSC1_Dir_t>("QVSC1_Dir")(&length, buffer), 0);
  const std::string name = sim::Files().begin()->first;
  length = sizeof buffer;
  EXPECT_EQ(Fn<QVSC1_GetFile_t>("QVSC1_GetFile")(name.c_str(), &length, buffer), 0);
  length = sizeof buffer;
  EXPECT_EQ(Fn<QVSC1_GetFileHeader_t>("QVSC1_GetFileHeader")(name.c_str(), &length, buffer), 0);
  EXPECT_EQ(Fn<QVSC1_SetPassword_t>("QVSC1_SetPassword")("", "a"), 0);
  EXPECT_EQ(Fn<QVSC1_LockDevice_t>("QVSC1_LockDevice")(), 0);
  EXPECT_EQ(Fn<QVSC1_UnlockDevice_t>("QVSC1_UnlockDevice")("a"), 0);
  EXPECT_EQ(Fn<QVSC1_DeleteFile_t>("QVSC1_DeleteFile")(name.c_str()), 0);
}

TEST_F(ApiTest, EveryOperationWithoutConnectionIsNotOpen) {
  Load();
  uint32_t u = 0;
  uint8_t b = 0;
  flt_structMeasData m;
  // Every Ex form gets a null handle, and every global form runs with no connection open. Each one
  // must return kNotOpen.
  const int64_t results[] = {
      Fn<QVSC_GetUnitID_t>("QVSC_GetUnitID")(&u),
      Fn<QVSC_GetUnitIDEx_t>("QVSC_GetUnitIDEx")(nullptr, &u),
      Fn<QVSC_GetFirmwareVerEx_t>("QVSC_GetFirmwareVerEx")(nullptr, &u),
      Fn<QVSC_GetTileIDEx_t>("QVSC_GetTileIDEx")(nullptr, &u),
      Fn<QVSC_GetDeviceTypeEx_t>("QVSC_GetDeviceTypeEx")(nullptr, &u),
      Fn<QVSC_GetApplicationFlagsEx_t>("QVSC_GetApplicationFlagsEx")(nullptr, &u),
      Fn<QVSC_SoftResetEx_t>("QVSC_SoftResetEx")(nullptr),
      Fn<QVSC_HardResetEx_t>("QVSC_HardResetEx")(nullptr),
      Fn<QVSC_SetOutputMode_t>("QVSC_SetOutputMode")(0x10),
      Fn<QVSC_SetOutputModeEx_t>("QVSC_SetOutputModeEx")(nullptr, 0x10),
      Fn<QVSC_GetOutputModeEx_t>("QVSC_GetOutputModeEx")(nullptr, &b),
      Fn<QVSC_CalibrateEx_t>("QVSC_CalibrateEx")(nullptr, 0),
      Fn<QVSC_Measure_t>("QVSC_Measure")(&m),
      Fn<QVSC_MeasureEx_t>("QVSC_MeasureEx")(nullptr, &m),
      Fn<QVSC_SetADCSamplingRateEx_t>("QVSC_SetADCSamplingRateEx")(nullptr, 1),
      Fn<QVSC_SetAutoTriggerEx_t>("QVSC_SetAutoTriggerEx")(nullptr, 1, 2),
      Fn<QVSC_SetAutoTriggerParametersEx_t>("QVSC_SetAutoTriggerParametersEx")(nullptr, 1, 2, 3, 4, 5),
      Fn<QVSC_GetAutoTriggerParametersEx_t>("QVSC_GetAutoTriggerParametersEx")(nullptr, &b, &b, &b, &b, &b),
      Fn<QVSC_SetButtonCallBack_t>("QVSC_SetButtonCallBack")(&OnButton),
      Fn<QVSC_SetButtonCallBackEx_t>("QVSC_SetButtonCallBackEx")(nullptr, nullptr, nullptr),
      Fn<QVSC1_AddFileEx_t>("QVSC1_AddFileEx")(nullptr, 1, &b),
      Fn<QVSC1_DeleteFileEx_t>("QVSC1_DeleteFileEx")(nullptr, "A"),
      Fn<QVSC1_DirEx_t>("QVSC1_DirEx")(nullptr, &u, &b),
      Fn<QVSC1_GetFileEx_t>("QVSC1_GetFileEx")(nullptr, "A", &u, &b),
      Fn<QVSC1_GetFileHeaderEx_t>("QVSC1_GetFileHeaderEx")(nullptr, "A", &u, &b),
      Fn<QVSC1_SetPasswordEx_t>("QVSC1_SetPasswordEx")(nullptr, "a", "b"),
      Fn<QVSC1_UnlockDeviceEx_t>("QVSC1_UnlockDeviceEx")(nullptr, "a"),
      Fn<QVSC1_LockDeviceEx_t>("QVSC1_LockDeviceEx")(nullptr),
  };
  // The index is printed on failure, so the failing entry in the list can be found.
  for (size_t i = 0; i < std::size(results); ++i) EXPECT_EQ(results[i], kNotOpen) << i;
  // Closing with no connection returns success in both forms.
  EXPECT_EQ(Fn<QVSC_CloseConnectionEx_t>("QVSC_CloseConnectionEx")(nullptr), 0);
  EXPECT_EQ(Fn<QVSC_CloseConnection_t>("QVSC_CloseConnection")(), 0);
  // A null handle pointer is a parameter error rather than kNotOpen.
  EXPECT_EQ(Fn<QVSC_OpenConnectionEx_t>("QVSC_OpenConnectionEx")(0, nullptr), kParameter);
}

TEST_F(ApiTest, SecondOpenClosesTheFirstConnection) {
  Load();
  auto Open = Fn<QVSC_OpenConnection_t>("QVSC_OpenConnection");
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Fn<QVSC_SetButtonCallBack_t>("QVSC_SetButtonCallBack")(&OnButton), 0);
  // A second global open happens while the first connection and its button thread are still
  // active.
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(sim::OpenHandles(), 1);
  EXPECT_EQ(sim::PeakOpenHandles(), 1);  // the first device was released before the second open
  // No interrupt read from the first connection is left pending, and only one context exists.
  EXPECT_FALSE(sim::InterruptInFlight());
  EXPECT_EQ(sim::Contexts(), 1);
  uint32_t unit = 0;
  // The new connection answers commands.
  EXPECT_EQ(Fn<QVSC_GetUnitID_t>("QVSC_GetUnitID")(&unit), 0);
}

TEST_F(ApiTest, FailedOpenLeavesNoConnection) {
  Load();
  // With no device present, the open fails with kNotOpen and no global connection remains.
  sim::SetPresent(false);
  EXPECT_EQ(Fn<QVSC_OpenConnection_t>("QVSC_OpenConnection")(), kNotOpen);
  uint32_t unit = 0;
  EXPECT_EQ(Fn<QVSC_GetUnitID_t>("QVSC_GetUnitID")(&unit), kNotOpen);
  // h is preset to a non-null value, so the test can see that a failed open resets it to nullptr.
  QVSC_Handle h = reinterpret_cast<QVSC_Handle>(&unit);
  EXPECT_EQ(Fn<QVSC_OpenConnectionEx_t>("QVSC_OpenConnectionEx")(0, &h), kNotOpen);
  EXPECT_EQ(h, nullptr);
  // The failed attempts leave no context behind.
  EXPECT_EQ(sim::Contexts(), 0);
}

TEST_F(ApiTest, FailedSamplingRateStepClosesTheConnection) {
  Load();
  sim::SetCommandStatus(0x17, 0x82);  // the first memory write of the set-up
  QVSC_Handle h = nullptr;
  // The instrument status of the failing step becomes the open's result. Everything the open set
  // up is released: no handle, no claimed interface, no context.
  EXPECT_EQ(Fn<QVSC_OpenConnectionEx_t>("QVSC_OpenConnectionEx")(0, &h), Instrument(0x82));
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(sim::OpenHandles(), 0);
  EXPECT_FALSE(sim::InterfaceClaimed());
  EXPECT_EQ(sim::Contexts(), 0);
}

TEST_F(ApiTest, LanguageFileIsReadBesideTheLibrary) {
  // The two large keys differ only in signedness. -536870908 is the low 32 bits of kNotOpen read
  // as signed and matches kNotOpen. 3758096388 is the same bits read unsigned and stays a separate
  // code. 12345 adds a code that has no built-in text.
  WriteLanguageFile(dir, "; texts\r\n-536870908=\"Ger\xC3\xA4t nicht ge\xC3\xB6""ffnet.\"\r\n"
                         "3758096388=\"unsigned\"\r\n12345=\"new\"\r\n");
  // A file in the current folder must not count.
  const fs::path elsewhere = dir / "cwd";
  fs::create_directory(elsewhere);
  WriteLanguageFile(elsewhere, "-536870908=\"wrong folder\"\r\n");
  const fs::path previous = fs::current_path();
  // Loading and opening from a different working folder shows the file is found by the library's
  // location, not by the current folder.
  fs::current_path(elsewhere);
  Load();
  // Texts load with the open, so the working folder is switched back only after it.
  ASSERT_EQ(Fn<QVSC_OpenConnection_t>("QVSC_OpenConnection")(), 0);
  fs::current_path(previous);
  // The UTF-8 bytes in the file come back as the two accented wide characters.
  EXPECT_EQ(Text(static_cast<uint64_t>(kNotOpen)), L"Ger\u00E4t nicht ge\u00F6ffnet.");
  EXPECT_EQ(Text(3758096388ull), L"unsigned");
  EXPECT_EQ(Text(12345), L"new");
  // Codes that the file does not list keep their built-in English text.
  EXPECT_EQ(Text(0xFFFFFFFFE0000003ull), L"Invalid input parameters.");
}

TEST_F(ApiTest, ErrorMessageTerminatesWithinTheCallersSize) {
  Load();
  ASSERT_EQ(Fn<QVSC_OpenConnection_t>("QVSC_OpenConnection")(), 0);
  auto GetErrorMessage = Fn<QVSC_GetErrorMessage_t>("QVSC_GetErrorMessage");
  wchar_t buffer[8];
  std::wmemset(buffer, L'#', 8);
  // With a size of 4, the text is cut to three characters plus the terminator, and the call
  // returns the code it was given.
  EXPECT_EQ(GetErrorMessage(static_cast<uint64_t>(kNotOpen), buffer, 4), static_cast<uint64_t>(kNotOpen));
  EXPECT_EQ(std::wstring(buffer), L"The");
  // The character past the caller's size keeps what was there before the call.
  EXPECT_EQ(buffer[4], L'#');
  // A code with no text gives an empty string.
  GetErrorMessage(0x777, buffer, 8);
  EXPECT_EQ(std::wstring(buffer), L"");
}

}  // namespace
