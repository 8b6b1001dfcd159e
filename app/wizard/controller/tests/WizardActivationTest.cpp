// Activating the wizard brings the information windows, or else a shown
// measuring window, back in front of it.
#include "WizardTargetTestSupport.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

class WizardActivationTest : public WizardTest {};

TEST_F(WizardActivationTest, InformationWindowsOrAShownTargetWindowComeForward) {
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
    const Case cases[] = {
        {"shown target window", false, 0, true, false, 5, false, true},
        {"shown target window on the print page", false, 0, true, false, 3, false, true},
        {"proof page leaves it behind", false, 0, true, false, 8, false, false},
        {"closing target window", false, 0, true, true, 5, false, false},
        {"embedded target window", false, 0, false, false, 5, false, false},
        {"information windows first", false, 1, true, false, 5, true, false},
        {"two information windows", false, 2, false, false, 5, true, false},
        {"quitting", true, 1, true, false, 5, false, false},
    };
    StartReturningUser();
    MeasuringWindow target(W(), 2);
    int infoShown = 0;
    W().fShowInfoWindows = [&] { ++infoShown; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        infoShown = 0;
        W().fPage = c.page;
        app.fQuitting = c.quitting;
        app.fNumInfoWindows = c.infoWindows;
        target->fIsClosing = false;
        cvx::fw::Dispatch([&] { target->DoSetVisibility(c.targetShown, true, false); });
        target->fIsClosing = c.targetClosing;
        W().Show();
        ASSERT_EQ(cvx::fw::Window::FrontWindow(), Wizard());
        cvx::fw::Dispatch([&] { W().Event_Activate(); });
        EXPECT_EQ(infoShown, c.expectInfoShown ? 1 : 0);
        EXPECT_EQ(cvx::fw::Window::FrontWindow() == &*target, c.expectTargetInFront);
    }
    app.fQuitting = false;
    app.fNumInfoWindows = 0;
}

TEST_F(WizardActivationTest, InformationWindowsWithoutTheEditorHookedInChangeNothing) {
    StartReturningUser();
    MeasuringWindow target(W(), 2);
    cvx::fw::Dispatch([&] { target->DoSetVisibility(true, true, false); });
    app.fNumInfoWindows = 1;
    W().Show();
    cvx::fw::Dispatch([&] { W().Event_Activate(); });
    EXPECT_EQ(cvx::fw::Window::FrontWindow(), Wizard());
    EXPECT_FALSE(app.IsQuitting());
    app.fNumInfoWindows = 0;
}

}  // namespace
}  // namespace cvx::wizard::testing
