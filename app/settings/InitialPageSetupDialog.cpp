/*
 * Builds and runs the alert that asks the user to make a page setup before going on. The tables
 * below describe the window and its eight controls. The constructor creates them from those
 * tables, puts in the message, chooses whether Cancel shows and whether OK is the default button,
 * then shows the window. Each button records in fCancelled which one ended the dialog and then
 * hides it, and Event_Open clears that flag each time the window opens.
 */
#include "InitialPageSetupDialog.h"

#include <memory>

#include "TextCatalogue.h"

using namespace cvx::fw;

namespace {

// The same object is passed to Create and returned by Design(), so the window built and the design
// reported always agree.
const WindowDesign kDesign =
    cvx::dialogs::DialogDesign({.width = 759, .height = 534, .title = NVK_21_Strings::kInitialPageSetup});

// No button is the cancel button: Escape never presses one.
const ControlDesign kControls[] = {
    cvx::dialogs::LozengeCanvas("AlertCanvas", 20, 26, 0),
    {.name = "AlertText", .kind = ControlKind::Label, .bounds = {110, 23, 602, 90}, .tabIndex = 1,
     .text = NVK_21_Strings::kPageSetupInitialWarning, .textColor = cvx::dialogs::kLabelColor,
     .align = Align::Left, .multiline = true, .transparent = true},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {449, 488, 250, 20}, .tabIndex = 2,
     .text = NVK_21_Strings::kPerformPageSetup},
    {.name = "Canvas1", .kind = ControlKind::Canvas, .bounds = {409, 135, 303, 250}, .tabIndex = 3,
     .picture = "OurLandscape", .takesFocus = false},
    {.name = "Canvas2", .kind = ControlKind::Canvas, .bounds = {71, 110, 300, 300}, .tabIndex = 4,
     .picture = "OurPortrait", .transparent = true, .takesFocus = false},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {234, 488, 99, 22}, .tabIndex = 5,
     .text = NVK_21_Strings::kCancel},
    {.name = "StaticText1", .kind = ControlKind::Label, .bounds = {60, 424, 324, 20}, .tabIndex = 6,
     .text = NVK_21_Strings::kPageSetupInitialPortraitLabel, .textColor = cvx::dialogs::kLabelColor,
     .align = Align::Center, .transparent = true},
    {.name = "StaticText2", .kind = ControlKind::Label, .bounds = {396, 424, 338, 20}, .tabIndex = 7,
     .text = NVK_21_Strings::kPageSetupInitialLandscapeLabel, .textColor = cvx::dialogs::kLabelColor,
     .align = Align::Center, .transparent = true},
};

// Only the two buttons get handlers; the canvases and labels only display.
const HandlerBinding<InitialPageSetupDialog> kHandlers[] = {
    CVX_HANDLER(InitialPageSetupDialog, OKButton, Action),
    CVX_HANDLER(InitialPageSetupDialog, CancelButton, Action),
};

}  // namespace

const WindowDesign& InitialPageSetupDialog::Design() { return kDesign; }
std::span<const ControlDesign> InitialPageSetupDialog::ControlDesigns() { return kControls; }

// Create has to run first, because the control accessors used below reach controls that it makes.
InitialPageSetupDialog::InitialPageSetupDialog(const std::string& message, bool cancelAllowed) {
    Create<InitialPageSetupDialog>(kDesign, kControls, kHandlers);
    AlertText().SetText(message);
    CancelButton().SetVisible(cancelAllowed);
    // The default button is tied to cancelAllowed, so Return presses "Perform Page Setup..." only
    // when Cancel is offered too.
    OKButton().SetDefault(cancelAllowed);
    Show();
}

void InitialPageSetupDialog::Event_Open() {
    DialogFrame::Event_Open();
    // Cleared on every open, so a Cancel from an earlier showing of the same object is not
    // reported again.
    fCancelled = false;
}


void InitialPageSetupDialog::OKButton_Action() {
    fCancelled = false;
    Hide();
}

void InitialPageSetupDialog::CancelButton_Action() {
    // This is the only path that sets the flag, so DidCancel is true only after a press of the
    // visible Cancel button.
    fCancelled = true;
    Hide();
}

namespace cvx::settingsui {

void ShowInitialPageSetupRequest(const std::string& message) {
    // With cancelAllowed false, Cancel is hidden and OK is not the default, so only a click on OK
    // ends the modal run. The unique_ptr destroys the dialog when the function returns, and
    // DidCancel is never read here.
    auto dialog = std::make_unique<InitialPageSetupDialog>(message, false);
    dialog->ShowModal();
}

}  // namespace cvx::settingsui
