// The preferences window's settings: loaded into the controls when it
// opens, stored with the preferences file on OK, left alone on Cancel.
#include "PreferencesDialog.h"

#include <memory>

#include "Corvex3PrintApp.h"

using cvx::core::AppSettings;
using cvx::fw::CheckBox;
using cvx::fw::PopupMenu;

namespace {

// A check box that stands for one Boolean setting; an inverted box shows
// the setting's opposite (a don't-show-again flag as "show").
struct BoxSetting {
    CheckBox& (PreferencesDialog::*box)();
    bool AppSettings::* setting;
    bool inverted;
};

const BoxSetting kBoxSettings[] = {
    {&PreferencesDialog::SoundOnMeasureStart, &AppSettings::fSoundOnMeasureStart, false},
    {&PreferencesDialog::SoundOnMeasureEnd, &AppSettings::fSoundOnMeasureEnd, false},
    {&PreferencesDialog::SoundsFromCursor, &AppSettings::fSoundsDuringCursorMovement, false},
    {&PreferencesDialog::ExportRawText, &AppSettings::fExportRawText, false},
    {&PreferencesDialog::RestorePageSetup, &AppSettings::fRestorePageSetup, false},
    {&PreferencesDialog::TakeSpectroPulse, &AppSettings::fTakeSpectroPulse, false},
    {&PreferencesDialog::StripTutorialBox, &AppSettings::fDSAStripReadingTutorial, true},
    {&PreferencesDialog::EZBox, &AppSettings::fAllowEZChecking, false},
    {&PreferencesDialog::PauseBox, &AppSettings::fPauseAfterPage, false},
    {&PreferencesDialog::LRIntentBox, &AppSettings::fLightroomFriendlyIntent, false},
    {&PreferencesDialog::WelcomeScreenBox, &AppSettings::fDSAWelcome, true},
};

// Selects `row` when the popup has it; otherwise no row, so that OK keeps
// the stored value rather than storing one the user never saw.
void SelectRow(PopupMenu& popup, std::int64_t row) {
    popup.SetListIndex(row >= 0 && row < popup.count() ? static_cast<int>(row) : -1);
}

// Row 0 is False, row 1 True; no row keeps the value.
void StoreTwoRowChoice(PopupMenu& popup, bool& value) {
    if (popup.ListIndex() == 0) value = false;
    if (popup.ListIndex() == 1) value = true;
}

}  // namespace

void PreferencesDialog::Event_Open() {
    Guarded(kModuleNumber, kLocOpen, [&] {
        DialogFrame::Event_Open();
        AppSettings& s = App().fSettings;
        fSensorIndex = 0;
        fUserChange = false;
        SensorPopup().SetListIndex(static_cast<int>(fSensorIndex));
        fUserChange = true;

        fDefaultTemplate = s.fDefaultTemplate;
        SelectRow(DefaultTargetPopup(), fDefaultTemplate - 1);
        for (const BoxSetting& b : kBoxSettings) (this->*b.box)().SetValue(s.*b.setting != b.inverted);
        SelectRow(WorkingSpaceForPreviewPopup(), s.fWorkingSpaceForPreviewIndex);
        VantelBox().SetValue(s.fUseVantel);
        CheckForUpdatesBox().SetValue(s.fCheckForUpdates || s.fCheckForUpgrades);
        DoInitPrecisionPopup();
        DoInitLocationPopup();
        OSXLocationText().SetVisible(false);
        OSXLocationPopup().SetVisible(false);

        fFirstTime = true;
        fUserChange = false;
        DoUpdateSensorControls(false);
        fUserChange = true;
    });
}

void PreferencesDialog::DoInitPrecisionPopup() {
    Guarded(kModuleNumber, kLocInitPrecisionPopup,
            [&] { PrecisionPopup().SetListIndex(App().fSettings.fHighPrecision ? 1 : 0); });
}

// Profiles are saved for this user only: the all-users setting is cleared
// as the window opens, whether or not OK follows.
void PreferencesDialog::DoInitLocationPopup() {
    Guarded(kModuleNumber, kLocInitLocationPopup, [&] {
        Corvex3PrintApp& app = App();
        app.fSettings.fOSXAllUsers = false;
        OSXLocationPopup().SetListIndex(app.fSettings.fOSXAllUsers ? 1 : 0);
        if (app.fIsLion || app.fIsMountainLion) OSXLocationPopup().SetEnabled(false);
    });
}

void PreferencesDialog::OKButton_Action() {
    Corvex3PrintApp& app = App();
    AppSettings& s = app.fSettings;
    for (const BoxSetting& b : kBoxSettings) s.*b.setting = (this->*b.box)().Value() != b.inverted;
    if (DefaultTargetPopup().ListIndex() >= 0) s.fDefaultTemplate = DefaultTargetPopup().ListIndex() + 1;
    if (WorkingSpaceForPreviewPopup().ListIndex() >= 0) {
        s.fWorkingSpaceForPreviewIndex = WorkingSpaceForPreviewPopup().ListIndex();
    }
    s.fCheckForUpdates = CheckForUpdatesBox().Value();
    s.fCheckForUpgrades = CheckForUpdatesBox().Value();
    // The working spaces follow the workflow only when it changed; both
    // working-space settings are stored by then.
    if (VantelBox().Value() != s.fUseVantel) {
        s.fUseVantel = VantelBox().Value();
        if (auto* wizard = Wizard()) wizard->DoSelectWorkingSpace();
    }
    StoreTwoRowChoice(PrecisionPopup(), s.fHighPrecision);
    StoreTwoRowChoice(OSXLocationPopup(), s.fOSXAllUsers);
    app.PrefsWrite();
    Hide();
}

void PreferencesDialog::CancelButton_Action() { Hide(); }

// Clears every don't-show-again setting and writes the file at once,
// whatever OK or Cancel do later.
void PreferencesDialog::ResetDSAButton_Action() { App().DoResetDSA(); }

bool PreferencesDialog::Flip(CheckBox& box) {
    box.SetValue(!box.Value());
    return false;
}

bool PreferencesDialog::SoundOnMeasStartText_MouseDown(int, int) { return Flip(SoundOnMeasureStart()); }
bool PreferencesDialog::SoundOnMeasEndText_MouseDown(int, int) { return Flip(SoundOnMeasureEnd()); }
bool PreferencesDialog::SoundOnCursText_MouseDown(int, int) { return Flip(SoundsFromCursor()); }
bool PreferencesDialog::SoundOnMeasStartText1_MouseDown(int, int) { return Flip(SoundOnMeasureStart()); }
bool PreferencesDialog::VantelText_MouseDown(int, int) { return Flip(VantelBox()); }
bool PreferencesDialog::SoftwareUpdateText_MouseDown(int, int) { return Flip(CheckForUpdatesBox()); }
bool PreferencesDialog::StripTutorialText_MouseDown(int, int) { return Flip(StripTutorialBox()); }
bool PreferencesDialog::EZText_MouseDown(int, int) { return Flip(EZBox()); }
bool PreferencesDialog::PauseText_MouseDown(int, int) { return Flip(PauseBox()); }
bool PreferencesDialog::LRIntentText_MouseDown(int, int) { return Flip(LRIntentBox()); }
bool PreferencesDialog::WelcomeScreenText_MouseDown(int, int) { return Flip(WelcomeScreenBox()); }

namespace cvx::settingsui {

void DoPrefs() {
    auto dialog = std::make_unique<PreferencesDialog>();
    dialog->ShowModal();
    if (App().NeedsRefreshFix()) dialog->update();
    dialog->Close();
}

}  // namespace cvx::settingsui
