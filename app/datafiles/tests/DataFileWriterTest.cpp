/*
 * Tests measurement-file writing through XMLInfo and the file helpers against a fake application.
 * They cover a byte-exact golden file, record versus live header values, line-break flattening,
 * refusal of non-finite values, atomic replacement and kept permissions, random round trips, and
 * the fingerprint. The fingerprint tests cover written-value rounding, edited values, short and
 * absurd lists, and decimal-format files. Each test builds its own XMLInfo records over the
 * fixture's FakeApplication, which collects alerts that several tests require to stay empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "AtomicFile.h"
#include "FakeDataFileHost.h"
#include "Localisation.h"
#include "MeasurementDataFile.h"
#include "TestSupport.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::Fixture;
using testing::SplitLines;
using testing::TempFolder;

// The three patches of the golden file: a value that rounds up across a
// whole number, a negative L with the extremes of a and b, and zero.
const std::vector<LabColor> kGoldenLabs = {{49.996f, -0.52f, 2.1f}, {-5.0f, 128.0f, -128.0f}, {0.0f, 0.0f, 0.0f}};

class DataFileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // The copyright is a deployment setting; the golden file holds this one.
        cvx::text::SetActiveLocalisation(
            cvx::text::Localisation::FromText("NVK_21_Strings.kCopyright=Copyright (c) Test\n"));
    }
    void TearDown() override { cvx::text::SetActiveLocalisation({}); }

    FakeApplication app;
};

TEST_F(DataFileWriter, LiveModeWritesTheGoldenFileByteForByte) {
    XMLInfo record(app);
    const std::optional<std::string> bytes = MakeMeasurementDataFile(record, kGoldenLabs, false);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, Fixture("v102_golden.xml"));
    // 32 header lines plus one line for each of the three patches: 35 lines.
    EXPECT_EQ(SplitLines(*bytes).size(), 32u + kGoldenLabs.size());
}

TEST_F(DataFileWriter, RecordModeTakesItsValuesFromTheRecord) {
    XMLInfo record(app);
    record.fDeviceName = "Record printer";
    record.fMediaType = "Record media";
    record.fColorant = "Record ink";
    record.fMediaSetting = "Record setting";
    record.fDate = "1/2/03, 4:05 AM";
    record.fTemplate = 11;
    record.fBrightnessSlider = 7;
    record.fVLTSlider = -9;
    record.fUserName = "someone";
    record.fOSName = "Record OS";
    record.fRefWhiteLab = LabColor(96.0f, 0.5f, -1.25f);
    record.fRefBlackLab = LabColor(-1.0f, 0.0f, 0.0f);
    std::ostringstream out;
    ASSERT_TRUE(record.WriteHeaderToFile(out, 729, true));
    const std::vector<std::string> lines = SplitLines(out.str());
    ASSERT_EQ(lines.size(), 32u);
    // Index 0 is the first line. Reference colours are written in hundredths, tab-separated: 96.0,
    // 0.5, -1.25 become 9600, 50, -125.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {1, "<CurrentVersion>1.0.2</CurrentVersion>"},
        {3, "<NumVals>729</NumVals>"},
        {4, "<Printer>Record printer</Printer>"},
        {8, "<Date>1/2/03, 4:05 AM</Date>"},
        {9, "<Target>11</Target>"},
        {10, "<ProfileName>Luster 3880</ProfileName>"},  // the wizard's, in both modes
        {11, "<ProfileGenerated>False</ProfileGenerated>"},
        {13, "<ProfileLocation>0</ProfileLocation>"},
        {14, "<Precision>1</Precision>"},
        {15, "<ShowEdits>True</ShowEdits>"},
        {16, "<BrightnessSlider>7</BrightnessSlider>"},
        {17, "<ContrastSlider>0</ContrastSlider>"},
        {23, "<ViewingLightColorTemperature>-9</ViewingLightColorTemperature>"},
        {24, "<User>someone</User>"},
        {25, "<Platform>Record OS</Platform>"},
        {26, "<Serial></Serial>"},
        {30, "<RefWhite>9600\t50\t-125</RefWhite>"},
        {31, "<RefBlack>-100\t0\t0</RefBlack>"},
    };
    for (const auto& [index, line] : expected) EXPECT_EQ(lines[index], line) << index;
}

TEST_F(DataFileWriter, LineBreaksInUserTextsBecomeBlanks) {
    // Each break character becomes one blank, so "\r\n" turns into two: "Stylus  Pro".
    app.texts[DataFileApplication::Text::DeviceName] = "Stylus\r\nPro";
    app.wizardWindow.profileName = "two\nlines";
    XMLInfo record(app);
    const auto bytes = MakeMeasurementDataFile(record, kGoldenLabs, false);
    ASSERT_TRUE(bytes);
    const std::vector<std::string> lines = SplitLines(*bytes);
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[4], "<Printer>Stylus  Pro</Printer>");
    EXPECT_EQ(lines[10], "<ProfileName>two lines</ProfileName>");

    std::istringstream in(*bytes);
    TextLineReader reader(in);
    XMLInfo back(app);
    EXPECT_EQ(back.ReadHeaderFromFile(reader, false), 3);
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(back.fDeviceName, "Stylus  Pro");
}

// The values reach each basic range's ends (±20, ±40, ±15) as the fake wizard's ranges give them.
TEST_F(DataFileWriter, AHeaderReadWithoutApplyingStillFillsTheRecordsSliders) {
    XMLInfo record(app);
    const std::int64_t values[] = {20, -20, 3, -40, 40, 5, -15, 15};
    for (std::size_t i = 0; i < kAdjustmentSliders.size(); ++i) record.SliderField(kAdjustmentSliders[i]) = values[i];
    const auto bytes = MakeMeasurementDataFile(record, kGoldenLabs, true);
    ASSERT_TRUE(bytes);
    std::istringstream in(*bytes);
    TextLineReader reader(in);
    XMLInfo back(app);
    ASSERT_EQ(back.ReadHeaderFromFile(reader, false), 3);
    for (std::size_t i = 0; i < kAdjustmentSliders.size(); ++i) {
        EXPECT_EQ(back.SliderField(kAdjustmentSliders[i]), values[i]) << i;
    }
}

// Each refused write must return invalid_argument. It must also leave the earlier fingerprint, the
// file's bytes and the folder's single entry unchanged, so no temporary file is left behind.
TEST_F(DataFileWriter, NonFiniteValuesAreRefusedAndTheOldFileStays) {
    TempFolder folder;
    const auto file = folder.Path() / "Luster.xml";
    XMLInfo record(app);
    // A falsy result is no error; the tests below compare against an error code.
    ASSERT_FALSE(WriteMeasurementDataFile(file, record, kGoldenLabs, false));
    const std::string before = testing::ReadBytes(file);
    const std::int64_t fingerprint = record.fCurrentChecksum;

    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        std::vector<LabColor> labs = kGoldenLabs;
        labs[2].b = bad;
        // The fingerprint must stay as it was after a refused write.
        EXPECT_EQ(WriteMeasurementDataFile(file, record, labs, false), std::errc::invalid_argument);
        EXPECT_EQ(record.fCurrentChecksum, fingerprint);
    }
    // A non-finite reference colour in the wizard is refused like a bad patch value.
    app.wizardWindow.refWhite.L = std::nanf("");
    EXPECT_EQ(WriteMeasurementDataFile(file, record, kGoldenLabs, false), std::errc::invalid_argument);

    EXPECT_EQ(testing::ReadBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(DataFileWriter, RewritesReplaceTheFileWholeOrNotAtAll) {
    TempFolder folder;
    const auto file = folder.Path() / "Luster.xml";
    XMLInfo record(app);
    ASSERT_FALSE(WriteMeasurementDataFile(file, record, kGoldenLabs, false));
    // The rewrite must keep the custom mode (owner read and write, group read) on the replaced
    // file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::vector<LabColor> more = kGoldenLabs;
    more.emplace_back(50.0f, 1.0f, 2.0f);
    ASSERT_FALSE(WriteMeasurementDataFile(file, record, more, false));
    // 32 header lines plus four patches.
    EXPECT_EQ(SplitLines(testing::ReadBytes(file)).size(), 36u);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A folder that does not exist: an error, nothing created.
    EXPECT_TRUE(WriteFileAtomically(folder.Path() / "missing" / "x.xml", "data"));
    // A file that cannot be replaced (a folder in its place) keeps its place.
    std::filesystem::create_directory(folder.Path() / "taken.xml");
    EXPECT_TRUE(WriteFileAtomically(folder.Path() / "taken.xml", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken.xml"));
    // Only Luster.xml and the taken.xml folder remain; the failed replacements leave no stray
    // files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST_F(DataFileWriter, RandomLabValuesSurviveARoundTripWithAValidFingerprint) {
    // A fixed seed keeps the random values, and any failure, reproducible. The ranges reach
    // slightly past the usual L, a and b bounds.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<float> lightness(-2.0f, 101.0f), chroma(-130.0f, 130.0f);
    // 125 reaches the last fingerprint position; 225 and 729 run past it.
    for (const std::size_t count : {std::size_t{125}, std::size_t{225}, std::size_t{729}}) {
        std::vector<LabColor> labs;
        for (std::size_t i = 0; i < count; ++i) labs.emplace_back(lightness(random), chroma(random), chroma(random));
        XMLInfo writer(app);
        const auto bytes = MakeMeasurementDataFile(writer, labs, false);
        ASSERT_TRUE(bytes);

        std::istringstream in(*bytes);
        TextLineReader reader(in);
        XMLInfo record(app);
        ASSERT_EQ(record.ReadHeaderFromFile(reader, false), static_cast<std::int64_t>(count));
        // The fingerprint the reader takes from the header must equal the one the writer computed.
        EXPECT_EQ(record.fSavedChecksum, writer.fCurrentChecksum);
        const auto back = ReadPatchLines(record, reader, record.fXMLNumPatches);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // Patch values are written in hundredths, so rounding moves each by at most 0.005;
            // 0.0051 allows float error.
            EXPECT_NEAR((*back)[i].L, labs[i].L, 0.0051) << i;
            EXPECT_NEAR((*back)[i].a, labs[i].a, 0.0051) << i;
            EXPECT_NEAR((*back)[i].b, labs[i].b, 0.0051) << i;
        }
        // Exactly `count` patch lines follow the header: nothing is left to read.
        EXPECT_TRUE(reader.AtEnd());

        std::istringstream again(*bytes);
        TextLineReader againReader(again);
        XMLInfo check(app);
        check.ReadHeaderFromFile(againReader, false);
        // A second, fresh read is needed because the first reader has already consumed the patch
        // lines.
        EXPECT_TRUE(check.CompareChecksumWithXML(check, againReader)) << count;
    }
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(DataFileWriter, FingerprintFollowsTheWrittenValues) {
    // Every subset position holds a value that rounds up across a whole
    // number when written: the sums of the held and of the written values
    // differ, and only the written ones match the file.
    std::vector<LabColor> labs(125, LabColor(49.996f, -9.999f, 0.996f));
    XMLInfo writer(app);
    const auto bytes = MakeMeasurementDataFile(writer, labs, false);
    ASSERT_TRUE(bytes);
    // 49.996, -9.999 and 0.996 are written as 50.00, -10.00 and 1.00. The test expects 50, 10 and
    // 1 per fingerprint position, times 12 positions, times the application's factor.
    EXPECT_EQ(writer.fCurrentChecksum, static_cast<std::int64_t>(12 * (50 + 10 + 1) * app.factor));

    std::istringstream in(*bytes);
    TextLineReader reader(in);
    XMLInfo check(app);
    ASSERT_EQ(check.ReadHeaderFromFile(reader, false), 125);
    EXPECT_TRUE(check.CompareChecksumWithXML(check, reader));

    // A changed value of the subset no longer matches.
    std::string edited = *bytes;
    // The match is the first patch line: index 1, then L in hundredths. The 16 replaced characters
    // are exactly "<LabColor>1\t5000", and the edit makes L 51.00 at position 1 of the
    // fingerprint.
    const std::size_t at = edited.find("<LabColor>1\t5000");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 16, "<LabColor>1\t5100");
    std::istringstream editedIn(edited);
    TextLineReader editedReader(editedIn);
    XMLInfo editedCheck(app);
    editedCheck.ReadHeaderFromFile(editedReader, false);
    EXPECT_FALSE(editedCheck.CompareChecksumWithXML(editedCheck, editedReader));
}

TEST_F(DataFileWriter, FingerprintComputationHandlesShortAndAbsurdLists) {
    XMLInfo record(app);
    // An empty list gives a zero fingerprint.
    record.ComputeChecksumFromArray({}, false);
    EXPECT_EQ(record.fCurrentChecksum, 0);
    // Values near the float limit plus NaN, in both unit modes, must not crash or trap the
    // computation.
    const std::vector<LabColor> huge(200, LabColor(3.0e38f, -3.0e38f, std::nanf("")));
    record.ComputeChecksumFromArray(huge, false);  // no overflow, no trap
    record.ComputeChecksumFromArray(huge, true);
    record.ClearChecksum();
    EXPECT_EQ(record.fCurrentChecksum, 0);
}

TEST_F(DataFileWriter, OlderFilesConvertToTheSameValues) {
    for (const char* name : {"v101.xml", "v101_comma.xml"}) {
        std::istringstream in(Fixture(name));
        TextLineReader reader(in);
        XMLInfo record(app);
        const std::int64_t count = record.ReadHeaderFromFile(reader, false);
        ASSERT_EQ(count, 3) << name;
        // A 1.0.1 file counts as decimal, since its version number is at most 101.
        ASSERT_TRUE(record.HasDecimalValues());
        const auto old = ReadPatchLines(record, reader, count);
        ASSERT_TRUE(old) << name;

        const auto converted = MakeMeasurementDataFile(record, *old, false);
        ASSERT_TRUE(converted);
        std::istringstream newIn(*converted);
        TextLineReader newReader(newIn);
        XMLInfo fresh(app);
        ASSERT_EQ(fresh.ReadHeaderFromFile(newReader, false), 3);
        // The rewritten file is in the current version, which stores hundredths rather than
        // decimals.
        EXPECT_FALSE(fresh.HasDecimalValues());
        const auto now = ReadPatchLines(fresh, newReader, 3);
        ASSERT_TRUE(now);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR((*now)[i].L, (*old)[i].L, 1e-4) << name << i;
            EXPECT_NEAR((*now)[i].a, (*old)[i].a, 1e-4) << name << i;
            EXPECT_NEAR((*now)[i].b, (*old)[i].b, 1e-4) << name << i;
        }
    }
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(DataFileWriter, DecimalFilesNeverPassTheFingerprintCheck) {
    std::istringstream in(Fixture("v101.xml"));
    TextLineReader reader(in);
    XMLInfo record(app);
    record.ReadHeaderFromFile(reader, false);
    EXPECT_FALSE(record.CompareChecksumWithXML(record, reader));
    // The comparison rejects a decimal file before reading any patch line.
    EXPECT_FALSE(reader.AtEnd());  // not a line was read

    // A current file whose patch lines end before the subset does.
    std::istringstream golden(Fixture("v102_golden.xml"));
    TextLineReader goldenReader(golden);
    XMLInfo short3(app);
    short3.ReadHeaderFromFile(goldenReader, false);
    // The golden file has 3 patches, but the fingerprint positions reach patch 125, so the
    // comparison fails.
    EXPECT_FALSE(short3.CompareChecksumWithXML(short3, goldenReader));
}

}  // namespace
}  // namespace cvx::datafiles
