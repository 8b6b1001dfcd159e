// The test measurement export's three forms, written for a few readings,
// for failed readings, past the lists' 100 entries and across a change of
// form within one export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "TestMeasExport.h"

namespace cvx::instrument {
namespace {

namespace fs = std::filesystem;

ExportReading Measured(double L, double a, double b, double density) { return {L, a, b, density}; }
const ExportReading kFailed{};

const ExportOptions kPlainLab{};
const ExportOptions kPlainLabNumbered{.lineNumbers = true};
const ExportOptions kPlainDensity{.density = true};
const ExportOptions kPlainDensityNumbered{.density = true, .lineNumbers = true};
const ExportOptions kLinearisation{.special = true, .linearisation = true};
const ExportOptions kGrayRamp{.special = true, .grayRamp = true};
const ExportOptions kSpecialNeither{.special = true};

// The gray-ramp header always declares 21 sets, whatever number of readings follows.
const std::string kGrayHeader =
    "BEGIN_DATA_FORMAT\nSampleID\tGRAY\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t21\nBEGIN_DATA\n";

class TestMeasExportTest : public ::testing::Test {
protected:
    TestMeasExportTest() {
        // mkdtemp makes a unique folder per test; the destructor removes it and ignores any error.
        char pattern[] = "/tmp/cvx-export-XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~TestMeasExportTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string Contents(const std::string& name = "export.txt") const {
        // Read in binary so the comparison sees the exact bytes written.
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

struct FormCase {
    const char* label;
    ExportOptions options;
    std::vector<ExportReading> readings;
    std::string expected;
};

TEST_F(TestMeasExportTest, EachFormWritesItsLines) {
    const std::vector<ExportReading> two{Measured(52.3, -3.2, 0.5, 0.05), Measured(95.0, 0.0, -1.25, 0.5)};
    // Values have two decimals with no leading zero and no minus sign on zero: 0.5 is ".50",
    // -0.004 is ".00", 85.555 is "85.56". The gray column steps by 5 per reading, and a
    // linearisation with no readings writes only the closing quote.
    const FormCase cases[] = {
        {"plain Lab", kPlainLab, two, "52.30\t-3.20\t.50\n95.00\t.00\t-1.25\n"},
        {"plain Lab, numbered", kPlainLabNumbered, two, "1\t52.30\t-3.20\t.50\n2\t95.00\t.00\t-1.25\n"},
        {"plain density", kPlainDensity, two, ".05\n.50\n"},
        {"plain density, numbered", kPlainDensityNumbered, two, "1\t.05\n2\t.50\n"},
        {"linearisation",
         kLinearisation,
         {Measured(99, 0, 0, 0.05), Measured(60, 0, 0, 0.5), Measured(20, 0, 0, 1.234)},
         "LINEARIZE=\".05 .50 1.23\""},
        {"linearisation without readings", kLinearisation, {}, "\""},
        {"gray ramp",
         kGrayRamp,
         {Measured(95, 0.5, -1, 0), Measured(90, 0, 0, 0), Measured(85.555, -0.004, 2, 0)},
         kGrayHeader + "1\t0\t95.00\t.50\t-1.00\n2\t5\t90.00\t.00\t.00\n3\t10\t85.56\t.00\t2.00\nEND_DATA"},
        {"ticked, neither form", kSpecialNeither, two, ""},
        // A failed reading is written as failed in every form.
        {"plain Lab, failed", kPlainLabNumbered, {kFailed}, "1\t????\t????\t????\n"},
        {"plain density, failed", kPlainDensity, {kFailed}, "????\n"},
        {"linearisation, failed", kLinearisation, {Measured(99, 0, 0, 0.05), kFailed}, "LINEARIZE=\".05 ????\""},
        {"gray ramp, failed", kGrayRamp, {kFailed}, kGrayHeader + "1\t0\t????\t????\t????\nEND_DATA"},
    };
    // Each case gets a fresh exporter on the same path; Finish returns 0 when nothing was left
    // out, closes the file and empties the collected lists.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.label);
        TestMeasExport exporter;
        ASSERT_TRUE(exporter.Start(folder / "export.txt"));
        for (const ExportReading& r : c.readings) exporter.WriteReading(c.options, r);
        EXPECT_EQ(exporter.Finish(c.options), 0);
        EXPECT_FALSE(exporter.IsOpen());
        EXPECT_EQ(Contents(), c.expected);
        EXPECT_TRUE(exporter.fMyLabArray.empty()) << "lists emptied at the end";
    }
}

TEST_F(TestMeasExportTest, ReadingsPastTheHundredthAreCountedNotWritten) {
    for (const ExportOptions& options : {kLinearisation, kGrayRamp}) {
        TestMeasExport exporter;
        ASSERT_TRUE(exporter.Start(folder / "export.txt"));
        // Start sizes the density list for exactly 100 entries, the most the linearisation and
        // gray-ramp forms can hold.
        ASSERT_EQ(exporter.fMyDensityArray.size(), 100u);
        for (int i = 0; i < 103; ++i) exporter.WriteReading(options, Measured(50, 0, 0, 0.25));
        // fMeasNumber is the next reading's number: it starts at 1, so after 103 readings it is
        // 104, and Finish reports the 3 that did not fit.
        EXPECT_EQ(exporter.fMeasNumber, 104);
        EXPECT_EQ(exporter.Finish(options), 3);
        const std::string text = Contents();
        if (options.linearisation) {
            std::string expected = "LINEARIZE=\"";
            for (int i = 0; i < 100; ++i) expected += i == 0 ? ".25" : " .25";
            EXPECT_EQ(text, expected + "\"");
        } else {
            // The 100th gray line carries gray (100 - 1) * 5 = 495, and no 101st line follows.
            EXPECT_NE(text.find("\n100\t495\t50.00\t.00\t.00\nEND_DATA"), std::string::npos);
            EXPECT_EQ(text.find("\n101\t"), std::string::npos);
        }
    }
    // Plain lines hold every reading.
    TestMeasExport plain;
    ASSERT_TRUE(plain.Start(folder / "plain.txt"));
    for (int i = 0; i < 150; ++i) plain.WriteReading(kPlainDensity, Measured(50, 0, 0, 0.25));
    EXPECT_EQ(plain.Finish(kPlainDensity), 0);
    const std::string lines = Contents("plain.txt");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 150);
}

// The prefix or header is written with the first reading, so its form at that moment decides it.
// Finish writes in the form it is given, which is why a collected linearisation value vanishes
// when the export finishes as plain lines.
TEST_F(TestMeasExportTest, TheFormMayChangeWithinOneExport) {
    // Ticked only after the first reading: no prefix, no header.
    TestMeasExport exporter;
    ASSERT_TRUE(exporter.Start(folder / "export.txt"));
    exporter.WriteReading(kPlainLab, Measured(50, 1, 2, 0.3));
    exporter.WriteReading(kLinearisation, Measured(40, 0, 0, 0.5));
    exporter.Finish(kLinearisation);
    EXPECT_EQ(Contents(), "50.00\t1.00\t2.00\n.50\"");

    // Unticked before Done: the collected line is never written.
    ASSERT_TRUE(exporter.Start(folder / "export.txt"));
    exporter.WriteReading(kLinearisation, Measured(40, 0, 0, 0.5));
    exporter.WriteReading(kPlainDensity, Measured(40, 0, 0, 0.7));
    exporter.Finish(kPlainDensity);
    EXPECT_EQ(Contents(), ".70\n");
}

// A second Start closes the first file without writing its END_DATA, resets the numbering to 1,
// and truncates the second file, so no trace of its longer old content survives.
TEST_F(TestMeasExportTest, ARestartEndsTheFirstFileWithoutItsEndAndReplacesAnOldOne) {
    std::ofstream(folder / "second.txt") << "old content that is longer than the new\n";
    TestMeasExport exporter;
    ASSERT_TRUE(exporter.Start(folder / "first.txt"));
    exporter.WriteReading(kGrayRamp, Measured(95, 0, 0, 0));
    ASSERT_TRUE(exporter.Start(folder / "second.txt"));
    EXPECT_EQ(exporter.fMeasNumber, 1);
    exporter.WriteReading(kPlainDensity, Measured(95, 0, 0, 0.02));
    exporter.Finish(kPlainDensity);
    EXPECT_EQ(Contents("first.txt"), kGrayHeader + "1\t0\t95.00\t.00\t.00\n");
    EXPECT_EQ(Contents("second.txt"), ".02\n");
}

// When the file cannot be created, later writes do nothing and Finish returns 0.
TEST_F(TestMeasExportTest, AFileThatCannotBeMadeRunsNoExport) {
    TestMeasExport exporter;
    EXPECT_FALSE(exporter.Start(folder / "missing" / "export.txt"));
    EXPECT_FALSE(exporter.IsOpen());
    exporter.WriteReading(kPlainLab, Measured(50, 0, 0, 0.3));
    EXPECT_EQ(exporter.Finish(kPlainLab), 0);
}

}  // namespace
}  // namespace cvx::instrument
