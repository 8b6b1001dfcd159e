/*
 * Builds the update offer from static designs at its collapsed height. The disclosure triangle, or
 * a click on its label, switches the window between the collapsed and disclosed heights.
 * Event_Open hides the Later button and sets the title, and mCurrent's Open handler fills in the
 * installed version. Each button handler stores the pressed button in rVal and hides the window,
 * and ShowModal returns rVal once the modal run ends.
 */
#include "SoftwareUpdateAvailable.h"

#include "SoftwareUpdateVersion.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

// Opens collapsed; only the triangle's action sets the disclosed height.
const WindowDesign kDesign = DialogDesign({.width = 659,
                                           .height = SoftwareUpdateAvailable::kCollapsedHeight,
                                           .title = Q7R_VQ_Strings::kVQSoftwareUpdate,
                                           .visible = true});

// Return answers OK and Escape Cancel. The never box and the reason text
// lie below the collapsed window; the box stays out of sight at both heights.
const ControlDesign kControls[] = {
    {.name = "StaticText1", .kind = ControlKind::Label, .bounds = {115, 26, 499, 59}, .tabIndex = 1,
     .text = SoftwareUpdateSTRs::IDS_SU_NewVersionAvailable, .fontSize = 13, .textColor = kLabelColor,
     .align = Align::Left, .multiline = true, .transparent = true},
    {.name = "DisclosureTriangle1", .kind = ControlKind::CheckBox, .bounds = {14, 154, 18, 18}, .tabIndex = 2,
     .takesFocus = false, .factory = DisclosureTriangle::Make},
    {.name = "MoreInfoText", .kind = ControlKind::Label, .bounds = {39, 152, 210, 20}, .tabIndex = 3,
     .text = SoftwareUpdateSTRs::IDS_SU_MoreInformation, .fontSize = 13, .textColor = kLabelColor,
     .align = Align::Left, .transparent = true},
    {.name = "mInfo", .kind = ControlKind::Label, .bounds = {45, 214, 569, 69}, .tabIndex = 4,
     .text = "-- more information --", .textColor = kLabelColor, .align = Align::Left, .multiline = true},
    {.name = "mLatest", .kind = ControlKind::Label, .bounds = {381, 100, 260, 20}, .tabIndex = 5,
     .text = SoftwareUpdateSTRs::IDS_SU_LatestVersion, .fontSize = 13, .textColor = kLabelColor,
     .align = Align::Left, .transparent = true},
    {.name = "mCurrent", .kind = ControlKind::Label, .bounds = {115, 100, 260, 20}, .tabIndex = 6,
     .text = SoftwareUpdateSTRs::IDS_SU_InstalledVersion, .fontSize = 13, .textColor = kLabelColor,
     .align = Align::Left, .transparent = true},
    {.name = "IDNEVER", .kind = ControlKind::CheckBox, .bounds = {293, 389, 32, 32}, .tabIndex = 0,
     .enabled = false},
    LozengeCanvas("AlertCanvas", 30, 26, 7),
    {.name = "IDCANCEL", .kind = ControlKind::PushButton, .bounds = {419, 154, 99, 22}, .tabIndex = 8,
     .text = NVK_21_Strings::kCancel, .fontSize = 13, .isCancel = true},
    {.name = "IDOK", .kind = ControlKind::PushButton, .bounds = {542, 154, 99, 22}, .tabIndex = 9,
     .text = NVK_21_Strings::kOK, .fontSize = 13, .isDefault = true},
    {.name = "IDLATER", .kind = ControlKind::PushButton, .bounds = {295, 154, 99, 22}, .tabIndex = 10,
     .text = SoftwareUpdateSTRs::IDS_Later, .fontSize = 13},
    {.name = "Separator1", .kind = ControlKind::Line, .bounds = {20, 202, 617, 3}, .tabIndex = 11,
     .factory = Separator::Make},
};

// MoreInfoText is bound to mouse-down so that its label toggles the triangle as well.
const HandlerBinding<SoftwareUpdateAvailable> kHandlers[] = {
    CVX_HANDLER(SoftwareUpdateAvailable, DisclosureTriangle1, Action),
    CVX_HANDLER(SoftwareUpdateAvailable, MoreInfoText, MouseDown),
    CVX_HANDLER(SoftwareUpdateAvailable, mCurrent, Open),
    CVX_HANDLER(SoftwareUpdateAvailable, IDCANCEL, Action),
    CVX_HANDLER(SoftwareUpdateAvailable, IDOK, Action),
    CVX_HANDLER(SoftwareUpdateAvailable, IDLATER, Action),
};

}  // namespace

const WindowDesign& SoftwareUpdateAvailable::Design() { return kDesign; }
std::span<const ControlDesign> SoftwareUpdateAvailable::ControlDesigns() { return kControls; }

SoftwareUpdateAvailable::SoftwareUpdateAvailable() { Create<SoftwareUpdateAvailable>(kDesign, kControls, kHandlers); }

void SoftwareUpdateAvailable::Event_Open() {
    DialogFrame::Event_Open();
    // Later has a design entry and a handler, but it is hidden on every open, so answers come from
    // OK, Cancel or their Return and Escape keys.
    IDLATER().SetVisible(false);
    // A fixed height keeps the user from resizing the window; the triangle only swaps between the
    // two fixed heights.
    setFixedHeight(kCollapsedHeight);
    SetTitle(cvx::dialogs::update::UpdateWindowTitle());
}

// Key handling is passed to the frame's KeyStep, and its result is returned unchanged.
bool SoftwareUpdateAvailable::Event_KeyDown(const std::string& key) { return frame::KeyStep(*this, key); }

void SoftwareUpdateAvailable::mCurrent_Open() {
    // Filled in when the label opens, from the running application's version.
    mCurrent().SetText(update::InstalledVersionText(update::RunningVersionOf(Deref(CurrentApplication()))));
}

// Only the height changes: the window grows and shrinks at its bottom.
void SoftwareUpdateAvailable::DisclosureTriangle1_Action() {
    // Checked gives 292 and unchecked gives 197. The separator at y 202 and the reason text at y
    // 214 lie below 197, so they show only when the window is disclosed.
    setFixedHeight(DisclosureTriangle1().Value() ? kDisclosedHeight : kCollapsedHeight);
}

bool SoftwareUpdateAvailable::MoreInfoText_MouseDown(int, int) {
    // A click on the label flips the triangle's value, the same as a click on the triangle itself.
    DisclosureTriangle1().SetValue(!DisclosureTriangle1().Value());
    return false;
}

void SoftwareUpdateAvailable::Answer(PushButton& button) {
    // Stays null when the window ends without a press, and ShowModal then returns null.
    rVal = &button;
    Hide();
}

void SoftwareUpdateAvailable::IDCANCEL_Action() { Answer(IDCANCEL()); }
void SoftwareUpdateAvailable::IDOK_Action() { Answer(IDOK()); }
void SoftwareUpdateAvailable::IDLATER_Action() { Answer(IDLATER()); }

PushButton* SoftwareUpdateAvailable::ShowModal() {
    // Blocks for the modal run, then hands back whatever Answer stored.
    Window::ShowModal();
    return rVal;
}
