// The calibration window over the real driver and the simulated instrument:
// its look, a calibration started by a key and by the instrument's button,
// a failed reading and a calibration the instrument refuses.
#include <QTest>

#include "InstrumentWindowsTestSupport.h"
#include "TextCatalogue.h"
#include "ToolsCalWindow.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace cvx::instrument::testing {
namespace {

// Command numbers as the simulated instrument logs them; the tests count or fail these two.
constexpr uint8_t kCommandMeasure = 10;
constexpr uint8_t kCommandCalibrate = 18;

// Each test starts with the driver connected and the simulated instrument holding the Lab value
// 96, 0, 0.
class ToolsCalWindowTest : public InstrumentWindowTest {
protected:
    ToolsCalWindowTest() {
        Connect();
        SetLab(96, 0, 0);
    }
    // Calls the window's key handler directly, so the returned bool shows whether the window took
    // the key; QTest::keyClick goes through Qt's event path instead and gives no answer.
    static bool Key(Window& w, const std::string& key) { return w.Event_KeyDown(key); }
};

// A new window starts waiting for white: not yet calibrated, wheel turning, a Cancel button that
// is not the default, and the label at the bottom hidden.
TEST_F(ToolsCalWindowTest, OpensWaitingWithItsDesign) {
    ToolsCalWindow window(owner);
    EXPECT_EQ(window.size(), QSize(494, 188));
    EXPECT_EQ(window.Title(), "Tools/Calibration");
    EXPECT_EQ(window.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(window.HasCloseButton());
    EXPECT_FALSE(window.HasBackgroundColor()) << "painted by the window instead";
    ExpectPlaces(window, {{"WaitingPrompt", 146, 103, 324, 18},
                          {"MainPrompt", 120, 26, 353, 71},
                          {"CancelOKButton", 345, 144, 99, 22},
                          {"AlertCanvas", 30, 26, 64, 64},
                          {"CalProgressWheel", 120, 103, 16, 16},
                          {"lrLabel", 20, 145, 218, 20}});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.fCalibratingWhite);
    EXPECT_FALSE(window.fCalibrated);
    EXPECT_EQ(window.fMyModuleNumber, 18);
    EXPECT_EQ(window.WaitingPrompt().Text(), "Waiting for white calibration...");
    EXPECT_TRUE(window.WaitingPrompt().font().italic());
    EXPECT_EQ(window.WaitingPrompt().palette().color(QPalette::WindowText), Colour(220, 220, 220));
    EXPECT_EQ(window.MainPrompt().Text(), NVK_21_Strings::kProfilingWhiteCalPrompt());
    EXPECT_EQ(window.MainPrompt().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_EQ(window.CancelOKButton().Caption(), "Cancel");
    EXPECT_FALSE(window.CancelOKButton().IsDefault());
    EXPECT_TRUE(window.CalProgressWheel().Visible());
    EXPECT_FALSE(window.lrLabel().Visible());
    // The first pixel checks the colour the window paints for itself, since it has no background
    // colour; the second checks the alert canvas.
    const QImage image = Render(window, "ToolsCalWindow");
    EXPECT_EQ(image.pixelColor(5, 180), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(60, 56), Colour(200, 40, 40)) << "the lozenge";
}

// The prompt text depends on the product the driver reports when the window is built.
TEST_F(ToolsCalWindowTest, TheSecondModelDropsTheStepNumber) {
    sim::SetProduct(7);
    // Connects again, so that the driver sees the product set on the line above before the window
    // is made.
    Connect();
    ToolsCalWindow window(owner);
    EXPECT_EQ(window.MainPrompt().Text(),
              "Press the spectro firmly to contact the white tile, then push the button.");
}

// LastCalibration is -1 while no calibration has been sent and 0 after a white one; the rejected
// keys leave it at -1.
TEST_F(ToolsCalWindowTest, AMeasuringKeyCalibratesOnceThenOKCloses) {
    ToolsCalWindow window(owner);
    EXPECT_FALSE(Key(window, "Z")) << "upper case is no measuring key";
    EXPECT_FALSE(Key(window, "q"));
    EXPECT_FALSE(Key(window, std::string(1, '\x1B'))) << "Escape";
    EXPECT_EQ(sim::LastCalibration(), -1);
    EXPECT_FALSE(window.fCalibrated);

    // A lower-case measuring key sent through Qt's event path takes a reading and calibrates
    // white, then switches the window to its finished state.
    QTest::keyClick(&window, Qt::Key_X);
    EXPECT_EQ(sim::LastCalibration(), 0) << "white";
    EXPECT_TRUE(jx3->IsWhiteCalibrated());
    EXPECT_TRUE(window.fCalibrated);
    EXPECT_FALSE(window.fCalibratingWhite);
    EXPECT_EQ(window.WaitingPrompt().Text(), "Calibration is complete.");
    EXPECT_FALSE(window.CalProgressWheel().Visible());
    EXPECT_EQ(window.CancelOKButton().Caption(), "OK");
    EXPECT_TRUE(window.CancelOKButton().IsDefault());
    EXPECT_TRUE(fakeApp.alerts.empty());
    Render(window, "ToolsCalWindow-calibrated");

    // The keyboard starts no second attempt; Return now reaches OK.
    sim::ClearLogs();
    EXPECT_FALSE(Key(window, " "));
    EXPECT_EQ(sim::CommandCount(kCommandCalibrate), 0);
    // Return closes the window because OK has become the default button, and it sends no further
    // calibration.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(sim::CommandCount(kCommandCalibrate), 0);
}

// A press of the instrument's button starts the same calibration as a measuring key.
TEST_F(ToolsCalWindowTest, TheInstrumentsButtonCalibrates) {
    ToolsCalWindow window(owner);
    PressButton(window);
    EXPECT_EQ(sim::LastCalibration(), 0);
    EXPECT_EQ(window.WaitingPrompt().Text(), "Calibration is complete.");
    // A later press does nothing but note the attempt.
    sim::ClearLogs();
    PressButton(window);
    EXPECT_EQ(sim::CommandCount(kCommandCalibrate), 0);
    EXPECT_TRUE(window.fCalibrated);
}

// The reading before the calibration is made to fail, so no calibration command is ever sent.
TEST_F(ToolsCalWindowTest, AFailedReadingWaitsForTheButton) {
    ToolsCalWindow window(owner);
    sim::SetCommandStatus(kCommandMeasure, 0x40);  // the reading before the calibration
    EXPECT_TRUE(Key(window, "\r"));
    EXPECT_EQ(fakeApp.alerts, (std::vector<std::string>{NVK_21_Strings::kErrMeasurement()}));
    EXPECT_EQ(sim::LastCalibration(), -1);
    EXPECT_EQ(window.WaitingPrompt().Text(), "Waiting for white calibration...");
    EXPECT_TRUE(window.fCalibratingWhite);
    // fCalibrated is already true after the failed reading; this stops the next key, while the
    // prompt, wheel and Cancel caption stay in the waiting state.
    EXPECT_TRUE(window.fCalibrated);
    EXPECT_TRUE(window.CalProgressWheel().Visible());
    EXPECT_EQ(window.CancelOKButton().Caption(), "Cancel");

    EXPECT_FALSE(Key(window, "\r")) << "after an attempt the keyboard starts nothing";
    EXPECT_EQ(sim::LastCalibration(), -1);
    // The button still starts a calibration after the failed reading, and this one succeeds.
    PressButton(window);
    EXPECT_EQ(sim::LastCalibration(), 0);
    EXPECT_EQ(window.WaitingPrompt().Text(), "Calibration is complete.");
}

// Here the instrument refuses the calibration command itself, after a good reading.
TEST_F(ToolsCalWindowTest, ARefusedCalibrationAlertsAndEndsTheAttempts) {
    ToolsCalWindow window(owner);
    sim::SetCommandStatus(kCommandCalibrate, 0x40);
    // The expected alert is set before the key, because the alert appears while the key is being
    // handled.
    ExpectAlert("Unexpected error from white calibration!");
    EXPECT_TRUE(Key(window, std::string(1, '\x03')));
    // The window stops waiting for white, but the driver does not record a white calibration, and
    // the button keeps its Cancel caption.
    EXPECT_FALSE(window.fCalibratingWhite);
    EXPECT_FALSE(jx3->IsWhiteCalibrated());
    EXPECT_EQ(window.CancelOKButton().Caption(), "Cancel");
    sim::ClearLogs();
    PressButton(window);
    EXPECT_EQ(sim::CommandCount(kCommandCalibrate), 0) << "no further attempt";
    // Cancel is the only way left to close the window.
    window.CancelOKButton().Push();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace cvx::instrument::testing
