/*
 * Checks Timer and the clock functions against a VirtualClock that each test moves forward
 * explicitly. Timers fire as the clock passes their due time: in due order, on the thread that
 * moves the clock, and never after being destroyed. Ticks run at 60 a second in a 64-bit count.
 * WaitTicks and PauseMs move the virtual clock when one exists; without one, PauseMs really
 * blocks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Clock.h"
#include "FrameworkTestSupport.h"
#include "Timer.h"

using namespace cvx::fw;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { cvx::fwtest::TestApp(); }
    // A fresh clock for each test, starting at zero, so due times in every test count from the
    // same point.
    VirtualClock clock;
};

TEST_F(TimerTest, SingleFiresOnceAfterItsPeriodAndTurnsOff) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(250);
    t.SetMode(Timer::RunMode::Single);
    // 249 ms is one short of the 250 ms period.
    clock.AdvanceMs(249);
    EXPECT_EQ(fired, 0);
    clock.AdvanceMs(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t.Mode(), Timer::RunMode::Off);
    clock.AdvanceMs(1000);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ActionMayRearmAChain) {
    Timer t;
    std::vector<int64_t> times;
    t.Action = [&] {
        // The timer fires at 1000 ms and re-arms for 1000, firing again at 2000. It then re-arms
        // for 1500 and fires at 3500. The third call does not re-arm, so nothing more happens
        // within the 10 s.
        times.push_back(clock.NowMicros() / 1000);
        if (times.size() < 3) {
            t.SetPeriod(times.size() == 1 ? 1000 : 1500);
            t.SetMode(Timer::RunMode::Single);
        }
    };
    t.SetPeriod(1000);
    t.SetMode(Timer::RunMode::Single);
    clock.AdvanceMs(10000);
    EXPECT_EQ(times, (std::vector<int64_t>{1000, 2000, 3500}));
}

TEST_F(TimerTest, MultipleRepeatsUntilDisabled) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(100);
    t.SetMode(Timer::RunMode::Multiple);
    // At a 100 ms period, 350 ms gives firings at 100, 200 and 300 ms.
    clock.AdvanceMs(350);
    EXPECT_EQ(fired, 3);
    t.SetEnabled(false);
    clock.AdvanceMs(500);
    EXPECT_EQ(fired, 3);
    t.SetEnabled(true);
    clock.AdvanceMs(100);
    // Re-enabling at 850 ms starts a fresh period, so exactly one more firing comes 100 ms later.
    EXPECT_EQ(fired, 4);
}

TEST_F(TimerTest, ResetAndPeriodChangeRestartFromNow) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(100);
    t.SetMode(Timer::RunMode::Single);
    clock.AdvanceMs(80);
    // Reset at 80 ms restarts the 100 ms wait, so nothing has fired by 160 ms. SetPeriod(50) at
    // 160 ms restarts the wait again, and the timer fires at 210 ms.
    t.Reset();
    clock.AdvanceMs(80);
    EXPECT_EQ(fired, 0);
    t.SetPeriod(50);
    clock.AdvanceMs(49);
    EXPECT_EQ(fired, 0);
    clock.AdvanceMs(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, TimersFireInDueOrderAndADestroyedTimerNever) {
    std::vector<int> order;
    Timer a, b;
    auto c = std::make_unique<Timer>();
    a.Action = [&] { order.push_back(1); };
    b.Action = [&] { order.push_back(2); };
    c->Action = [&] { order.push_back(3); };
    b.SetPeriod(10);
    a.SetPeriod(20);
    c->SetPeriod(5);
    // b is due at 10 ms and a at 20 ms. c, due at 5 ms, is destroyed before the clock moves, so it
    // never fires.
    for (Timer* t : {&a, &b, c.get()}) t->SetMode(Timer::RunMode::Single);
    c.reset();
    clock.AdvanceMs(100);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(TimerTest, ArmedFromAnotherThreadFiresOnTheMainThread) {
    Timer t;
    std::thread::id firedOn;
    t.Action = [&] { firedOn = std::this_thread::get_id(); };
    t.SetPeriod(1);
    std::thread other([&] {
        t.SetEnabled(false);
        t.SetPeriod(1);
        t.SetMode(Timer::RunMode::Single);
        t.SetEnabled(true);
    });
    other.join();
    // The clock is moved on the main thread, and the action runs there, not on the thread that
    // armed the timer.
    clock.AdvanceMs(1);
    EXPECT_EQ(firedOn, std::this_thread::get_id());
}

TEST_F(TimerTest, WaitTicksRunsTimersAndMovesTheClock) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(100);
    t.SetMode(Timer::RunMode::Single);
    const int64_t before = Ticks64();
    // At 60 ticks a second, 20 ticks is about 333 ms. That passes the timer's 100 ms due time but
    // stays under 340 ms on the clock.
    WaitTicks(20);  // a third of a second
    EXPECT_GE(Ticks64(), before + 20);
    EXPECT_LT(clock.NowMicros(), 340000);
    EXPECT_EQ(fired, 1);

    const int64_t now = clock.NowMicros();
    // Zero and negative waits leave the clock exactly where it was.
    WaitTicks(0);
    WaitTicks(-5);
    EXPECT_EQ(clock.NowMicros(), now);
}

TEST(PauseTest, ARealPauseBlocksAndAVirtualOneMovesTheClock) {
    cvx::fwtest::TestApp();
    const auto start = std::chrono::steady_clock::now();
    PauseMs(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    VirtualClock clock;
    PauseMs(250);
    EXPECT_EQ(clock.NowMicros(), 250000);
    PauseMs(0);
    PauseMs(-1);
    EXPECT_EQ(clock.NowMicros(), 250000);
}

TEST(TicksTest, SixtyTicksASecondIn64Bits) {
    // Five years in microseconds puts the tick count above 2^32, so a 32-bit count would already
    // have wrapped. One more second then adds exactly 60 ticks.
    VirtualClock clock(int64_t{5} * 24 * 3600 * 1000000 * 365);  // five years in
    const int64_t start = Ticks64();
    EXPECT_GT(start, int64_t{1} << 32);
    clock.AdvanceMs(1000);
    EXPECT_EQ(Ticks64() - start, 60);
}

}  // namespace

namespace {

TEST(TimerLoop, ZeroPeriodTimersCannotHoldTimeStill) {
    cvx::fwtest::TestApp();
    VirtualClock clock;
    Timer repeating;
    int repeats = 0;
    repeating.Action = [&] { ++repeats; };
    repeating.SetPeriod(0);
    repeating.SetMode(Timer::RunMode::Multiple);
    Timer chain;
    int links = 0;
    chain.Action = [&] {
        ++links;
        chain.SetMode(Timer::RunMode::Single);  // re-arms at once, period 0
    };
    chain.SetPeriod(0);
    chain.SetMode(Timer::RunMode::Single);
    // At time zero nothing fires, since a zero period still waits at least 1 ms. Over 5 ms, the
    // repeating timer and the re-arming chain each fire once per millisecond.
    FireDueTimers();
    EXPECT_EQ(links + repeats, 0) << "every timer waits at least 1 ms";
    clock.AdvanceMs(5);
    EXPECT_EQ(repeats, 5);
    EXPECT_EQ(links, 5);
    chain.SetMode(Timer::RunMode::Off);
}

}  // namespace
