#pragma once
// The progress window of a profile build: a message line and a bar that a
// counter (the progress well) advances when enough units have been bumped,
// and a Cancel button that never shows. It stays up beside the running
// build; nothing waits for it.

#include <cstdint>
#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"

namespace cvx::dialogs {

// A bar that keeps the value and maximum it is given, also beyond its range
// (Qt's own bar refuses those); it draws them clamped.
class ValueBar : public cvx::fw::ProgressBar {
public:
    using ProgressBar::ProgressBar;
    double Value() const { return value_; }
    void SetValue(double value);
    int64_t Maximum() const { return maximum_; }
    void SetMaximum(int64_t maximum);

private:
    void Mirror();
    double value_ = 0;
    int64_t maximum_ = 100;
};

}  // namespace cvx::dialogs

class ProgressWindowModal : public cvx::dialogs::DialogFrame {
public:
    ProgressWindowModal();
    ~ProgressWindowModal() override;

    CVX_CONTROL(Canvas, CorvexCanvas)
    cvx::dialogs::ValueBar& ProgressBar1() { return ControlAs<cvx::dialogs::ValueBar>("ProgressBar1"); }
    CVX_CONTROL(Label, ProgressText)
    CVX_CONTROL(PushButton, CancelButton)

    void CancelButton_Action();

    bool IsCancelled();
    void SetMaxProgress(int64_t maximum, int64_t progressIncr, int64_t cancelIncr);
    // Adds units; moves the bar when due; holds the caller 5 ticks. True
    // when the bar reached its maximum or beyond.
    bool BumpProgressBy(int64_t units);
    void EnableCancel(bool enable);
    void SetText(const std::string& text);
    // Shows the window (within owner when given) and returns at once.
    void RevealProgressDisplay(cvx::fw::Window* owner);

    bool fCancelled = false;
    int64_t fCancelIncr = 0;
    int64_t fCancelWell = 0;
    int64_t fProgressWell = 0;
    int64_t fProgressIncr = 0;
    bool fCanCancel = false;
    int64_t fProgressBarUpdates = 0;
    int64_t fMyModuleNumber = 12;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};
