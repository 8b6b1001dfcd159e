#pragma once
// Moves a press of the instrument's button from the driver's event thread to
// the main thread. The application's one-shot button timer (instrument mode,
// 1 ms) implements this; tests use their own.
//
// HandPress runs on the driver's thread while the main thread may be using
// or replacing the same object: it may only touch atomics or thread-safe
// timer arming. Contract: a press while the hand-over is ready arms it so
// that its main-thread action runs once about 1 ms later; a further press
// before that run re-arms it without adding a run; a press while it is not
// ready is dropped.

namespace cvx::profiling {

class ButtonHandOver {
public:
    virtual ~ButtonHandOver() = default;
    // Main thread: off, then ready to be armed (the timer's mode off, then
    // its fHasFinished set).
    virtual void MakeReady() = 0;
    // Any thread.
    virtual void HandPress() noexcept = 0;
};

}  // namespace cvx::profiling
