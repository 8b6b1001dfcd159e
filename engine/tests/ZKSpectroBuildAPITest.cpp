// The exported build as the application calls it: the staged library loaded by
// name, one process per case.
#include "ZKSpectro.h"

#include "PrinterModel.h"
#include "StagedLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gProgress;
// The label is length-prefixed: label[0] is the byte count and the text follows. A call with label
// "1", step 2 and count 4 is recorded as "1:2/4".
uint8_t Progress(const uint8_t* label, int64_t step, int64_t count)
{
    gProgress.push_back(std::string(reinterpret_cast<const char*>(label + 1), label[0]) + ":" +
                        std::to_string(step) + "/" + std::to_string(count));
    return 1;
}

std::vector<std::string> gAlerts;
// The text is length-prefixed like the progress label. The record keeps code, length byte, text
// and flag, so the expected strings check the length byte too.
uint8_t Alert(int64_t code, const uint8_t* text, uint8_t flag)
{
    gAlerts.push_back(std::to_string(code) + ":" + std::to_string(text[0]) + ":" +
                      std::string(reinterpret_cast<const char*>(text + 1), text[0]) + ":" +
                      std::to_string(flag));
    return 1;
}

class BuildLibrary : public cvxtest::StagedLibrary {
protected:
    // Every case starts with Init done and both recorders registered. Progress must answer 4 and
    // Alert 0, matching the registration results in the API cases.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        Resolve<ZK_Spectro_Init_Fn>("ZK_Spectro_Init")();
        ASSERT_EQ(Resolve<ZK_Spectro_SetupProgressCallback_Fn>("ZK_Spectro_SetupProgressCallback")(&Progress), 4);
        ASSERT_EQ(Resolve<ZK_Spectro_SetupAlertCallback_Fn>("ZK_Spectro_SetupAlertCallback")(&Alert), 0);
        gProgress.clear();
        gAlerts.clear();
    }
    void TearDown() override
    {
        if (handle == nullptr)
            return;
        // The built profile buffer and the job are both released before the library is unmapped.
        Resolve<ZK_Spectro_FreeProfileBuffer_Fn>("ZK_Spectro_FreeProfileBuffer")();
        Resolve<ZK_Spectro_FreeProfiling_Fn>("ZK_Spectro_FreeProfiling")();
        dlclose(handle);
    }

    void InitProfiling()
    {
        uint8_t hasCMS = 0;
        ASSERT_EQ(Resolve<ZK_Spectro_InitProfiling_Fn>("ZK_Spectro_InitProfiling")(&hasCMS), 1);
    }

    // Only the record's fields reach the export; every other argument is 0 or null. White and
    // black are copied into ZK_LabColor, and on success bytes receives the buffer's address as an
    // integer.
    int64_t Build(cvxtest::BuildInput& in, int64_t* bytes, int64_t* size)
    {
        const ProfilerParms& r = in.record;
        const ZK_LabColor white{r.targetWhite.L, r.targetWhite.a, r.targetWhite.b};
        const ZK_LabColor black{r.targetBlack.L, r.targetBlack.a, r.targetBlack.b};
        return Resolve<ZK_Spectro_BuildProfile_Fn>("ZK_Spectro_BuildProfile")(
            4, 0, 0, 0, 0, 0, 0, 0, 0, 0, r.description, 0, 0, r.rgbProfile1, r.rgbLength1,
            r.rgbProfile2, r.rgbLength2, reinterpret_cast<ZK_LabColor*>(r.measurements),
            r.patchCount, r.gridResolution, r.tilesPerRow, r.tileRows, &white, &black, 0,
            r.extraCells, 0, nullptr, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0,
            bytes, size);
    }

    // A single model is built on first use and then shared by every BuildInput in the process.
    static cvxtest::PrinterModel& Model()
    {
        static cvxtest::PrinterModel model;
        return model;
    }

};

TEST_F(BuildLibrary, WithoutAJobNothingIsTouched)
{
    cvxtest::BuildInput in(Model(), 125);
    int64_t bytes = 77, size = 77;
    // Without a job, the build returns -1 before any progress or alert, and both outputs keep
    // their sentinel 77.
    EXPECT_EQ(Build(in, &bytes, &size), -1);
    EXPECT_EQ(bytes, 77);
    EXPECT_EQ(size, 77);
    EXPECT_TRUE(gProgress.empty());
    EXPECT_TRUE(gAlerts.empty());
}

TEST_F(BuildLibrary, BuildsTwiceAndHandsOutFreshBytes)
{
    InitProfiling();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gProgress.clear();
        cvxtest::BuildInput in(Model(), 729);
        int64_t bytes = 0, size = 0;
        ASSERT_EQ(Build(in, &bytes, &size), 0);
        // A successful build reports four progress steps, labelled "1" to "4", each out of 4.
        EXPECT_EQ(gProgress, (std::vector<std::string>{"1:1/4", "2:2/4", "3:3/4", "4:4/4"}));
        ASSERT_NE(bytes, 0);
        ASSERT_GT(size, 128);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes);
        // The address in bytes is opened through Little CMS with the reported size. It must parse
        // as an output-class profile on both rounds.
        cvx::lcms::Profile p(cmsOpenProfileFromMem(data, cmsUInt32Number(size)));
        EXPECT_TRUE(p);
        EXPECT_EQ(cmsGetDeviceClass(p.get()), cmsSigOutputClass);
    }
    // Freeing the buffer answers 0, also when repeated with nothing left to free.
    EXPECT_EQ(Resolve<ZK_Spectro_FreeProfileBuffer_Fn>("ZK_Spectro_FreeProfileBuffer")(), 0);
    EXPECT_EQ(Resolve<ZK_Spectro_FreeProfileBuffer_Fn>("ZK_Spectro_FreeProfileBuffer")(), 0);
    EXPECT_TRUE(gAlerts.empty());
}

TEST_F(BuildLibrary, RefusedRecordSendsOneAlert)
{
    InitProfiling();
    cvxtest::BuildInput in(Model(), 225);
    in.record.extraCells = nullptr;
    int64_t bytes = 77, size = 77;
    EXPECT_EQ(Build(in, &bytes, &size), -1);
    // The alert record shows code 0, length byte 45 (the byte count of the message), the text
    // itself, and flag 0.
    EXPECT_EQ(gAlerts, (std::vector<std::string>{"0:45:Error initializing CProfiler for RGB Profile!:0"}));
    // The refused build leaves the caller's outputs alone.
    EXPECT_EQ(bytes, 77);
    EXPECT_EQ(size, 77);
    EXPECT_TRUE(gProgress.empty());
}

TEST_F(BuildLibrary, MissingRGBSetupFailsItsStep)
{
    InitProfiling();
    cvxtest::BuildInput in(Model(), 125);
    in.record.rgbProfile1 = nullptr;
    int64_t bytes = 77, size = 77;
    // A missing RGB profile fails inside step 1 with -1120. Unlike the refused record, this path
    // zeroes both outputs and raises no alert.
    EXPECT_EQ(Build(in, &bytes, &size), -1120);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(gProgress, (std::vector<std::string>{"1:1/4"}));
    EXPECT_TRUE(gAlerts.empty());
}

}  // namespace
