/*
 * Tests MeasurementFileCommands. Opening a data file checks its extension, version and patch
 * count, copies it into the wizard's user folder (asking before a replace) and switches the wizard
 * to page 6. Merging takes a colours file and a 238-patch grays file, loads each through a
 * data-only profiling job, and writes one file of colours then grays with a merged chart kind.
 * Every refusal or failure returns its own merge code with at most one alert. The Commands fixture
 * builds a user folder and a downloads folder, and makes the fake application create jobs over
 * FilesHost. The helpers write files in current or 1.0.1 form and read them back with their
 * fingerprint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataOnlyJob.h"
#include "FakeDataFileHost.h"
#include "FileSizeLimit.h"
#include "MeasurementDataFile.h"
#include "MeasurementFileCommands.h"
#include "TestSupport.h"
#include "TextCatalogue.h"
#include "TextMatching.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::FileSizeLimit;
using testing::Fixture;
using testing::ReadBytes;
using testing::TempFolder;

// Patches told apart by where they come from: colours files have b = 50,
// grays files b = -50; L and a count the patches.
std::vector<LabColor> Patches(int count, float b) {
    // L runs 0..99 and a runs -48..48 with the patch index, so a wrong order or a dropped patch
    // changes the comparison. b carries the source: 50 for colours, -50 for grays.
    std::vector<LabColor> labs;
    for (int i = 0; i < count; ++i) labs.emplace_back(static_cast<float>(i % 100), static_cast<float>(i % 97) - 48.0f, b);
    return labs;
}

// A current-version data file written by the system.
std::string DataFileBytes(int count, float b, std::int64_t chartKind = 5) {
    // The writing application's templateNumber is set to chartKind, which the tests later read
    // back as the header's fTemplate.
    FakeApplication writerApp;
    writerApp.templateNumber = chartKind;
    XMLInfo record(writerApp);
    return *MakeMeasurementDataFile(record, Patches(count, b), false);
}

// The same patches in a version 1.0.1 file (decimal patch values).
std::string OlderDataFileBytes(int count, float b) {
    // The first 24 lines of the 1.0.1 fixture are kept as its header. Line index 3 is replaced by
    // the NumVals element. One two-decimal LabColor line per patch then follows.
    std::vector<std::string> lines = testing::SplitLines(Fixture("v101.xml"));
    lines.resize(24);
    lines[3] = "<NumVals>" + std::to_string(count) + "</NumVals>";
    for (const LabColor& lab : Patches(count, b)) {
        char value[96];
        std::snprintf(value, sizeof value, "<LabColor>%.2f\t%.2f\t%.2f</LabColor>", lab.L, lab.a, lab.b);
        lines.emplace_back(value);
    }
    return testing::JoinLines(lines);
}

// Keeps at most count lines. With 4 lines, a current file is cut just after its NumVals line.
std::string FirstLines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines = testing::SplitLines(text);
    lines.resize(std::min(count, lines.size()));
    return testing::JoinLines(lines);
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // A temporary stream in binary mode writes the bytes unchanged and closes the file at the end
    // of the statement.
    std::ofstream(file, std::ios::binary) << bytes;
}

struct ReadBack {
    std::int64_t count = 0;
    std::int64_t chartKind = -1;
    std::vector<LabColor> labs;
    bool fingerprintGood = false;
};

// Parses the bytes twice. The first pass yields count, chart kind and patches, which stay empty
// when the patch read fails. The second pass, on a fresh stream, checks the fingerprint, because
// the first reader is already past the patch lines.
ReadBack ReadDataFile(const std::filesystem::path& file) {
    FakeApplication app;
    ReadBack result;
    const std::string bytes = ReadBytes(file);
    {
        std::istringstream in(bytes);
        TextLineReader reader(in);
        XMLInfo record(app);
        result.count = record.ReadHeaderFromFile(reader, false);
        result.chartKind = record.fTemplate;
        result.labs = ReadPatchLines(record, reader, result.count).value_or(std::vector<LabColor>{});
    }
    std::istringstream in(bytes);
    TextLineReader reader(in);
    XMLInfo record(app);
    record.ReadHeaderFromFile(reader, false);
    result.fingerprintGood = record.CompareChecksumWithXML(record, reader);
    return result;
}

// The profiling job's view of the fake application: its files load through
// the job's own reader, as in the program.
class FilesHost : public cvx::profiling::ProfilingHost {
public:
    explicit FilesHost(FakeApplication& app) : app_(app) {}
    std::int64_t DefaultTemplate() const override { return 5; }
    bool MatchLabToRGB(float, float, float, std::int64_t&, std::int64_t&, std::int64_t&, std::int64_t) override {
        return false;
    }
    DataFileApplication& DataFiles() override { return app_; }
    // Data-only jobs never build.
    const cvx::profiling::WizardAdjustmentSource* ProfilingMainDialog() override { return nullptr; }

private:
    FakeApplication& app_;
};

// Members are initialised in declaration order. folder must come before the two paths built from
// it, and app before host and commands, which keep references to it.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(userFolder);
        std::filesystem::create_directories(incoming);
        app.wizardWindow.userFolder = userFolder;
        // Each merge asks the fake application for a job. By default it gets a DataOnlyJob over
        // host, and NoJobNoMerge replaces this factory.
        app.makeJob = [this] { return std::make_unique<cvx::profiling::DataOnlyJob>(host); };
    }
    std::filesystem::path Incoming(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = incoming / name;
        Write(file, bytes);
        return file;
    }
    // Entries are sorted so that comparisons with expected lists do not depend on directory order.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(userFolder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    std::filesystem::path userFolder = folder.Path() / "Data" / "Print";
    std::filesystem::path incoming = folder.Path() / "Downloads";
    FakeApplication app;
    FilesHost host{app};
    MeasurementFileCommands commands{app};
};

// --- Opening one file --------------------------------------------------

TEST_F(Commands, OpeningChecksKindsAndCounts) {
    // Only files of 225, 227 or (elsewhere) 729 patches in the current version, with an "xml"
    // extension in any letter case, are copied. A wrong three-letter extension raises the
    // parse-error alert. A name without a three-letter extension is refused with no alert at all.
    const std::string parseError = NVK_21_Strings::kErrorParsingXML();
    const struct {
        const char* what;
        std::string name;
        std::string bytes;
        bool copied;
        int alerts;  // kErrorParsingXML alerts
    } cases[] = {
        {"225 patches", "c225.xml", DataFileBytes(225, 50), true, 0},
        {"227 patches", "c227.xml", DataFileBytes(227, 50), true, 0},
        {"letter case of the extension", "upper.XML", DataFileBytes(30, 50), true, 0},
        {"226 patches", "c226.xml", DataFileBytes(226, 50), false, 1},
        {"version 1.0.1", "old101.xml", Fixture("v101.xml"), false, 1},
        {"version 1.0.0", "old100.xml", Fixture("v100.xml"), false, 1},
        {"other three-letter extension", "chart.txt", DataFileBytes(225, 50), false, 1},
        {"no extension", "chart", DataFileBytes(225, 50), false, 0},
        {"two-letter extension", "chart.ab", DataFileBytes(225, 50), false, 0},
        {"four-letter extension", "chart.abcd", DataFileBytes(225, 50), false, 0},
        // A faulty header: the reader's message is the one alert.
        {"header cut before NumVals", "cut.xml", Fixture("v101.xml").substr(0, 60), false, 1},
        {"header cut after NumVals", "cutlate.xml", FirstLines(DataFileBytes(225, 50), 4), false, 1},
        {"empty file", "empty.xml", "", false, 1},
        {"no data file at all", "garbage.xml", std::string("\x89PNG\r\n\x1a\n\0\0junk", 15), false, 1},
    };
    // Alerts and page changes are cleared for each case. Copies from earlier cases stay in the
    // folder, but every case uses its own name.
    for (const auto& c : cases) {
        app.alerts.clear();
        app.wizardWindow.pageChanges.clear();
        commands.DoFileOpen(Incoming(c.name, c.bytes));
        const std::filesystem::path copy = userFolder / c.name;
        EXPECT_EQ(std::filesystem::exists(copy), c.copied) << c.what;
        if (c.copied) {
            EXPECT_EQ(ReadBytes(copy), c.bytes) << c.what;
            ASSERT_EQ(app.wizardWindow.pageChanges.size(), 1u) << c.what;
            // The wizard goes to page 6 with the file's name minus its 4-character extension, so
            // "upper.XML" becomes "upper".
            EXPECT_EQ(app.wizardWindow.pageChanges[0],
                      (std::pair<int, std::string>{6, c.name.substr(0, c.name.size() - 4)}))
                << c.what;
        } else {
            EXPECT_TRUE(app.wizardWindow.pageChanges.empty()) << c.what;
        }
        EXPECT_EQ(std::count(app.alerts.begin(), app.alerts.end(), parseError), c.alerts) << c.what;
        EXPECT_EQ(app.alerts.size(), static_cast<std::size_t>(c.alerts)) << c.what;
        // After every open, successful or not, the open-documents list is empty again.
        EXPECT_EQ(commands.fOpenDocumentsCount, 0) << c.what;
        EXPECT_TRUE(commands.fOpenDocuments[0].empty()) << c.what;
    }
}

TEST_F(Commands, OpeningSwitchesTheWizardToTheCopiedFile) {
    // The flag is set before opening so the test can show that a successful open clears it.
    app.wizardWindow.specialQuitPage = true;
    commands.DoOpenDocuments({Incoming("Luster.xml", DataFileBytes(225, 50))});
    EXPECT_EQ(app.wizardWindow.pageChanges, (std::vector<std::pair<int, std::string>>{{6, "Luster"}}));
    EXPECT_FALSE(app.wizardWindow.specialQuitPage);
    EXPECT_EQ(app.beginProfilingChoice, 1);
    EXPECT_EQ(app.quickSwitchName, "");
}

// Three silent no-ops: no wizard window, a file that does not exist, and an empty user folder.
// None of them alerts, copies or switches page.
TEST_F(Commands, NothingHappensWithoutWizardFileOrFolder) {
    const std::filesystem::path file = Incoming("c.xml", DataFileBytes(225, 50));
    app.hasWizard = false;
    commands.DoFileOpen(file);
    app.hasWizard = true;
    commands.DoFileOpen(incoming / "missing.xml");
    app.wizardWindow.userFolder.clear();
    commands.DoFileOpen(file);
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());
}

TEST_F(Commands, AnExistingFileIsReplacedOnlyAfterOK) {
    const std::string bytes = DataFileBytes(225, 50);
    Write(userFolder / "c.xml", "older file");
    // Answering the replace question with cancel keeps the older file. The question names the file
    // in quotes.
    app.cancelAnswers = {true};
    commands.DoFileOpen(Incoming("c.xml", bytes));
    ASSERT_EQ(app.questions.size(), 1u);
    EXPECT_NE(app.questions[0].find("\"c.xml\""), std::string::npos);
    EXPECT_EQ(ReadBytes(userFolder / "c.xml"), "older file");
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());

    app.cancelAnswers = {false};
    commands.DoFileOpen(incoming / "c.xml");
    EXPECT_EQ(ReadBytes(userFolder / "c.xml"), bytes);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"c.xml"});
    EXPECT_EQ(app.wizardWindow.pageChanges.size(), 1u);
}

// Source and target are the same path. The copy must not truncate the file it reads from, and no
// second entry may appear.
TEST_F(Commands, OpeningAFileOfTheFolderItselfLeavesItIntact) {
    const std::string bytes = DataFileBytes(729, 50);
    Write(userFolder / "self.xml", bytes);
    commands.DoFileOpen(userFolder / "self.xml");
    EXPECT_EQ(ReadBytes(userFolder / "self.xml"), bytes);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"self.xml"});
    EXPECT_EQ(app.wizardWindow.pageChanges.size(), 1u);
}

TEST_F(Commands, ACopyThatFailsIsAnnouncedAndNotChosen) {
    const std::filesystem::path file = Incoming("big.xml", DataFileBytes(729, 50));
    {
        // The copy breaks off after 4 KB.
        FileSizeLimit limit(4096);
        commands.DoFileOpen(file);
    }
    ASSERT_EQ(app.alerts.size(), 1u);
    // rfind at position 0 tests that the alert starts with the write-failure text. The "#1" check
    // shows that the placeholder was filled in.
    EXPECT_EQ(app.alerts[0].rfind("CorvexPRINT couldn't write to the measurement file. (Error code ", 0), 0u)
        << app.alerts[0];
    EXPECT_EQ(app.alerts[0].find("#1"), std::string::npos);
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());
    EXPECT_EQ(commands.fOpenDocumentsCount, 0);
}

TEST_F(Commands, ThreeDocumentsAreRefusedTogether) {
    // More than two documents are refused as a group with one alert, before any name prompt or
    // copy.
    commands.DoOpenDocuments({Incoming("a.xml", DataFileBytes(225, 50)), Incoming("b.xml", DataFileBytes(238, -50)),
                              Incoming("c.xml", DataFileBytes(225, 50))});
    ASSERT_EQ(app.alerts.size(), 1u);
    EXPECT_EQ(app.alerts[0], "CorvexPRINT can't process more than 2 measurement files at a time. Please try again.");
    EXPECT_TRUE(app.prompts.empty());
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());
    EXPECT_EQ(commands.fOpenDocumentsCount, 0);
}

// --- Merging -------------------------------------------------------------

TEST_F(Commands, TwoDocumentsMergeColoursThenGrays) {
    // 238 patches mark the grays file; any other count is colours. Either order merges: 225+238
    // gives 463 patches of chart kind 8, and 729+238 gives 967 of kind 9. 240, 480 or a second
    // grays file fits no merged kind. A 226-patch file does not load, and two colours files leave
    // no grays.
    const struct {
        int first, second;
        int code;
        std::int64_t count, chartKind;
    } cases[] = {
        {225, 238, 0, 463, 8}, {238, 225, 0, 463, 8}, {729, 238, 0, 967, 9}, {238, 729, 0, 967, 9},
        {226, 238, kMergeGraysNotLoaded, 0, 0},  // no chart has 226 patches: the job does not load it
        {238, 240, kMergeColoursRefused, 0, 0},  // no merged chart kind fits
        {480, 238, kMergeColoursRefused, 0, 0},
        {238, 238, kMergeColoursRefused, 0, 0},
        {225, 729, kMergeNoGrays, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.first) + "+" + std::to_string(c.second);
        // The user folder is emptied per case, so FolderEntries shows only this case's output.
        std::filesystem::remove_all(userFolder);
        std::filesystem::create_directories(userFolder);
        app.wizardWindow.pageChanges.clear();
        app.prompts.clear();
        app.promptAnswers = {"merged"};
        commands.fOpenDocuments[0] =
            Incoming("first.xml", DataFileBytes(c.first, c.first == 238 ? -50.0f : 50.0f, 3));
        commands.fOpenDocuments[1] =
            Incoming("second.xml", DataFileBytes(c.second, c.second == 238 ? -50.0f : 50.0f, 3));
        commands.fOpenDocumentsCount = 2;
        EXPECT_EQ(commands.DoMergeXMLFiles(), c.code) << what;
        if (c.code != kMergeWritten) {
            EXPECT_TRUE(FolderEntries().empty()) << what;
            EXPECT_TRUE(app.prompts.empty()) << what;  // refused before the name is asked
            EXPECT_TRUE(app.wizardWindow.pageChanges.empty()) << what;
            continue;
        }
        ASSERT_EQ(app.prompts.size(), 1u) << what;
        // The proposed name is the colours file's name plus "_mrg", whichever slot holds that
        // file.
        EXPECT_EQ(app.prompts[0].second, c.first == 238 ? "second_mrg" : "first_mrg") << what;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"merged.xml"}) << what;
        const ReadBack merged = ReadDataFile(userFolder / "merged.xml");
        EXPECT_EQ(merged.count, c.count) << what;
        EXPECT_EQ(merged.chartKind, c.chartKind) << what;
        EXPECT_TRUE(merged.fingerprintGood) << what;
        ASSERT_EQ(static_cast<std::int64_t>(merged.labs.size()), c.count) << what;
        // The colours count is the total minus the 238 grays, e.g. 463 - 238 = 225. The expected
        // patches are these colours followed by all grays.
        const std::size_t colours = static_cast<std::size_t>(c.count - 238);
        std::vector<LabColor> expected = Patches(static_cast<int>(colours), 50);
        const std::vector<LabColor> grays = Patches(238, -50);
        expected.insert(expected.end(), grays.begin(), grays.end());
        EXPECT_EQ(merged.labs, expected) << what;
        // After the merge, the application's own header record carries the merged chart kind.
        EXPECT_EQ(app.HeaderRecord().fTemplate, c.chartKind) << what;
        EXPECT_EQ(app.wizardWindow.pageChanges, (std::vector<std::pair<int, std::string>>{{6, "merged"}})) << what;
    }
}

TEST_F(Commands, AnOlderGraysFileIsConvertedInItsPlaceAndMerged) {
    // The 1.0.1 grays file raises one conversion warning and is rewritten in place in current
    // form, with the same patches and a valid fingerprint.
    commands.fOpenDocuments[0] = Incoming("g.xml", OlderDataFileBytes(238, -50));
    commands.fOpenDocuments[1] = Incoming("c.xml", DataFileBytes(225, 50));
    app.promptAnswers = {"m"};
    EXPECT_EQ(commands.DoMergeXMLFiles(), kMergeWritten);
    const std::string warning =
        "You have selected a file containing an older or outdated format. CorvexPRINT will now convert this to "
        "the current format.";
    // The merge writer loads it again, already converted.
    EXPECT_EQ(app.alerts, std::vector<std::string>{warning});
    const ReadBack converted = ReadDataFile(incoming / "g.xml");
    EXPECT_EQ(converted.labs, Patches(238, -50));
    EXPECT_TRUE(converted.fingerprintGood);
    const ReadBack merged = ReadDataFile(userFolder / "m.xml");
    EXPECT_EQ(merged.count, 463);
    EXPECT_EQ(merged.chartKind, 8);
    // The header is the colours file's, its date too; the application's
    // date stamp was refreshed.
    const std::string mergedBytes = ReadBytes(userFolder / "m.xml");
    // The merged header is taken from the colours file, printer and date included.
    EXPECT_NE(mergedBytes.find("<Printer>Stylus Pro 3880</Printer>"), std::string::npos);
    EXPECT_NE(mergedBytes.find("<Date>12/16/26, 8:30 PM</Date>"), std::string::npos);
    EXPECT_EQ(mergedBytes.find("R2400"), std::string::npos);
    // The application's date text no longer equals the file's date, so it was set anew during the
    // merge.
    EXPECT_NE(app.texts[DataFileApplication::Text::Date], "12/16/26, 8:30 PM");
}

TEST_F(Commands, TheMergeProposesTheColoursNameCutTo24Characters) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz";  // 26 letters
    commands.fOpenDocuments[0] = Incoming(longName + ".xml", DataFileBytes(225, 50));
    commands.fOpenDocuments[1] = Incoming("g.xml", DataFileBytes(238, -50));
    // The prompt has no scripted answer, so it counts as cancelled and returns
    // kMergeColoursRefused. The name is the 26 letters cut to 24, plus "_mrg".
    EXPECT_EQ(commands.DoMergeXMLFiles(), kMergeColoursRefused);  // unscripted prompt: cancelled
    ASSERT_EQ(app.prompts.size(), 1u);
    EXPECT_EQ(app.prompts[0].first, Q7R_VQ_Strings::kVQMergePrompt());
    EXPECT_EQ(app.prompts[0].second, "abcdefghijklmnopqrstuvwx_mrg");
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());
}

TEST_F(Commands, MergeStepsStopWithTheirCodes) {
    const std::filesystem::path colours = Incoming("c.xml", DataFileBytes(225, 50));
    const std::filesystem::path grays = Incoming("g.xml", DataFileBytes(238, -50));
    const std::filesystem::path text = Incoming("g.txt", DataFileBytes(238, -50));
    const std::filesystem::path broken = Incoming("broken.xml", "<?xml version=\"1.0\" standalone=\"yes\"?>\n");
    const std::filesystem::path empty = Incoming("empty.xml", "");
    const std::filesystem::path odd = Incoming("odd.xml", DataFileBytes(126, 50));
    const std::string unknown = Q7R_VQ_Strings::kVQErrUnknownFileFormat();
    const std::string parseError = NVK_21_Strings::kErrorParsingXML();
    // The expected alert is the reading-error text with "#1" replaced by the file's name.
    const std::string oddUnread =
        text::ReplaceAll(NVK_21_Strings::kErrReadingMeasurementFile(), "#1", "odd.xml");
    // One failure, one alert: a file that does not load is told by its
    // loader alone.
    const struct {
        std::filesystem::path first, second;
        int code;
        std::vector<std::string> alerts;
    } cases[] = {
        {incoming / "none.xml", grays, kMergeFirstFileMissing, {}},
        {colours, {}, kMergeSecondFileMissing, {}},
        {text, grays, kMergeFirstFileMissing, {unknown}},
        {colours, text, kMergeSecondFileMissing, {unknown}},
        {incoming, grays, kMergeFirstFileMissing, {unknown}},  // a folder
        {broken, grays, kMergeGraysNotLoaded, {parseError}},
        {colours, broken, kMergeColoursNotLoaded, {parseError}},
        {empty, grays, kMergeGraysNotLoaded, {parseError}},
        {colours, odd, kMergeColoursNotLoaded, {oddUnread}},
    };
    for (const auto& c : cases) {
        app.alerts.clear();
        commands.fOpenDocuments[0] = c.first;
        commands.fOpenDocuments[1] = c.second;
        EXPECT_EQ(commands.DoMergeXMLFiles(), c.code) << c.first << " " << c.second;
        EXPECT_EQ(app.alerts, c.alerts) << c.first << " " << c.second;
    }
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(app.prompts.empty());
}

TEST_F(Commands, NoJobNoMerge) {
    const std::filesystem::path colours = Incoming("c.xml", DataFileBytes(225, 50));
    const std::filesystem::path grays = Incoming("g.xml", DataFileBytes(238, -50));
    int made = 0;
    int allowed = 0;
    // The factory fails once `allowed` jobs have been made. With allowed 0 the first job fails
    // (kMergeColoursJobNotMade). With allowed 1 the second fails (kMergeGraysJobNotMade). made is
    // reset before each call.
    app.makeJob = [&]() -> std::unique_ptr<MeasurementJob> {
        if (made++ >= allowed) return nullptr;
        return std::make_unique<cvx::profiling::DataOnlyJob>(host);
    };
    commands.fOpenDocuments[0] = colours;
    commands.fOpenDocuments[1] = grays;
    EXPECT_EQ(commands.DoMergeXMLFiles(), kMergeColoursJobNotMade);
    made = 0, allowed = 1;
    EXPECT_EQ(commands.DoMergeXMLFiles(), kMergeGraysJobNotMade);
    made = 0, allowed = 0;
    EXPECT_EQ(commands.DoMerge(colours, grays, "m"), kMergeColoursJobNotMade);
    made = 0, allowed = 1;
    EXPECT_EQ(commands.DoMerge(colours, grays, "m"), kMergeGraysJobNotMade);
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(Commands, TheMergeWriterChecksItsInputsAndName) {
    const std::filesystem::path colours = Incoming("c.xml", DataFileBytes(729, 50));
    const std::filesystem::path grays = Incoming("g.xml", DataFileBytes(238, -50));
    EXPECT_EQ(commands.DoMerge(colours, grays, "plain"), kMergeWritten);
    EXPECT_EQ(ReadDataFile(userFolder / "plain.xml").count, 967);
    // DoMerge takes colours first and grays second. Swapping them gives kMergeNoGrays, and two
    // grays files are refused.
    EXPECT_EQ(commands.DoMerge(grays, colours, "swapped"), kMergeNoGrays);
    EXPECT_EQ(commands.DoMerge(incoming / "none.xml", grays, "x"), kMergeColoursNotLoaded);
    EXPECT_EQ(commands.DoMerge(colours, incoming / "none.xml", "x"), kMergeGraysNotLoaded);
    EXPECT_EQ(commands.DoMerge(grays, grays, "x"), kMergeColoursRefused);
    // A name that leads out of the user folder is refused, and nothing appears next to the folder.
    EXPECT_EQ(commands.DoMerge(colours, grays, "../outside"), kMergeNotWritten);
    EXPECT_FALSE(std::filesystem::exists(userFolder.parent_path() / "outside.xml"));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"plain.xml"});
    // The merge writer switches no page; its caller does.
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());
}

TEST_F(Commands, AMergeThatFailsHalfWayLeavesSourcesAndTargetAsTheyWere) {
    const std::string coloursBytes = DataFileBytes(225, 50);
    const std::string graysBytes = DataFileBytes(238, -50);
    const std::filesystem::path colours = Incoming("c.xml", coloursBytes);
    const std::filesystem::path grays = Incoming("g.xml", graysBytes);
    Write(userFolder / "earlier.xml", "earlier merge");
    // code is the merge onto an existing file, and fresh is a merge to a new name. Both run under
    // the 4096-byte limit.
    int code = 0, fresh = 0;
    {
        // The merged file is about 18 KB: the write breaks off after 4 KB.
        FileSizeLimit limit(4096);
        code = commands.DoMerge(colours, grays, "earlier");
        fresh = commands.DoMerge(colours, grays, "fresh");
    }
    EXPECT_EQ(code, kMergeNotWritten);
    EXPECT_EQ(fresh, kMergeNotWritten);
    EXPECT_EQ(ReadBytes(userFolder / "earlier.xml"), "earlier merge");
    EXPECT_EQ(ReadBytes(colours), coloursBytes);
    EXPECT_EQ(ReadBytes(grays), graysBytes);
    // No broken target and no half-written temporary file.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"earlier.xml"});

    // The same merge without the limit replaces the earlier file.
    EXPECT_EQ(commands.DoMerge(colours, grays, "earlier"), kMergeWritten);
    // Without the limit, the same name is replaced by the full 463-patch merge.
    EXPECT_EQ(ReadDataFile(userFolder / "earlier.xml").count, 463);
}

TEST_F(Commands, TheWizardIsSwitchedOnlyToAWrittenMerge) {
    const std::string graysBytes = DataFileBytes(238, -50);
    commands.fOpenDocuments[0] = Incoming("g.xml", graysBytes);
    commands.fOpenDocuments[1] = Incoming("c.xml", DataFileBytes(225, 50));
    commands.fOpenDocumentsCount = 2;
    app.promptAnswers = {"merged"};
    int code = 0;
    {
        FileSizeLimit limit(4096);
        // The name prompt has been answered, but the write fails under the limit. The wizard is
        // not switched, nothing is written, and the current grays source is left unchanged.
        code = commands.DoMergeXMLFiles();
    }
    EXPECT_EQ(code, kMergeNotWritten);
    ASSERT_EQ(app.prompts.size(), 1u);
    EXPECT_TRUE(app.wizardWindow.pageChanges.empty());
    EXPECT_EQ(app.quickSwitchName, "");
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_EQ(ReadBytes(incoming / "g.xml"), graysBytes);
}

TEST(TempProfileName, IsTQTempAndSixDigits) {
    // The number is zero-padded to six digits after "TQTemp", so 42 gives "TQTemp000042".
    EXPECT_EQ(MeasurementFileCommands::FormatTempProfileName(42), "TQTemp000042");
    EXPECT_EQ(MeasurementFileCommands::FormatTempProfileName(999999), "TQTemp999999");
    // Whatever number is assigned, the name is "TQTemp" followed by exactly six digits.
    const std::string name = MeasurementFileCommands::DoAssignTempProfileName();
    ASSERT_EQ(name.size(), 12u);
    EXPECT_EQ(name.substr(0, 6), "TQTemp");
    EXPECT_EQ(name.find_first_not_of("0123456789", 6), std::string::npos);
}

}  // namespace
}  // namespace cvx::datafiles
