// The instrument's button: pressed on the driver's event thread, handed to
// the main thread by a one-shot timer, where the reading is taken.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Clock.h"
#include "InstrumentTestSupport.h"
#include "RB_JX3.h"
#include "Timer.h"

namespace cvx::instrument::testing {
namespace {

// The hand-over as the application's button timer does it: the driver's
// thread only re-arms a 1 ms one-shot timer.
class TimerHandOver : public InstrumentButtonHandOver {
public:
    void ButtonPressed(std::int32_t button) override {
        lastButton = button;
        ++presses;
        timer.SetEnabled(false);
        timer.SetPeriod(1);
        timer.SetMode(cvx::fw::Timer::RunMode::Single);
        timer.SetEnabled(true);
    }
    cvx::fw::Timer timer;
    std::atomic<int> lastButton{-1};
    std::atomic<int> presses{0};
};

TimerHandOver* gHandOver = nullptr;
extern "C" void OnInstrumentButton(int32_t button) { gHandOver->ButtonPressed(button); }

class ButtonHandOverTest : public StandInTest {
protected:
    cvx::fw::VirtualClock clock;
    TimerHandOver handOver;
};

TEST_F(ButtonHandOverTest, APressFromTheDriverThreadTakesTheReadingOnTheMainThread) {
    auto jx3 = Connect();
    gHandOver = &handOver;
    const auto register_ = control->Library().Function<QVSC_SetButtonCallBack_t>("QVSC_SetButtonCallBack");
    ASSERT_EQ(register_(&OnInstrumentButton), 0);

    std::thread::id ranOn;
    int readings = 0;
    double L = 0, a = 0, b = 0;
    handOver.timer.Action = [&] {
        ranOn = std::this_thread::get_id();
        int64_t R = 0, G = 0, B = 0;
        if (jx3->GetMeas(L, a, b, R, G, B, 1, nullptr)) ++readings;
    };

    control->PressButton(3);
    control->WaitForPresses();
    EXPECT_EQ(handOver.presses, 1);
    EXPECT_EQ(handOver.lastButton, 3);
    EXPECT_TRUE(handOver.timer.IsArmed());
    EXPECT_EQ(readings, 0);  // nothing runs on the driver's thread

    clock.AdvanceMs(1);
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(L, 52.5);
    EXPECT_FALSE(handOver.timer.IsArmed());

    // Two quick presses re-arm the one timer: one reading follows.
    control->PressButton(1);
    control->PressButton(1);
    control->WaitForPresses();
    clock.AdvanceMs(1);
    EXPECT_EQ(handOver.presses, 3);
    EXPECT_EQ(readings, 2);

    EXPECT_EQ(control->CallsFromEventThread(), 0);
    ASSERT_EQ(register_(nullptr), 0);
    jx3.reset();  // closing stops the driver's thread
    gHandOver = nullptr;
}

}  // namespace
}  // namespace cvx::instrument::testing
