#include "WindowMovedTimer.h"

namespace cvx::core {

std::function<bool()>& WindowMovedTimer::MouseDownSource() {
    static std::function<bool()> source = [] { return cvx::fw::MouseButtonDown(); };
    return source;
}

WindowMovedTimer::WindowMovedTimer(WindowMoveOwner* owner, int64_t periodMs) : fOwner(owner) {
    Init(periodMs);
}

void WindowMovedTimer::Init(int64_t periodMs) {
    Stop();
    fPeriod = periodMs;
    SetPeriod(periodMs);
}

void WindowMovedTimer::Event_Action() {
    if (MouseDownSource()()) {
        // Single mode turned the timer off before this action: arm it again.
        SetMode(RunMode::Single);
        return;
    }
    Stop();
    if (fOwner != nullptr) fOwner->DoWindowsWindowMovedMouseUp();
}

}  // namespace cvx::core
