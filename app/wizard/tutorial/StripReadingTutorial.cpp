// The strip-reading tutorial for the second instrument model: a
// demonstration in which the measuring window simulates the readings of one
// row while the instrument's picture slides along it, then a practice stroke
// that the measuring window judges. The steps are joined by the wizard's
// delay timer and the measuring window's result report.
//
// Each step finds the measuring window afresh: a window closed while a step
// was pending, or a tutorial ended meanwhile, ends it quietly.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TargetWindow.h"
#include "TextCatalogue.h"
#include "YesOrNoDialog.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocPromptStripReadingTutorial = 450;
constexpr cvx::target::Integer kMeasuredMode = 2;

// A plain No / Yes question; true for Yes.
bool AskNoYes(const std::string& prompt) {
    YesOrNoDialog dialog;
    dialog.SetPrompt(prompt);
    dialog.SetNoYesButtons(NVK_21_Strings::kNo(), NVK_21_Strings::kYes());
    return dialog.GetResponse();
}

}  // namespace

cvx::target::TargetWindow* ProfilingMainDialog::TutorialTargetWindow() const {
    return dynamic_cast<cvx::target::TargetWindow*>(App().fTargetWindow);
}

bool ProfilingMainDialog::DoPromptStripReadingTutorial() {
    return Guarded(fMyModuleNumber, kLocPromptStripReadingTutorial, [&] {
        fDoingTutorial = false;
        if (fPage != 5) return false;
        Corvex3PrintApp& app = App();
        if (app.fSettings.fDSAStripReadingTutorial) return false;
        {
            YesOrNoDialog dialog(false);
            dialog.SetPrompt(Q7R_VQ2_Strings::kVQ2TutorialPrompt());
            dialog.SetNoYesButtons(NVK_21_Strings::kNo(), NVK_21_Strings::kYes());
            fDoingTutorial = dialog.GetResponse();
            app.fSettings.fDSAStripReadingTutorial = dialog.DontShow();
        }
        app.PrefsWrite();
        if (fDoingTutorial && fGenFunctionDelayTimer) fGenFunctionDelayTimer->DelayAndExecuteTutorialPrompt1();
        return fDoingTutorial;
    });
}

void ProfilingMainDialog::DoTutorial1(bool first) {
    cvx::target::TargetWindow* target = TutorialTargetWindow();
    if (target == nullptr || !fDoingTutorial) {
        fShowTorvanePicture = false;
        EndTutorial(target);
        return;
    }
    fShowTorvanePicture = true;
    target->DoFakeMeas(true, 0);
    if (first && App().DoAlert(Q7R_VQ2_Strings::kVQ2TutorialIntroPrompt1(), false, true)) {
        // Nothing was simulated yet, so the window keeps its display mode.
        fShowTorvanePicture = false;
        target->DoFakeMeas(true, 0);
        target->DoClearFakeMeas();
        EndTutorial(target);
        return;
    }
    // A repetition runs in the Measured mode of the first demonstration;
    // the practice goes back to the mode from before the tutorial.
    if (first) fSaveTargetWindowMode = target->GetMode();
    target->DoMode(kMeasuredMode, false, false);
    fGenFunctionDelayTimer->DelayAndFakeStripMeasurements(target->GetCols(), target->Chart().GetPatchWidth());
}

void ProfilingMainDialog::DoFakeMeas(bool slideOnly, std::int64_t offset) {
    cvx::target::TargetWindow* target = TutorialTargetWindow();
    if (target == nullptr || !fDoingTutorial) {
        // The simulated row stops with its window or its tutorial.
        if (fGenFunctionDelayTimer) fGenFunctionDelayTimer->Stop();
        fShowTorvanePicture = false;
        EndTutorial(target);
        return;
    }
    target->DoFakeMeas(slideOnly, offset);
}

bool ProfilingMainDialog::AskSeeSimulationAgain() {
    if (!fDoingTutorial) return false;
    return AskNoYes(Q7R_VQ2_Strings::kVQ2TutorialSeeSimulationAgain());
}

void ProfilingMainDialog::DoTutorial3() {
    cvx::target::TargetWindow* target = TutorialTargetWindow();
    fShowTorvanePicture = false;
    if (target == nullptr || !fDoingTutorial) {
        EndTutorial(target);
        return;
    }
    target->DoClearFakeMeas();
    target->DoMode(fSaveTargetWindowMode, false, false);
    target->DoFakeMeas(true, 0);
    if (App().DoAlert(Q7R_VQ2_Strings::kVQ2TutorialPromptYourTurn(), false, true)) EndTutorial(target);
}

void ProfilingMainDialog::DoTutorial4(std::int64_t result) {
    if (result != 0 && result != 1) return;
    cvx::target::TargetWindow* target = TutorialTargetWindow();
    if (result == 0) {
        App().DoAlert(Q7R_VQ2_Strings::kVQ2TutorialGoodResult(), false, false);
        EndTutorial(target);
        return;
    }
    if (AskNoYes(Q7R_VQ2_Strings::kVQ2TutorialBadResult())) {
        fGenFunctionDelayTimer->DelayAndExecuteTutorialPrompt3();
    } else {
        EndTutorial(target);
    }
}

void ProfilingMainDialog::DelayAndExecuteTutorialPrompt4(std::int64_t value) {
    if (fGenFunctionDelayTimer) fGenFunctionDelayTimer->DelayAndExecuteTutorialPrompt4(value);
}

void ProfilingMainDialog::EndTutorial(cvx::target::TargetWindow* target) {
    fDoingTutorial = false;
    if (target != nullptr) target->DoSelectPatchAndRow(true);
}

}  // namespace cvx::wizard
