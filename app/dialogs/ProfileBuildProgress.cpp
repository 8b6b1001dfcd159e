/*
 * Holds one progress window for a build. Begin swaps any open window for a fresh one, Step handles
 * events and moves it, and End or the destructor closes it.
 */
#include "ProfileBuildProgress.h"

#include "Application.h"
#include "ProgressWindowModal.h"
#include "TextCatalogue.h"

namespace cvx::dialogs {

ProfileBuildProgress::ProfileBuildProgress() = default;

ProfileBuildProgress::~ProfileBuildProgress() { End(); }

void ProfileBuildProgress::Begin(int64_t engineSteps) {
    End();
    fProgressWindow = std::make_unique<ProgressWindowModal>();
    fProgressWindow->EnableCancel(false);
    fProgressWindow->SetText(Q7R_VQ_Strings::kVQProcessing());
    // The increment is set only for a positive maximum and a positive increment, so a fresh window
    // keeps 0 and each Step moves the bar.
    fProgressWindow->SetMaxProgress(engineSteps, -engineSteps, 10);
    fProgressWindow->RevealProgressDisplay(nullptr);
}

void ProfileBuildProgress::Step() {
    if (!fProgressWindow) return;
    cvx::fw::HandlePendingEvents();
    fProgressWindow->BumpProgressBy(1);
    fProgressWindow->update();
}

void ProfileBuildProgress::End() {
    if (!fProgressWindow) return;
    // Moved out before Hide and Close, so Window() is already null and Step does nothing if either
    // one re-enters.
    std::unique_ptr<ProgressWindowModal> window = std::move(fProgressWindow);
    window->Hide();
    window->Close();
}

}  // namespace cvx::dialogs
