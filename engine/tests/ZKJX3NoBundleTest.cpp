// The older instrument interface of the staged library where no QVSCUsb.bundle
// lies beside the program: every function reports that no instrument is there.
#include "ZKSpectro.h"

#include "StagedLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// The status Init reports when no instrument is found.
constexpr int64_t kNoInstrument = static_cast<int64_t>(0xFFFFFFFFE0000004ull);

// Each case opens the staged library in SetUp, and TearDown closes it only if the open succeeded.
class JX3WithoutBundle : public cvxtest::StagedLibrary {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void TearDown() override
    {
        if (handle != nullptr)
            dlclose(handle);
    }
};

TEST_F(JX3WithoutBundle, InitReportsNoInstrument)
{
    uint64_t unit = 5, firmware = 5;
    int64_t status = 0;
    const auto init = Resolve<int64_t (*)(uint64_t*, uint64_t*, int64_t*)>("ZK_JX3_Init");
    // Init itself returns 0, and the absence shows only in the status. Unit and firmware keep
    // their caller values of 5.
    EXPECT_EQ(init(&unit, &firmware, &status), 0);
    EXPECT_EQ(status, kNoInstrument);
    EXPECT_EQ(unit, 5u);
    EXPECT_EQ(firmware, 5u);
    // No connection was left behind.
    EXPECT_EQ(Resolve<int64_t (*)()>("ZK_JX3_SetAutoTriggerParameters")(), 0);
    Resolve<void (*)()>("ZK_JX3_Shutdown")();
}

TEST_F(JX3WithoutBundle, EveryFunctionWithoutConnection)
{
    uint64_t value = 5;
    const auto getUnit = Resolve<int64_t (*)(uint64_t*)>("ZK_JX3_GetUnitID");
    // GetUnitID returns -1 both for a null pointer and for a valid one, and a valid pointer gets 0
    // written to it.
    EXPECT_EQ(getUnit(nullptr), -1);
    EXPECT_EQ(getUnit(&value), -1);
    EXPECT_EQ(value, 0u);
    value = 5;
    EXPECT_EQ(Resolve<int64_t (*)(uint64_t*)>("ZK_JX3_GetFirmwareVer")(&value), -1);
    EXPECT_EQ(value, 0u);

    value = 5;
    EXPECT_EQ(Resolve<int64_t (*)(uint64_t*)>("ZK_JX3_GetOutputMode")(&value), 0);
    // GetOutputMode returns 0 but writes all bits set.
    EXPECT_EQ(value, ~uint64_t(0));

    double lab[3] = {7, 7, 7};
    int64_t rgb[3] = {-7, -7, -7};
    using Measure = int64_t (*)(double*, double*, double*, int64_t*, int64_t*, int64_t*);
    EXPECT_EQ(Resolve<Measure>("ZK_JX3_Measure")(&lab[0], &lab[1], &lab[2], &rgb[0], &rgb[1], &rgb[2]), 0);
    EXPECT_EQ(lab[0], 0.0);
    EXPECT_EQ(lab[2], 0.0);
    // The measure call zeroes the Lab outputs but leaves the RGB outputs as they were.
    EXPECT_EQ(rgb[0], -7);
    lab[0] = lab[1] = lab[2] = 7;
    EXPECT_EQ(Resolve<Measure>("ZK_JX3_MeasureXYZ")(&lab[0], &lab[1], &lab[2], &rgb[0], &rgb[1], &rgb[2]), 0);
    EXPECT_EQ(lab[1], 0.0);
    EXPECT_EQ(rgb[1], -7);

    for (const char* name : {"ZK_JX3_CalibrateBlack", "ZK_JX3_CalibrateWhite",
                             "ZK_JX3_SetADCSamplingRate", "ZK_JX3_SetAutoTriggerParameters",
                             "ZK_JX3_GetAutoTriggerParameters", "ZK_JX3_IsLumoraDevice",
                             "ZK_JX3_IsTorvane"})
        EXPECT_EQ(Resolve<int64_t (*)()>(name)(), 0) << name;
    // The only call here that returns 1 without a connection.
    EXPECT_EQ(Resolve<int64_t (*)()>("ZK_JX3_SetApplicationCallback")(), 1);
    EXPECT_EQ(Resolve<int64_t (*)(int64_t)>("ZK_JX3_SetOutputMode")(0x10), 0);
    EXPECT_EQ(Resolve<int64_t (*)(int64_t, int64_t)>("ZK_JX3_SetAutoTrigger")(1, 2), 0);
    uint64_t p[5] = {9, 9, 9, 9, 9};
    using GetBytes = int64_t (*)(uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*);
    EXPECT_EQ(Resolve<GetBytes>("ZK_JX3_GetAutoTriggerBytes")(&p[0], &p[1], &p[2], &p[3], &p[4]), 0);
    // GetAutoTriggerBytes leaves its outputs as the caller set them.
    EXPECT_EQ(p[0], 9u);
    Resolve<void (*)()>("ZK_JX3_Shutdown")();  // nothing to shut down
}

}  // namespace
