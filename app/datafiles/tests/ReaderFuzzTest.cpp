// A seeded mutation loop over the reader: mutated data files go through the
// header reader (with and without applying values), the patch-line reader
// and the fingerprint check. Under the sanitizers it finds overruns and
// undefined behaviour; the allocation watch finds any allocation that grows
// beyond what the input itself justifies.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "FakeDataFileHost.h"
#include "FuzzLoop.h"
#include "MeasurementDataFile.h"
#include "TestSupport.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::Fixture;

const std::string_view kTokens[] = {
    "nan", "inf", "-inf", "1e39", "1e-999", "1e999999999999", "-9223372036854775808", "99999999999999999999999",
    "</LabColor>", "<LabColor>", "<NumVals>", "</NumVals>", "1.0.0", "1.0.1", "1.0.2", "1.0.3", "\t", "\r",
    "\n", "\r\n", ",", ".", "-", "@", "<", ">", "</", "0", "-0", "12.7", "True", "<RefWhite>", "\xE2\x84\xA2",
};

// A huge patch count.
void HugeCount(std::string& data, std::mt19937&) {
    const std::size_t tag = data.find("<NumVals>");
    if (tag != std::string::npos) data.insert(tag + 9, "9999999999");
}

const cvx::fuzztest::MutationStep kOwnSteps[] = {HugeCount, cvx::fuzztest::SwapTwoLines};
const cvx::fuzztest::Mutations kMutations{
    .tokens = kTokens, .longestCut = 64, .longestRepeat = 200, .ownSteps = kOwnSteps};

// Reads one file every way the system does; true when its patch lines read.
bool ReadAll(const std::string& bytes, bool applyValues) {
    FakeApplication app;
    XMLInfo record(app);
    std::istringstream in(bytes);
    TextLineReader reader(in);
    const std::int64_t count = record.ReadHeaderFromFile(reader, applyValues);
    const auto labs = ReadPatchLines(record, reader, count);
    if (labs) {
        EXPECT_EQ(static_cast<std::int64_t>(labs->size()), count);
    }

    std::istringstream again(bytes);
    TextLineReader againReader(again);
    XMLInfo check(app);
    check.ReadHeaderFromFile(againReader, false);
    check.CompareChecksumWithXML(check, againReader);
    EXPECT_TRUE(app.exceptionReports.empty());
    return labs.has_value();
}

TEST(ReaderFuzz, MutatedFilesNeverCrashOrAllocateBeyondTheirSize) {
    FakeApplication writerApp;
    XMLInfo writer(writerApp);
    std::vector<LabColor> labs;
    for (int i = 0; i < 130; ++i) labs.emplace_back(static_cast<float>(i % 101), i - 65.0f, 65.0f - i);
    const std::vector<std::string> seeds = {Fixture("v100.xml"), Fixture("v101.xml"), Fixture("v101_comma.xml"),
                                            Fixture("v102_golden.xml"), *MakeMeasurementDataFile(writer, labs, false)};

    int read = 0, refused = 0;
    std::size_t largestSeen = 0;
    cvx::fuzztest::RunFuzzLoop(16, 20000, seeds, kMutations, [&](int round, const std::string& input) {
        cvx::fuzztest::ResetLargestAllocation();
        (ReadAll(input, round % 2 == 0) ? read : refused) += 1;
        if (::testing::Test::HasFailure()) FAIL() << "round " << round;
        // Lines and values are at most the file; containers may double that.
        largestSeen = std::max(largestSeen, cvx::fuzztest::LargestAllocation());
        ASSERT_LE(cvx::fuzztest::LargestAllocation(), 4 * input.size() + 4096) << "round " << round;
    });
    // The mutations reach both the accepted and the refused paths, and the
    // allocation watch is in place.
    EXPECT_GT(read, 1000);
    EXPECT_GT(refused, 1000);
    EXPECT_GT(largestSeen, 0u);
}

}  // namespace
}  // namespace cvx::datafiles
