/*
 * Checks what a quit does when it is asked for inside nested handlers, modal runs, timer actions
 * and waits. The tests expect Quit to unwind every running handler up to Run, which then raises
 * the close event and returns the code passed to Quit. RecordingApp's log shows which steps ran: a
 * handler that is cut short never logs its follow-up line, and Event_Open cut short never logs
 * "open finished".
 */
#include <gtest/gtest.h>

#include <QTest>

#include "Application.h"
#include "Clock.h"
#include "FrameworkTestSupport.h"
#include "Timer.h"
#include "Window.h"

using namespace cvx::fw;

namespace {

const WindowDesign kDesign{.width = 200, .height = 100};
const ControlDesign kControls[] = {
    {.name = "QuitButton", .kind = ControlKind::PushButton, .bounds = {10, 10, 80, 22}, .text = "Quit"},
};

// A window whose Quit button quits the application from inside the button's Action handler.
class QuitWindow : public Window {
public:
    QuitWindow();
    CVX_CONTROL(PushButton, QuitButton)
    void QuitButton_Action() {
        CurrentApplication()->Quit(0);
        afterQuit = true;  // must never run
    }
    bool afterQuit = false;
    static const HandlerBinding<QuitWindow> kHandlers[];
};
const HandlerBinding<QuitWindow> QuitWindow::kHandlers[] = {CVX_HANDLER(QuitWindow, QuitButton, Action)};
QuitWindow::QuitWindow() { Create<QuitWindow>(kDesign, kControls, kHandlers); }

// Records what ran around a quit.
class RecordingApp : public Application {
public:
    // An optional body that Event_Open runs between its "open" and "open finished" entries; each
    // test puts its quitting scenario here.
    std::function<void()> open;
    std::vector<std::string> log;
    void Event_Open() override {
        log.push_back("open");
        if (open) open();
        log.push_back("open finished");
    }
    void Event_Close() override { log.push_back("close"); }
};

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override { cvx::fwtest::TestApp(); }
};

TEST_F(QuitTest, QuitInANestedHandlerUnwindsEveryHandlerThenCloses) {
    RecordingApp app;
    QuitWindow w;
    app.open = [&] {
        w.QuitButton().Push();  // a nested entry that quits
        app.log.push_back("after push");
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(w.afterQuit);
    // Neither "after push" nor "open finished" appears, so the quit unwound the button handler and
    // Event_Open alike.
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(QuitTest, QuitDuringAModalRunEndsItsCaller) {
    RecordingApp app;
    cvx::fwtest::ScriptedModals script;
    QuitWindow w;
    // The scripted answer clicks Quit during the window's modal run. The quit has to end that run
    // and also the Event_Open that opened it.
    script.Answer([](Window& window) { QTest::mouseClick(&static_cast<QuitWindow&>(window).QuitButton(), Qt::LeftButton); });
    app.open = [&] {
        w.ShowModal();
        app.log.push_back("after modal");
    };
    app.Run();
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "close"}));
}

TEST_F(QuitTest, NoModalWindowOpensOnceTheRunIsEnding) {
    RecordingApp app;
    cvx::fwtest::ScriptedModals script;  // any modal run would fail the test
    QuitWindow w;
    app.open = [&] {
        try {
            app.Quit(0);
        } catch (const EndException&) {
            // A handler that (wrongly) goes on after the quit still cannot
            // open a modal window.
        }
        // The expected log shows that once the run is quitting, this ShowModal call ends the
        // handler. ScriptedModals would fail the test if a modal run took place.
        w.ShowModal();
        app.log.push_back("after modal");
    };
    app.Run();
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "close"}));
}

TEST_F(QuitTest, QuitFromATimerDuringAWaitEndsTheWaitingHandler) {
    RecordingApp app;
    VirtualClock clock;
    Timer t;
    // The timer is due at 100 ms, and WaitTicks(60) lasts a full second at 60 ticks a second. The
    // quit therefore comes from inside the wait and ends the handler that is waiting.
    t.Action = [&] { app.Quit(3); };
    app.open = [&] {
        t.SetPeriod(100);
        t.SetMode(Timer::RunMode::Single);
        WaitTicks(60);
        app.log.push_back("after wait");
    };
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "close"}));
}

TEST_F(QuitTest, TheEventLoopEndsOnAQuitFromATimer) {
    RecordingApp app;
    Timer t;
    t.Action = [&] { app.Quit(0); };
    // Event_Open only arms the timer, so it finishes normally and logs "open finished". The timer
    // then fires from the event loop, and its quit ends the loop.
    app.open = [&] {
        t.SetPeriod(0);
        t.SetMode(Timer::RunMode::Single);
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "open finished", "close"}));
}

// Dispatch runs the body and passes what it throws to Event_UnhandledException. The handler logs
// the description "boom" and returns true, and the application is not left quitting.
TEST_F(QuitTest, AnUnhandledErrorGoesToTheApplicationEvent) {
    struct App : RecordingApp {
        bool Event_UnhandledException(std::exception_ptr e) override {
            log.push_back(DescribeException(e));
            return true;
        }
    } app;
    bool after = false;
    Dispatch([&] {
        throw NilObjectException("boom");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(app.log, (std::vector<std::string>{"boom"}));
    EXPECT_FALSE(app.IsQuitting());
}

}  // namespace
