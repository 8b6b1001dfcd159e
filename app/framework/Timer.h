#pragma once
// The framework's timer: a mode (off, single, multiple), a period in
// milliseconds, an enabled flag and an action run on the main thread inside
// the entry boundary. Single mode fires once and turns itself off before the
// action runs, so the action may re-arm it.
//
// The arming operations (Mode, Period, Enabled, Reset) may be called from any
// thread: the action still runs on the main thread.

#include <cstdint>
#include <functional>

namespace cvx::fw {

class Timer {
public:
    enum class RunMode { Off, Single, Multiple };

    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    RunMode Mode() const;
    void SetMode(RunMode mode);  // Single or Multiple (re)arms from now
    int64_t Period() const;
    void SetPeriod(int64_t ms);  // restarts a running timer
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void Reset();  // restarts the period from now
    bool IsArmed() const;

    // Called when the timer fires; by default runs the action function.
    virtual void Event_Action();
    std::function<void()> Action;

private:
    friend class TimerScheduler;
    void ArmLocked();
    RunMode mode_ = RunMode::Off;
    int64_t periodMs_ = 1000;
    bool enabled_ = true;
    bool armed_ = false;
    int64_t dueMicros_ = 0;
    uint64_t sequence_ = 0;
};

// Fires every armed timer whose due time has passed (the real clock's
// driver; tests use VirtualClock instead).
void FireDueTimers();

}  // namespace cvx::fw
