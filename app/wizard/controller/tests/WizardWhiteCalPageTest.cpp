// Page 4 with the instrument over the stand-in driver: the calibration by
// button press and by key, a failed one, a still-valid one, and the page
// without an instrument; a picture of the waiting page goes to the build
// folder.
#include <QDir>
#include <QImage>

#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

using cvx::instrument::testing::StandInControl;

class WizardWhiteCalPageTest : public WizardTest {
protected:
    void Attach() {
        StartReturningUser();
        AttachInstrument();
        control = std::make_unique<StandInControl>(tree.DriverPath());
    }
    // The page is entered through BumpPage inside Dispatch, so page 4's entry code runs as it does
    // in the program. The no-instrument test instead calls DoPage directly.
    void EnterPage() { cvx::fw::Dispatch([&] { W().BumpPage(0, 4); }); }
    std::unique_ptr<StandInControl> control;
};

TEST_F(WizardWhiteCalPageTest, ButtonOrKeyCalibratesAndMovesOn) {
    struct Case {
        const char* how;
        std::function<void(ProfilingMainDialog&)> press;
        std::int64_t road;
        std::int64_t nextPage;
    };
    // The button and the three keys must all run the same calibration. Afterwards road 0 moves on
    // from page 4 to page 5, and road 1 moves on to page 6.
    const Case cases[] = {
        {"button", [](ProfilingMainDialog& w) { w.DoJX3Action(); }, 0, 5},
        {"button, existing file road", [](ProfilingMainDialog& w) { w.DoJX3Action(); }, 1, 6},
        {"Return", [](ProfilingMainDialog& w) { w.Event_KeyDown("\r"); }, 0, 5},
        {"Enter", [](ProfilingMainDialog& w) { w.Event_KeyDown(std::string(1, char(3))); }, 0, 5},
        {"measuring key", [](ProfilingMainDialog& w) { w.Event_KeyDown("m"); }, 0, 5},
    };
    Attach();
    for (const Case& c : cases) {
        // All cases share one instrument. Without this time step, the second and later cases would
        // find the previous calibration still valid and get the optional page, with Next already
        // enabled.
        fakeApp.now += 20000;  // the last calibration has run out
        app.fSettings.fBeginProfilingChoice = c.road;
        EnterPage();
        ASSERT_EQ(W().fPage, 4) << c.how;
        EXPECT_EQ(W().WhiteCalTexta().Text(), "Calibrate Ridezaz to White tile") << c.how;
        EXPECT_EQ(W().WhiteCalWaitingText().Text(), "Waiting for white calibration...") << c.how;
        EXPECT_TRUE(W().WhiteCalNextDisabledText().Visible()) << c.how;
        EXPECT_FALSE(W().fNextEnabled) << c.how;
        EXPECT_TRUE(W().fBackEnabled) << c.how;
        // The calibration animation runs while the page waits for a press.
        EXPECT_TRUE(W().fCalAnimationTimer->IsRunning()) << c.how;
        // Next only beeps until the instrument is calibrated.
        cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
        // With Next disabled, DoButtonNext leaves the wizard on page 4.
        EXPECT_EQ(W().fPage, 4) << c.how;

        cvx::fw::Dispatch([&] { c.press(W()); });
        EXPECT_EQ(W().fPage, c.nextPage) << c.how;
        // A successful press leaves the instrument calibrated, hides the progress wheel and raises
        // no alert.
        EXPECT_TRUE(W().InstrumentConnection().fJX3->IsWhiteCalibrated()) << c.how;
        EXPECT_FALSE(W().WhiteCalProgressWheel().Visible()) << c.how;
        EXPECT_TRUE(fakeApp.alerts.empty()) << c.how;
    }
}

TEST_F(WizardWhiteCalPageTest, AFailedMeasurementIsAlertedOnceAndThePageWaitsAgain) {
    Attach();
    EnterPage();
    control->FailCall("QVSC_Measure", 1);
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    EXPECT_EQ(W().fPage, 4);
    ASSERT_EQ(fakeApp.alerts.size(), 1u);
    EXPECT_EQ(fakeApp.alerts[0], NVK_21_Strings::kErrMeasurement());
    EXPECT_EQ(W().WhiteCalWaitingText().Text(), "Waiting for white calibration...");
    EXPECT_TRUE(W().WhiteCalWaitingText().Visible());
    EXPECT_TRUE(W().fBackEnabled);
    EXPECT_FALSE(W().fNextEnabled);
    // fEnterKeyProc keeps the value 2 it has while the page waits, so the next press still reaches
    // the calibration.
    EXPECT_EQ(W().InstrumentConnection().fEnterKeyProc, 2);
    // The next press calibrates.
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    // Only one call was set to fail, so this press calibrates and moves on to page 5.
    EXPECT_EQ(W().fPage, 5);
}

TEST_F(WizardWhiteCalPageTest, AStillValidCalibrationMakesTheStepOptional) {
    Attach();
    EnterPage();
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    ASSERT_EQ(W().fPage, 5);
    // The clock is not moved after calibrating, so on returning to page 4 the calibration still
    // counts and the step is shown as optional.
    cvx::fw::Dispatch([&] { W().BumpPage(-1, -999); });
    ASSERT_EQ(W().fPage, 4);
    EXPECT_EQ(W().WhiteCalTexta().Text(), "Calibrate Ridezaz to White Tile (Optional)");
    EXPECT_EQ(W().WhiteCalWaitingText().Text(), "Waiting for (optional) white calibration...");
    EXPECT_FALSE(W().WhiteCalNextDisabledText().Visible());
    EXPECT_TRUE(W().fNextEnabled);
    EXPECT_EQ(W().InstrumentConnection().fEnterKeyProc, 2);

    // A failed recalibration still leaves the earlier one counting.
    control->FailCall("QVSC_Measure", 1);
    // Even when this measurement fails, the earlier calibration keeps Next enabled. The test then
    // walks on through Next.
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    EXPECT_EQ(W().fPage, 4);
    EXPECT_TRUE(W().fNextEnabled);

    W().Show();
    const QImage image = W().grab().toImage();
    EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath("wizard_white_cal_optional.png")));

    cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
    EXPECT_EQ(W().fPage, 5);
}

TEST_F(WizardWhiteCalPageTest, AButtonPressAfterThePageWasLeftCalibratesNothing) {
    Attach();
    EnterPage();
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    ASSERT_EQ(W().fPage, 5);
    ASSERT_EQ(W().InstrumentConnection().fEnterKeyProc, 2) << "page 5's entry leaves it";
    // Counts the QVSC_Calibrate entries in the control's call log each time it is called.
    const auto calibrations = [&] {
        const std::vector<std::string> calls = control->Calls();
        return std::count(calls.begin(), calls.end(), "QVSC_Calibrate");
    };
    const auto before = calibrations();
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    EXPECT_EQ(W().fPage, 5);
    EXPECT_EQ(calibrations(), before);
}

TEST_F(WizardWhiteCalPageTest, WithoutAnInstrumentThePageSaysSoAndLetsTheUserOn) {
    StartReturningUser();
    // Next passes page 4 by without an instrument; it is shown directly here.
    W().fPage = 4;
    W().fLastIncrement = -100;
    W().DoPage(4);
    const std::string subtitle = W().WhiteCalTexta().Text();
    EXPECT_EQ(W().WhiteCalPrompt1Text().Text(), NVK_21_Strings::kPagePromptNoCal());
    EXPECT_FALSE(W().WhiteCalWaitingText().Visible());
    EXPECT_FALSE(W().WhiteCalProgressWheel().Visible());
    EXPECT_FALSE(W().WhiteCalNextDisabledText().Visible());
    EXPECT_TRUE(W().fBackEnabled);
    EXPECT_TRUE(W().fNextEnabled);
    // Without an instrument fEnterKeyProc is 0. Neither the button nor Return changes the page or
    // the subtitle, and Next stays enabled for the user.
    EXPECT_EQ(W().InstrumentConnection().fEnterKeyProc, 0);
    cvx::fw::Dispatch([&] { W().DoJX3Action(); });
    cvx::fw::Dispatch([&] { W().Event_KeyDown("\r"); });
    EXPECT_EQ(W().fPage, 4);
    EXPECT_EQ(W().WhiteCalTexta().Text(), subtitle);

    W().Show();
    const QImage image = W().grab().toImage();
    EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath("wizard_white_cal_no_instrument.png")));
}

}  // namespace
}  // namespace cvx::wizard::testing
