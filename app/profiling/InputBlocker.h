#pragma once
// While one exists, input that the user gives the application (mouse, keys,
// wheel, touch, tablet, context menus, drag and drop, closing a window) is
// dropped before any window sees it; timers and other pending events still
// run. The engine's progress callback holds one while it lets events run in
// the middle of a profile build, so that no menu, button or second build
// can re-enter the engine. Blockers nest. Main thread only.

namespace cvx::profiling {

class InputBlocker {
public:
    InputBlocker();
    ~InputBlocker();
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    static bool IsBlocking();
};

}  // namespace cvx::profiling
