// The presets popup on the real wizard: a preset saved, listed, applied and
// deleted; the first row and the separators; the dirty marking by sliders
// and boxes; a preset of the older version; files the list leaves out,
// names beginning with a full stop among them; saves and loads that fail; a
// missing presets folder.
#include <cerrno>

#include "EditPageTestSupport.h"

namespace cvx::wizard::testing {
namespace {

using AdjustmentSlider = cvx::datafiles::AdjustmentSlider;

// Distinct values within every range, in the order of AdjustmentSlider.
const std::vector<std::pair<AdjustmentSlider, std::int64_t>> kValues = {
    {AdjustmentSlider::Brightness, 5},           {AdjustmentSlider::Contrast, -4},
    {AdjustmentSlider::Saturation, 3},           {AdjustmentSlider::Red, -30},
    {AdjustmentSlider::Green, 25},               {AdjustmentSlider::Blue, -12},
    {AdjustmentSlider::ViewingLightBrightness, 9}, {AdjustmentSlider::ViewingLightColorTemperature, -7},
    {AdjustmentSlider::RedShadowTint, 2},        {AdjustmentSlider::GreenShadowTint, -3},
    {AdjustmentSlider::BlueShadowTint, 4},       {AdjustmentSlider::RedHighlightTint, 6},
    {AdjustmentSlider::GreenHighlightTint, 8},   {AdjustmentSlider::BlueHighlightTint, 10},
    {AdjustmentSlider::ShadowDetail, -11},       {AdjustmentSlider::HighlightDetail, 13},
};

bool IsBasic(AdjustmentSlider s) { return static_cast<int>(s) < 8; }

class WizardAdjustmentPresetsTest : public EditPageTest {
protected:
    void SetAll(std::int64_t value) {
        for (const auto& [slider, v] : kValues) W().SetSliderValue(slider, value == kKeep ? v : value);
    }
    static constexpr std::int64_t kKeep = 1000;

    // Saves the current adjustments under `name` through a press on a popup
    // without presets, or through its "Save As..." row.
    void SaveAs(const std::string& name, std::string* proposed = nullptr) {
        std::string seen;
        AnswerPrompt(seen, name);
        if (W().fPresetNumFiles == 0) {
            EXPECT_TRUE(W().PresetsPopup_MouseDown(0, 0)) << "no menu opens";
        } else {
            EXPECT_FALSE(W().PresetsPopup_MouseDown(0, 0)) << "the menu opens";
            W().PresetsPopup().SetListIndex(W().PresetsPopup().count() - 1);
        }
        if (proposed != nullptr) *proposed = seen;
    }
    void Choose(int row) {
        W().PresetsPopup_MouseDown(0, 0);
        W().PresetsPopup().SetListIndex(row);
    }
};

TEST_F(WizardAdjustmentPresetsTest, APresetIsSavedListedAppliedAndDeleted) {
    EnterEditPage();
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"Save As..."}));
    W().ShowEditsBox().SetValue(false);
    W().AbsoluteGraysBox().SetValue(false);
    SetAll(kKeep);

    std::string proposed;
    SaveAs("Glossy", &proposed);
    EXPECT_EQ(proposed, "????") << "the first prompt proposes no name";
    EXPECT_TRUE(std::filesystem::exists(PresetsFolder() / "Glossy.xml"));
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"Choose/Save preset...", "", "Glossy", "", "Save As..."}));
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 2);
    EXPECT_EQ(W().fPresetName, "Glossy");
    SavePicture("edit_page_preset_saved.png");

    // A second preset of other values; the next prompt proposes the last name.
    SetAll(0);
    W().ShowEditsBox().SetValue(true);
    W().AbsoluteGraysBox().SetValue(true);
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 0) << "the changes left the preset";
    EXPECT_EQ(W().fPresetName, "????");
    SaveAs("Flat", &proposed);
    EXPECT_EQ(proposed, "Glossy");
    EXPECT_EQ(PopupRows(),
              (std::vector<std::string>{"Choose/Save preset...", "", "Flat", "Glossy", "", "Save As..."}));
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 2);

    // Choosing Glossy applies every value and both boxes; the popup stays.
    Choose(3);
    for (const auto& [slider, value] : kValues) EXPECT_EQ(W().SliderValue(slider), value) << int(slider);
    EXPECT_FALSE(W().ShowEditsBox().Value());
    EXPECT_FALSE(W().fShowEditsInPreview);
    EXPECT_FALSE(W().AbsoluteGraysBox().Value());
    EXPECT_FALSE(W().fAbsoluteGrays);
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 3);

    // The first row returns to the row shown when the menu opened.
    Choose(0);
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 3);
    // A separator leaves the preset.
    Choose(4);
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 0);
    EXPECT_EQ(W().fPresetName, "????");

    // A Control-click on the first row deletes nothing and opens no menu.
    W().fControlKeyDown = [] { return true; };
    EXPECT_TRUE(W().PresetsPopup_MouseDown(0, 0));
    EXPECT_EQ(W().fPresetNumFiles, 2);

    // On a preset row it asks; Cancel keeps the file.
    W().fControlKeyDown = nullptr;
    Choose(3);
    W().fControlKeyDown = [] { return true; };
    std::string said;
    AnswerAlertWith(said, true);
    EXPECT_TRUE(W().PresetsPopup_MouseDown(0, 0));
    EXPECT_EQ(said, "Are you sure that you want to delete the file \"Glossy.xml\"? This action is not un-doable.");
    EXPECT_TRUE(std::filesystem::exists(PresetsFolder() / "Glossy.xml"));
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 3);

    AnswerAlertWith(said, false);
    EXPECT_TRUE(W().PresetsPopup_MouseDown(0, 0));
    EXPECT_FALSE(std::filesystem::exists(PresetsFolder() / "Glossy.xml"));
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"Choose/Save preset...", "", "Flat", "", "Save As..."}));
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 0);
    EXPECT_EQ(W().fPresetName, "????");
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(WizardAdjustmentPresetsTest, AnyChangeOfAnAdjustmentLeavesThePreset) {
    EnterEditPage();
    SaveAs("Matte");
    struct Case {
        const char* what;
        std::function<void(ProfilingMainDialog&)> change;
    };
    const Case cases[] = {
        {"basic slider", [](ProfilingMainDialog& w) { w.ContrastSlider().setValue(3); }},
        {"advanced slider", [](ProfilingMainDialog& w) { w.BHTintSlider().setValue(20); }},
        {"show-edits caption", [](ProfilingMainDialog& w) { w.ShowEditsText_MouseDown(0, 0); }},
        {"absolute-grays box", [](ProfilingMainDialog& w) { w.AbsoluteGraysBox().click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(2);
        ASSERT_EQ(W().PresetsPopup().ListIndex(), 2);
        W().fPresetName = "Matte";
        cvx::fw::Dispatch([&] { c.change(W()); });
        EXPECT_EQ(W().PresetsPopup().ListIndex(), 0);
        EXPECT_EQ(W().fPresetName, "????");
    }
    // The wizard setting its own box from a data file keeps the preset.
    Choose(2);
    W().fPresetName = "Matte";
    W().fShowEditsInPreview = !W().ShowEditsBox().Value();
    W().SetShowEdits(W().ShowEditsBox(), true);
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 2);
    EXPECT_EQ(W().fPresetName, "Matte");
    // Entering the page again shows the preset of that name.
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 2);
}

TEST_F(WizardAdjustmentPresetsTest, AnOlderVersionPresetKeepsTheBasicSliders) {
    EnterEditPage();
    SetAll(kKeep);
    SaveAs("Old");
    const std::filesystem::path file = PresetsFolder() / "Old.xml";
    std::string text = ReadText(file);
    const std::size_t at = text.find(">1.0.1<");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 7, ">1.0.2<");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    SetAll(1);
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    ASSERT_EQ(PopupRows(), (std::vector<std::string>{"Choose/Save preset...", "", "Old", "", "Save As..."}));
    Choose(2);
    for (const auto& [slider, value] : kValues) {
        EXPECT_EQ(W().SliderValue(slider), IsBasic(slider) ? 1 : value) << int(slider);
    }
}

TEST_F(WizardAdjustmentPresetsTest, TheListTakesOnlyCompletePresetsFilesInNameOrder) {
    EnterEditPage();
    for (const char* name : {"C", "A", "B"}) SaveAs(name);
    std::ofstream(PresetsFolder() / "Broken.xml") << "<PresetCurrentVersion>1.0.1</PresetCurrentVersion>\n";
    std::ofstream(PresetsFolder() / "Notes.txt") << "not a preset\n";
    std::filesystem::copy_file(PresetsFolder() / "A.xml", PresetsFolder() / "D.txt");
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    EXPECT_EQ(PopupRows(),
              (std::vector<std::string>{"Choose/Save preset...", "", "A", "B", "C", "", "Save As..."}));
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 3) << "the last saved, B";

    // A cancelled save keeps the adjustments and leaves the preset.
    W().SetSliderValue(AdjustmentSlider::Red, 17);
    Choose(3);
    std::string proposed;
    AnswerPrompt(proposed, "");
    Choose(6);
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 0);
    EXPECT_EQ(W().fPresetName, "????");
    EXPECT_EQ(W().SliderValue(AdjustmentSlider::Red), 0) << "B's value, applied when it was chosen";
    EXPECT_EQ(script.Pending(), 0u);
}

// Each failed save or load of a preset keeps the adjustments as they are. A
// save that writes nothing leaves the preset (row 0, "????"); a load that
// reads nothing stays on the chosen row. Neither leaves a file behind.
TEST_F(WizardAdjustmentPresetsTest, EachFailedSaveOrLoadKeepsTheAdjustments) {
    EnterEditPage();
    SetAll(kKeep);
    SaveAs("Kept");
    const std::filesystem::path kept = PresetsFolder() / "Kept.xml";
    const std::filesystem::path away = PresetsFolder().string() + " away";
    const std::string keptBytes = ReadText(kept);
    const auto replace = [](const std::string& name) {
        return "A file named \"" + name +
               "\" already exists at this location. You will replace it if you continue. Do you still wish to use "
               "this file name?";
    };
    const auto notWritten = [](int code) {
        return "CorvexPRINT couldn't write to the measurement file. (Error code " + std::to_string(code) +
               "). You can continue measuring by reselecting and reopening the last saved measurement file.";
    };
    struct Alert {
        std::string text;
        bool cancel = false;
    };
    struct Case {
        const char* what;
        std::function<void()> provoke;
        bool save;          // else Kept is chosen
        std::string reply;  // to the save prompt; empty: cancelled
        std::vector<Alert> alerts;
        int row;                 // the popup's row afterwards
        std::string presetName;  // fPresetName afterwards
        std::string promptName;  // what the next save prompt proposes
    };
    const std::function<void()> nothing = [] {};
    const Case cases[] = {
        {"save prompt cancelled", nothing, true, "", {}, 0, "????", "Kept"},
        {"replacing declined", nothing, true, "Kept", {{replace("Kept.xml"), true}}, 0, "????", "Kept"},
        {"a folder of the name", [&] { std::filesystem::create_directory(PresetsFolder() / "Blocked.xml"); },
         true, "Blocked", {{replace("Blocked.xml")}, {notWritten(EISDIR)}}, 0, "????", "Blocked"},
        {"presets folder gone", [&] { std::filesystem::rename(PresetsFolder(), away); }, true, "Fresh",
         {{notWritten(ENOENT)}}, 0, "????", "Fresh"},
        {"a listed preset that no longer reads",
         [&] { std::ofstream(kept, std::ios::binary | std::ios::trunc) << keptBytes.substr(0, keptBytes.size() / 2); },
         false, "", {{"There was an error in reading from the data file."}}, 2, "Kept", "Kept"},
        {"a listed preset that is gone", [&] { std::filesystem::remove(kept); }, false, "", {}, 2, "Kept", "Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << keptBytes;
        W().SetSliderValue(AdjustmentSlider::Red, 17);
        W().fPresetName = "Kept";
        W().fPresetPromptName = "Kept";
        W().fPresetUpdating = true;
        W().DoBuildPresetsPopup();
        W().fPresetUpdating = false;
        ASSERT_EQ(W().PresetsPopup().ListIndex(), 2);
        if (!c.save) {
            // Kept is then chosen from the first row.
            W().fPresetUpdating = true;
            W().PresetsPopup().SetListIndex(0);
            W().fPresetUpdating = false;
        }

        c.provoke();
        std::string proposed;
        if (c.save) AnswerPrompt(proposed, c.reply);
        std::vector<std::string> said(c.alerts.size());
        for (std::size_t i = 0; i < c.alerts.size(); ++i) AnswerAlertWith(said[i], c.alerts[i].cancel);
        Choose(c.save ? W().PresetsPopup().count() - 1 : 2);

        if (c.save) {
            EXPECT_EQ(proposed, "Kept");
        }
        for (std::size_t i = 0; i < c.alerts.size(); ++i) EXPECT_EQ(said[i], c.alerts[i].text) << i;
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(W().PresetsPopup().ListIndex(), c.row);
        EXPECT_EQ(W().fPresetName, c.presetName);
        EXPECT_EQ(W().fPresetPromptName, c.promptName);
        EXPECT_EQ(W().SliderValue(AdjustmentSlider::Red), 17);
        EXPECT_EQ(W().SliderValue(AdjustmentSlider::Blue), -12) << "the other values are untouched";

        if (std::filesystem::exists(away)) std::filesystem::rename(away, PresetsFolder());
        std::filesystem::remove(PresetsFolder() / "Blocked.xml");
        for (const auto& item : std::filesystem::directory_iterator(PresetsFolder()))
            EXPECT_EQ(item.path().filename(), "Kept.xml") << "nothing was written beside the preset";
    }
}

// A name that begins with a full stop is not listed, as in the measurement
// file lists: a save writes its temporary file, named so, beside the preset
// before renaming it, and one that a crash left behind stays out of the list.
TEST_F(WizardAdjustmentPresetsTest, NamesBeginningWithAFullStopAreNotListed) {
    EnterEditPage();
    SaveAs("Shown");
    const std::string bytes = ReadText(PresetsFolder() / "Shown.xml");
    for (const char* name : {".Hidden.xml", ".Shown.xml.Ab12Cd", ".Shown.Ab12Cd.xml"}) {
        std::ofstream(PresetsFolder() / name, std::ios::binary) << bytes;
    }
    W().fPresetUpdating = true;
    W().DoBuildPresetsPopup();
    W().fPresetUpdating = false;
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"Choose/Save preset...", "", "Shown", "", "Save As..."}));
    EXPECT_EQ(W().fPresetNumFiles, 1);
}

TEST_F(WizardAdjustmentPresetsTest, WithoutAPresetsFolderThePopupIsDisabled) {
    EnterEditPage();
    W().fXMLPresetsFolder.clear();
    W().fPresetUpdating = true;
    W().DoBuildPresetsPopup();
    W().fPresetUpdating = false;
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"No presets folder!"}));
    EXPECT_FALSE(W().PresetsPopup().isEnabled());
    EXPECT_EQ(W().fPresetNumFiles, 0);
}

}  // namespace
}  // namespace cvx::wizard::testing
