// The older instrument interface of the staged engine library, resolved by name,
// against the simulated instrument: the library loads the simulated
// QVSCUsb.bundle that lies beside this program. Every case runs in its own
// process, so each starts with the library freshly loaded.
#include "SimInstrument.h"
#include "StagedLibrary.h"
#include "TestProfiles.h"
#include "ZKSpectro.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The status a missing instrument gives from Init and from the button-callback setup.
constexpr int64_t kNoInstrument = static_cast<int64_t>(0xFFFFFFFFE0000004ull);
// After shutdown, GetOutputMode fills its output with all bits set.
constexpr uint64_t kAllBits = ~uint64_t(0);

// -1 means no press has been delivered yet. The atomic lets the polling loop read what the
// delivery path writes.
std::atomic<int> gButton{-1};
void OnButton(int32_t button) { gButton = button; }

template <typename Pred>
bool Eventually(Pred pred)
{
    // Up to 10000 polls at 1 ms each, about ten seconds. The final pred() call makes the result
    // reflect the last state, even after the loop runs out.
    for (int i = 0; i < 10000 && !pred(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

std::string BundlePath()
{
    char buffer[4096];
    // readlink does not terminate the buffer, so only n bytes are used. On failure the path is
    // empty, rfind gives npos, and npos + 1 wraps to 0, leaving just "QVSCUsb.bundle".
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path(buffer, n > 0 ? size_t(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "QVSCUsb.bundle";
}

class JX3Session : public cvxtest::StagedLibrary {
protected:
    void SetUp() override
    {
        // The simulator is reset before the library opens, so the library sees the defaults each
        // case then adjusts.
        sim::Reset();
        gButton = -1;
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void TearDown() override
    {
        if (handle == nullptr)
            return;
        // The instrument connection is shut down before the profiling job is freed and the library
        // unmapped.
        Resolve<void (*)()>("ZK_JX3_Shutdown")();
        Resolve<int64_t (*)()>("ZK_Spectro_FreeProfiling")();
        dlclose(handle);
    }

    int64_t Init(uint64_t* unit, uint64_t* firmware, int64_t* status)
    {
        return Resolve<int64_t (*)(uint64_t*, uint64_t*, int64_t*)>("ZK_JX3_Init")(unit, firmware,
                                                                                status);
    }
    // Calls a no-argument export and returns its int64_t result, usually 1 for done and 0 for
    // failed.
    int64_t Truth(const char* name) { return Resolve<int64_t (*)()>(name)(); }
    int64_t GetOutputMode(uint64_t* mode)
    {
        return Resolve<int64_t (*)(uint64_t*)>("ZK_JX3_GetOutputMode")(mode);
    }
    int64_t SetOutputMode(int64_t mode)
    {
        return Resolve<int64_t (*)(int64_t)>("ZK_JX3_SetOutputMode")(mode);
    }
    int64_t GetUnitID(uint64_t* out) { return Resolve<int64_t (*)(uint64_t*)>("ZK_JX3_GetUnitID")(out); }
    int64_t Measure(double* lab, int64_t* rgb)
    {
        using F = int64_t (*)(double*, double*, double*, int64_t*, int64_t*, int64_t*);
        return Resolve<F>("ZK_JX3_Measure")(&lab[0], &lab[1], &lab[2], &rgb[0], &rgb[1], &rgb[2]);
    }
    int64_t MeasureXYZ(double* xyz, int64_t* rgb)
    {
        using F = int64_t (*)(double*, double*, double*, int64_t*, int64_t*, int64_t*);
        return Resolve<F>("ZK_JX3_MeasureXYZ")(&xyz[0], &xyz[1], &xyz[2], &rgb[0], &rgb[1], &rgb[2]);
    }
    void UseSRGB()
    {
        uint8_t hasCMS = 0;
        ASSERT_EQ(Resolve<ZK_Spectro_InitProfiling_Fn>("ZK_Spectro_InitProfiling")(&hasCMS), 1);
        const auto srgb = cvxtest::SRGBProfile();
        const auto lab = cvxtest::LabProfile();
        ASSERT_EQ(Resolve<ZK_Spectro_UseRGBSetup_Fn>("ZK_Spectro_UseRGBSetup")(
                      srgb.data(), int64_t(srgb.size()), lab.data(), int64_t(lab.size())),
                  1);
    }

};

TEST_F(JX3Session, WholeSession)
{
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(unit, 0x00C0FFEEu);
    // This build reads the firmware little-endian (the instrument sends 01 02 03 04).
    EXPECT_EQ(firmware, 0x04030201u);
    EXPECT_EQ(Truth("ZK_JX3_SetApplicationCallback"), 1);

    // The simulator records which calibration reached it: 1 after the black one, 0 after the white
    // one.
    EXPECT_EQ(Truth("ZK_JX3_CalibrateBlack"), 1);
    EXPECT_EQ(sim::LastCalibration(), 1);
    EXPECT_EQ(Truth("ZK_JX3_CalibrateWhite"), 1);
    EXPECT_EQ(sim::LastCalibration(), 0);

    // Only the low byte is used, so 0x110 selects mode 0x10. 0x1F is refused.
    EXPECT_EQ(SetOutputMode(0x110), 1);  // low byte 0x10
    uint64_t mode = 0;
    EXPECT_EQ(GetOutputMode(&mode), 1);
    EXPECT_EQ(mode, 0x10u);
    EXPECT_EQ(SetOutputMode(0x1F), 0);  // no such mode

    // The simulated reading is scaled by 65535 per unit: 5 * 65535 gives L 5.0 and -2 * 65535
    // gives b -2.0.
    sim::SetLabReading(5 * 65535, 65535, -2 * 65535);
    double lab[3] = {};
    int64_t rgb[3] = {-7, -7, -7};
    EXPECT_EQ(Measure(lab, rgb), 1);
    EXPECT_DOUBLE_EQ(lab[0], 5.0);
    EXPECT_DOUBLE_EQ(lab[1], 1.0);
    EXPECT_DOUBLE_EQ(lab[2], -2.0);
    // Without the library's RGB set-up R, G, B stay as they were.
    EXPECT_EQ(rgb[0], -7);
    EXPECT_EQ(rgb[2], -7);

    EXPECT_EQ(Truth("ZK_JX3_SetADCSamplingRate"), 1);
    EXPECT_EQ(sim::Peek(0x80011, 2), (sim::Bytes{16, 16}));

    // Both functions keep only the low byte of their arguments: 0x101 is stored as 1 and 0x207 as
    // 7.
    EXPECT_EQ(Resolve<int64_t (*)(int64_t, int64_t)>("ZK_JX3_SetAutoTrigger")(0x101, 2), 1);
    EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{1, 2}));
    using SetBytes = int64_t (*)(int64_t, int64_t, int64_t, int64_t, int64_t);
    EXPECT_EQ(Resolve<SetBytes>("ZK_JX3_SetAutoTriggerBytes")(3, 4, 5, 6, 0x207), 1);
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{3, 4, 5, 6, 7}));
    uint64_t p[5] = {};
    using GetBytes = int64_t (*)(uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*);
    EXPECT_EQ(Resolve<GetBytes>("ZK_JX3_GetAutoTriggerBytes")(&p[0], &p[1], &p[2], &p[3], &p[4]), 1);
    EXPECT_EQ(p[0], 3u);
    EXPECT_EQ(p[4], 7u);
    EXPECT_EQ(Truth("ZK_JX3_SetAutoTriggerParameters"), 1);
    EXPECT_EQ(Truth("ZK_JX3_GetAutoTriggerParameters"), 1);

    EXPECT_EQ(Truth("ZK_JX3_IsTorvane"), 0);
    EXPECT_EQ(Truth("ZK_JX3_IsLumoraDevice"), 0);  // vendor flags 0x5A5A0000
    sim::Poke(0x807FC, {0x5A, 0x5A, 0x00, 0x01});
    // Once the bytes at 0x807FC are changed, the same query reports 1.
    EXPECT_EQ(Truth("ZK_JX3_IsLumoraDevice"), 1);

    // After shutdown, no simulated handles stay open. The calls return 0, and GetOutputMode writes
    // kAllBits.
    Resolve<void (*)()>("ZK_JX3_Shutdown")();
    EXPECT_EQ(sim::OpenHandles(), 0);
    EXPECT_EQ(GetOutputMode(&mode), 0);
    EXPECT_EQ(mode, kAllBits);
    EXPECT_EQ(Truth("ZK_JX3_CalibrateWhite"), 0);
}

TEST_F(JX3Session, SecondModelIsRecognised)
{
    // Product 7 in the simulator makes IsTorvane report 1.
    sim::SetProduct(7);
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    EXPECT_EQ(Truth("ZK_JX3_IsTorvane"), 1);
}

TEST_F(JX3Session, InitWithoutInstrumentLeavesNoConnection)
{
    sim::SetPresent(false);
    uint64_t unit = 5, firmware = 5;
    int64_t status = 0;
    // A failed Init still writes status but leaves no connection, so GetUnitID then returns -1 and
    // writes 0.
    EXPECT_EQ(Init(&unit, &firmware, &status), 0);
    EXPECT_EQ(status, kNoInstrument);
    EXPECT_EQ(GetUnitID(&unit), -1);
    EXPECT_EQ(unit, 0u);
    EXPECT_EQ(Resolve<ZK_Spectro_SetupJX3MouseClickCallback_Fn>("ZK_Spectro_SetupJX3MouseClickCallback")(
                  &OnButton),
              kNoInstrument);
}

TEST_F(JX3Session, InstrumentThatFailsKeepsItsConnection)
{
    uint64_t unit = 5, firmware = 5;
    int64_t status = 0;
    // Both opens find the instrument, but their soft reset and firmware
    // frames cannot be sent.
    sim::PushOutFault(sim::Fault::Pipe, 0, 4);
    // Init still returns 1, and status holds the error from the second attempt, -9. Unit and
    // firmware keep their starting values.
    EXPECT_EQ(Init(&unit, &firmware, &status), 1);
    EXPECT_EQ(status, -9);  // the pipe error of the second open
    // The values were not read.
    EXPECT_EQ(unit, 5u);
    EXPECT_EQ(firmware, 5u);
    // The connection stays and works once the instrument answers.
    EXPECT_EQ(Truth("ZK_JX3_SetAutoTriggerParameters"), 1);
    // Here GetUnitID returns 0 on success, unlike the other calls, which return 1.
    EXPECT_EQ(GetUnitID(&unit), 0);
    EXPECT_EQ(unit, 0x00C0FFEEu);
}

TEST_F(JX3Session, FailedFirstOpenIsTriedOnceMore)
{
    sim::SetCommandStatus(2, 0x42);  // the first firmware read fails
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    EXPECT_EQ(Init(&unit, &firmware, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(unit, 0x00C0FFEEu);
    // The failed first firmware read makes Init open once more. Command 2 is counted three times
    // in all.
    EXPECT_EQ(sim::CommandCount(2), 3);  // two opens, then the firmware read
}

TEST_F(JX3Session, InitAgainReplacesTheConnection)
{
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    EXPECT_EQ(status, 0);
    // The second Init closes the first connection before it opens the new one, so at most one
    // handle is ever open.
    EXPECT_EQ(sim::OpenHandles(), 1);
    EXPECT_EQ(sim::PeakOpenHandles(), 1);
}

TEST_F(JX3Session, MeasurementsGiveRGBThroughTheLibrarysSetup)
{
    // The RGB setup comes before Init. Measurements then also fill R, G, B through the library's
    // conversions.
    UseSRGB();
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);

    sim::SetLabReading(5 * 65535, 0, 0);
    ASSERT_EQ(SetOutputMode(0x10), 1);
    double lab[3] = {};
    int64_t rgb[3] = {-7, -7, -7};
    EXPECT_EQ(Measure(lab, rgb), 1);
    EXPECT_GE(rgb[0], 0);
    EXPECT_LT(rgb[0], 64);  // a dark neutral
    // L 5 with a and b at 0 is a dark neutral, so R and B stay within 3 of each other.
    EXPECT_NEAR(double(rgb[0]), double(rgb[2]), 3.0);

    // XYZ of the D50 white in mode 0x20: white in sRGB.
    sim::SetXyzReading(65535, 65535, 65535);
    ASSERT_EQ(SetOutputMode(0x20), 1);
    double xyz[3] = {};
    rgb[0] = rgb[1] = rgb[2] = -7;
    EXPECT_EQ(MeasureXYZ(xyz, rgb), 1);
    EXPECT_NEAR(xyz[0], 96.421, 1e-3);
    EXPECT_NEAR(xyz[1], 100.0, 1e-3);
    EXPECT_NEAR(xyz[2], 82.524, 1e-3);
    EXPECT_GE(rgb[0], 250);
    EXPECT_GE(rgb[1], 250);
    EXPECT_GE(rgb[2], 250);
}

TEST_F(JX3Session, MeasureXYZWithoutSetupLeavesRGB)
{
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    sim::SetXyzReading(65535, 32768, 0);
    ASSERT_EQ(SetOutputMode(0x21), 1);
    double xyz[3] = {};
    int64_t rgb[3] = {-7, -7, -7};
    EXPECT_EQ(MeasureXYZ(xyz, rgb), 1);
    // Mode 0x21 scales to the other white point: X 65535 gives 94.809, and Y 32768 gives 100 *
    // 32768 / 65535, about 50.
    EXPECT_NEAR(xyz[0], 94.809, 1e-3);
    EXPECT_NEAR(xyz[1], 100.0 * 32768 / 65535, 1e-3);
    EXPECT_EQ(xyz[2], 0.0);
    EXPECT_EQ(rgb[0], -7);
    EXPECT_EQ(rgb[1], -7);
}

TEST_F(JX3Session, ButtonPressReachesTheRegisteredCallback)
{
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    const auto setup = Resolve<ZK_Spectro_SetupJX3MouseClickCallback_Fn>(
        "ZK_Spectro_SetupJX3MouseClickCallback");
    EXPECT_EQ(setup(&OnButton), 0);
    // The first byte of the report, 6, is the value OnButton receives. The report arrives
    // asynchronously, hence the polling.
    sim::QueueButtonReport({6, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(Eventually([] { return gButton.load() == 6; }));

    // The forwarder itself: after the release it forwards nothing.
    Resolve<void (*)()>("ZK_JX3_Shutdown")();
    // Shutdown closes the connection but does not release the callback, so calling the forwarder
    // directly still reaches OnButton.
    Resolve<ZK_JX3_MouseCallback_Fn>("ZK_JX3_MouseCallback")(3);
    EXPECT_EQ(gButton.load(), 3);
    Resolve<ZK_Spectro_FreeCallback_Fn>("ZK_Spectro_FreeJX3MouseClickCallback")();
    Resolve<ZK_JX3_MouseCallback_Fn>("ZK_JX3_MouseCallback")(4);
    EXPECT_EQ(gButton.load(), 3);
}

TEST_F(JX3Session, BundleErrorEndingInZeroIsAFailure)
{
    uint64_t unit = 0, firmware = 0;
    int64_t status = 99;
    ASSERT_EQ(Init(&unit, &firmware, &status), 1);
    // The library loaded the bundle; this handle only adds a reference.
    void* bundle = dlopen(BundlePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(bundle, nullptr);
    const auto failNext =
        reinterpret_cast<void (*)(int32_t)>(dlsym(bundle, "SimBundleFailNextTransfer"));
    ASSERT_NE(failNext, nullptr);
    failNext(static_cast<int32_t>(0xE0000100u));
    // The armed failure makes one calibration return 0 without reaching the simulator, so
    // LastCalibration stays -1. The next call succeeds.
    EXPECT_EQ(Truth("ZK_JX3_CalibrateWhite"), 0);
    EXPECT_EQ(sim::LastCalibration(), -1);
    EXPECT_EQ(Truth("ZK_JX3_CalibrateWhite"), 1);
    dlclose(bundle);
}

}  // namespace
