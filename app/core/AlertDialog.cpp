/*
 * Builds the alert window from the static design tables below and wires its buttons and label to
 * the dialog's handlers. Both constructors funnel into Build, which creates the controls, sets the
 * message and Cancel visibility, and shows the window. OK and Cancel record the outcome in
 * fCancelled and only hide the window, so the caller can still read DidCancel. Clicking the "Don't
 * show" label flips the box, and reopening the window clears an earlier cancel.
 */
#include "AlertDialog.h"

#include "TextCatalogue.h"

using namespace cvx::fw;
using cvx::dialogs::kLabelColor;

namespace {

// The title is the empty string; the message goes in AlertText.
const WindowDesign kDesign =
    cvx::dialogs::DialogDesign({.width = 572, .height = 225, .title = NVK_21_Strings::kEmptyString});

// Tab order runs text, OK, Cancel, box, label. The don't-show pair starts hidden, and SetUpBox
// receives the optional initial state of the box.
const ControlDesign kControls[] = {
    cvx::dialogs::LozengeCanvas("AlertCanvas", 30, 26, 0),
    {.name = "AlertText", .kind = ControlKind::Label, .bounds = {120, 25, 416, 135}, .tabIndex = 1,
     .textColor = kLabelColor, .multiline = true, .transparent = true},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {437, 183, 99, 22}, .tabIndex = 2,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {314, 183, 99, 22},
     .tabIndex = 3, .text = NVK_21_Strings::kCancel},
    {.name = "DontShowBox", .kind = ControlKind::CheckBox, .bounds = {14, 184, 20, 20}, .tabIndex = 4,
     .visible = false},
    {.name = "DontShowText", .kind = ControlKind::Label, .bounds = {38, 183, 256, 20}, .tabIndex = 5,
     .text = NVK_21_Strings::kDontShowThisAgain, .textColor = kLabelColor, .visible = false,
     .transparent = true},
};

// Binds each named control's event to the method named after it, e.g. OKButton's Action to
// OKButton_Action.
const HandlerBinding<AlertDialog> kHandlers[] = {
    CVX_HANDLER(AlertDialog, OKButton, Action),
    CVX_HANDLER(AlertDialog, CancelButton, Action),
    CVX_HANDLER(AlertDialog, DontShowText, MouseDown),
};

}  // namespace

const WindowDesign& AlertDialog::Design() { return kDesign; }
std::span<const ControlDesign> AlertDialog::ControlDesigns() { return kControls; }

void AlertDialog::Build(const std::string& message, std::optional<bool> dontShow, bool withCancel) {
    // The controls only exist after Create, so the later calls must follow it.
    Create<AlertDialog>(kDesign, kControls, kHandlers);
    fCancelled = false;
    SetUpBox(dontShow);
    AlertText().SetText(message);
    // Without withCancel the Cancel button stays hidden and only OK can end the alert.
    CancelButton().SetVisible(withCancel);
    OKButton().SetDefault(true);
    Show();
}

// No don't-show state is passed on, so SetUpBox gets nullopt.
AlertDialog::AlertDialog(const std::string& message, bool withCancel) { Build(message, std::nullopt, withCancel); }

AlertDialog::AlertDialog(const std::string& message, bool dontShowInitial, bool withCancel) {
    Build(message, dontShowInitial, withCancel);
}

void AlertDialog::OKButton_Action() {
    fCancelled = false;
    // Hiding rather than closing keeps the object alive for DidCancel and DontShow.
    HideNoting();
}

void AlertDialog::CancelButton_Action() {
    fCancelled = true;
    HideNoting();
}

// Clicking the label behaves like clicking the box; true reports the click as handled.
bool AlertDialog::DontShowText_MouseDown(int, int) {
    FlipBox();
    return true;
}

void AlertDialog::Event_Open() {
    DialogFrame::Event_Open();
    // Cleared after the base open so a reopened alert does not report a previous Cancel.
    fCancelled = false;
}
