/*
 * Backs the tools' test wizard with settings that live in memory only: a profile name, preview and
 * gray flags, and one integer per adjustment slider. Each slider has a fixed inclusive range.
 * Writes clamp the value into that range, and reads and validity checks use the same table. The
 * measurement-file and presets folders are created under the application's data folder by
 * MakeDataFolders. Reaching page 6 copies the application's remembered measurement file into the
 * chosen name. Only ApplyShowEditsToBox writes the preview flag back to the application's
 * settings, and it saves the preferences at once.
 */
#include "TestWizardFiles.h"

#include <algorithm>

#include "AppDataFileHost.h"
#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

namespace cvx::tools::testing {

namespace {

// Gives an empty path in three cases: there is no folder tree, the data folder is empty, or
// creating the folder sets an error. A folder that already exists is returned as is.
std::filesystem::path DataSubfolder(const std::string& name) {
    Corvex3PrintApp& app = App();
    if (!app.fFolders || app.fFolders->fDataFolder.isEmpty()) return {};
    const std::filesystem::path folder = std::filesystem::path(app.fFolders->fDataFolder.toStdString()) / name;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec ? std::filesystem::path() : folder;
}

}  // namespace

// Copies the in-memory flag into the application settings and writes the preferences straight
// away, so the stored value matches the wizard's current one.
void TestWizardFiles::ApplyShowEditsToBox() {
    App().fSettings.fShowEdits = fShowEditsInPreview;
    App().PrefsWrite();
}

// The lower and upper bounds are both allowed. For example, Red gives -40 to 40 and a highlight
// tint gives 0 to 20; any slider not listed gets -20 to 20.
std::pair<std::int64_t, std::int64_t> TestWizardFiles::SliderRange(AdjustmentSlider slider) const {
    switch (slider) {
        case AdjustmentSlider::Red:
        case AdjustmentSlider::Green:
        case AdjustmentSlider::Blue: return {-40, 40};
        case AdjustmentSlider::ViewingLightBrightness:
        case AdjustmentSlider::ViewingLightColorTemperature: return {-15, 15};
        case AdjustmentSlider::RedHighlightTint:
        case AdjustmentSlider::GreenHighlightTint:
        case AdjustmentSlider::BlueHighlightTint: return {0, 20};
        default: return {-20, 20};
    }
}

std::int64_t TestWizardFiles::SliderValue(AdjustmentSlider slider) const {
    // The slider's enum value is used directly as the index into the 16-entry array, which starts
    // at all zeros.
    return fSliders[static_cast<std::size_t>(slider)];
}

// Checks against the same table as SetSliderValue. For example, a highlight tint of 20 is good,
// while 21 or -1 is not.
bool TestWizardFiles::GoodSliderValue(AdjustmentSlider slider, std::int64_t value) const {
    const auto [low, high] = SliderRange(slider);
    return value >= low && value <= high;
}

// Out-of-range values are clamped rather than refused: setting Red to 55 stores 40, and a
// highlight tint of -3 stores 0.
void TestWizardFiles::SetSliderValue(AdjustmentSlider slider, std::int64_t value) {
    const auto [low, high] = SliderRange(slider);
    fSliders[static_cast<std::size_t>(slider)] = std::clamp(value, low, high);
}

// The brightness slider gets the brightness caption, and every other slider gets the
// colour-temperature caption. Each "#1" marker is then removed with nothing put in its place.
std::string TestWizardFiles::ViewingLightCaption(AdjustmentSlider slider) const {
    const std::string caption = slider == AdjustmentSlider::ViewingLightBrightness
                                    ? NVK_21_Strings::kProfilingViewingLightBrightness()
                                    : NVK_21_Strings::kProfilingViewingLightColorTemperature();
    return cvx::core::ReplaceAll(caption, "#1", "");
}

// Each folder stays empty when DataSubfolder cannot supply it.
void TestWizardFiles::MakeDataFolders() {
    fXMLUserFolder = DataSubfolder(NVK_21_Strings::kXMLUserFolderName());
    fXMLPresetsFolder = DataSubfolder(NVK_21_Strings::kXMLPresetsFolderName());
}

// The step size is ignored. Only page 6 updates the chosen file, and without a data-file host the
// name chosen earlier is kept.
void TestWizardFiles::BumpPage(int, int page) {
    if (page != 6) return;
    if (auto* files = App().fXMLInfo.get()) fChosenFile = files->QuickSwitchXMLFileName();
}

}  // namespace cvx::tools::testing
