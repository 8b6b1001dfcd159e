// The engine front end's button hand-over as the application's instrument
// button timer: a press from the driver reaches the front window's
// instrument action once, and only while a timer is ready.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <thread>

#include "AppInstrumentServices.h"
#include "ButtonPushTimer.h"
#include "FrameworkTestSupport.h"
#include "InstrumentButtonBridge.h"
#include "WindowRoles.h"

namespace cvx::wizard {
namespace {

using cvx::core::ButtonPushTimer;
using cvx::core::InstrumentButtonBridge;

const cvx::fw::WindowDesign kDesign{.width = 100, .height = 100};
const cvx::fw::ControlDesign kControls[] = {
    {.name = "Spare", .kind = cvx::fw::ControlKind::Label, .bounds = {0, 0, 10, 10}}};

struct ActingWindow : cvx::fw::Window, cvx::core::InstrumentActionWindow {
    ActingWindow() { Create<ActingWindow>(kDesign, kControls, std::span<const cvx::fw::HandlerBinding<ActingWindow>>{}); }
    void DoJX3Action() override { ++actions; }
    int actions = 0;
};

class ButtonTimerHandOverTest : public ::testing::Test {
protected:
    ButtonTimerHandOverTest() {
        bridge.SetPosterForTesting([this](std::function<void()> fn) { posted.push_back(std::move(fn)); });
        ButtonPushTimer::FrontWindowSource() = [this] { return static_cast<cvx::fw::Window*>(&window); };
    }
    ~ButtonTimerHandOverTest() override {
        bridge.Uninstall();
        bridge.SetPosterForTesting(nullptr);
        ButtonPushTimer::FrontWindowSource() = nullptr;
    }
    void RunMainThread() {
        while (!posted.empty()) {
            auto fn = std::move(posted.front());
            posted.pop_front();
            fn();
        }
        clock.AdvanceMs(5);
    }

    QApplication& qt = cvx::fwtest::TestApp();  // before the window
    InstrumentButtonBridge& bridge = InstrumentButtonBridge::Instance();
    std::deque<std::function<void()>> posted;
    cvx::fw::VirtualClock clock;
    ActingWindow window;
};

TEST_F(ButtonTimerHandOverTest, APressFromTheDriverThreadReachesTheFrontWindowOnce) {
    bridge.Uninstall();
    const auto handOver = MakeButtonTimerHandOver();
    handOver->HandPress();  // before it is ready: dropped
    RunMainThread();
    EXPECT_EQ(window.actions, 0);

    handOver->MakeReady();
    ASSERT_NE(bridge.Timer(), nullptr);
    std::thread driver([&] {
        handOver->HandPress();
        handOver->HandPress();  // before the hand-over: merged into one
    });
    driver.join();
    RunMainThread();
    EXPECT_EQ(window.actions, 1);

    handOver->HandPress();
    RunMainThread();
    EXPECT_EQ(window.actions, 2);
}

TEST_F(ButtonTimerHandOverTest, APressPendingWhileANewConnectionRegistersArrivesOnce) {
    const auto handOver = MakeButtonTimerHandOver();
    handOver->MakeReady();
    handOver->HandPress();
    handOver->MakeReady();  // a new connection registers before the press is handed over
    ASSERT_NE(bridge.Timer(), nullptr);
    RunMainThread();
    EXPECT_EQ(window.actions, 1);
    handOver->HandPress();
    RunMainThread();
    EXPECT_EQ(window.actions, 2);
}

}  // namespace
}  // namespace cvx::wizard
