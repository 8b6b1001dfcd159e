// A seeded mutation loop over the presets reader: mutated presets files, in
// both forms, are read with and without the failure alert. Under the
// sanitizers it finds overruns and undefined behaviour; the allocation watch
// finds any allocation beyond what the input itself justifies.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "FakeDataFileHost.h"
#include "FuzzLoop.h"
#include "TestSupport.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;

const std::string_view kTokens[] = {
    "nan", "inf", "-inf", "1e39", "1e999999999999", "-9223372036854775808", "99999999999999999999999",
    "<PresetCurrentVersion>", "</PresetCurrentVersion>", "<CurrentVersion>", "1.0.0", "1.0.1", "1.0.2",
    "1.0.3", "\r", "\n", "\r\n", ",", ".", "-", "<", ">", "</", "0", "12.9", "True", "False",
    "<CurveFileName>", "</ShowEdits>", "\xE2\x84\xA2", std::string_view("\0", 1),
};

const cvx::fuzztest::MutationStep kOwnSteps[] = {cvx::fuzztest::SwapTwoLines};
const cvx::fuzztest::Mutations kMutations{
    .tokens = kTokens, .longestCut = 48, .longestRepeat = 160, .ownSteps = kOwnSteps};

TEST(PresetsFuzz, MutatedPresetsNeverCrash) {
    FakeApplication writerApp;
    XMLInfo writer(writerApp);
    std::ostringstream current;
    ASSERT_TRUE(writer.WritePresetsToFile(current));
    std::vector<std::string> older = testing::SplitLines(current.str());
    older[1] = "<CurrentVersion>1.0.2</CurrentVersion>";
    older.erase(older.begin() + 3, older.begin() + 11);
    const std::vector<std::string> seeds = {current.str(), testing::JoinLines(older, "\r\n")};

    int read = 0, refused = 0;
    cvx::fuzztest::RunFuzzLoop(107, 20000, seeds, kMutations, [&](int round, const std::string& input) {
        FakeApplication app;
        XMLInfo record(app);
        std::istringstream in(input);
        TextLineReader reader(in);
        const bool alert = round % 2 == 0;
        cvx::fuzztest::ResetLargestAllocation();
        const bool ok = record.ReadPresetsFromFile(reader, alert);
        // Lines and values are at most the input; strings may double that.
        ASSERT_LE(cvx::fuzztest::LargestAllocation(), 4 * input.size() + 4096) << "round " << round;
        (ok ? read : refused) += 1;
        ASSERT_TRUE(app.exceptionReports.empty()) << "round " << round;
        ASSERT_EQ(app.alerts.size(), !ok && alert ? 1u : 0u) << "round " << round;
        if (ok) {
            ASSERT_TRUE(record.LegalPresetVersion(record.fXMLPresetVersionI)) << "round " << round;
        }
    });
    // The mutations reach both the accepted and the refused paths.
    EXPECT_GT(read, 500);
    EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace cvx::datafiles
