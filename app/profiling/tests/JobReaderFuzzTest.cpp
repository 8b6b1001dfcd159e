// A seeded mutation loop over the job's reader: mutated current and older
// files go through LoadMeasurementsFromFile of a data-only job. Under the
// sanitizers it finds overruns and undefined behaviour; every successful
// read must leave a consistent job.
#include <random>
#include <string_view>

#include "FuzzLoop.h"
#include "Profiler.h"
#include "ProfilingTestSupport.h"
#include "ReaderTestSupport.h"

namespace cvx::profiling::testing {
namespace {

const std::string_view kTokens[] = {
    "nan", "inf", "-inf", "1e39", "1e999", "-9223372036854775808", "99999999999999999999", "</LabColor>",
    "<LabColor>", "<NumVals>", "</NumVals>", "1.0.1", "1.0.2", "\t", "\r", "\n", ",", ".", "-", "<", ">", "0",
    "125", "996", "224", "240"};

// A huge or a negative patch count.
void BreakTheCount(std::string& data, std::mt19937& random) {
    const std::size_t tag = data.find("<NumVals>");
    if (tag != std::string::npos) data.insert(tag + 9, random() % 2 ? "9999999999" : "-");
}

const cvx::fuzztest::MutationStep kOwnSteps[] = {BreakTheCount};
const cvx::fuzztest::Mutations kMutations{
    .tokens = kTokens, .longestCut = 64, .longestRepeat = 200, .ownSteps = kOwnSteps};

TEST_F(ProfilingTest, MutatedFilesLeaveTheJobConsistent) {
    cvx::datafiles::testing::TempFolder folder;
    const std::string seeds[] = {CurrentFileBytes(DistinctPatches(125)), OlderFileBytes(DistinctPatches(150)),
                                 CurrentFileBytes(DistinctPatches(240)), OlderFileBytes(DistinctPatches(224), ',')};
    const std::filesystem::path file = folder.Path() / "fuzz.xml";
    int read = 0;
    cvx::fuzztest::RunFuzzLoop(20261216, 400, seeds, kMutations, [&](int round, const std::string& bytes) {
        WriteBytes(file, bytes);
        Profiler job(host, true);
        const bool ok = job.LoadMeasurementsFromFile(file, false, round % 2 == 0);
        host.files.alerts.clear();
        if (!ok) return;
        ++read;
        ASSERT_EQ(job.fLabArray.size(), static_cast<std::size_t>(job.fNumVals)) << bytes;
        ASSERT_EQ(job.fColorList.size(), static_cast<std::size_t>(job.fNumVals));
        for (const LabRef& lab : job.fLabArray) ASSERT_NE(lab, nullptr);
        ASSERT_GE(job.fWhiteIndex, 0);
        ASSERT_LT(job.fWhiteIndex, job.fNumVals);
        ASSERT_LT(job.fFirstEmptySlot, job.fNumVals);
    });
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace cvx::profiling::testing
