#pragma once
// The profile build's use of the progress window, kept here until the
// wizard takes it over: Begin before the engine's build call, Step for each
// progress report of the engine, End as soon as the build call returns.

#include <cstdint>
#include <memory>

class ProgressWindowModal;

namespace cvx::dialogs {

class ProfileBuildProgress {
public:
    ProfileBuildProgress();
    ~ProfileBuildProgress();
    ProfileBuildProgress(const ProfileBuildProgress&) = delete;
    ProfileBuildProgress& operator=(const ProfileBuildProgress&) = delete;

    // Opens the window: no cancelling, "Processing...", a bar of
    // `engineSteps` steps (the count the engine announced, maybe -1).
    void Begin(int64_t engineSteps);
    // One engine report: pending events are handled once, the bar moves one
    // step and the window is redrawn. Nothing without an open window. A quit
    // those events bring unwinds the caller (EndException) before the bar
    // moves.
    void Step();
    // Hides and closes the window; later reports change nothing.
    void End();

    // The open window (fProgressWindow), or null.
    ProgressWindowModal* Window() const { return fProgressWindow.get(); }

private:
    std::unique_ptr<ProgressWindowModal> fProgressWindow;
};

}  // namespace cvx::dialogs
