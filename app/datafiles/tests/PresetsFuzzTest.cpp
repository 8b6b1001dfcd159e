// A seeded mutation loop over the presets reader: mutated presets files, in
// both forms, are read with and without the failure alert. Under the
// sanitizers it finds overruns and undefined behaviour.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FakeDataFileHost.h"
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
            if (at < size) data.erase(at, random() % 48);
            break;
        case 3:
            if (at < size) data.insert(at, data.substr(at, random() % 160));
            break;
        case 4:
            data.resize(at);
            break;
        default: {
            std::vector<std::string> lines = testing::SplitLines(data);
            if (lines.size() > 1) {
                std::swap(lines[random() % lines.size()], lines[random() % lines.size()]);
                data = testing::JoinLines(lines);
            }
            break;
        }
        }
    }
    return data;
}

TEST(PresetsFuzz, MutatedPresetsNeverCrash) {
    FakeApplication writerApp;
    XMLInfo writer(writerApp);
    std::ostringstream current;
    ASSERT_TRUE(writer.WritePresetsToFile(current));
    std::vector<std::string> older = testing::SplitLines(current.str());
    older[1] = "<CurrentVersion>1.0.2</CurrentVersion>";
    older.erase(older.begin() + 3, older.begin() + 11);
    const std::vector<std::string> seeds = {current.str(), testing::JoinLines(older, "\r\n")};

    std::mt19937 random(107);
    int read = 0, refused = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string input = Mutate(seeds[static_cast<std::size_t>(round) % seeds.size()], random);
        FakeApplication app;
        XMLInfo record(app);
        std::istringstream in(input);
        TextLineReader reader(in);
        const bool alert = round % 2 == 0;
        const bool ok = record.ReadPresetsFromFile(reader, alert);
        (ok ? read : refused) += 1;
        ASSERT_TRUE(app.exceptionReports.empty()) << "round " << round;
        ASSERT_EQ(app.alerts.size(), !ok && alert ? 1u : 0u) << "round " << round;
        if (ok) {
            ASSERT_TRUE(record.LegalPresetVersion(record.fXMLPresetVersionI)) << "round " << round;
        }
    }
    // The mutations reach both the accepted and the refused paths.
    EXPECT_GT(read, 500);
    EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace cvx::datafiles
