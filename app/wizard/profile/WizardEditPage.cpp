// Page 7, the edit page: its entry and the handlers of its adjustment
// controls, presets popup, check boxes and links.
#include <QGuiApplication>

#include "AppHooks.h"
#include "Corvex3PrintApp.h"
#include "Globals422.h"
#include "LinkLabel.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "WizardPages.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoPageEdit = 33;

// Charts of extended grays only: no colour cube to build from.
constexpr std::int64_t kExtendedGraysCounts[] = {224, 238};

}  // namespace

void ProfilingMainDialog::DoPageEdit() {
    Guarded(fMyModuleNumber, kLocDoPageEdit, [&] {
        Corvex3PrintApp& app = App();
        fSpecialQuitPage = false;
        BackEnabled(true);
        NextEnabled(fGotProfileName);
        BuildSettingsPromptText().SetText(Q7R_VQ_Strings::kVQEditTexta());
        DoHidePrintPreviewControls();

        // The profile-name line: the name field waits hidden for the save
        // step, the saved name follows its caption.
        PEditFileName().SetVisible(false);
        PEditSaveProfileAs().SetTop(PEditSavedProfileName().Top());
        PEditSaveProfileAs().SetLeft(SlidersTabs().Left());
        PEditSaveProfileAs().SetVisible(false);
        PEditSavedProfileName().SetLeft(PEditSaveProfileAs().Left() + PEditSaveProfileAs().Width() + 16);
        DoSetBackNextFinished(true);

        const bool noOwnName = fProfileName.empty() || fProfileName == app.fTempProfileName;
        PEditFileName().SetText(Globals422::GetFileNameNoExtension(noOwnName ? fSourceFileName : fProfileName));
        PEditSavedProfileName().SetText({});
        PEditSavedProfileName().SetVisible(true);
        fOverwriteHasBeenWarned = false;

        fPresetUpdating = true;
        DoBuildPresetsPopup();
        fPresetUpdating = false;
        // Straight from measuring: the file just written is the source, with
        // every reading taken since it was last loaded.
        if (fIsMeasuring) {
            fIsMeasuring = false;
            DoSelectSourceFrom(fMeasFile, false);
        }
        fInstrument.fEnterKeyProc = 0;

        if (std::find(std::begin(kExtendedGraysCounts), std::end(kExtendedGraysCounts), fNumVals) !=
            std::end(kExtendedGraysCounts)) {
            app.DoBeep();
            app.DoAlert(NVK_21_Strings::k20ErrCantBuildFromExtendedGrays(), false, false);
            DoButtonBack(false);
        }
        if (!fRBProfiler || !fRBProfiler->fHasAllMeasurements || fSourceFileName.empty()) {
            app.DoAlert(NVK_21_Strings::kErrMissingPatches(), false, false);
            DoButtonBack(false);
        }

        // The way back to the proof view, while the page is still shown.
        PToggleEditButton().SetCaption(Q7R_VQ_Strings::kVQReturnToCorvexProof());
        PToggleEditButton().SetVisible(fPage == kEdit);
        DoUpdateSlidersButtons(fLastSlidersButton < 0 ? 0 : fLastSlidersButton, true);
    });
}

// A click on a panel button leaves that button pressed; only the other one
// is released.
void ProfilingMainDialog::BasicButton_Action() {
    BasicButton().setChecked(true);
    DoUpdateSlidersButtons(0, false);
}

void ProfilingMainDialog::AdvancedButton_Action() {
    AdvancedButton().setChecked(true);
    DoUpdateSlidersButtons(1, false);
}

bool ProfilingMainDialog::PLAddCurveButton_MouseDown(int, int) {
    DoCurveAdd();
    return false;
}
void ProfilingMainDialog::PLAddCurveButton_MouseEnter() { SetLinkLit(PLAddCurveButton(), true); }
void ProfilingMainDialog::PLAddCurveButton_MouseExit() { SetLinkLit(PLAddCurveButton(), false); }

bool ProfilingMainDialog::AddCurveName_MouseDown(int, int) {
    DoCurveClear(true);
    return false;
}

bool ProfilingMainDialog::PLClearAdjustments_MouseDown(int, int) {
    DoClearAdvanced(true);
    return false;
}
void ProfilingMainDialog::PLClearAdjustments_MouseEnter() { SetLinkLit(PLClearAdjustments(), true); }
void ProfilingMainDialog::PLClearAdjustments_MouseExit() { SetLinkLit(PLClearAdjustments(), false); }

// A Control-click deletes the preset shown; a press on a popup without
// presets saves the first one; otherwise the menu opens.
bool ProfilingMainDialog::PresetsPopup_MouseDown(int, int) {
    bool controlHeld = false;
    if (!fOpening) {
        controlHeld = ControlKeyDown();
    }
    if (controlHeld && fPresetNumFiles > 0) {
        const std::int64_t i = PresetsPopup().ListIndex() - 2;
        if (i < 0 || i >= static_cast<std::int64_t>(fPresetFiles.size())) return true;
        const std::filesystem::path file = fPresetFiles[static_cast<std::size_t>(i)];
        const std::string question =
            cvx::core::ReplaceAll(NVK_21_Strings::kWarningDeleteFile(), "#1", file.filename().string());
        if (App().DoAlert(question, false, true)) return true;
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        fPresetName = NVK_21_Strings::kHuh();
        fPresetLastListIndex = 0;
        fPresetListIndex = 0;
        fPresetUpdating = true;
        DoBuildPresetsPopup();
        fPresetUpdating = false;
        return true;
    }
    fPresetLastListIndex = PresetsPopup().ListIndex();
    if (fPresetNumFiles == 0) {
        DoPresetSaveAs();
        return true;
    }
    return false;
}

void ProfilingMainDialog::PresetsPopup_Change() {
    fPresetListIndex = PresetsPopup().ListIndex();
    DoPresetHandleSelection(fPresetListIndex);
}

void ProfilingMainDialog::ShowEditsBox_Action() {
    if (fChangingShowEdits) return;
    SetShowEdits(ShowEditsBox(), false);
    DoPresetDirty();
}

void ProfilingMainDialog::AbsoluteGraysBox_Action() {
    if (fChangingAbsoluteGrays) return;
    SetAbsoluteGrays(AbsoluteGraysBox(), false);
    DoPresetDirty();
}

// A click on a box's caption has the full effect of a click on the box.
bool ProfilingMainDialog::ShowEditsText_MouseDown(int, int) {
    ShowEditsBox().SetValue(!ShowEditsBox().Value());
    return false;
}

bool ProfilingMainDialog::AbsoluteGraysText_MouseDown(int, int) {
    AbsoluteGraysBox().SetValue(!AbsoluteGraysBox().Value());
    return false;
}

}  // namespace cvx::wizard
