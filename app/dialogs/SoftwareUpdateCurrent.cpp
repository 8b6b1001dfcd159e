/*
 * Shows the up-to-date result window, built from the design tables below. CurrentIsLatest in the
 * check window fills mLatest and may replace DescriptionText. mCurrent writes the installed
 * version itself through its Open handler. The single button is both the default and the cancel
 * button, and its action only closes the window.
 */
#include "SoftwareUpdateCurrent.h"

#include "SoftwareUpdateVersion.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign =
    DialogDesign({.width = 659, .height = 197, .title = Q7R_VQ_Strings::kVQSoftwareUpdate, .visible = true});

// Its one button answers Return and Escape alike.
const ControlDesign kControls[] = {
    {.name = "StaticText1", .kind = ControlKind::Label, .bounds = {115, 26, 457, 20}, .tabIndex = 0,
     .text = SoftwareUpdateSTRs::IDS_SU_UpToDate, .fontSize = 14, .bold = true, .textColor = kLabelColor,
     .align = Align::Left, .transparent = true},
    {.name = "mLatest", .kind = ControlKind::Label, .bounds = {381, 100, 260, 20}, .tabIndex = 1,
     .text = SoftwareUpdateSTRs::IDS_SU_LatestVersion, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
    {.name = "mCurrent", .kind = ControlKind::Label, .bounds = {115, 100, 260, 20}, .tabIndex = 2,
     .text = SoftwareUpdateSTRs::IDS_SU_InstalledVersion, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
    {.name = "DescriptionText", .kind = ControlKind::Label, .bounds = {115, 58, 508, 39}, .tabIndex = 3,
     .text = SoftwareUpdateSTRs::IDS_SU_UpToDate1, .textColor = kLabelColor, .align = Align::Left,
     .multiline = true, .transparent = true},
    LozengeCanvas("AlertCanvas", 30, 26, 4),
    {.name = "PB_OK1", .kind = ControlKind::PushButton, .bounds = {542, 154, 99, 22}, .tabIndex = 5,
     .text = NVK_21_Strings::kOK, .fontSize = 13, .isDefault = true, .isCancel = true},
};

// Binding mCurrent's Open handler means the installed-version line is written without any caller
// setting it.
const HandlerBinding<SoftwareUpdateCurrent> kHandlers[] = {
    CVX_HANDLER(SoftwareUpdateCurrent, mCurrent, Open),
    CVX_HANDLER(SoftwareUpdateCurrent, PB_OK1, Action),
};

}  // namespace

const WindowDesign& SoftwareUpdateCurrent::Design() { return kDesign; }
std::span<const ControlDesign> SoftwareUpdateCurrent::ControlDesigns() { return kControls; }

SoftwareUpdateCurrent::SoftwareUpdateCurrent() { Create<SoftwareUpdateCurrent>(kDesign, kControls, kHandlers); }

void SoftwareUpdateCurrent::Event_Open() {
    DialogFrame::Event_Open();
    // At open, the design's title is replaced by the update window title with its last three
    // characters dropped.
    SetTitle(update::UpdateWindowTitle());
}

bool SoftwareUpdateCurrent::Event_KeyDown(const std::string& key) { return frame::KeyStep(*this, key); }

void SoftwareUpdateCurrent::mCurrent_Open() {
    // The version is read from CurrentApplication through Deref, not from a caller-supplied
    // object.
    mCurrent().SetText(update::InstalledVersionText(update::RunningVersionOf(Deref(CurrentApplication()))));
}

// Return and Escape reach this same handler, since the button is marked both default and cancel.
void SoftwareUpdateCurrent::PB_OK1_Action() { Close(); }
