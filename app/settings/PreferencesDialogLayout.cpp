// The preferences window's design: its 54 controls in creation order and
// the handlers bound to them.
#include "PreferencesDialog.h"

#include "Corvex3PrintApp.h"
#include "Separator.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using cvx::dialogs::kLabelColor;
using cvx::dialogs::kValueColor;

namespace {

// Text colour for the three parked read-outs and for the hidden "Other" label.
constexpr Color kBlack = Rgb(0, 0, 0);

// Starts from the shared dialog design at 619 by 568 with the Preferences title and adds only a
// minimize button.
constexpr WindowDesign PrefsDesign() {
    WindowDesign d = cvx::dialogs::DialogDesign({.width = 619, .height = 568, .title = NVK_21_Strings::kPreferences});
    d.hasMinimizeButton = true;
    return d;
}
// Built once; Create and Design() both use this same object.
const WindowDesign kDesign = PrefsDesign();

// Row 0 is None and row 1 is the spectro. Event_Open sets fSensorIndex to 0, so the popup always
// opens on None.
const Text kSensorRows[] = {NVK_21_Strings::kPrefsNone, NVK_21_Strings::kPrefsSpectro};
// A single None row; the popup is hidden and its handlers do nothing.
const Text kVelmarRows[] = {NVK_21_Strings::kPrefsNone};
// OK stores ListIndex() + 1 as fDefaultTemplate, and Event_Open selects fDefaultTemplate - 1. So
// row 0 (Fast) is template 1 and row 3 (Expert Large) is template 4. A stored 0 or 5 gives row -1
// or 4, SelectRow leaves no row selected, and OK keeps the old value.
const Text kTargetRows[] = {NVK_21_Strings::kTargetFast, NVK_21_Strings::kTargetHighQuality,
                            NVK_21_Strings::kTargetExpert, NVK_21_Strings::kTargetExpertLarge};
// The row index is stored directly as fWorkingSpaceForPreviewIndex: 0 for the first working space,
// 1 for the second.
const Text kWorkingSpaceRows[] = {NVK_21_Strings::k22AdobeRGB, NVK_21_Strings::k22Vantel};
// StoreTwoRowChoice turns row 1 into fOSXAllUsers true and row 0 into false. DoInitLocationPopup
// clears the setting first, so the popup always opens on row 0, this user.
const Text kLocationRows[] = {NVK_21_Strings::kProfilingLocationThisUser, NVK_21_Strings::kProfilingLocationAllUsers};
// Row 0 is normal precision and row 1 is high. DoInitPrecisionPopup and StoreTwoRowChoice both map
// fHighPrecision false to 0 and true to 1.
const Text kPrecisionRows[] = {NVK_21_Strings::kProfilingNormal, NVK_21_Strings::kProfilingHigh};

// The check boxes carry no caption: the words are the label beside each.
constexpr ControlDesign Box(std::string_view name, int left, int top, int tabIndex) {
    // Callers put each box at left 48, with its label at left 73. They pass tab indexes in
    // vertical order, not table order: SoundOnMeasureEnd at top 200 gets 4, although it is listed
    // after SoundsFromCursor at top 224, which gets 5.
    return {.name = name, .kind = ControlKind::CheckBox, .bounds = {left, top, 22, 24}, .tabIndex = tabIndex,
            .fontSize = 12};
}
// A left-aligned label in the label colour that is never a tab stop. The caller chooses
// transparency: the strip-tutorial, EZ, Lightroom-intent and welcome labels pass false.
constexpr ControlDesign GreyLabel(std::string_view name, Rect bounds, Text text, bool transparent) {
    return {.name = name, .kind = ControlKind::Label, .bounds = bounds, .text = text, .textColor = kLabelColor,
            .align = Align::Left, .transparent = transparent, .tabStop = false};
}
// A read-out beyond the window's right edge that nothing fills.
constexpr ControlDesign ParkedReadout(std::string_view name, Rect bounds) {
    // The window is 619 wide, and these read-outs start at left 1027 or more, so they are created
    // but never seen. They use 9-point, centred, black text.
    return {.name = name, .kind = ControlKind::Label, .bounds = bounds, .fontSize = 9, .textColor = kBlack,
            .align = Align::Center, .tabStop = false};
}

// Tab stops: OK, Cancel, the sensor popup, the ten boxes top to bottom and
// the location popup; every other control has none.
const ControlDesign kControls[] = {
    {.name = "GroupBox1", .kind = ControlKind::GroupBox, .bounds = {221, 47, 370, 66}, .fontSize = 12,
     .tabStop = false},
    {.name = "StaticText1", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {243, 58, 170, 20},
     .text = NVK_21_Strings::kPrefsUnitID, .textColor = kLabelColor, .align = Align::Left, .transparent = true},
    {.name = "StaticText2", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {243, 84, 170, 20},
     .text = NVK_21_Strings::kPrefsFirmwareRevision, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
    {.name = "UnitIDText", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {444, 59, 127, 20},
     .text = NVK_21_Strings::kHuh, .textColor = kValueColor, .align = Align::Left, .transparent = true},
    {.name = "FirmwareRevText", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {444, 84, 127, 20},
     .text = NVK_21_Strings::kHuh, .textColor = kValueColor, .align = Align::Left, .transparent = true},
    // Neither button is the default or the cancel button.
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {497, 519, 99, 22}, .tabIndex = 0,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {388, 519, 99, 22}, .tabIndex = 1,
     .text = NVK_21_Strings::kCancel},
    {.name = "SensorPopup", .kind = ControlKind::PopupMenu, .bounds = {20, 46, 126, 20}, .tabIndex = 2,
     .rows = kSensorRows},
    GreyLabel("StaticText3", {20, 20, 172, 20}, NVK_21_Strings::kPrefsSensor, true),
    {.name = "Separator1", .kind = ControlKind::Line, .bounds = {20, 133, 575, 13}, .tabStop = false,
     .factory = cvx::dialogs::Separator::Make},
    ParkedReadout("EmuIndexVal", {1027, 95, 20, 20}),
    ParkedReadout("EmuMaxVal", {1196, 556, 20, 20}),
    ParkedReadout("EmuRGBText", {1033, 565, 74, 18}),
    Box("SoundOnMeasureStart", 48, 176, 3),
    Box("SoundsFromCursor", 48, 224, 5),
    Box("SoundOnMeasureEnd", 48, 200, 4),
    GreyLabel("StaticText4", {20, 153, 100, 20}, NVK_21_Strings::kPrefsSound, true),
    {.name = "Separator2", .kind = ControlKind::Line, .bounds = {25, 254, 570, 13}, .tabStop = false,
     .factory = cvx::dialogs::Separator::Make},
    {.name = "DefaultTargetPopup", .kind = ControlKind::PopupMenu, .bounds = {725, 149, 150, 23}, .visible = false,
     .tabStop = false, .rows = kTargetRows},
    {.name = "ExportRawText", .kind = ControlKind::CheckBox, .bounds = {920, 160, 185, 20}, .fontSize = 12,
     .visible = false, .enabled = false, .tabStop = false},
    {.name = "StaticTextOther", .kind = ControlKind::Label, .bounds = {717, 47, 100, 20},
     .text = NVK_21_Strings::k12Other, .fontSize = 12, .textColor = kBlack, .align = Align::Left,
     .visible = false, .transparent = true, .tabStop = false},
    {.name = "RestorePageSetup", .kind = ControlKind::CheckBox, .bounds = {745, 72, 279, 26},
     .text = NVK_21_Strings::k12PrefsRestorePageSetup, .fontSize = 12, .visible = false, .enabled = false,
     .tabStop = false},
    {.name = "TakeSpectroPulse", .kind = ControlKind::CheckBox, .bounds = {745, 99, 279, 26},
     .text = NVK_21_Strings::k12TakeSpectroPulse, .fontSize = 12, .visible = false, .enabled = false,
     .tabStop = false},
    GreyLabel("SoundOnMeasStartText", {73, 177, 303, 20}, NVK_21_Strings::kPrefsSoundOnMeasureStart, true),
    GreyLabel("SoundOnMeasEndText", {73, 201, 303, 20}, NVK_21_Strings::kPrefsSoundOnMeasureEnd, true),
    GreyLabel("SoundOnCursText", {73, 225, 303, 20}, NVK_21_Strings::kPrefsSoundsFromCursor, true),
    GreyLabel("SoundOnMeasStartText1", {221, 20, 359, 20}, NVK_21_Strings::kPrefsSensorInfo, true),
    {.name = "WorkingSpaceText", .kind = ControlKind::Label, .bounds = {683, 548, 150, 20},
     .text = NVK_21_Strings::k22WorkingSpace, .fontSize = 12, .textColor = kLabelColor, .align = Align::Left},
    {.name = "WorkingSpaceForPreviewPopup", .kind = ControlKind::PopupMenu, .bounds = {717, 595, 126, 20},
     .tabStop = false, .rows = kWorkingSpaceRows},
    Box("VantelBox", 48, 276, 6),
    GreyLabel("VantelText", {73, 278, 273, 20}, NVK_21_Strings::k22UseVantelWorkflow, true),
    {.name = "TText1", .kind = ControlKind::Label, .bounds = {855, 555, 203, 20}, .text = "VQ Build Sequence:",
     .fontSize = 12, .textColor = kLabelColor, .align = Align::Left},
    {.name = "OSXLocationPopup", .kind = ControlKind::PopupMenu, .bounds = {435, 279, 159, 20}, .tabIndex = 13,
     .fontSize = 12, .rows = kLocationRows},
    {.name = "OSXLocationText", .kind = ControlKind::Label, .bounds = {279, 279, 144, 20},
     .text = NVK_21_Strings::kProfilingLocation, .textColor = kLabelColor, .align = Align::Right,
     .transparent = true},
    {.name = "PrecisionText", .kind = ControlKind::Label, .bounds = {646, 289, 140, 20},
     .text = NVK_21_Strings::kProfilingPrecision, .fontSize = 14, .textColor = kLabelColor, .align = Align::Right},
    {.name = "PrecisionPopup", .kind = ControlKind::PopupMenu, .bounds = {809, 287, 238, 20}, .tabStop = false,
     .rows = kPrecisionRows},
    Box("CheckForUpdatesBox", 48, 308, 7),
    GreyLabel("SoftwareUpdateText", {73, 309, 518, 20}, Q7R_VQ1_Strings::kVQ1_SU_AutomaticallyCheckForUpdates, true),
    GreyLabel("StripTutorialText", {73, 343, 518, 20}, Q7R_VQ2_Strings::kVQ2StripReadingTutorial, false),
    Box("StripTutorialBox", 48, 342, 8),
    GreyLabel("EZText", {73, 413, 518, 20}, Q7R_VQ3_Strings::kVQ3_EZColorChecker, false),
    Box("EZBox", 48, 412, 10),
    {.name = "PauseText", .kind = ControlKind::Label, .bounds = {73, 379, 522, 20},
     .text = Q7R_VQ4_Strings::kVQ4PauseBetweenPages, .textColor = kLabelColor, .align = Align::Left,
     .multiline = true},
    Box("PauseBox", 48, 376, 9),
    GreyLabel("LRIntentText", {73, 447, 518, 20}, Q7R_VQ6_Strings::kVQ6LightroomIntentAdjust, false),
    Box("LRIntentBox", 48, 446, 11),
    {.name = "ResetDSALabel", .kind = ControlKind::Label, .bounds = {920, 448, 296, 20},
     .text = NVK_21_Strings::IDS_Preferences_6, .fontSize = 12, .textColor = kLabelColor, .align = Align::Left},
    {.name = "ResetDSAButton", .kind = ControlKind::PushButton, .bounds = {936, 480, 153, 22},
     .text = NVK_21_Strings::kReset, .tabStop = false},
    GreyLabel("WelcomeScreenText", {73, 482, 507, 20}, NVK_21_Strings::kShowWelcomeOnLaunch, false),
    Box("WelcomeScreenBox", 48, 481, 12),
    {.name = "VelmarLabel", .kind = ControlKind::Label, .bounds = {20, 78, 126, 20}, .textColor = kLabelColor,
     .align = Align::Left, .multiline = true},
    {.name = "VelmarPopup", .kind = ControlKind::PopupMenu, .bounds = {20, 103, 126, 20}, .visible = false,
     .tabStop = false, .rows = kVelmarRows},
    {.name = "VelmarRefreshButton", .kind = ControlKind::PushButton, .bounds = {151, 103, 69, 20},
     .text = "Refresh", .visible = false, .tabStop = false},
    {.name = "VelmarConnectButton", .kind = ControlKind::PushButton, .bounds = {151, 127, 69, 20},
     .text = "Connect", .visible = false, .tabStop = false},
};

// Twenty bindings. Check boxes and the precision, target, working-space and location popups get
// none; their values are read only when OK is pressed. Each clickable label here flips its box
// through Flip in the dialog code.
const HandlerBinding<PreferencesDialog> kHandlers[] = {
    CVX_HANDLER(PreferencesDialog, OKButton, Action),
    CVX_HANDLER(PreferencesDialog, CancelButton, Action),
    CVX_HANDLER(PreferencesDialog, SensorPopup, Change),
    CVX_HANDLER(PreferencesDialog, SoundOnMeasStartText, MouseDown),
    CVX_HANDLER(PreferencesDialog, SoundOnMeasEndText, MouseDown),
    CVX_HANDLER(PreferencesDialog, SoundOnCursText, MouseDown),
    CVX_HANDLER(PreferencesDialog, SoundOnMeasStartText1, MouseDown),
    CVX_HANDLER(PreferencesDialog, VantelText, MouseDown),
    CVX_HANDLER(PreferencesDialog, SoftwareUpdateText, MouseDown),
    CVX_HANDLER(PreferencesDialog, StripTutorialText, MouseDown),
    CVX_HANDLER(PreferencesDialog, EZText, MouseDown),
    CVX_HANDLER(PreferencesDialog, PauseText, MouseDown),
    CVX_HANDLER(PreferencesDialog, LRIntentText, MouseDown),
    CVX_HANDLER(PreferencesDialog, ResetDSAButton, Action),
    CVX_HANDLER(PreferencesDialog, WelcomeScreenText, MouseDown),
    CVX_HANDLER(PreferencesDialog, VelmarPopup, Change),
    CVX_HANDLER(PreferencesDialog, VelmarPopup, KeyDown),
    CVX_HANDLER(PreferencesDialog, VelmarPopup, MouseDown),
    CVX_HANDLER(PreferencesDialog, VelmarRefreshButton, Action),
    CVX_HANDLER(PreferencesDialog, VelmarConnectButton, Action),
};

}  // namespace

// Returns the same tables the constructor passes to Create, so a caller sees exactly the design
// that is built.
const WindowDesign& PreferencesDialog::Design() { return kDesign; }
std::span<const ControlDesign> PreferencesDialog::ControlDesigns() { return kControls; }

// A failure while the window is built or loaded ends the run with this
// class's report.
PreferencesDialog::PreferencesDialog() {
    // Module 11 with location 1 tags any failure inside the lambda, so the report shows that it
    // came from building this window.
    Guarded(kModuleNumber, kLocConstructor, [&] {
        // Builds the controls from kControls in table order, so a control with a parent comes
        // after its parent (GroupBox1 before its four labels), and binds kHandlers to this object.
        Create<PreferencesDialog>(kDesign, kControls, kHandlers);
        // Showing follows Create, so the window first appears with every control in place.
        Show();
    });
}
