// The whole profile build on measurements of a known printer: the job's steps,
// its refusals and the profile it writes, read back through Little CMS.
#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "CProfiler.h"
#include "CSProfileBuilder.h"
#include "PCMProfile.h"
#include "PrinterModel.h"
#include "ZKSpectroGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using cvxtest::BuildInput;
using cvxtest::PrinterModel;

std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 21;
    t.tm_min = 30;
    t.tm_sec = 5;
    return t;
}

struct ProgressLog {
    static inline std::vector<std::string> calls;
    static uint8_t Record(const uint8_t* label, int64_t step, int64_t maxSteps)
    {
        calls.push_back(std::string(reinterpret_cast<const char*>(label + 1), label[0]) + ":" +
                        std::to_string(step) + "/" + std::to_string(maxSteps));
        return 1;
    }
};

class ProfileBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSProfileBuilder::SetClock(&FixedTime);
        ProgressLog::calls.clear();
        fProgressCallbackProc = &ProgressLog::Record;
    }
    void TearDown() override
    {
        fProgressCallbackProc = nullptr;
        CSProfileBuilder::SetClock(nullptr);
    }

    // Builds once; the bytes are the test's.
    static int64_t Build(ProfilerParms& record, std::vector<uint8_t>* bytes)
    {
        CProfiler job;
        if (!job.InitProfilingFrom(&record))
            return -1;
        const int64_t code = job.DoMakeProfile();
        job.FreeProfiling(true);
        if (bytes != nullptr && record.resultBytes != nullptr)
            bytes->assign(record.resultBytes, record.resultBytes + record.resultSize);
        CProfiler::FreeProfilePtr(record.resultBytes);
        record.resultBytes = nullptr;
        return code;
    }

    static PrinterModel& Model()
    {
        static PrinterModel model;
        return model;
    }
};

TEST_F(ProfileBuild, BuildsEveryChartKind)
{
    for (long count : {125L, 150L, 225L, 729L}) {
        SCOPED_TRACE(count);
        ProgressLog::calls.clear();
        BuildInput in(Model(), count);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(Build(in.record, &bytes), 0);
        EXPECT_EQ(ProgressLog::calls, (std::vector<std::string>{"1:1/4", "2:2/4", "3:3/4", "4:4/4"}));
        ASSERT_FALSE(bytes.empty());
        cvx::lcms::Profile p(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
        ASSERT_TRUE(p);
    }
}

}  // namespace
