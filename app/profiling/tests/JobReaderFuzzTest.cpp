// A seeded mutation loop over the job's reader: mutated current and older
// files go through LoadMeasurementsFromFile of a data-only job. Under the
// sanitizers it finds overruns and undefined behaviour; every successful
// read must leave a consistent job.
#include <random>

#include "Profiler.h"
#include "ProfilingTestSupport.h"
#include "ReaderTestSupport.h"

namespace cvx::profiling::testing {
namespace {

const char* const kTokens[] = {"nan", "inf", "-inf", "1e39", "1e999", "-9223372036854775808", "99999999999999999999",
                               "</LabColor>", "<LabColor>", "<NumVals>", "</NumVals>", "1.0.1", "1.0.2", "\t", "\r",
                               "\n", ",", ".", "-", "<", ">", "0", "125", "996", "224", "240"};

std::string Mutate(std::string data, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        const std::size_t size = data.size();
        const std::size_t at = size == 0 ? 0 : random() % (size + 1);
        switch (random() % 6) {
        case 0:
            if (at < size) data[at] = static_cast<char>(random() % 256);
            break;
        case 1:
            data.insert(at, kTokens[random() % std::size(kTokens)]);
            break;
        case 2:
            if (at < size) data.erase(at, random() % 64);
            break;
        case 3:
            if (at < size) data.insert(at, data.substr(at, random() % 200));
            break;
        case 4:
            data.resize(at);
            break;
        default: {
            const std::size_t tag = data.find("<NumVals>");
            if (tag != std::string::npos) data.insert(tag + 9, random() % 2 ? "9999999999" : "-");
            break;
        }
        }
    }
    return data;
}

TEST_F(ProfilingTest, MutatedFilesLeaveTheJobConsistent) {
    cvx::datafiles::testing::TempFolder folder;
    const std::string seeds[] = {CurrentFileBytes(DistinctPatches(125)), OlderFileBytes(DistinctPatches(150)),
                                 CurrentFileBytes(DistinctPatches(240)), OlderFileBytes(DistinctPatches(224), ',')};
    std::mt19937 random(20261216);
    const std::filesystem::path file = folder.Path() / "fuzz.xml";
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = Mutate(seeds[round % std::size(seeds)], random);
        WriteBytes(file, bytes);
        Profiler job(host, true);
        const bool ok = job.LoadMeasurementsFromFile(file, false, round % 2 == 0);
        host.files.alerts.clear();
        if (!ok) continue;
        ++read;
        ASSERT_EQ(job.fLabArray.size(), static_cast<std::size_t>(job.fNumVals)) << bytes;
        ASSERT_EQ(job.fColorList.size(), static_cast<std::size_t>(job.fNumVals));
        for (const LabRef& lab : job.fLabArray) ASSERT_NE(lab, nullptr);
        ASSERT_GE(job.fWhiteIndex, 0);
        ASSERT_LT(job.fWhiteIndex, job.fNumVals);
        ASSERT_LT(job.fFirstEmptySlot, job.fNumVals);
    }
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace cvx::profiling::testing
