#pragma once
// A one-shot timer that does one deferred thing on the main thread: push a
// button (button mode), hand the instrument's button press to the front
// window (instrument mode), or close a window / pass a code to the target
// window (window mode). The mode is decided at each firing: button, then
// instrument, then window.

#include <atomic>
#include <cstdint>
#include <functional>

#include "Framework.h"

namespace cvx::core {

class ButtonPushTimer : public cvx::fw::Timer {
public:
    ButtonPushTimer(cvx::fw::PushButton* button, cvx::fw::Window* window, int64_t dispatch,
                    bool isJX3Button, int64_t periodMs);

    void Event_Action() override;
    void Start();
    void Stop();
    void Init(int64_t periodMs);

    bool HasFinished() const { return fHasFinished.load(); }
    void SetHasFinished(bool on) { fHasFinished.store(on); }
    cvx::fw::Window* TargetWindowOfTimer() const { return fWindow; }

    // The front window the instrument mode hands the press to; tests may
    // replace it.
    static std::function<cvx::fw::Window*()>& FrontWindowSource();

    static constexpr int64_t kModuleNumber = 10;

private:
    void HandToFrontWindow();
    void WindowAction();

    cvx::fw::PushButton* fButton;
    int64_t fPeriod = 0;
    bool fIsJX3Button;
    std::atomic<bool> fHasFinished{false};
    cvx::fw::Window* fWindow;
    int64_t fWindowDispatch;
};

}  // namespace cvx::core
