/*
 * Runs Timer objects against the current clock. TimerScheduler keeps every Timer, knows which are
 * armed with a due time and sequence, and fires the due ones through Dispatch. On the real clock,
 * one single-shot QTimer set to the earliest due time calls FireDue. Under a VirtualClock that
 * QTimer is stopped, and time moves only in AdvanceTo or WaitStep, which fire timers as the
 * virtual time reaches them. All timer fields are guarded by the scheduler's mutex: each setter
 * re-arms under the lock and then calls Reprogram. Ticks are sixtieths of a second taken from
 * NowMicros.
 */
#include "Timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Application.h"
#include "Clock.h"
#include "RuntimeExceptions.h"

namespace cvx::fw {

// Keeps the armed timers and, on the real clock, one QTimer set to the
// earliest due time.
class TimerScheduler {
public:
    static TimerScheduler& Instance() {
        // Never destroyed, so Timer destructors that run during static teardown still find the
        // scheduler.
        static TimerScheduler* scheduler = new TimerScheduler();
        return *scheduler;
    }

    std::recursive_mutex mutex;
    std::vector<Timer*> timers;
    // Breaks ties between timers due at the same time, and bounds each FireDue pass.
    uint64_t nextSequence = 1;

    void Add(Timer* t) {
        std::lock_guard lock(mutex);
        timers.push_back(t);
    }
    void Remove(Timer* t) {
        std::lock_guard lock(mutex);
        timers.erase(std::remove(timers.begin(), timers.end(), t), timers.end());
    }

    // Earliest armed timer (armed before sequence `before`), or null.
    Timer* Earliest(uint64_t before = UINT64_MAX) {
        Timer* best = nullptr;
        for (Timer* t : timers) {
            // Of two timers due at the same time, the one armed first wins.
            if (!t->armed_ || t->sequence_ >= before) continue;
            if (best == nullptr || t->dueMicros_ < best->dueMicros_ ||
                (t->dueMicros_ == best->dueMicros_ && t->sequence_ < best->sequence_)) {
                best = t;
            }
        }
        return best;
    }

    bool NextDue(int64_t& due) {
        std::lock_guard lock(mutex);
        Timer* t = Earliest();
        if (t == nullptr) return false;
        due = t->dueMicros_;
        return true;
    }

    // Fires the timers due now, each at most once: one armed again during
    // this pass (a chain, a repeating timer) waits for the next pass.
    void FireDue() {
        // Timers re-armed during this pass get a sequence of at least `before` and are skipped;
        // for example, a repeating timer fires once per pass even when its next due time has
        // already come.
        uint64_t before = 0;
        {
            std::lock_guard lock(mutex);
            before = nextSequence;
        }
        for (;;) {
            // No more timers fire once the application is quitting.
            if (CurrentApplication() != nullptr && CurrentApplication()->IsQuitting()) break;
            Timer* fire = nullptr;
            {
                std::lock_guard lock(mutex);
                int64_t now = CurrentClock().NowMicros();
                Timer* t = Earliest(before);
                if (t == nullptr || t->dueMicros_ > now) break;
                // Disarmed before firing; a Multiple timer is re-armed from now, so its period
                // runs from the firing time, not from the previous due time.
                t->armed_ = false;
                if (t->mode_ == Timer::RunMode::Single) {
                    t->mode_ = Timer::RunMode::Off;
                } else if (t->mode_ == Timer::RunMode::Multiple) {
                    t->ArmLocked();
                }
                fire = t;
            }
            // The handler runs outside the lock, so it may call the setters and other threads may
            // arm timers meanwhile.
            Dispatch([fire] { fire->Event_Action(); });
        }
        // Sets the QTimer for whatever is now earliest, including timers re-armed during the pass.
        Reprogram();
    }

    // Sets the real clock's QTimer to the earliest due time. Off the main
    // thread the work is posted to it.
    void Reprogram() {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) return;
        if (QThread::currentThread() != app->thread()) {
            // The QTimer is created and started only on the application's thread.
            QMetaObject::invokeMethod(app, [this] { Reprogram(); }, Qt::QueuedConnection);
            return;
        }
        if (qtimer == nullptr) {
            qtimer = new QTimer(app);
            qtimer->setSingleShot(true);
            QObject::connect(qtimer, &QTimer::timeout, [this] { FireDue(); });
        }
        int64_t due = 0;
        // Under a virtual clock the QTimer must not fire; time moves only through the clock's own
        // calls.
        if (CurrentClock().IsVirtual() || !NextDue(due)) {
            qtimer->stop();
            return;
        }
        int64_t waitMicros = due - CurrentClock().NowMicros();
        // Rounded up so the QTimer never fires early (1500 µs gives 2 ms), and capped at one day
        // to fit in an int.
        int ms = waitMicros <= 0 ? 0
                                 : static_cast<int>(std::min<int64_t>((waitMicros + 999) / 1000,
                                                                     24 * 3600 * 1000));
        qtimer->start(ms);
    }

private:
    QTimer* qtimer = nullptr;
};

namespace {

// Counts from the start of the process, so a 32-bit count of ticks lasts
// for more than a year of one run.
class RealClock : public Clock {
public:
    // A steady clock, so changes to the wall clock do not move timers.
    int64_t NowMicros() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now() - start_).count();
    }
    // One step of a wait: process events, fire due timers, then sleep at most 1 ms, so WaitTicks
    // polls about once a millisecond.
    void WaitStep(int64_t deadlineMicros) override {
        {
            EventLoopLevel level;
            if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
            TimerScheduler::Instance().FireDue();
        }
        int64_t left = deadlineMicros - NowMicros();
        if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(std::min<int64_t>(left, 1000)));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

RealClock& TheRealClock() {
    static RealClock clock;
    return clock;
}

Clock* gClock = nullptr;

}  // namespace

// An installed VirtualClock takes precedence over the real clock.
Clock& CurrentClock() { return gClock != nullptr ? *gClock : TheRealClock(); }

// Sleeps only; it processes no events and fires no timers.
void Clock::Pause(int64_t micros) {
    if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

void PauseMs(int64_t ms) {
    if (ms > 0) CurrentClock().Pause(ms * 1000);
}

// Floors: 1,000,000 µs gives 60 ticks and 1,010,000 µs gives 60.
int64_t Ticks64() { return CurrentClock().NowMicros() * 60 / 1000000; }

void WaitTicks(int64_t ticks) {
    if (ticks <= 0) return;
    int64_t end = Ticks64() + ticks;
    // The deadline rounds up to whole microseconds: for end 61 it is (61,000,000 + 59) / 60 =
    // 1,016,667, where Ticks64 first reads 61.
    int64_t deadline = (end * 1000000 + 59) / 60;
    while (Ticks64() < end) {
        CurrentClock().WaitStep(deadline);
        // A quit during the wait unwinds the caller.
        UnwindIfQuitting();
    }
}

// Reprogram stops the real QTimer, since virtual time now drives the timers.
VirtualClock::VirtualClock(int64_t startMicros) : now_(startMicros), previous_(gClock) {
    gClock = this;
    TimerScheduler::Instance().Reprogram();
}

VirtualClock::~VirtualClock() {
    // Restores the earlier clock, which is correct only when clocks end in reverse order;
    // Reprogram restarts the QTimer under the real clock.
    gClock = previous_;
    TimerScheduler::Instance().Reprogram();
}

void VirtualClock::AdvanceMs(int64_t ms) { AdvanceTo(now_ + ms * 1000); }
void VirtualClock::AdvanceMicros(int64_t micros) { AdvanceTo(now_ + micros); }

// Moves to the earlier of the deadline and the next due time, and never moves time backwards.
void VirtualClock::WaitStep(int64_t deadlineMicros) {
    int64_t due = 0;
    int64_t target = deadlineMicros;
    if (TimerScheduler::Instance().NextDue(due) && due < target) target = due;
    AdvanceTo(std::max(target, now_));
}

void VirtualClock::AdvanceTo(int64_t target) {
    for (;;) {
        int64_t due = 0;
        {
            EventLoopLevel level;
            // Deliver what other threads posted (such as a timer armed there).
            if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
            // Ends when no timer falls due at or before the target.
            if (!TimerScheduler::Instance().NextDue(due) || due > target) break;
            // Time jumps to the due time, so a handler reads NowMicros equal to its timer's due
            // time.
            now_ = std::max(now_, due);
            TimerScheduler::Instance().FireDue();
        }
        // A quit ends the advance; inside a handler it unwinds the handler.
        if (CurrentApplication() != nullptr && CurrentApplication()->IsQuitting()) {
            // Inside a handler, EndException unwinds it; otherwise the advance stops at the last
            // due time, short of the target.
            if (DispatchDepth() > 0) throw EndException();
            return;
        }
    }
    // Time reaches the target only after every timer due by then has fired.
    now_ = std::max(now_, target);
}

void FireDueTimers() { TimerScheduler::Instance().FireDue(); }

// Registered at construction and left unarmed until its mode and enabled state allow it.
Timer::Timer() { TimerScheduler::Instance().Add(this); }

Timer::~Timer() { TimerScheduler::Instance().Remove(this); }

void Timer::ArmLocked() {
    auto& s = TimerScheduler::Instance();
    // Armed only when enabled and not Off; the due time counts from now, for example a period of 0
    // ms gives now + 1000 µs.
    armed_ = enabled_ && mode_ != RunMode::Off;
    if (armed_) {
        // A timer waits at least 1 ms, so a repeating timer or a chain that
        // re-arms itself cannot hold time still.
        dueMicros_ = CurrentClock().NowMicros() + std::max<int64_t>(periodMs_, 1) * 1000;
        sequence_ = s.nextSequence++;
    }
}

Timer::RunMode Timer::Mode() const {
    std::lock_guard lock(TimerScheduler::Instance().mutex);
    return mode_;
}

void Timer::SetMode(RunMode mode) {
    {
        std::lock_guard lock(TimerScheduler::Instance().mutex);
        mode_ = mode;
        ArmLocked();
    }
    TimerScheduler::Instance().Reprogram();
}

int64_t Timer::Period() const {
    std::lock_guard lock(TimerScheduler::Instance().mutex);
    return periodMs_;
}

void Timer::SetPeriod(int64_t ms) {
    {
        std::lock_guard lock(TimerScheduler::Instance().mutex);
        periodMs_ = std::max<int64_t>(ms, 0);
        // A new period restarts the countdown only for a timer that is already armed.
        if (armed_) ArmLocked();
    }
    TimerScheduler::Instance().Reprogram();
}

bool Timer::Enabled() const {
    std::lock_guard lock(TimerScheduler::Instance().mutex);
    return enabled_;
}

void Timer::SetEnabled(bool enabled) {
    {
        std::lock_guard lock(TimerScheduler::Instance().mutex);
        enabled_ = enabled;
        ArmLocked();
    }
    TimerScheduler::Instance().Reprogram();
}

void Timer::Reset() {
    {
        std::lock_guard lock(TimerScheduler::Instance().mutex);
        // Restarts the countdown from now, as if the timer had just been armed.
        ArmLocked();
    }
    TimerScheduler::Instance().Reprogram();
}

bool Timer::IsArmed() const {
    std::lock_guard lock(TimerScheduler::Instance().mutex);
    return armed_;
}

void Timer::Event_Action() {
    // An empty Action does nothing; classes derived from Timer may override this method instead.
    if (Action) Action();
}

}  // namespace cvx::fw
