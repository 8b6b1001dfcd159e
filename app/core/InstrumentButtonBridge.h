#pragma once
// Moves the instrument's button press from the driver's event thread to the
// main thread. The driver calls OnButtonPress on its own thread; that touches
// only an atomic flag and posts one hand-over to the main thread (presses
// that come before it is delivered merge into it). On the main thread the
// hand-over re-arms the 1 ms instrument ButtonPushTimer, whose action gives
// the press to the front window. No Qt object and no timer is touched from
// the driver's thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "ButtonPushTimer.h"

namespace cvx::core {

class InstrumentButtonBridge {
public:
    // Posts a function to run once on the main thread; callable from any
    // thread. The default posts to the Qt application's event queue.
    using Poster = std::function<void(std::function<void()>)>;

    static InstrumentButtonBridge& Instance();

    // Main thread: a new instrument timer (off, finished) replaces the old.
    void Install();
    // Main thread: drops the timer; later presses are dropped.
    void Uninstall();
    ButtonPushTimer* Timer() const { return timer_.get(); }

    // The callback the driver calls on its event thread; the button byte is
    // not used.
    static void OnButtonPress(int32_t button);
    // The same with the driver's user pointer (explicit-handle form).
    static void OnButtonPressEx(int32_t button, void* user);

    void SetPosterForTesting(Poster poster);
    // How many hand-overs reached the main thread.
    int64_t Delivered() const { return delivered_.load(); }

private:
    InstrumentButtonBridge();
    void Press();
    void Deliver();

    std::atomic<bool> pending_{false};
    std::atomic<int64_t> delivered_{0};
    Poster poster_;
    std::unique_ptr<ButtonPushTimer> timer_;
};

}  // namespace cvx::core
