#pragma once
// Detects the end of a window move: re-arms itself while the mouse button is
// held and then tells its owner once.

#include <cstdint>
#include <functional>

#include "Framework.h"

namespace cvx::core {

class WindowMoveOwner {
public:
    virtual ~WindowMoveOwner() = default;
    virtual void DoWindowsWindowMovedMouseUp() = 0;
};

class WindowMovedTimer : public cvx::fw::Timer {
public:
    WindowMovedTimer(WindowMoveOwner* owner, int64_t periodMs);

    void Event_Action() override;
    void Init(int64_t periodMs);
    void Start() { SetMode(RunMode::Single); }
    void Stop() { SetMode(RunMode::Off); }

    // The mouse button's state; tests may replace it.
    static std::function<bool()>& MouseDownSource();

private:
    int64_t fPeriod = 0;
    WindowMoveOwner* fOwner;
};

}  // namespace cvx::core
