// The deferred-action timers on a virtual clock.
#include <gtest/gtest.h>

#include <QPixmap>
#include <string>
#include <vector>

#include "ButtonPushTimer.h"
#include "CalAnimationTimer.h"
#include "CoreTestSupport.h"
#include "GenFunctionDelayTimer.h"
#include "TooFewTimer.h"
#include "WindowMovedTimer.h"
#include "WindowRoles.h"

using cvx::core::ButtonPushTimer;
using cvx::fw::VirtualClock;

namespace {

// Drives the deferred-action timers through a VirtualClock, so a timer fires only when a test
// advances the clock by whole milliseconds. Fake windows, hosts and owners count or log each
// callback, and the test compares those records with the expected times and order.
// ButtonPushTimer::FrontWindowSource and WindowMovedTimer::MouseDownSource are static hooks shared
// across tests; each test that replaces one puts the default back.
const cvx::fw::WindowDesign kDocDesign{.width = 200, .height = 100};
const cvx::fw::ControlDesign kNoControls[] = {
    {.name = "Spare", .kind = cvx::fw::ControlKind::Label, .bounds = {0, 0, 10, 10}}};

// Plays both the measuring and the target-window role: it counts DoGetMeas calls and records every
// dispatched code.
struct FakeTarget : cvx::fw::Window, cvx::core::MeasuringWindow, cvx::core::TargetWindowRole {
    FakeTarget() { Create<FakeTarget>(kDocDesign, kNoControls, std::span<const cvx::fw::HandlerBinding<FakeTarget>>{}); }
    void DoGetMeas(bool fromKey) override { ++readings; }
    void Dispatch(int64_t code) override { codes.push_back(code); }
    bool DoPrint() override { return true; }
    bool IsMeasuring() const override { return false; }
    bool IsOnScreen() const override { return isVisible(); }
    int readings = 0;
    std::vector<int64_t> codes;
};

struct FakeWizard : cvx::fw::Window, cvx::core::InstrumentActionWindow {
    FakeWizard() { Create<FakeWizard>(kDocDesign, kNoControls, std::span<const cvx::fw::HandlerBinding<FakeWizard>>{}); }
    void DoJX3Action() override { ++actions; }
    int actions = 0;
};

struct PlainWindow : cvx::fw::Window {
    PlainWindow() { Create<PlainWindow>(kDocDesign, kNoControls, std::span<const cvx::fw::HandlerBinding<PlainWindow>>{}); }
};

class TimersTest : public CoreTest {
protected:
    // Restores the default front-window source so that a later test does not inherit a fake one.
    ~TimersTest() override { ButtonPushTimer::FrontWindowSource() = [] { return cvx::core::FirstVisibleWindow(); }; }
    void Front(cvx::fw::Window* w) {
        ButtonPushTimer::FrontWindowSource() = [w] { return w; };
    }
    VirtualClock clock;
};

TEST_F(TimersTest, InstrumentModeHandsThePressToTheFrontWindowByKind) {
    FakeTarget target;
    FakeWizard wizard;
    PlainWindow other;
    ButtonPushTimer timer(nullptr, nullptr, -1, true, 1);
    struct Row { cvx::fw::Window* front; int readings; int actions; };
    // The counts add up across rows: only a target in front adds a reading, only a wizard adds an
    // action, and a plain window or no window changes neither.
    const Row rows[] = {{&target, 1, 0}, {&wizard, 1, 1}, {&other, 1, 1}, {nullptr, 1, 1}};
    for (const Row& row : rows) {
        Front(row.front);
        timer.Start();
        clock.AdvanceMs(1);
        EXPECT_EQ(target.readings, row.readings);
        EXPECT_EQ(wizard.actions, row.actions);
    }
    EXPECT_TRUE(timer.HasFinished());
}

TEST_F(TimersTest, TwoArmingsBeforeTheFiringGiveOneAction) {
    FakeTarget target;
    Front(&target);
    ButtonPushTimer timer(nullptr, nullptr, -1, true, 1);
    timer.Start();
    // A second Start before the timer fires does not queue a second press; one reading follows.
    timer.Start();
    clock.AdvanceMs(5);
    EXPECT_EQ(target.readings, 1);
}

TEST_F(TimersTest, ButtonModeWinsOverInstrumentMode) {
    const cvx::fw::ControlDesign controls[] = {
        {.name = "Build", .kind = cvx::fw::ControlKind::PushButton, .bounds = {0, 0, 50, 20}}};
    struct W : cvx::fw::Window {
        explicit W(std::span<const cvx::fw::ControlDesign> c) {
            Create<W>(kDocDesign, c, std::span<const cvx::fw::HandlerBinding<W>>{});
        }
    } window(controls);
    int pushes = 0;
    auto& button = window.ControlAs<cvx::fw::PushButton>("Build");
    button.onAction = [&] { ++pushes; };
    FakeTarget target;
    Front(&target);
    // With a button given, the press goes to the button after the full 120 ms, and the
    // instrument-mode flag is ignored even with a target window in front.
    ButtonPushTimer timer(&button, nullptr, -1, true, 120);
    timer.Start();
    clock.AdvanceMs(119);
    EXPECT_EQ(pushes, 0);
    clock.AdvanceMs(1);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(target.readings, 0);
}

TEST_F(TimersTest, WindowModeClosesOnceOrDispatchesToTargetWindows) {
    PlainWindow splash;
    splash.Show();
    ButtonPushTimer closer(nullptr, &splash, -1, false, 3000);
    closer.Start();
    clock.AdvanceMs(3000);
    EXPECT_TRUE(splash.IsClosed());
    // Closing the window also clears the timer's target, so the next Start has nothing to act on.
    EXPECT_EQ(closer.TargetWindowOfTimer(), nullptr);
    closer.Start();
    clock.AdvanceMs(3000);  // nothing left to close

    FakeTarget target;
    PlainWindow plain;
    ButtonPushTimer rewrite(nullptr, &target, 0, false, 100);
    ButtonPushTimer elsewhere(nullptr, &plain, 0, false, 100);
    rewrite.Start();
    elsewhere.Start();
    clock.AdvanceMs(100);
    // Code 0 goes to a target window as Dispatch(0), while a plain window with the same code is
    // neither closed nor sent anything.
    EXPECT_EQ(target.codes, std::vector<int64_t>{0});
    EXPECT_FALSE(plain.IsClosed());
}

struct RecordingHost : cvx::core::DelayTimerHost {
    explicit RecordingHost(VirtualClock& c) : clock(c) {}
    // Each entry starts with the clock time in whole milliseconds, which is how the schedules
    // below are checked.
    void Note(const std::string& what) { log.push_back(std::to_string(clock.NowMicros() / 1000) + " " + what); }
    void DoPrint() override { Note("print"); }
    void DoTutorial1(bool intro) override { Note(intro ? "tutorial1 intro" : "tutorial1"); }
    void DoTutorial3() override { Note("tutorial3"); }
    void DoTutorial4(int64_t result) override { Note("tutorial4 " + std::to_string(result)); }
    void DoFakeMeas(bool slideOnly, int64_t offset) override {
        Note(slideOnly ? "slide " + std::to_string(offset) : "read");
    }
    bool AskSeeSimulationAgain() override {
        Note("ask");
        return answerYes;
    }
    VirtualClock& clock;
    bool answerYes = false;
    std::vector<std::string> log;
};

TEST_F(TimersTest, DelayTimerSchedules) {
    struct Case {
        const char* name;
        int64_t count, width;
        std::vector<std::string> expected;
    };
    // Without slides the first read comes 400 ms in and each later one 200 ms after the last; the
    // question and tutorial3 follow the final read at once. At width 40, each patch slides in
    // steps of 8 (offsets 0 to 32): the first slides come every 80 ms, ending at 400, with the
    // read at 480, and later slides come every 40 ms.
    const Case cases[] = {
        {"one without slides", 1, 0, {"400 read", "400 ask", "400 tutorial3"}},
        {"three without slides", 3, 0, {"400 read", "600 read", "800 read", "800 ask", "800 tutorial3"}},
        {"three of width 40",
         3,
         40,
         {"80 slide 0", "160 slide 8", "240 slide 16", "320 slide 24", "400 slide 32", "480 read",
          "520 slide 0", "560 slide 8", "600 slide 16", "640 slide 24", "680 slide 32", "720 read",
          "760 slide 0", "800 slide 8", "840 slide 16", "880 slide 24", "920 slide 32", "960 read",
          "960 ask", "960 tutorial3"}},
        // Narrower than one slide step: read as if it did not slide.
        {"width 5", 2, 5, {"400 slide 0", "800 read", "1000 slide 0", "1200 read", "1200 ask", "1200 tutorial3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock local;
        RecordingHost host(local);
        cvx::core::GenFunctionDelayTimer timer(host);
        timer.DelayAndFakeStripMeasurements(c.count, c.width);
        // 5000 ms is past the last event of every case, so each log is complete.
        local.AdvanceMs(5000);
        EXPECT_EQ(host.log, c.expected);
    }
}

TEST_F(TimersTest, DelayTimerRearmingReplacesThePendingCode) {
    RecordingHost host(clock);
    cvx::core::GenFunctionDelayTimer timer(host);
    timer.DelayAndExecuteTutorialPrompt1();
    clock.AdvanceMs(100);
    // Rearming drops the pending tutorial 1 prompt; tutorial 3 fires 300 ms after this call, at
    // 400.
    timer.DelayAndExecuteTutorialPrompt3();
    clock.AdvanceMs(1000);
    timer.DelayAndPrint(100);
    clock.AdvanceMs(100);
    // The practice row's result keeps its value until the timer fires.
    timer.DelayAndExecuteTutorialPrompt4(1);
    clock.AdvanceMs(299);
    // Armed again at 1499 with 0, so the 1 armed at 1200 is never reported, and 0 fires at 1799.
    timer.DelayAndExecuteTutorialPrompt4(0);
    clock.AdvanceMs(300);
    EXPECT_EQ(host.log, (std::vector<std::string>{"400 tutorial3", "1200 print", "1799 tutorial4 0"}));
    // Yes runs the simulation again without the introduction.
    host.log.clear();
    host.answerYes = true;
    timer.DelayAndFakeStripMeasurements(1, 0);
    clock.AdvanceMs(400);
    // A yes answer runs tutorial 1 without its introduction instead of tutorial 3.
    EXPECT_EQ(host.log, (std::vector<std::string>{"2199 read", "2199 ask", "2199 tutorial1"}));
}

struct TimeoutOwner : cvx::core::TooFewTimeoutOwner {
    void DoTooFewTimeout() override { ++timeouts; }
    int timeouts = 0;
};

TEST_F(TimersTest, StripTimeoutFiresOnlyTwoSecondsAfterTheLastReading) {
    TimeoutOwner owner;
    cvx::core::TooFewTimer timer(&owner);
    timer.Start();
    clock.AdvanceMs(1999);
    // Stop followed by Start restarts the full two seconds, so the earlier 1999 ms count for
    // nothing.
    timer.Stop();  // next reading begins
    timer.Start();  // and ends
    clock.AdvanceMs(1999);
    EXPECT_EQ(owner.timeouts, 0);
    clock.AdvanceMs(1);
    EXPECT_EQ(owner.timeouts, 1);
    clock.AdvanceMs(10000);
    // The timeout fires once and does not repeat while no new Start comes.
    EXPECT_EQ(owner.timeouts, 1);
}

struct RecordingCanvas : cvx::core::AnimationCanvas {
    void SetBackdrop(const QPixmap& p) override { shown.push_back(p.width()); }
    void Redraw() override { ++redraws; }
    std::vector<int> shown;
    int redraws = 0;
};

TEST_F(TimersTest, CalibrationAnimationCyclesAndHaltsOnTheBottomPicture) {
    // Pictures told apart by their widths 1, 2, 3.
    QPixmap up(1, 1), middle(2, 1), down(3, 1);
    RecordingCanvas canvas;
    cvx::core::CalAnimationTimer timer;
    timer.StopBottom();  // not running: ignored
    timer.Start(up, middle, down, &canvas);
    // Up shows for 1000 ms, middle for 1000 and down for 1500: up at 0, middle at 1000, down at
    // 2000, up at 3500 and middle at 4500.
    clock.AdvanceMs(1000 + 1000 + 1500 + 1000);
    EXPECT_EQ(canvas.shown, (std::vector<int>{1, 2, 3, 1, 2}));
    timer.StopBottom();  // middle shown: goes on to the bottom and rests
    clock.AdvanceMs(999);
    EXPECT_EQ(canvas.shown.back(), 2);
    // The bottom picture appears at 5500, after the middle's full 1000 ms, and the timer stops
    // once that picture's 1500 ms are up.
    clock.AdvanceMs(1 + 1500);
    EXPECT_FALSE(timer.IsRunning());
    clock.AdvanceMs(10000);
    EXPECT_EQ(canvas.shown, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    // Without a middle picture the cycle alternates up and down; the canvas list keeps the earlier
    // entries.
    timer.Start(up, std::nullopt, down, &canvas);  // starts over, no halt request
    clock.AdvanceMs(1000 + 1000 + 1500);
    EXPECT_EQ(canvas.shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 3, 1}));
    EXPECT_TRUE(timer.IsRunning());
}

struct MoveOwner : cvx::core::WindowMoveOwner {
    void DoWindowsWindowMovedMouseUp() override { ++told; }
    int told = 0;
};

TEST_F(TimersTest, WindowMoveIsReportedOnceAfterTheButtonIsReleased) {
    bool down = true;
    // The timer polls this source; while it reports the button held, no move is reported.
    cvx::core::WindowMovedTimer::MouseDownSource() = [&] { return down; };
    MoveOwner owner;
    cvx::core::WindowMovedTimer timer(&owner, 50);
    timer.Start();
    clock.AdvanceMs(3000);
    EXPECT_EQ(owner.told, 0);
    down = false;
    clock.AdvanceMs(50);
    EXPECT_EQ(owner.told, 1);
    clock.AdvanceMs(1000);
    EXPECT_EQ(owner.told, 1);
    // Restores the real mouse-button query so that later tests do not see the fake.
    cvx::core::WindowMovedTimer::MouseDownSource() = [] { return cvx::fw::MouseButtonDown(); };
}

}  // namespace
