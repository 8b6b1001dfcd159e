// Activating the wizard brings the information windows, or else a shown
// target window, back in front of it.
#include "WizardTargetTestSupport.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// Fixture whose helpers bring the wizard to the front, send it an activate event through the
// dispatcher, and then read which window ended up frontmost.
class WizardActivationTest : public WizardTest {
protected:
    // The wizard in front, then activated.
    void Activate() {
        W().Show();
        // Each case starts with the wizard in front, so any other window found in front afterwards
        // got there through the activate event. A failed ASSERT here leaves only this helper, not
        // the calling test.
        ASSERT_EQ(cvx::fw::Window::FrontWindow(), Wizard());
        cvx::fw::Dispatch([&] { W().Event_Activate(); });
    }
    cvx::fw::Window* Front() { return cvx::fw::Window::FrontWindow(); }
};

TEST_F(WizardActivationTest, InformationWindowsOrTheShownMeasuringWindowComeForward) {
    // One activation scenario: the application's quitting flag and information-window count, the
    // measuring window's shown and closing state, and the wizard page. The last two fields say
    // whether the info-window hook runs and whether the measuring window ends up in front.
    struct Case {
        const char* label;
        bool quitting;
        std::int64_t infoWindows;
        bool targetShown;
        bool targetClosing;
        std::int64_t page;
        bool expectInfoShown;
        bool expectTargetInFront;
    };
    // Example: "proof page leaves it behind" matches the first case except that the page is 8, and
    // the target then stays behind. With one information window ("information windows first"), the
    // hook runs and the shown target is not brought forward.
    const Case cases[] = {
        {"shown measuring window", false, 0, true, false, 5, false, true},
        {"shown on another page", false, 0, true, false, 3, false, true},
        {"proof page leaves it behind", false, 0, true, false, 8, false, false},
        {"closing", false, 0, true, true, 5, false, false},
        {"not shown", false, 0, false, false, 5, false, false},
        {"information windows first", false, 1, true, false, 5, true, false},
        {"two information windows", false, 2, false, false, 5, true, false},
        {"quitting", true, 1, true, false, 5, false, false},
    };
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    cvx::target::TargetWindow* target = OpenMeasuringWindow(W(), 2);
    ASSERT_NE(target, nullptr);
    int infoShown = 0;
    // The hook only counts its calls, so the test can see whether activation asked for the
    // information windows without any being opened.
    W().fShowInfoWindows = [&] { ++infoShown; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        infoShown = 0;
        W().fPage = c.page;
        app.fQuitting = c.quitting;
        app.fNumInfoWindows = c.infoWindows;
        // The closing flag is cleared before the visibility change and set only after it. Each
        // case's visibility is therefore applied to a window that is not closing, and only the
        // activation sees the case's closing flag.
        target->fIsClosing = false;
        cvx::fw::Dispatch([&] { target->DoSetVisibility(c.targetShown, true, false); });
        target->fIsClosing = c.targetClosing;
        Activate();
        EXPECT_EQ(infoShown, c.expectInfoShown ? 1 : 0);
        EXPECT_EQ(Front() == target, c.expectTargetInFront);
    }
    // The last case leaves the application quitting with one information window, so both are reset
    // for the tests that follow.
    app.fQuitting = false;
    app.fNumInfoWindows = 0;
}

// The embedded chart stays inside the wizard page on page 3. Once it is shown full size, it comes
// forward even on page 8, the page where the measuring window in the table above stays behind.
TEST_F(WizardActivationTest, TheWizardsOwnFullSizeChartComesForwardOnAnyPage) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    W().fPage = 3;
    cvx::fw::Dispatch([&] {
        W().DoCreateOurTarget(W().fRGBArray, W().fLabArray, false, false, 0, true, false, 0, 0);
    });
    cvx::target::TargetWindow* own = W().EmbeddedTarget();
    ASSERT_NE(own, nullptr);
    Activate();
    EXPECT_EQ(Front(), Wizard()) << "the embedded chart stays in the page";

    // The full-size call must put the wizard's own chart on screen as a window of its own before
    // the activation can bring it forward.
    cvx::fw::Dispatch([&] { W().DoTargetFullSize(true); });
    ASSERT_TRUE(own->IsOnScreen());
    W().fPage = 8;
    Activate();
    EXPECT_EQ(Front(), own);
}

// The info-window count is set here but the hook is left unset, so activation finds information
// windows but has nothing to call. The wizard must stay in front and the run must not start
// quitting.
TEST_F(WizardActivationTest, InformationWindowsWithoutTheEditorHookedInChangeNothing) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    cvx::target::TargetWindow* target = OpenMeasuringWindow(W(), 2);
    ASSERT_NE(target, nullptr);
    app.fNumInfoWindows = 1;
    Activate();
    EXPECT_EQ(Front(), Wizard());
    EXPECT_FALSE(app.IsQuitting());
    app.fNumInfoWindows = 0;
}

}  // namespace
}  // namespace cvx::wizard::testing
