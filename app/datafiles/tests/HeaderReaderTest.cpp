/*
 * Tests XMLInfo::ReadHeaderFromFile and ReadPatchLines against stored files: each header version,
 * three line ends, single-line edits to the golden file, applying values to the fake application
 * and its wizard, refused values, and a stream that throws. The reader returns the patch count
 * from NumVals. A failed parse appears as one kParseError alert in app.alerts, and an exception
 * appears in app.exceptionReports. ReadHeader also reads one more line, so tests can see exactly
 * where the reader stopped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <streambuf>
#include <sstream>
#include <string>
#include <vector>

#include "FakeDataFileHost.h"
#include "MeasurementDataFile.h"
#include "TestSupport.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::Fixture;
using testing::JoinLines;
using testing::SplitLines;

// The exact alert expected whenever a table row is marked as failing.
const std::string kParseError = "There was an error in reading from the data file.";

struct ReadOutcome {
    std::int64_t result = 0;
    std::string nextLine;  // the line after the last one the reader read
};

// The line read after the header shows that the reader stopped at the first patch line.
ReadOutcome ReadHeader(XMLInfo& record, const std::string& bytes, bool applyValues) {
    std::istringstream in(bytes);
    TextLineReader reader(in);
    ReadOutcome outcome;
    outcome.result = record.ReadHeaderFromFile(reader, applyValues);
    outcome.nextLine = reader.ReadLine();
    return outcome;
}

// Version 1.0.0 ends before the device line, so fDeviceName keeps its earlier value, yet
// fSavedChecksum is reset from 99 to 0. Version 1.0.1 fills the record, but with applyValues false
// the application's device text stays as it was. Its lack of user and reference-white lines leaves
// those fields untouched.
TEST(HeaderReader, EachVersionReadsItsOwnLines) {
    {
        FakeApplication app;
        XMLInfo record(app);
        record.fDeviceName = "earlier";
        record.fSavedChecksum = 99;
        const ReadOutcome r = ReadHeader(record, Fixture("v100.xml"), false);
        EXPECT_EQ(r.result, 3);
        EXPECT_EQ(r.nextLine, "<LabColor>95.37\t-0.52\t2.10</LabColor>");
        EXPECT_TRUE(record.IsVersion100());
        EXPECT_TRUE(record.HasDecimalValues());
        EXPECT_EQ(record.fXMLVersion, "1.0.0");
        EXPECT_EQ(record.fXMLDescription, "CorvexPRINT measurement data file");
        EXPECT_EQ(record.fXMLNumPatches, 3);
        EXPECT_EQ(record.fDeviceName, "earlier");  // not reached
        EXPECT_EQ(record.fSavedChecksum, 0);
        EXPECT_TRUE(app.alerts.empty());
    }
    {
        FakeApplication app;
        XMLInfo record(app);
        record.fUserName = "earlier user";
        record.fRefWhiteLab = LabColor(90.0f, 1.0f, 2.0f);
        record.fBrightnessSlider = 17;
        const ReadOutcome r = ReadHeader(record, Fixture("v101.xml"), false);
        EXPECT_EQ(r.result, 3);
        EXPECT_EQ(r.nextLine, "<LabColor>95.37\t-0.52\t2.10</LabColor>");
        EXPECT_TRUE(record.IsVersion101());
        EXPECT_TRUE(record.HasDecimalValues());
        EXPECT_EQ(record.fDeviceName, "R2400");
        EXPECT_EQ(record.fMediaSetting, "Velvet Fine Art Paper");
        EXPECT_EQ(record.fDate, "3/4/09, 10:15 AM");
        EXPECT_EQ(record.fTemplate, 2);
        EXPECT_EQ(record.fProfileName, "R2400 Velvet");
        EXPECT_EQ(record.fLocationIndex, 1);
        EXPECT_EQ(record.fPrecisionIndex, 0);
        EXPECT_FALSE(record.fShowEditsInPreview);
        EXPECT_EQ(record.fBrightnessSlider, -4);  // the record holds the file's values, applied or not
        EXPECT_EQ(record.fUserName, "earlier user");
        EXPECT_EQ(record.fRefWhiteLab, LabColor(90.0f, 1.0f, 2.0f));
        EXPECT_EQ(record.fSavedChecksum, 0);
        EXPECT_TRUE(app.alerts.empty());
        EXPECT_EQ(app.texts[DataFileApplication::Text::DeviceName], "Stylus Pro 3880");  // not applied
    }
    {
        FakeApplication app;
        XMLInfo record(app);
        const ReadOutcome r = ReadHeader(record, Fixture("v102_golden.xml"), false);
        EXPECT_EQ(r.result, 3);
        EXPECT_EQ(r.nextLine, "<LabColor>1\t5000\t-52\t210</LabColor>");
        EXPECT_FALSE(record.HasDecimalValues());
        EXPECT_FALSE(record.IsVersion100());
        EXPECT_FALSE(record.IsVersion101());
        EXPECT_EQ(record.fOSName, "Linux 6.1");
        EXPECT_EQ(record.fUserName, "");
        EXPECT_EQ(record.fSavedChecksum, 364);
        EXPECT_TRUE(record.fShowEditsInPreview);
        EXPECT_EQ(record.fRefWhiteLab, LabColor(95.37f, -0.52f, 2.1f));
        EXPECT_EQ(record.fRefBlackLab, LabColor(3.12f, 0.15f, -0.98f));
        EXPECT_TRUE(app.alerts.empty());
    }
}

// Each file is rejoined with "\n", "\r" and "\r\n", and all three must give the same patch colours
// and leave the reader at the end of the input.
TEST(HeaderReader, AllLineEndsReadAlike) {
    for (const char* name : {"v100.xml", "v101.xml", "v101_comma.xml", "v102_golden.xml"}) {
        const std::vector<std::string> lines = SplitLines(Fixture(name));
        std::vector<std::vector<LabColor>> results;
        for (const char* end : {"\n", "\r", "\r\n"}) {
            FakeApplication app;
            XMLInfo record(app);
            std::istringstream in(JoinLines(lines, end));
            TextLineReader reader(in);
            const std::int64_t count = record.ReadHeaderFromFile(reader, false);
            ASSERT_EQ(count, 3) << name;
            const auto labs = ReadPatchLines(record, reader, count);
            ASSERT_TRUE(labs) << name;
            EXPECT_TRUE(reader.AtEnd());
            EXPECT_TRUE(app.alerts.empty());
            results.push_back(*labs);
        }
        EXPECT_EQ(results[0], results[1]) << name;
        EXPECT_EQ(results[0], results[2]) << name;
        // The golden file's third patch differs, so only the other files are checked against this
        // value.
        if (std::string(name) != "v102_golden.xml") {
            EXPECT_EQ(results[0][2], LabColor(3.12f, 0.15f, -0.98f)) << name;
        }
    }
}

// One change to the golden file and what the reader makes of it.
struct HeaderCase {
    const char* what;
    // Edits a copy of the golden file's lines in place.
    std::function<void(std::vector<std::string>&)> change;
    std::int64_t result;
    // True means exactly one parse-error alert; false means none.
    bool fails;
    std::function<void(const XMLInfo&)> check = nullptr;
};

// Indexes are the golden file's lines, for example 1 the version, 3 NumVals, 4 the printer, 9 the
// target, 16 the first slider, 29 the fingerprint, 30 and 31 the reference white and black, and 32
// the first line after the header.
void Set(std::vector<std::string>& lines, std::size_t index, const std::string& line) { lines[index] = line; }

// Failures before NumVals return 0, and later ones still return the count. "12.7" gives 12, while
// "many" gives 0 without an alert, but nan, 1e39 and values beyond 64 bits fail. Reference colours
// are hundredths: 9512, -12 and 340 give 95.12, -0.12 and 3.4. A missing value reads as 0, and
// "9512,5" gives 95.125. A missing fingerprint fails, while an empty one reads as 0 silently.
TEST(HeaderReader, MissingEmptySwappedAndHostileLines) {
    const std::vector<HeaderCase> cases = {
        {"intact", [](auto&) {}, 3, false},
        {"empty file", [](auto& l) { l.clear(); }, 0, true},
        {"first line missing", [](auto& l) { l.erase(l.begin()); }, 0, true},
        {"first line wrong", [](auto& l) { Set(l, 0, "<?xml version=\"1.1\"?>"); }, 0, true},
        {"first line in capitals", [](auto& l) { Set(l, 0, "<?XML VERSION=\"1.0\" STANDALONE=\"YES\"?>"); }, 3, false},
        {"version 1.0.3", [](auto& l) { Set(l, 1, "<CurrentVersion>1.0.3</CurrentVersion>"); }, 0, true},
        {"version 2.0.0", [](auto& l) { Set(l, 1, "<CurrentVersion>2.0.0</CurrentVersion>"); }, 0, true},
        {"version 1.0.10", [](auto& l) { Set(l, 1, "<CurrentVersion>1.0.10</CurrentVersion>"); }, 0, true},
        {"version empty", [](auto& l) { Set(l, 1, "<CurrentVersion></CurrentVersion>"); }, 0, true},
        {"description missing", [](auto& l) { l.erase(l.begin() + 2); }, 0, true},
        {"blank line after the version", [](auto& l) { l.insert(l.begin() + 2, ""); }, 0, true},
        {"description empty", [](auto& l) { Set(l, 2, "<Description></Description>"); }, 3, false},
        {"NumVals empty", [](auto& l) { Set(l, 3, "<NumVals></NumVals>"); }, 0, true},
        {"NumVals 12.7", [](auto& l) { Set(l, 3, "<NumVals>12.7</NumVals>"); }, 12, false},
        {"NumVals zero", [](auto& l) { Set(l, 3, "<NumVals>0</NumVals>"); }, 0, false},
        {"NumVals negative", [](auto& l) { Set(l, 3, "<NumVals>-5</NumVals>"); }, -5, false},
        {"NumVals largest", [](auto& l) { Set(l, 3, "<NumVals>9223372036854775807</NumVals>"); },
         9223372036854775807, false},
        {"NumVals beyond 64 bits", [](auto& l) { Set(l, 3, "<NumVals>99999999999999999999</NumVals>"); }, 0, true},
        {"NumVals nan", [](auto& l) { Set(l, 3, "<NumVals>nan</NumVals>"); }, 0, true},
        {"NumVals 1e39", [](auto& l) { Set(l, 3, "<NumVals>1e39</NumVals>"); }, 0, true},
        {"NumVals text", [](auto& l) { Set(l, 3, "<NumVals>many</NumVals>"); }, 0, false},
        {"printer empty", [](auto& l) { Set(l, 4, "<Printer></Printer>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_EQ(r.fDeviceName, ""); }},
        {"printer among other text", [](auto& l) { Set(l, 4, "x <Printer>P</Printer> y"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_EQ(r.fDeviceName, "P"); }},
        {"printer in lower case", [](auto& l) { Set(l, 4, "<printer>P</printer>"); }, 3, false},
        {"printer of a megabyte", [](auto& l) { Set(l, 4, "<Printer>" + std::string(1 << 20, 'x') + "</Printer>"); },
         3, false},
        {"printer and media swapped", [](auto& l) { std::swap(l[4], l[5]); }, 3, true,
         [](const XMLInfo& r) { EXPECT_EQ(r.fTemplate, 0); }},
        {"printer line twice", [](auto& l) { l.insert(l.begin() + 4, l[4]); }, 3, true},
        {"file ends after the date", [](auto& l) { l.resize(9); }, 3, true,
         [](const XMLInfo& r) { EXPECT_EQ(r.fDate, "12/16/26, 8:30 PM"); }},
        {"target empty", [](auto& l) { Set(l, 9, "<Target></Target>"); }, 3, true},
        {"target without closing tag", [](auto& l) { Set(l, 9, "<Target>5"); }, 3, true},
        {"target 13 read without applying", [](auto& l) { Set(l, 9, "<Target>13</Target>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_EQ(r.fTemplate, 13); }},
        {"profile generated missing", [](auto& l) { l.erase(l.begin() + 11); }, 3, true},
        {"location empty", [](auto& l) { Set(l, 13, "<ProfileLocation></ProfileLocation>"); }, 3, true},
        {"show edits empty", [](auto& l) { Set(l, 15, "<ShowEdits></ShowEdits>"); }, 3, true},
        {"show edits true", [](auto& l) { Set(l, 15, "<ShowEdits>true</ShowEdits>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_TRUE(r.fShowEditsInPreview); }},
        {"show edits other text", [](auto& l) { Set(l, 15, "<ShowEdits>yes</ShowEdits>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_FALSE(r.fShowEditsInPreview); }},
        {"brightness empty", [](auto& l) { Set(l, 16, "<BrightnessSlider></BrightnessSlider>"); }, 3, true},
        {"brightness inf", [](auto& l) { Set(l, 16, "<BrightnessSlider>inf</BrightnessSlider>"); }, 3, true},
        {"blank line among the sliders", [](auto& l) { l.insert(l.begin() + 20, ""); }, 3, true},
        {"user missing", [](auto& l) { l.erase(l.begin() + 24); }, 3, true},
        {"fingerprint missing", [](auto& l) { l.erase(l.begin() + 29); }, 3, true,
         [](const XMLInfo& r) { EXPECT_EQ(r.fSavedChecksum, 0); }},
        {"fingerprint empty", [](auto& l) { Set(l, 29, "<Fingerprint></Fingerprint>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_EQ(r.fSavedChecksum, 0); }},
        {"fingerprint nan", [](auto& l) { Set(l, 29, "<Fingerprint>nan</Fingerprint>"); }, 3, true},
        {"reference white short", [](auto& l) { Set(l, 30, "<RefWhite>9512\t-12</RefWhite>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_EQ(r.fRefWhiteLab, LabColor(95.12f, -0.12f, 0.0f)); }},
        {"reference white 9512 -12 340", [](auto& l) { Set(l, 30, "<RefWhite>9512\t-12\t340</RefWhite>"); }, 3, false,
         [](const XMLInfo& r) { EXPECT_EQ(r.fRefWhiteLab, LabColor(95.12f, -0.12f, 3.4f)); }},
        {"reference white in a comma locale", [](auto& l) { Set(l, 30, "<RefWhite>9512,5\t0\t0</RefWhite>"); }, 3,
         false, [](const XMLInfo& r) { EXPECT_EQ(r.fRefWhiteLab, LabColor(95.125f, 0.0f, 0.0f)); }},
        {"reference white nan", [](auto& l) { Set(l, 30, "<RefWhite>nan\t0\t0</RefWhite>"); }, 3, true},
        {"reference white beyond single precision", [](auto& l) { Set(l, 30, "<RefWhite>1e41\t0\t0</RefWhite>"); },
         3, true},
        {"reference black missing", [](auto& l) { l.resize(31); }, 3, true},
        {"extra line after the header", [](auto& l) { l.insert(l.begin() + 32, "<Extra></Extra>"); }, 3, false},
    };
    // Split once; each case edits its own copy, so edits do not add up.
    const std::vector<std::string> golden = SplitLines(Fixture("v102_golden.xml"));
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = golden;
        c.change(lines);
        FakeApplication app;
        XMLInfo record(app);
        const ReadOutcome r = ReadHeader(record, JoinLines(lines), false);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(app.alerts, c.fails ? std::vector<std::string>{kParseError} : std::vector<std::string>{});
        // No change to the golden file may escape as an exception report.
        EXPECT_TRUE(app.exceptionReports.empty());
        if (c.check) c.check(record);
    }
}

// With applyValues true, the version 1.0.1 values reach the application's texts, its template
// number and the wizard. The eight sliders run from brightness (-4) to the last (-3), which
// matches fVLTSlider.
TEST(HeaderReader, AppliedValuesReachTheApplicationAndTheWizard) {
    FakeApplication app;
    XMLInfo record(app);
    const ReadOutcome r = ReadHeader(record, Fixture("v101.xml"), true);
    EXPECT_EQ(r.result, 3);
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(app.texts[DataFileApplication::Text::DeviceName], "R2400");
    EXPECT_EQ(app.texts[DataFileApplication::Text::Date], "3/4/09, 10:15 AM");
    EXPECT_EQ(app.templateNumber, 2);
    EXPECT_EQ(app.wizardWindow.profileName, "R2400 Velvet");
    EXPECT_FALSE(app.wizardWindow.showEditsInPreview);
    EXPECT_EQ(app.wizardWindow.showEditsAppliedToBox, 1);
    EXPECT_EQ(app.wizardWindow.sliders, (std::array<std::int64_t, 8>{-4, 6, 2, 0, -10, 10, 3, -3}));
    EXPECT_EQ(record.fBrightnessSlider, -4);
    EXPECT_EQ(record.fVLTSlider, -3);
}

// Each out-of-range value gets its own alert and leaves the application's or wizard's value as it
// was. Target 13 leaves templateNumber at 4 while fTemplate holds 13. A refused brightness keeps
// the record's 11, and an accepted 7.9 is cut to 7. Contrast has no alert in the expected list.
TEST(HeaderReader, RefusedValuesAreReportedAndKeptOut) {
    std::vector<std::string> lines = SplitLines(Fixture("v102_golden.xml"));
    lines[9] = "<Target>13</Target>";
    lines[16] = "<BrightnessSlider>25.5</BrightnessSlider>";
    lines[17] = "<ContrastSlider>7.9</ContrastSlider>";
    lines[19] = "<RedSlider>-41</RedSlider>";
    lines[22] = "<ViewingLightBrightness>-16</ViewingLightBrightness>";
    lines[23] = "<ViewingLightColorTemperature>16</ViewingLightColorTemperature>";

    FakeApplication app;
    app.templateNumber = 4;
    XMLInfo record(app);
    record.fBrightnessSlider = 11;
    const ReadOutcome r = ReadHeader(record, JoinLines(lines), true);
    EXPECT_EQ(r.result, 3);
    const std::vector<std::string> expected = {
        "Unexpected error trying to switch the target to template 13.",
        "Unexpected error trying to set the Brightness: slider to value 25.5.",
        "Unexpected error trying to set the Red slider to value -41.",
        "Unexpected error trying to set the Alcyra\xE2\x84\xA2 Brightness slider to value -16.",
        "Unexpected error trying to set the Alcyra\xE2\x84\xA2 Color Temperature slider to value 16.",
    };
    EXPECT_EQ(app.alerts, expected);
    EXPECT_EQ(app.templateNumber, 4);
    EXPECT_EQ(record.fTemplate, 13);
    EXPECT_EQ(app.wizardWindow.sliders[0], 3);   // refused: unchanged
    EXPECT_EQ(record.fBrightnessSlider, 11);
    EXPECT_EQ(app.wizardWindow.sliders[1], 7);   // 7.9 cut to 7
    EXPECT_EQ(record.fContrastSlider, 7);
    EXPECT_EQ(app.wizardWindow.sliders[3], -40);
    EXPECT_EQ(record.fRefBlackLab, LabColor(3.12f, 0.15f, -0.98f));  // read on to the end

    // The same file read without applying shows nothing and leaves the
    // wizard alone; the record holds the file's values as they stand.
    FakeApplication quiet;
    // Read again without applying: the record takes 25 from "25.5", and the wizard keeps its own
    // contrast of -2.
    XMLInfo quietRecord(quiet);
    quietRecord.fBrightnessSlider = 11;
    EXPECT_EQ(ReadHeader(quietRecord, JoinLines(lines), false).result, 3);
    EXPECT_TRUE(quiet.alerts.empty());
    EXPECT_EQ(quietRecord.fBrightnessSlider, 25);
    EXPECT_EQ(quietRecord.fContrastSlider, 7);
    EXPECT_EQ(quiet.wizardWindow.sliders[1], -2);
}

// Without a wizard, target 13 raises no alert, the media text is still set, and the template
// number ends as 5 rather than the file's 13.
TEST(HeaderReader, WithoutWizardOnlyTheApplicationTakesValues) {
    FakeApplication app;
    app.hasWizard = false;
    XMLInfo record(app);
    std::vector<std::string> lines = SplitLines(Fixture("v101.xml"));
    lines[9] = "<Target>13</Target>";
    EXPECT_EQ(ReadHeader(record, JoinLines(lines), true).result, 3);
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(app.texts[DataFileApplication::Text::MediaType], "Velvet Fine Art");
    EXPECT_EQ(app.templateNumber, 5);
    EXPECT_EQ(record.fBrightnessSlider, -4) << "the record still takes the file's value";
}

// The golden file holds three patch lines, so the counts 0, -5, 4 and the largest 64-bit value all
// fail. The largest count shows that reading stops at the file's end, not at the count. A nan
// inside a patch line fails even with the right count.
TEST(HeaderReader, PatchLinesAreBoundedByTheFileNotByTheCount) {
    FakeApplication app;
    for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{4},
                                     std::numeric_limits<std::int64_t>::max()}) {
        XMLInfo record(app);
        std::istringstream in(Fixture("v102_golden.xml"));
        TextLineReader reader(in);
        ASSERT_EQ(record.ReadHeaderFromFile(reader, false), 3);
        EXPECT_FALSE(ReadPatchLines(record, reader, count)) << count;
    }
    std::vector<std::string> lines = SplitLines(Fixture("v102_golden.xml"));
    lines[33] = "<LabColor>2\tnan\t0\t0</LabColor>";
    XMLInfo record(app);
    std::istringstream in(JoinLines(lines));
    TextLineReader reader(in);
    ASSERT_EQ(record.ReadHeaderFromFile(reader, false), 3);
    EXPECT_FALSE(ReadPatchLines(record, reader, 3));
}

// A stream whose reading fails with an exception after a few characters.
class FailingBuffer : public std::streambuf {
protected:
    // Hands out one '<' at a time through a one-character get area, ten times, and then throws.
    int_type underflow() override {
        if (fGiven++ < 10) {
            fChar = '<';
            setg(&fChar, &fChar, &fChar + 1);
            return traits_type::to_int_type(fChar);
        }
        throw std::runtime_error("device gone");
    }

private:
    char fChar = 0;
    int fGiven = 0;
};

// The throw during the header read gives a result of 0 and exactly one exception report with its
// two codes, but no parse-error alert.
TEST(HeaderReader, AFailingStreamIsReportedWithItsCode) {
    FakeApplication app;
    XMLInfo record(app);
    FailingBuffer buffer;
    std::istream in(&buffer);
    TextLineReader reader(in);
    EXPECT_EQ(record.ReadHeaderFromFile(reader, true), 0);
    ASSERT_EQ(app.exceptionReports.size(), 1u);
    EXPECT_EQ(app.exceptionReports[0], std::make_pair(4, 6));
    EXPECT_TRUE(app.alerts.empty());
}

}  // namespace
}  // namespace cvx::datafiles
