// The proof view's options: soft proof, gamut warning, the hidden black-point
// box and the print button; their set-up from the settings at construction;
// the intent mapping, the matching command, the prompt label and the two
// working spaces.
#include <QFileInfo>
#include <QGuiApplication>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "WizardWorkingSpaces.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocInitOptionBox = 260;

// Takes the test seam when one is set, so a test decides the modifier state; otherwise asks Qt for
// the keys held at the moment of the call, not those recorded with the last event.
bool ModifierDown(const std::function<bool()>& seam, Qt::KeyboardModifier modifier) {
    if (seam) return seam();
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}

}  // namespace

// Sets the intent popup and the three option boxes from the settings, then hooks the proof canvas
// to this dialog.
void ProfilingMainDialog::DoInitPreviewControls() {
    DoInitRenderingIntentPopup();
    DoInitSoftProofBox();
    DoInitBlackPointBox();
    DoInitGamutWarningBox();
    OurProofCanvas().HookInto(this);
}

void ProfilingMainDialog::DoInitRenderingIntentPopup() {
    std::int64_t& intent = App().fSettings.fPrintPreviewIntent;
    // A stored intent outside the popup's four rows is set back to 0 and written into the settings
    // through the reference: a stored 7 becomes 0, and row 0 is selected.
    if (intent < 0 || intent > 3) intent = 0;
    IntentPopup().SetListIndex(static_cast<int>(intent));
    IntentPopup().update();
}

void ProfilingMainDialog::DoInitSoftProofBox() {
    Guarded(fMyModuleNumber, kLocInitOptionBox, [&] {
        SoftProofBox().SetValue(App().fSettings.fSoftProof);
        SoftProofBox().update();
    });
}

void ProfilingMainDialog::DoInitBlackPointBox() {
    Guarded(fMyModuleNumber, kLocInitOptionBox, [&] {
        BlackPointBox().SetValue(App().fSettings.fBlackPointCompensation);
        BlackPointBox().update();
    });
}

void ProfilingMainDialog::DoInitGamutWarningBox() {
    Guarded(fMyModuleNumber, kLocInitOptionBox, [&] {
        GamutWarningBox().SetValue(App().fSettings.fGamutWarning);
        GamutWarningBox().update();
    });
}

// Turns the popup row into the intent number the matching uses: row 0 gives 2, row 1 gives 0, row
// 2 gives 1 and row 3 keeps 3; any other stored value gives 0.
std::int64_t ProfilingMainDialog::GetMappedRenderingIntent() const {
    switch (App().fSettings.fPrintPreviewIntent) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    default: return 0;
    }
}

// Soft proof on gives command 2, or 1 with Shift held; soft proof off gives 0, or 3 with Shift
// held.
std::int64_t ProfilingMainDialog::GetMatchingCommand() const {
    const bool shift = ModifierDown(fShiftKeyDown, Qt::ShiftModifier);
    if (App().fSettings.fSoftProof) return shift ? 1 : 2;
    return shift ? 3 : 0;
}

void ProfilingMainDialog::DoUpdateSoftProofText() { SoftProofPromptText().SetText(fSoftProofPromptText); }

std::string ProfilingMainDialog::IntentText() const {
    // IntentPopup() is not const, hence the cast; with no row selected the index is negative and
    // the text is empty.
    auto& popup = const_cast<ProfilingMainDialog*>(this)->IntentPopup();
    return popup.ListIndex() >= 0 ? popup.RowText(popup.ListIndex()) : std::string();
}

std::filesystem::path ProfilingMainDialog::GetWorkingSpaceProfile() const {
    return PreviewWorkingSpace(*this, App().fSettings);
}

std::filesystem::path ProfilingMainDialog::GetProfilingWorkingSpace() const {
    return ProfilingWorkingSpace(*this, App().fSettings);
}

std::string ProfilingMainDialog::GetWorkingSpaceProfileAbsolutePath() const {
    return GetWorkingSpaceProfile().string();
}

std::string ProfilingMainDialog::GetProfilingWorkingSpaceAbsolutePath() const {
    return GetProfilingWorkingSpace().string();
}

// --- Option handlers ---

void ProfilingMainDialog::SoftProofBox_Action() {
    // While fOpening is set, the value the init methods put into the box returns here before the
    // settings are written or the preview is matched again.
    if (fOpening) return;
    Corvex3PrintApp& app = App();
    const bool on = SoftProofBox().Value();
    app.fSettings.fSoftProof = on;
    app.PrefsWrite();
    app.PlaySound(1);
    // Rematches the picture already loaded without reloading it, using command 2 or 0 as the new
    // setting gives.
    DoUpdatePreviewImage(false);
    // The gamut warning and the intent apply to the soft proof only.
    GamutWarningBox().SetEnabled(on);
    GamutWarningText().SetEnabled(on);
    IntentPopup().SetEnabled(on);
}

void ProfilingMainDialog::GamutWarningBox_Action() {
    if (fOpening) return;
    Corvex3PrintApp& app = App();
    app.fSettings.fGamutWarning = GamutWarningBox().Value();
    app.PrefsWrite();
    app.PlaySound(1);
    DoUpdatePreviewImage(false);
}

// Stored and restored only: no conversion takes it into account.
void ProfilingMainDialog::BlackPointBox_Action() {
    if (fOpening) return;
    Corvex3PrintApp& app = App();
    app.fSettings.fBlackPointCompensation = BlackPointBox().Value();
    app.PrefsWrite();
    app.PlaySound(1);
    DoUpdatePreviewImage(false);
}

bool ProfilingMainDialog::SoftProofText_MouseDown(int, int) {
    // Toggling the value runs SoftProofBox_Action, which stores the setting, rematches the preview
    // and enables or disables the dependent options.
    SoftProofBox().SetValue(!SoftProofBox().Value());
    return false;
}

// The edit page's own "Soft Proof" label works on the same box.
bool ProfilingMainDialog::SoftProofText1_MouseDown(int, int) {
    SoftProofBox().SetValue(!SoftProofBox().Value());
    return false;
}

bool ProfilingMainDialog::GamutWarningText_MouseDown(int, int) {
    GamutWarningBox().SetValue(!GamutWarningBox().Value());
    return false;
}

bool ProfilingMainDialog::BlackPointText_MouseDown(int, int) {
    BlackPointBox().SetValue(!BlackPointBox().Value());
    return false;
}

void ProfilingMainDialog::PSPButton_Action() {
    // Prints only when the page setup is accepted; a cancelled setup leaves the preview as it was.
    if (DoOurPageSetup()) DoPrintPreview();
}

}  // namespace cvx::wizard
