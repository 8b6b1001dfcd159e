/*
 * Checks the modal progress window: its fixed layout, how SetMaxProgress sets the pace at which
 * BumpProgressBy moves the bar, and when a bump reports the end. It also checks the pause each
 * bump takes on the virtual clock, the cancel button that stays hidden, and the picture the window
 * renders. ProfileBuildProgress is driven through Begin, Step and End in the order a build uses
 * them, and a Step before Begin or after End must do nothing.
 */
#include "DialogsTestSupport.h"
#include "ProfileBuildProgress.h"
#include "ProgressWindowModal.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

class ProgressWindowTest : public DialogTest {
protected:
    VirtualClock clock;  // each bump's pause passes at once
};

TEST_F(ProgressWindowTest, ControlsSitWhereTheDesignPutsThem) {
    ProgressWindowModal window;
    // Equal minimum and maximum sizes mean the window cannot be resized away from 459 by 142.
    EXPECT_EQ(window.size(), QSize(459, 142));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(window.HasCloseButton());
    EXPECT_FALSE(window.HasBackgroundColor());
    EXPECT_EQ(window.Title(), "");
    EXPECT_TRUE(window.isVisible()) << "visible as soon as it is created";
    EXPECT_EQ(window.fMyModuleNumber, 12);
    ExpectPlaces(window, {{"CorvexCanvas", 30, 26, 64, 64},
                          {"ProgressBar1", 139, 59, 275, 25},
                          {"ProgressText", 139, 26, 275, 20},
                          {"CancelButton", 290, 105, 99, 20}});
    EXPECT_EQ(window.ProgressBar1().Value(), 0.0);
    EXPECT_EQ(window.ProgressBar1().Maximum(), 100);
    EXPECT_EQ(window.ProgressText().Text(), "");
    EXPECT_FALSE(window.CancelButton().Visible());
    EXPECT_FALSE(window.CancelButton().Enabled());
    EXPECT_TRUE(window.fCanCancel);
    EXPECT_FALSE(window.IsCancelled());
}

// One row of the bump table; answers holds what each BumpProgressBy(1) returns, and in every row
// it turns true once the bar's value has reached the maximum.
struct BumpCase {
    const char* label;
    int64_t maximum, progressIncr, cancelIncr;
    std::vector<double> values;  // the bar after each bump of 1
    std::vector<bool> answers;
};

TEST_F(ProgressWindowTest, BumpsMoveTheBarAtTheirPace) {
    // In the third row the pace is 3, so the bar stays at 0 for two bumps and jumps to 3 on the
    // third; the tenth bump takes it to the maximum of 10. In the first row the negative pace
    // moves the bar on every bump, even past the maximum of 4 to 5.
    const BumpCase cases[] = {
        {"the wizard's set-up", 4, -4, 10, {1, 2, 3, 4, 5}, {false, false, false, true, true}},
        {"the engine announced -1", -1, 1, 10, {1, 2, 3}, {true, true, true}},
        {"a pace of three", 10, 3, 0,
         {0, 0, 3, 3, 3, 6, 6, 6, 9, 10},
         {false, false, false, false, false, false, false, false, false, true}},
    };
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProgressWindowModal window;
        window.SetMaxProgress(c.maximum, c.progressIncr, c.cancelIncr);
        EXPECT_EQ(window.ProgressBar1().Maximum(), c.maximum);
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(window.BumpProgressBy(1), c.answers[i]) << "bump " << i + 1;
            EXPECT_EQ(window.ProgressBar1().Value(), c.values[i]) << "bump " << i + 1;
        }
    }
}

// The second call passes a non-positive progress pace, and the earlier progress pace of 3 and
// cancel pace of 0 must both stay, even though that call's cancel pace of 10 is positive.
TEST_F(ProgressWindowTest, ANonPositivePaceKeepsTheOldPaces) {
    ProgressWindowModal window;
    window.SetMaxProgress(10, 3, 0);
    window.SetMaxProgress(10, -10, 10);
    EXPECT_EQ(window.fProgressIncr, 3);
    EXPECT_EQ(window.fCancelIncr, 0);
    window.BumpProgressBy(1);
    window.BumpProgressBy(1);
    EXPECT_EQ(window.ProgressBar1().Value(), 0.0);
    window.BumpProgressBy(1);
    EXPECT_EQ(window.ProgressBar1().Value(), 3.0) << "still every third unit";
}

// Two bumps leave the bar and the counters non-zero, so the repeated SetMaxProgress must set them
// all back to zero.
TEST_F(ProgressWindowTest, SetMaxProgressEmptiesTheBarAndTheWells) {
    ProgressWindowModal window;
    window.SetMaxProgress(4, -4, 10);
    window.BumpProgressBy(1);
    window.BumpProgressBy(1);
    window.SetMaxProgress(4, -4, 10);
    EXPECT_EQ(window.ProgressBar1().Value(), 0.0);
    EXPECT_EQ(window.fProgressWell, 0);
    EXPECT_EQ(window.fCancelWell, 0);
    EXPECT_EQ(window.fProgressBarUpdates, 0);
}

TEST_F(ProgressWindowTest, EachBumpHoldsTheBuildFiveTicks) {
    ProgressWindowModal window;
    window.SetMaxProgress(4, -4, 10);
    const int64_t before = clock.NowMicros();
    window.BumpProgressBy(1);
    // At 60 ticks a second, five ticks are 83333 microseconds and six are 100000, so the pause
    // must fall between the two.
    EXPECT_GE(clock.NowMicros() - before, 5 * 1000000 / 60);
    EXPECT_LT(clock.NowMicros() - before, 6 * 1000000 / 60);
}

// Enabling and disabling change only Enabled. Nothing makes the button visible, and four bumps up
// to the maximum never mark the window cancelled.
TEST_F(ProgressWindowTest, CancelStaysHiddenAndUnused) {
    ProgressWindowModal window;
    window.EnableCancel(false);
    EXPECT_FALSE(window.CancelButton().Enabled());
    window.EnableCancel(true);
    EXPECT_TRUE(window.CancelButton().Enabled());
    EXPECT_FALSE(window.CancelButton().Visible()) << "no operation shows it";
    window.SetMaxProgress(4, -4, 10);
    for (int i = 0; i < 4; ++i) window.BumpProgressBy(1);
    EXPECT_FALSE(window.IsCancelled());
}

TEST_F(ProgressWindowTest, RevealReturnsAtOnceWithTheWindowInFront) {
    ProgressWindowModal window;
    // With nullptr the call must return without blocking and leave this window in front.
    window.RevealProgressDisplay(nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Window::FrontWindow(), &window);
}

TEST_F(ProgressWindowTest, ABuildSetsItUpStepsItAndClosesIt) {
    cvx::dialogs::ProfileBuildProgress progress;
    progress.Step();  // no window yet: nothing happens
    EXPECT_EQ(progress.Window(), nullptr);

    // Begin(4) creates the window with the build's text and maximum, and with cancelling turned
    // off.
    progress.Begin(4);
    ProgressWindowModal* window = progress.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ProgressText().Text(), "Processing...");
    EXPECT_EQ(window->ProgressBar1().Maximum(), 4);
    EXPECT_FALSE(window->fCanCancel);
    EXPECT_FALSE(window->CancelButton().Enabled());
    for (int step = 1; step <= 4; ++step) {
        progress.Step();
        EXPECT_EQ(window->ProgressBar1().Value(), step);
    }
    // End drops the window, so any later Step finds none.
    progress.End();
    EXPECT_EQ(progress.Window(), nullptr);
    progress.Step();  // a late report finds no window
    EXPECT_EQ(progress.Window(), nullptr);
}

TEST_F(ProgressWindowTest, RendersOffscreenToAPicture) {
    ProgressWindowModal window;
    window.SetText("Processing...");
    window.SetMaxProgress(4, -4, 10);
    window.BumpProgressBy(1);
    window.BumpProgressBy(1);
    const QImage image = Render(window, "ProgressWindowModal");
    EXPECT_EQ(image.size(), QSize(459, 142));
    // Pixel (5,5) is the window background; (60,56) falls inside the 64-pixel canvas placed at
    // (30,26), so it shows the picture.
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge"));
}

}  // namespace
