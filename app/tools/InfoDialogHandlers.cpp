// The information editor's control handlers, the reference colours, the
// page switch and the stepping through the listed files.
#include <QWidget>

#include "Corvex3PrintApp.h"
#include "InfoDialog.h"
#include "NumberText.h"
#include "TextCatalogue.h"
#include "ToolDialog.h"

namespace cvx::tools {

namespace {

// DoHandleArrowKeys treats a key string that is exactly one character with one of these two codes
// as a step up or down the file list. Any other key passes through to the field.
constexpr char kUpArrow = 30;
constexpr char kDownArrow = 31;

// Converts each colour component to int for the toolkit colour, then asks the swatch to repaint so
// the new fill shows at once.
void Fill(cvx::fw::Rectangle& swatch, const cvx::profiling::RGBColor& rgb) {
    swatch.FillColor = cvx::fw::Rgb(static_cast<int>(rgb.R), static_cast<int>(rgb.G), static_cast<int>(rgb.B));
    swatch.update();
}

// A pattern of "#" digits writes nothing for a value that rounds to 0; the
// value labels show a 0 there rather than a gap.
std::string LabText(float value, const std::string& pattern) {
    // A lone "-" is handled like an empty result, so a small negative value that formats to
    // nothing but its sign also shows as "0".
    const std::string text = cvx::datafiles::FormatWithPattern(static_cast<double>(value), pattern);
    return text.empty() || text == "-" ? std::string("0") : text;
}

// L uses its own pattern and a and b share a second one. Both are read from the text catalogue on
// every call.
void ShowLab(cvx::fw::Label& l, cvx::fw::Label& a, cvx::fw::Label& b, const cvx::profiling::LabColor& lab) {
    const std::string lPattern = NVK_21_Strings::kLFormatString();
    const std::string abPattern = NVK_21_Strings::kabFormatString();
    l.SetText(LabText(lab.L, lPattern));
    a.SetText(LabText(lab.a, abPattern));
    b.SetText(LabText(lab.b, abPattern));
}

}  // namespace

// ResetButton_Action walks this list, so a slider left out here would keep its value on reset.
std::vector<InfoDialog::Slider*> InfoDialog::AdjustmentSliders() {
    return {&BrightnessSlider(), &ContrastSlider(),  &SaturationSlider(),
            &RedSlider(),        &GreenSlider(),     &BlueSlider(),
            &ViewingLightBrightnessSlider(), &ViewingLightTempSlider()};
}

// --- Sliders ---

void InfoDialog::HookSlider(Slider& slider, Label& valueLabel) {
    // The nearest the toolkit has to the small control size.
    slider.setAttribute(Qt::WA_MacSmallSize);
    // No owner: a value change only moves and sets the label.
    slider.HookToLabel(&valueLabel, nullptr);
    // Raised once right after hooking, so the value label shows the slider's starting value before
    // the user touches it.
    slider.Event_ValueChanged();
}

// Each slider's open handler pairs it with the value label beside it on the Sliders page.
void InfoDialog::BrightnessSlider_Open() { HookSlider(BrightnessSlider(), BrightnessValue()); }
void InfoDialog::ContrastSlider_Open() { HookSlider(ContrastSlider(), ContrastValue()); }
void InfoDialog::SaturationSlider_Open() { HookSlider(SaturationSlider(), SaturationValue()); }
void InfoDialog::RedSlider_Open() { HookSlider(RedSlider(), RedValue()); }
void InfoDialog::GreenSlider_Open() { HookSlider(GreenSlider(), GreenValue()); }
void InfoDialog::BlueSlider_Open() { HookSlider(BlueSlider(), BlueValue()); }
void InfoDialog::ViewingLightBrightnessSlider_Open() { HookSlider(ViewingLightBrightnessSlider(), VLBValue()); }
void InfoDialog::ViewingLightTempSlider_Open() { HookSlider(ViewingLightTempSlider(), VLCTValue()); }

// A press marks the window changed whether or not the value then changes;
// the slider still takes the press.
bool InfoDialog::BrightnessSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::ContrastSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::SaturationSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::RedSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::GreenSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::BlueSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::ViewingLightBrightnessSlider_MouseDown(int, int) { SetDirty(true); return false; }
bool InfoDialog::ViewingLightTempSlider_MouseDown(int, int) { SetDirty(true); return false; }

// Zeroes all eight adjustment sliders. The reset calls SetDirty nowhere, so a reset alone leaves
// fDirty as it was.
void InfoDialog::ResetButton_Action() {
    for (Slider* slider : AdjustmentSliders()) slider->setValue(0);
}

// --- Text fields ---

bool InfoDialog::XMLNameText_KeyDown(const std::string& key) { return StepOrPass(key); }
// Every header field sends its keys through the same arrow-key stepping. A true result means the
// key was used to step and the field does not see it.
bool InfoDialog::PrintText_KeyDown(const std::string& key) { return StepOrPass(key); }
bool InfoDialog::MediaText_KeyDown(const std::string& key) { return StepOrPass(key); }
bool InfoDialog::ColorantText_KeyDown(const std::string& key) { return StepOrPass(key); }
bool InfoDialog::MediaSettingText_KeyDown(const std::string& key) { return StepOrPass(key); }
bool InfoDialog::DateText_KeyDown(const std::string& key) { return StepOrPass(key); }
bool InfoDialog::UserText_KeyDown(const std::string& key) { return StepOrPass(key); }
bool InfoDialog::OSText_KeyDown(const std::string& key) { return StepOrPass(key); }

// Any edit in a header field marks the window changed. SetDirty drops the mark while the pages are
// being filled.
void InfoDialog::XMLNameText_TextChange() { SetDirty(true); }
void InfoDialog::PrintText_TextChange() { SetDirty(true); }
void InfoDialog::MediaText_TextChange() { SetDirty(true); }
void InfoDialog::ColorantText_TextChange() { SetDirty(true); }
void InfoDialog::MediaSettingText_TextChange() { SetDirty(true); }
void InfoDialog::DateText_TextChange() { SetDirty(true); }
void InfoDialog::UserText_TextChange() { SetDirty(true); }
void InfoDialog::OSText_TextChange() { SetDirty(true); }

// While the controls are locked or a file is being loaded, both setting and clearing are ignored.
// This keeps the fields' own change events during a load from marking the window changed.
void InfoDialog::SetDirty(bool value) {
    if (fLockControls || fPopulating) return;
    fDirty = value;
}

// Disabling alone would still let the field hold the focus, so focus is removed as well.
void InfoDialog::DoLock(TextField& field) {
    field.SetEnabled(false);
    // Tab moves the focus; the field takes no focus of its own.
    field.setFocusPolicy(Qt::NoFocus);
}

// The lock flag is inverted: true disables the popup and false enables it again.
void InfoDialog::DoLock(PopupMenu& popup, bool lock) { popup.SetEnabled(!lock); }

// --- Reference colours ---

void InfoDialog::RefWhiteButton_Action() { DoSelectReferenceColor(true); }
void InfoDialog::RefBlackButton_Action() { DoSelectReferenceColor(false); }

// The press is consumed so the patch does nothing else with it. Whether the picker was cancelled
// is not used here.
bool InfoDialog::RefWhitePatch_MouseDown(int, int) {
    DoSelectReferenceColor(true);
    return true;
}

bool InfoDialog::RefBlackPatch_MouseDown(int, int) {
    DoSelectReferenceColor(false);
    return true;
}

// The measured colours are shown, not picked.
bool InfoDialog::MeasWhitePatch_MouseDown(int, int) { return false; }
bool InfoDialog::MeasBlackPatch_MouseDown(int, int) { return false; }

// Needs the info editor wizard and a profiling job, because the RGB swatches come from the
// wizard's Lab2RGB; otherwise it only beeps. The measured Lab values become the references, their
// RGB is recomputed, and all values and swatches are redrawn.
void InfoDialog::CopyRefsButton_Action() {
    InfoEditorWizard* wizard = FindInfoEditorWizard();
    if (wizard == nullptr || !wizard->HasProfilingJob()) {
        App().DoBeep();
        return;
    }
    fRefWhiteLab.Assign(fMeasWhiteLab.L, fMeasWhiteLab.a, fMeasWhiteLab.b);
    fRefBlackLab.Assign(fMeasBlackLab.L, fMeasBlackLab.a, fMeasBlackLab.b);
    wizard->Lab2RGB(fRefWhiteLab, fRefWhiteRGB);
    wizard->Lab2RGB(fRefBlackLab, fRefBlackRGB);
    DoUpdateRefValues();
}

// Redraws all twelve Lab labels and all four swatches from the fields. Nothing here changes a
// value, so it is safe to call after any field update.
void InfoDialog::DoUpdateRefValues() {
    ShowLab(WL(), Wa(), Wb(), fRefWhiteLab);
    ShowLab(BL(), Ba(), Bb(), fRefBlackLab);
    Fill(RefWhitePatch(), fRefWhiteRGB);
    Fill(RefBlackPatch(), fRefBlackRGB);
    ShowLab(MWL(), MWa(), MWb(), fMeasWhiteLab);
    ShowLab(MBL(), MBa(), MBb(), fMeasBlackLab);
    Fill(MeasWhitePatch(), fMeasWhiteRGB);
    Fill(MeasBlackPatch(), fMeasBlackRGB);
}

// With no wizard the result is false, as if confirmed, and fUserCancel is left untouched. The
// picker is handed the Lab and RGB fields of the chosen colour. Only a confirmed pick redraws the
// page.
bool InfoDialog::DoSelectReferenceColor(bool isWhite) {
    InfoEditorWizard* wizard = FindInfoEditorWizard();
    if (wizard == nullptr) return false;
    const bool confirmed =
        isWhite ? wizard->ZKPicker(NVK_21_Strings::kProfilingRefWhite(), fRefWhiteLab, fRefWhiteRGB, true)
                : wizard->ZKPicker(NVK_21_Strings::kProfilingRefBlack(), fRefBlackLab, fRefBlackRGB, false);
    fUserCancel = !confirmed;
    if (!fUserCancel) DoUpdateRefValues();
    return fUserCancel;
}

// Restores white L=100 and black L=0 with plain 255 and 0 RGB. When a profiling job exists, the
// RGB is recomputed from the Lab through the wizard instead. The page is not redrawn here; callers
// call DoUpdateRefValues.
void InfoDialog::DoResetRefColors() {
    fRefWhiteLab.Assign(100.0f, 0.0f, 0.0f);
    fRefBlackLab.Assign(0.0f, 0.0f, 0.0f);
    fRefWhiteRGB.Assign(255, 255, 255);
    fRefBlackRGB.Assign(0, 0, 0);
    if (InfoEditorWizard* wizard = FindInfoEditorWizard(); wizard != nullptr && wizard->HasProfilingJob()) {
        wizard->Lab2RGB(fRefWhiteLab, fRefWhiteRGB);
        wizard->Lab2RGB(fRefBlackLab, fRefBlackRGB);
    }
}

// --- Pages ---

void InfoDialog::DoUpdateInfoButtons(std::int64_t page, bool force) {
    // Both page fields are recorded before the early return, so repeating the same page without
    // force does nothing. The constructor sets fLastInfoButton to -1 so page 0 counts as a change.
    // Other buttons are always unchecked, and the chosen one is checked only when forced. Example:
    // page 2 unforced unchecks buttons 0, 1 and 3 and leaves button 2 as the user's press left it.
    const bool changed = page != fLastInfoButton;
    fInfoButton = page;
    fLastInfoButton = page;
    if (!changed && !force) return;
    InfoPagePanel().SetValue(static_cast<int>(page));
    // Another page number sets only the panel.
    if (page < 0 || page > 3) return;
    const std::vector<BevelButton*> buttons = PageButtons();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        if (static_cast<std::int64_t>(k) != page) {
            buttons[k]->setChecked(false);
        } else if (force) {
            buttons[k]->setChecked(true);
        }
    }
}

void InfoDialog::DoShowFolderPath() {
    std::error_code ec;
    // An empty folder is shown as an empty label. If std::filesystem::absolute fails, it reports
    // through ec and returns an empty path, so the label is cleared instead of an exception being
    // thrown.
    const std::filesystem::path path = fProFolder.empty() ? fProFolder : std::filesystem::absolute(fProFolder, ec);
    UseFolderText().SetText(path.string());
}

// --- Files ---

void InfoDialog::HandToPageSix() {
    // Acts only while the tools wizard is on page 6. It copies the popup's text for the current
    // row into the settings, then has the wizard reselect its measurement file and repaint.
    ToolsWizard* wizard = FindToolsWizard();
    if (wizard == nullptr || wizard->Page() != 6) return;
    App().fSettings.fRealPopupProfileName = InfoPopup().RowText(static_cast<int>(fMyDataFilesIndex));
    wizard->DoPageSelectMeasurementFile();
    wizard->RefreshNow();
}

bool InfoDialog::DoHandleArrowKeys(const std::string& key) {
    // With no listed files, or a key that is not a single up or down code, the key is passed on
    // (false). Otherwise the key is always consumed, even at the ends of the list.
    if (fMyNumDataFiles < 1) return false;
    const char code = key.size() == 1 ? key[0] : 0;
    if (code != kUpArrow && code != kDownArrow) return false;
    const std::int64_t rows = InfoPopup().count();
    const std::int64_t i = fMyDataFilesIndex;
    // Example with 3 rows: up at row 0 or down at row 2 beeps and stays put. Down at row 1 moves
    // to row 2 and loads that file.
    const bool atEnd = code == kUpArrow ? i < 1 : i >= rows - 1;
    if (atEnd) {
        App().DoBeep();
    } else {
        // Recorded before the row is selected, so the popup's handler
        // leaves the load to this method.
        fMyDataFilesIndex = code == kUpArrow ? i - 1 : i + 1;
        InfoPopup().SetListIndex(static_cast<int>(fMyDataFilesIndex));
        App().PlaySound(0);
        DoPopulateFrom();
    }
    // Runs after a beep too, so the wizard's page 6 is refreshed with the unchanged row.
    HandToPageSix();
    return true;
}

// Ignored when no files are listed, when the row is outside the list, or when the row is already
// the loaded one. The last case skips the row that DoHandleArrowKeys just selected, because it has
// already recorded that row and loaded its file.
void InfoDialog::InfoPopup_Change() {
    if (fMyNumDataFiles <= 0) return;
    const int row = InfoPopup().ListIndex();
    // Rows outside the list (none while the rows are replaced) name no file.
    if (row < 0 || row >= fMyNumDataFiles) return;
    if (row == fMyDataFilesIndex) return;
    fMyDataFilesIndex = row;
    DoPopulateFrom();
    HandToPageSix();
}

void InfoDialog::UseFolderButton_Action() {}

}  // namespace cvx::tools
