#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeDataFileHost.h"
#include "Localisation.h"
#include "PresetsFile.h"
#include "TestSupport.h"
#include "TextCatalogue.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::FakeWizard;
using testing::Fixture;
using testing::JoinLines;
using testing::ReadBytes;
using testing::SplitLines;
using testing::TempFolder;

// A presets file as the system writes it (version 1.0.1), line by line.
const std::vector<std::string> kWritten = {
    "<?xml version=\"1.0\" standalone=\"yes\"?>",
    "<PresetCurrentVersion>1.0.1</PresetCurrentVersion>",
    "<Description>CorvexPRINT adjustment presets file, Copyright (c) Test</Description>",
    "<BrightnessSlider>3</BrightnessSlider>",
    "<ContrastSlider>-2</ContrastSlider>",
    "<SaturationSlider>0</SaturationSlider>",
    "<RedSlider>-40</RedSlider>",
    "<GreenSlider>40</GreenSlider>",
    "<BlueSlider>1</BlueSlider>",
    "<ViewingLightBrightness>-15</ViewingLightBrightness>",
    "<ViewingLightColorTemperature>15</ViewingLightColorTemperature>",
    "<CurveFileName>Warm curve.amp</CurveFileName>",
    "<RedShadowTint>-5</RedShadowTint>",
    "<GreenShadowTint>0</GreenShadowTint>",
    "<BlueShadowTint>5</BlueShadowTint>",
    "<RedHighlightTint>0</RedHighlightTint>",
    "<GreenHighlightTint>10</GreenHighlightTint>",
    "<BlueHighlightTint>20</BlueHighlightTint>",
    "<ShadowAdjust>-20</ShadowAdjust>",
    "<HighlightAdjust>20</HighlightAdjust>",
    "<ShowEdits>True</ShowEdits>",
    "<AbsoluteGrays>False</AbsoluteGrays>",
};

// The older form: the data file's version element, no basic sliders.
std::vector<std::string> OlderForm(const std::string& version) {
    std::vector<std::string> lines = kWritten;
    lines[1] = "<CurrentVersion>" + version + "</CurrentVersion>";
    // Erasing indices 3 to 10 drops the eight basic slider lines, Brightness through
    // ViewingLightColorTemperature, so the 22 lines become 14, as the version test checks.
    lines.erase(lines.begin() + 3, lines.begin() + 11);
    return lines;
}

class Presets : public ::testing::Test {
protected:
    void SetUp() override {
        cvx::text::SetActiveLocalisation(
            cvx::text::Localisation::FromText("NVK_21_Strings.kCopyright=Copyright (c) Test\n"));
    }
    void TearDown() override { cvx::text::SetActiveLocalisation({}); }

    // Feeds the lines to the reader as one newline-joined string; alert is passed through so a
    // caller chooses whether a failed read raises the parsing alert.
    bool Read(XMLInfo& record, const std::vector<std::string>& lines, bool alert = false) {
        std::istringstream in(JoinLines(lines));
        TextLineReader reader(in);
        return record.ReadPresetsFromFile(reader, alert);
    }
    std::filesystem::path Put(const std::string& name, const std::vector<std::string>& lines) {
        const std::filesystem::path file = folder.Path() / name;
        // Binary mode keeps the "\n" ends that JoinLines produced, and the temporary stream closes
        // at the end of the statement, so the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << JoinLines(lines);
        return file;
    }
    // Sets every slider to 7 and each switch opposite to kWritten (ShowEdits True, AbsoluteGrays
    // False), so a load that restores them is visible.
    void ScrambleWizard() {
        app.wizardWindow.sliders.fill(7);
        app.wizardWindow.tintSliders.fill(7);
        app.wizardWindow.showEditsInPreview = false;
        app.wizardWindow.absoluteGrays = true;
    }

    TempFolder folder;
    FakeApplication app;
};

// A fake application's default wizard produces exactly kWritten; SavePresetsFile returns an error
// code, so ASSERT_FALSE means the save succeeded.
TEST_F(Presets, TheWriterWritesTheWizardsValuesAsVersion101) {
    const std::filesystem::path file = folder.Path() / "Mine.xml";
    ASSERT_FALSE(SavePresetsFile(app, file));
    EXPECT_EQ(SplitLines(ReadBytes(file)), kWritten);
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(Presets, ASavedPresetLoadsBackIntoEverySliderAndBox) {
    const std::filesystem::path file = folder.Path() / "Mine.xml";
    // absoluteGrays is set before saving and cleared afterwards, so only the load can bring it
    // back.
    app.wizardWindow.absoluteGrays = true;
    ASSERT_FALSE(SavePresetsFile(app, file));
    const FakeWizard saved = app.wizardWindow;
    ScrambleWizard();
    app.wizardWindow.absoluteGrays = false;
    // A different curve name shows that the load leaves the wizard's curve name alone.
    app.wizardWindow.curveFileName = "Other.amp";

    ASSERT_TRUE(LoadPresetsFile(app, file));
    EXPECT_EQ(app.wizardWindow.sliders, saved.sliders);
    EXPECT_EQ(app.wizardWindow.tintSliders, saved.tintSliders);
    EXPECT_TRUE(app.wizardWindow.showEditsInPreview);
    EXPECT_EQ(app.wizardWindow.showEditsAppliedToBox, 1);
    EXPECT_TRUE(app.wizardWindow.absoluteGrays);
    EXPECT_EQ(app.wizardWindow.curveFileName, "Other.amp");  // read, not applied
    EXPECT_EQ(app.HeaderRecord().fCurveFileName, "Warm curve.amp");
    // A 1.0.1 file loads without a beep; the next test shows the other accepted forms beep once.
    EXPECT_EQ(app.beeps, 0);
    // Every control was set while the wizard knew a preset was being applied.
    EXPECT_EQ(app.wizardWindow.presetUpdatingWhenSet, std::vector<bool>(16, true));
    // The flag is cleared again once loading ends.
    EXPECT_FALSE(app.wizardWindow.presetUpdating);
}

// Only a 1.0.1 file applies the basic sliders to the wizard: for 1.0.2 and both older forms the
// wizard keeps its 7s and the application beeps once, while tints and adjustments still apply.
TEST_F(Presets, Version102AndTheOlderFormKeepTheBasicSliders) {
    std::vector<std::string> current102 = kWritten;
    current102[1] = "<PresetCurrentVersion>1.0.2</PresetCurrentVersion>";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        bool basicRead;
    } cases[] = {
        {"1.0.2", current102, true},
        {"older form 1.0.2", OlderForm("1.0.2"), false},
        {"older form 1.0.1", OlderForm("1.0.1"), false},
    };
    for (const auto& c : cases) {
        FakeApplication local;
        local.wizardWindow.sliders.fill(7);
        local.wizardWindow.tintSliders.fill(7);
        // 99 shows whether the header record's brightness was read: the 1.0.2 file carries the
        // line and sets it to 3, and the older forms lack it.
        local.HeaderRecord().fBrightnessSlider = 99;
        ASSERT_TRUE(LoadPresetsFile(local, Put("p.xml", c.lines))) << c.what;
        EXPECT_EQ(local.HeaderRecord().fBrightnessSlider, c.basicRead ? 3 : 99) << c.what;
        EXPECT_EQ(local.beeps, 1) << c.what;
        EXPECT_EQ(local.wizardWindow.sliders, (std::array<std::int64_t, 8>{7, 7, 7, 7, 7, 7, 7, 7})) << c.what;
        // The order is red, green and blue shadow tint, red, green and blue highlight tint, then
        // shadow and highlight adjust, matching kWritten's indices 12 to 19.
        EXPECT_EQ(local.wizardWindow.tintSliders,
                  (std::array<std::int64_t, 8>{-5, 0, 5, 0, 10, 20, -20, 20})) << c.what;
    }
    // 22 lines minus the eight erased leaves 14.
    EXPECT_EQ(OlderForm("1.0.2").size(), 14u);
}

// Each case edits a copy of kWritten and states whether the reader accepts it; with alert left
// false, no case may raise an alert.
TEST_F(Presets, ReadingRules) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    const struct {
        const char* what;
        Edit edit;
        bool read;
    } cases[] = {
        {"as written", [](auto&) {}, true},
        {"version 1.0.0", [](auto& l) { l[1] = "<PresetCurrentVersion>1.0.0</PresetCurrentVersion>"; }, false},
        {"version 1.0.3", [](auto& l) { l[1] = "<PresetCurrentVersion>1.0.3</PresetCurrentVersion>"; }, false},
        {"empty version", [](auto& l) { l[1] = "<PresetCurrentVersion></PresetCurrentVersion>"; }, false},
        {"header line differs", [](auto& l) { l[0] = "<?xml version=\"1.1\"?>"; }, false},
        {"header line in other letter case", [](auto& l) { l[0] = "<?XML VERSION=\"1.0\" STANDALONE=\"YES\"?>"; }, true},
        {"empty description", [](auto& l) { l[2] = "<Description></Description>"; }, true},
        {"empty curve name", [](auto& l) { l[11] = "<CurveFileName></CurveFileName>"; }, true},
        {"empty slider", [](auto& l) { l[4] = "<ContrastSlider></ContrastSlider>"; }, false},
        {"empty tint", [](auto& l) { l[16] = "<GreenHighlightTint></GreenHighlightTint>"; }, false},
        {"empty detail", [](auto& l) { l[19] = "<HighlightAdjust></HighlightAdjust>"; }, false},
        {"empty switch", [](auto& l) { l[21] = "<AbsoluteGrays></AbsoluteGrays>"; }, false},
        {"not-finite slider", [](auto& l) { l[3] = "<BrightnessSlider>nan</BrightnessSlider>"; }, false},
        {"blank line", [](auto& l) { l.insert(l.begin() + 5, ""); }, false},
        {"lines swapped", [](auto& l) { std::swap(l[13], l[14]); }, false},
        {"unknown line", [](auto& l) { l.insert(l.begin() + 12, "<Other>1</Other>"); }, false},
        {"ends early", [](auto& l) { l.resize(21); }, false},
        {"lines after the last are ignored", [](auto& l) { l.push_back("trailing text"); }, true},
        {"Windows line ends", [](auto& l) { for (auto& line : l) line += '\r'; }, true},
    };
    // Taken together the cases fix these rules: only 1.0.1 is accepted; the header line is
    // compared without regard to letter case; text fields may be empty but numeric and switch
    // fields may not; lines must come in order with nothing between them; text after the last
    // element is ignored; and a carriage return at a line end is tolerated.
    for (const auto& c : cases) {
        std::vector<std::string> lines = kWritten;
        c.edit(lines);
        FakeApplication local;
        XMLInfo record(local);
        EXPECT_EQ(Read(record, lines), c.read) << c.what;
        EXPECT_TRUE(local.alerts.empty()) << c.what;
    }
}

TEST_F(Presets, AMeasurementDataFileIsNoPreset) {
    XMLInfo record(app);
    // A measurement data file passes the header, version and description lines of the older form,
    // then fails at the first slider line it lacks.
    EXPECT_FALSE(Read(record, SplitLines(Fixture("v102_golden.xml")), true));
    // It passed the first three lines as an older-form 1.0.2 file.
    EXPECT_EQ(record.fXMLPresetVersionI, 102);
    EXPECT_EQ(app.alerts, std::vector<std::string>{NVK_21_Strings::kErrorParsingXML()});
    // The listing check reads without alerting, so the count stays at the single alert from the
    // read above.
    EXPECT_FALSE(IsListablePresetsFile(app, testing::FixturePath("v102_golden.xml")));
    EXPECT_EQ(app.alerts.size(), 1u);  // the list says nothing
}

// 12.9 becomes 12 and -0.5 becomes 0, so values are truncated toward zero rather than rounded.
TEST_F(Presets, ValuesAreCutTowardZeroAndClampedOnlyWhenApplied) {
    std::vector<std::string> lines = kWritten;
    lines[3] = "<BrightnessSlider>12.9</BrightnessSlider>";
    lines[4] = "<ContrastSlider>-0.5</ContrastSlider>";
    lines[6] = "<RedSlider>400</RedSlider>";
    lines[15] = "<RedHighlightTint>-8</RedHighlightTint>";
    // The smallest int64 value is read without failing and is clamped only when applied.
    lines[19] = "<HighlightAdjust>-9223372036854775808</HighlightAdjust>";
    ASSERT_TRUE(LoadPresetsFile(app, Put("wide.xml", lines)));
    const XMLInfo& record = app.HeaderRecord();
    EXPECT_EQ(record.fBrightnessSlider, 12);
    EXPECT_EQ(record.fContrastSlider, 0);
    EXPECT_EQ(record.fRedSlider, 400);  // reading checks no range
    EXPECT_EQ(record.fRHighlightSlider, -8);
    EXPECT_EQ(app.wizardWindow.sliders[0], 12);
    // Applying clamps: red 400 shows as 40, a red highlight tint of -8 shows as 0, and the int64
    // minimum for highlight adjust shows as -20.
    EXPECT_EQ(app.wizardWindow.sliders[3], 40);
    EXPECT_EQ(app.wizardWindow.tintSliders[3], 0);
    EXPECT_EQ(app.wizardWindow.tintSliders[7], -20);
}

TEST_F(Presets, AFailedLoadAlertsAndAppliesNothing) {
    std::vector<std::string> lines = kWritten;
    // Index 14 is BlueShadowTint, so reading fails just after GreenShadowTint at index 13 has been
    // stored.
    lines[14] = "<BlueShadowTint></BlueShadowTint>";
    ScrambleWizard();
    // 55 in both fields shows how far the failed read got: green is overwritten with the file's 0
    // and blue keeps 55.
    app.HeaderRecord().fGShadowSlider = 55;
    app.HeaderRecord().fBShadowSlider = 55;
    const FakeWizard before = app.wizardWindow;
    EXPECT_FALSE(LoadPresetsFile(app, Put("bad.xml", lines)));
    EXPECT_EQ(app.alerts, std::vector<std::string>{NVK_21_Strings::kErrorParsingXML()});
    EXPECT_EQ(app.wizardWindow.sliders, before.sliders);
    EXPECT_EQ(app.wizardWindow.tintSliders, before.tintSliders);
    // Fields before the failing line keep what was read.
    EXPECT_EQ(app.HeaderRecord().fGShadowSlider, 0);
    EXPECT_EQ(app.HeaderRecord().fBShadowSlider, 55);
    EXPECT_EQ(app.HeaderRecord().fBrightnessSlider, 3);
    // A file that does not open: nothing at all.
    app.alerts.clear();
    EXPECT_FALSE(LoadPresetsFile(app, folder.Path() / "missing.xml"));
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(Presets, AFailedSaveReportsItsCodeAndKeepsTheOldFile) {
    // No wizard: the writer reports the failure and nothing is written.
    const std::filesystem::path file = Put("kept.xml", kWritten);
    app.hasWizard = false;
    // SavePresetsFile returns a set error code, and the fake records one exception report with the
    // values the test pins.
    EXPECT_TRUE(SavePresetsFile(app, file));
    // hasWizard is restored so the second save fails only because of the missing folder.
    app.hasWizard = true;
    EXPECT_EQ(app.exceptionReports, (std::vector<std::pair<int, int>>{{4, 108}}));
    // A folder that does not exist: the error code goes into the message.
    const std::error_code error = SavePresetsFile(app, folder.Path() / "none" / "p.xml");
    ASSERT_TRUE(error);
    // Two alerts: one from the save without a wizard, then one for the missing folder, which
    // carries the numeric error code.
    ASSERT_EQ(app.alerts.size(), 2u);
    EXPECT_NE(app.alerts[1].find("(Error code " + std::to_string(error.value()) + ")"), std::string::npos);
    // Neither failed save touched the file that Put wrote first.
    EXPECT_EQ(SplitLines(ReadBytes(file)), kWritten);
}

TEST_F(Presets, TheListTakesOnlyFilesThatRead) {
    EXPECT_TRUE(IsListablePresetsFile(app, Put("good.xml", kWritten)));
    EXPECT_TRUE(IsListablePresetsFile(app, Put("older.xml", OlderForm("1.0.2"))));
    std::vector<std::string> lines = kWritten;
    // Ten lines stop inside the basic sliders, so the file does not read and is not listed.
    lines.resize(10);
    EXPECT_FALSE(IsListablePresetsFile(app, Put("short.xml", lines)));
    EXPECT_FALSE(IsListablePresetsFile(app, folder.Path() / "missing.xml"));
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(app.HeaderRecord().fBrightnessSlider, 0);  // the application's record is not touched
}

}  // namespace
}  // namespace cvx::datafiles
