/*
 * Runs the white calibration dialog. Opening resets the state and shows the waiting prompt. A
 * press of a character with code 3 or 13, or of a measuring key, runs one white calibration
 * through the owner's instrument controller. The prompt, progress wheel and button caption then
 * show the outcome. fCalibratingWhite says a calibration is still wanted, and fCalibrated stops
 * further keyboard triggering after the first attempt. Each step runs inside Guarded with its own
 * location code.
 */
#include "ToolsCalWindow.h"

#include "Corvex3PrintApp.h"
#include "RB_JX3.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

// Location codes reported with fMyModuleNumber when Guarded catches an exception in the matching
// step.
enum Location : int64_t {
    kLocOpen = 1,
    kLocKeyDown = 2,
    kLocJX3Action = 4,
    kLocWhiteCal = 5,
    kLocSetupWhiteCal = 7,
};

const WindowDesign kDesign = DialogDesign({.width = 494, .height = 188, .title = NVK_21_Strings::kTitleToolsCalibration});

const ControlDesign kControls[] = {
    {.name = "WaitingPrompt", .kind = ControlKind::Label, .bounds = {146, 103, 324, 18}, .tabIndex = 0,
     .text = NVK_21_Strings::kProfilingWaitingForWhiteCal, .italic = true, .textColor = kValueColor,
     .multiline = true, .transparent = true},
    {.name = "MainPrompt", .kind = ControlKind::Label, .bounds = {120, 26, 353, 71}, .tabIndex = 2,
     .text = NVK_21_Strings::kProfilingWhiteCalPrompt, .textColor = kLabelColor, .multiline = true,
     .transparent = true},
    {.name = "CancelOKButton", .kind = ControlKind::PushButton, .bounds = {345, 144, 99, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kCancel},
    LozengeCanvas("AlertCanvas", 30, 26, 4),
    {.name = "CalProgressWheel", .kind = ControlKind::ProgressWheel, .bounds = {120, 103, 16, 16}, .tabIndex = 5},
    {.name = "lrLabel", .kind = ControlKind::Label, .bounds = {20, 145, 218, 20}, .tabIndex = 6, .text = "Untitled",
     .textColor = kValueColor, .visible = false, .transparent = true},
};

const HandlerBinding<ToolsCalWindow> kHandlers[] = {
    CVX_HANDLER(ToolsCalWindow, CancelOKButton, Action),
};

}  // namespace

const WindowDesign& ToolsCalWindow::Design() { return kDesign; }

ToolsCalWindow::ToolsCalWindow(cvx::instrument::InstrumentOwner& owner) : fOwner(owner) {
    Create<ToolsCalWindow>(kDesign, kControls, kHandlers);
}

// Every instrument call in this window goes through the owner's controller, reached here.
cvx::instrument::RB_JX3& ToolsCalWindow::Controller() {
    return Deref(fOwner.JX3());
}

void ToolsCalWindow::Event_Open() {
    Guarded(fMyModuleNumber, kLocOpen, [&] {
        DialogFrame::Event_Open();
        // The module number is set again on each opening, so later guards report under this
        // window's number.
        fMyModuleNumber = kModuleNumber;
        CancelOKButton().SetCaption(NVK_21_Strings::kCancel());
        SetupWhiteCal();
        Show();
    });
}

void ToolsCalWindow::SetupWhiteCal() {
    Guarded(fMyModuleNumber, kLocSetupWhiteCal, [&] {
        fCalibratingWhite = true;
        fCalibrated = false;
        // The prompt drops the first four characters of the step text. Example: "2 - Place…"
        // becomes "Place…". A text of four characters or fewer gives an empty prompt.
        if (Controller().IsTorvane()) {
            // The second model's step text opens with its number ("2 - ").
            const std::string step = Q7R_VQ_Strings::kVQSpectroCalibration2();
            MainPrompt().SetText(step.size() > 4 ? step.substr(4) : std::string());
        } else {
            MainPrompt().SetText(NVK_21_Strings::kProfilingWhiteCalPrompt());
        }
        CalProgressWheel().SetVisible(true);
        WaitingPrompt().SetText(NVK_21_Strings::kProfilingWaitingForWhiteCal());
    });
}

void ToolsCalWindow::DoJX3Action() {
    Guarded(fMyModuleNumber, kLocJX3Action, [&] {
        if (fCalibratingWhite) DoWhiteCal();
        // Set after every call, whether calibration ran, was cancelled, failed or succeeded.
        fCalibrated = true;
    });
}

void ToolsCalWindow::DoWhiteCal() {
    Guarded(fMyModuleNumber, kLocWhiteCal, [&] {
        WaitingPrompt().SetText(NVK_21_Strings::kProfilingCalibratingWhite());
        // The instrument blocks the main thread: show the text first.
        repaint();
        cvx::instrument::RB_JX3& jx3 = Controller();
        jx3.SetADCSamplingRate(1);
        bool cancelled = false;
        const bool ok = jx3.CalibrateWhite(cancelled);
        if (cancelled) {
            // The controller has told the user; the next press tries again.
            WaitingPrompt().SetText(NVK_21_Strings::kProfilingWaitingForWhiteCal());
            return;
        }
        // On failure, fCalibratingWhite is cleared so later DoJX3Action calls do not calibrate
        // again. The progress wheel stays visible.
        if (!ok) {
            App().DoAlert(NVK_21_Strings::kProfilingErrCalWhite(), false, false);
            fCalibratingWhite = false;
            return;
        }
        // Success swaps the wheel for the completion text and turns Cancel into a default OK
        // button that hides the window.
        CalProgressWheel().SetVisible(false);
        WaitingPrompt().SetText(NVK_21_Strings::kProfilingCalComplete());
        CancelOKButton().SetCaption(NVK_21_Strings::kOK());
        CancelOKButton().SetDefault(true);
        fCalibratingWhite = false;
    });
}

bool ToolsCalWindow::Event_KeyDown(const std::string& key) {
    return Guarded(fMyModuleNumber, kLocKeyDown, [&] {
        // Only the first character is checked. An empty key gives 0, which matches neither 3 nor
        // 13.
        const char code = key.empty() ? 0 : key[0];
        if (code != 3 && code != 13 && !Corvex3PrintApp::IsMeasureKey(key)) return false;
        // Only the first attempt comes from the keyboard; after it the key
        // is left to the window (OK is the default button after success).
        if (fCalibrated) return false;
        DoJX3Action();
        return true;
    });
}

// Hides the window whatever state the calibration is in.
void ToolsCalWindow::CancelOKButton_Action() { Hide(); }

// Hides the wheel and shows the pass or fail text. It always returns true.
bool ToolsCalWindow::VelmarDidPassCalibration(bool passed) {
    CalProgressWheel().SetVisible(false);
    WaitingPrompt().SetText(passed ? "Velmar passed calibration" : "Velmar did not pass calibration");
    return true;
}
