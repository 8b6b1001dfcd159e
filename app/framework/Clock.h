#pragma once
// The time source of timers, waits and tick counts. The real clock follows
// the system's monotonic clock; a virtual clock stands still until a test
// advances it, firing the timers that fall due on the way, so no test waits.

#include <cstdint>

namespace cvx::fw {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since the clock's start.
    virtual int64_t NowMicros() const = 0;
    // One step of a wait that ends at deadline (in NowMicros units): lets
    // other events and timers run. The real clock yields briefly, a virtual
    // clock moves on to the next timer due or to the deadline.
    virtual void WaitStep(int64_t deadlineMicros) = 0;
    // Blocks the calling thread for that long without handling any event;
    // a virtual clock moves on by that much instead.
    virtual void Pause(int64_t micros);
    virtual bool IsVirtual() const { return false; }
};

// The clock in use: the real one unless a VirtualClock is alive.
Clock& CurrentClock();

// Ticks of 1/60 s of the current clock, in 64 bits.
int64_t Ticks64();

// Waits `ticks` ticks while letting events and timers run. A count of 0 or
// less returns at once; a quit during the wait unwinds the caller.
void WaitTicks(int64_t ticks);

// Pauses the calling thread for `ms` milliseconds on the current clock
// (Clock::Pause): no event is handled meanwhile.
void PauseMs(int64_t ms);

// A clock that tests advance by hand. While one exists it is the current
// clock and drives every timer.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(int64_t startMicros = 0);
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    int64_t NowMicros() const override { return now_; }
    void WaitStep(int64_t deadlineMicros) override;
    void Pause(int64_t micros) override { AdvanceMicros(micros); }
    bool IsVirtual() const override { return true; }

    // Moves time forward, firing each timer at its due time in order.
    void AdvanceMs(int64_t ms);
    void AdvanceMicros(int64_t micros);

private:
    void AdvanceTo(int64_t target);
    int64_t now_;
    Clock* previous_;
};

}  // namespace cvx::fw
