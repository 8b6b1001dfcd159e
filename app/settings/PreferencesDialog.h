#pragma once
// The preferences window: the settings are copied into its controls when it
// opens and back, with the preferences file written, on OK; Cancel stores
// nothing. Its instrument section switches the wizard's instrument on or off
// at once and shows the unit identifier and firmware revision. Many controls
// lie outside the window or are hidden: they still carry their settings
// through OK unchanged.

#include <cstdint>
#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "PreferencesWizard.h"

class PreferencesDialog : public cvx::dialogs::DialogFrame {
public:
    static constexpr std::int64_t kModuleNumber = 11;
    enum Location : std::int64_t {
        kLocConstructor = 1,
        kLocToggleJX3 = 4,
        kLocUpdateSensorControls = 7,
        kLocIsDeviceJX3 = 8,
        kLocIsDeviceNone = 9,
        kLocOpen = 14,
        kLocInitLocationPopup = 23,
        kLocInitPrecisionPopup = 25,
    };

    // Builds the window, loads the settings and shows it.
    PreferencesDialog();

    CVX_CONTROL(GroupBox, GroupBox1)
    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(Label, StaticText2)
    CVX_CONTROL(Label, UnitIDText)
    CVX_CONTROL(Label, FirmwareRevText)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PushButton, CancelButton)
    CVX_CONTROL(PopupMenu, SensorPopup)
    CVX_CONTROL(Label, StaticText3)
    CVX_CONTROL(Line, Separator1)
    CVX_CONTROL(Label, EmuIndexVal)
    CVX_CONTROL(Label, EmuMaxVal)
    CVX_CONTROL(Label, EmuRGBText)
    CVX_CONTROL(CheckBox, SoundOnMeasureStart)
    CVX_CONTROL(CheckBox, SoundsFromCursor)
    CVX_CONTROL(CheckBox, SoundOnMeasureEnd)
    CVX_CONTROL(Label, StaticText4)
    CVX_CONTROL(Line, Separator2)
    CVX_CONTROL(PopupMenu, DefaultTargetPopup)
    CVX_CONTROL(CheckBox, ExportRawText)
    CVX_CONTROL(Label, StaticTextOther)
    CVX_CONTROL(CheckBox, RestorePageSetup)
    CVX_CONTROL(CheckBox, TakeSpectroPulse)
    CVX_CONTROL(Label, SoundOnMeasStartText)
    CVX_CONTROL(Label, SoundOnMeasEndText)
    CVX_CONTROL(Label, SoundOnCursText)
    CVX_CONTROL(Label, SoundOnMeasStartText1)
    CVX_CONTROL(Label, WorkingSpaceText)
    CVX_CONTROL(PopupMenu, WorkingSpaceForPreviewPopup)
    CVX_CONTROL(CheckBox, VantelBox)
    CVX_CONTROL(Label, VantelText)
    CVX_CONTROL(Label, TText1)
    CVX_CONTROL(PopupMenu, OSXLocationPopup)
    CVX_CONTROL(Label, OSXLocationText)
    CVX_CONTROL(Label, PrecisionText)
    CVX_CONTROL(PopupMenu, PrecisionPopup)
    CVX_CONTROL(CheckBox, CheckForUpdatesBox)
    CVX_CONTROL(Label, SoftwareUpdateText)
    CVX_CONTROL(Label, StripTutorialText)
    CVX_CONTROL(CheckBox, StripTutorialBox)
    CVX_CONTROL(Label, EZText)
    CVX_CONTROL(CheckBox, EZBox)
    CVX_CONTROL(Label, PauseText)
    CVX_CONTROL(CheckBox, PauseBox)
    CVX_CONTROL(Label, LRIntentText)
    CVX_CONTROL(CheckBox, LRIntentBox)
    CVX_CONTROL(Label, ResetDSALabel)
    CVX_CONTROL(PushButton, ResetDSAButton)
    CVX_CONTROL(Label, WelcomeScreenText)
    CVX_CONTROL(CheckBox, WelcomeScreenBox)
    CVX_CONTROL(Label, VelmarLabel)
    CVX_CONTROL(PopupMenu, VelmarPopup)
    CVX_CONTROL(PushButton, VelmarRefreshButton)
    CVX_CONTROL(PushButton, VelmarConnectButton)

    // --- Settings ---
    void Event_Open() override;
    void Event_Close() override {}
    void OKButton_Action();
    void CancelButton_Action();
    void ResetDSAButton_Action();
    // A click on the words beside a box flips the box.
    bool SoundOnMeasStartText_MouseDown(int x, int y);
    bool SoundOnMeasEndText_MouseDown(int x, int y);
    bool SoundOnCursText_MouseDown(int x, int y);
    bool SoundOnMeasStartText1_MouseDown(int x, int y);
    bool VantelText_MouseDown(int x, int y);
    bool SoftwareUpdateText_MouseDown(int x, int y);
    bool StripTutorialText_MouseDown(int x, int y);
    bool EZText_MouseDown(int x, int y);
    bool PauseText_MouseDown(int x, int y);
    bool LRIntentText_MouseDown(int x, int y);
    bool WelcomeScreenText_MouseDown(int x, int y);
    void DoInitPrecisionPopup();
    void DoInitLocationPopup();

    // --- Instrument section ---
    void SensorPopup_Change();
    // Brings the popup and the two read-outs into line with the instrument.
    void DoUpdateSensorControls(bool userAction);
    void DoToggleJX3(bool on);
    bool IsDeviceJX3();
    bool IsDeviceNone();

    // The wireless instrument's controls and hooks; nothing drives them.
    void VelmarPopup_Change() {}
    bool VelmarPopup_KeyDown(const std::string&) { return false; }
    bool VelmarPopup_MouseDown(int, int) { return false; }
    void VelmarRefreshButton_Action();
    void VelmarConnectButton_Action() {}
    bool DidConnectToDevice(const std::string& name);
    bool DidDisconnectFromDevice();
    void DoToggleVelmar(bool on) { DoToggleJX3(on); }
    bool VelmarDiscovered(const std::string&, const std::string&) { return false; }
    bool VelmarSetFirmwareId(const std::string&, const std::string&) { return false; }

    std::int64_t fSensorIndex = 0;
    bool fUserChange = false;
    bool fFirstTime = false;
    std::int64_t fDefaultTemplate = 0;
    std::int64_t fMyModuleNumber = kModuleNumber;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    // The application's wizard window as this window uses it; null without one.
    static cvx::settingsui::PreferencesWizard* Wizard();
    static bool Flip(cvx::fw::CheckBox& box);
};

namespace cvx::settingsui {
// The File menu's Preferences command: the window, run modally, then closed.
// Nothing is read back: OK has stored the settings already.
void DoPrefs();
}  // namespace cvx::settingsui
