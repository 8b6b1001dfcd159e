/*
 * Builds the yes/no window from static tables and runs it through GetResponse, which shows it
 * modally and returns fResponse. Both constructors go through Build, which creates the controls,
 * passes the optional box state to SetUpBox and shows the window. OK sets fResponse to true and
 * Cancel sets it to false; each then hides the window through HideNoting. Event_Open resets
 * fResponse to false, so a window that closes without either button reads as no. A click on the
 * label flips the box through FlipBox.
 */
#include "YesOrNoDialog.h"

#include "DialogFrame.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign = DialogDesign({.width = 540, .height = 180, .title = NVK_21_Strings::kEmptyString});

// Only the no button has a key: Escape answers no, Return answers nothing.
const ControlDesign kControls[] = {
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {414, 139, 99, 22}, .tabIndex = 0,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {291, 139, 99, 22},
     .tabIndex = 1, .text = NVK_21_Strings::kCancel, .isCancel = true},
    {.name = "PromptText", .kind = ControlKind::Label, .bounds = {120, 25, 386, 100}, .tabIndex = 2,
     .text = NVK_21_Strings::kHuh, .textColor = kLabelColor, .align = Align::Left, .multiline = true,
     .transparent = true},
    LozengeCanvas("AlertCanvas", 30, 26, 3),
    {.name = "DontShowBox", .kind = ControlKind::CheckBox, .bounds = {12, 140, 18, 20}, .tabIndex = 4,
     .visible = false},
    {.name = "DontShowText", .kind = ControlKind::Label, .bounds = {40, 139, 236, 20}, .tabIndex = 5,
     .text = NVK_21_Strings::kDontShowThisAgain, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
};

// There is no handler for DontShowBox itself; only its label's click is bound here.
const HandlerBinding<YesOrNoDialog> kHandlers[] = {
    CVX_HANDLER(YesOrNoDialog, OKButton, Action),
    CVX_HANDLER(YesOrNoDialog, CancelButton, Action),
    CVX_HANDLER(YesOrNoDialog, DontShowText, MouseDown),
};

}  // namespace

const WindowDesign& YesOrNoDialog::Design() { return kDesign; }
std::span<const ControlDesign> YesOrNoDialog::ControlDesigns() { return kControls; }

// nullopt is the plain form without the box; a value starts the box in that state.
void YesOrNoDialog::Build(std::optional<bool> dontShow) {
    Create<YesOrNoDialog>(kDesign, kControls, kHandlers);
    SetUpBox(dontShow);
    Show();
}

YesOrNoDialog::YesOrNoDialog() { Build(std::nullopt); }

YesOrNoDialog::YesOrNoDialog(bool dontShowInitial) { Build(dontShowInitial); }

bool YesOrNoDialog::GetResponse() {
    ShowModal();
    // Read after ShowModal returns, which happens once a button has hidden the window.
    return fResponse;
}

void YesOrNoDialog::SetPrompt(const std::string& prompt) { PromptText().SetText(prompt); }

void YesOrNoDialog::SetNoYesButtons(const std::string& noCaption, const std::string& yesCaption) {
    // The no caption goes on the left button, which Escape also presses.
    CancelButton().SetCaption(noCaption);
    OKButton().SetCaption(yesCaption);
}

void YesOrNoDialog::OKButton_Action() {
    fResponse = true;
    HideNoting();
}

void YesOrNoDialog::CancelButton_Action() {
    fResponse = false;
    HideNoting();
}

bool YesOrNoDialog::DontShowText_MouseDown(int, int) {
    FlipBox();
    return false;
}

void YesOrNoDialog::Event_Open() {
    DialogFrame::Event_Open();
    fResponse = false;
}
