// The wizard's instrument connection over the stand-in driver: opening,
// status, disconnecting, re-opening and the button's action.
#include <gtest/gtest.h>

#include "InstrumentTestSupport.h"
#include "WizardInstrument.h"

namespace cvx::wizard {
namespace {

using cvx::instrument::testing::StandInTest;
using Calls = std::vector<std::string>;

class WizardInstrumentTest : public StandInTest {
protected:
    // The hooks build controllers through the fixture's Make and only count button registrations
    // and white calibrations, so each test can check how often the wizard asked for them.
    WizardInstrumentTest()
        : wizard(WizardInstrument::Hooks{
              .makeController = [this] { return Make(); },
              .registerButton = [this] { ++registrations; },
              .performWhiteCal = [this] { ++whiteCals; },
          }) {}

    int registrations = 0;
    int whiteCals = 0;
    WizardInstrument wizard;
};

TEST_F(WizardInstrumentTest, StatusWithoutAControllerIsNotReadyAndLeavesEmulatingAlone) {
    // Every output starts at the opposite of the expected result, so each check shows the call
    // really wrote it; emulating keeping true shows it is left untouched when no controller
    // exists.
    bool loaded = true, connected = true, emulating = true;
    std::int64_t unit = 7, firmware = 7;
    wizard.GetJX3Status(loaded, connected, emulating, unit, firmware);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(connected);
    EXPECT_TRUE(emulating);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(firmware, 0);
    EXPECT_FALSE(wizard.IsAlive());
    EXPECT_FALSE(wizard.TakePulse());
    wizard.DoJX3Disconnect();  // nothing to close
    EXPECT_EQ(registrations, 0);
}

TEST_F(WizardInstrumentTest, OpeningAnInstrumentGivesItsStatusAndRegistersTheButton) {
    Stage(kFixture);
    // Opening with the fixture staged is expected to register the button once and report the
    // staged unit and firmware numbers without any error report.
    wizard.DoJX3Init();
    ASSERT_NE(wizard.fJX3, nullptr);
    EXPECT_EQ(registrations, 1);
    bool loaded = false, connected = false, emulating = true;
    std::int64_t unit = 0, firmware = 0;
    wizard.GetJX3Status(loaded, connected, emulating, unit, firmware);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(connected);
    EXPECT_FALSE(emulating);
    EXPECT_EQ(unit, 4660);
    EXPECT_EQ(firmware, 0x01020304);
    EXPECT_TRUE(wizard.IsAlive());
    EXPECT_TRUE(app.reports.empty());
}

TEST_F(WizardInstrumentTest, WithNothingAttachedAControllerIsStillKeptAndRegistered) {
    Stage("");
    // Even when the connection cannot be made, the controller is kept and the button registered,
    // so a later status or disconnect still has a controller to ask.
    wizard.DoJX3Init();
    ASSERT_NE(wizard.fJX3, nullptr);
    EXPECT_EQ(registrations, 1);
    bool loaded = true, connected = true;
    wizard.GetJX3Status(loaded, connected);
    EXPECT_FALSE(connected);
    EXPECT_FALSE(wizard.IsAlive());
}

TEST_F(WizardInstrumentTest, DisconnectClosesAReadyInstrumentOnceAndKeepsTheController) {
    Stage(kFixture);
    wizard.DoJX3Init();
    // Drains the calls made while opening, so the next comparison sees only the disconnect's
    // driver calls.
    NewCalls();
    wizard.DoJX3Disconnect();
    EXPECT_EQ(NewCalls(), Calls{"QVSC_CloseConnection"});
    ASSERT_NE(wizard.fJX3, nullptr);
    EXPECT_FALSE(wizard.IsAlive());
    // Once closed, neither a second disconnect nor emulation reaches the driver.
    wizard.DoJX3Disconnect();
    EXPECT_EQ(NewCalls(), Calls{});
    wizard.DoJX3Emulation();
    EXPECT_EQ(NewCalls(), Calls{});
}

TEST_F(WizardInstrumentTest, OpeningAgainReplacesTheControllerAfterClosingTheOld) {
    Stage(kFixture);
    wizard.DoJX3Init();
    NewCalls();
    // Re-opening registers the button again, giving a count of two.
    wizard.DoJX3Init();
    EXPECT_EQ(registrations, 2);
    ASSERT_NE(wizard.fJX3, nullptr);
    const Calls calls = NewCalls();
    ASSERT_FALSE(calls.empty());
    // The old connection is closed before the new one opens.
    EXPECT_EQ(calls.front(), "QVSC_CloseConnection");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "QVSC_OpenConnection"), 1);
    EXPECT_TRUE(control->Get().open);
    wizard.DoJX3Shutdown();
    EXPECT_EQ(wizard.fJX3, nullptr);
    EXPECT_FALSE(control->Get().open);
}

TEST_F(WizardInstrumentTest, TheButtonRunsTheWhiteCalibrationOnlyWhileItIsAwaited) {
    wizard.DoJX3Action();
    EXPECT_EQ(whiteCals, 0);
    // Of the values tried, only 2 lets the button run the white calibration; the initial value and
    // 1 do nothing.
    wizard.fEnterKeyProc = 2;
    wizard.DoJX3Action();
    EXPECT_EQ(whiteCals, 1);
    wizard.fEnterKeyProc = 1;
    wizard.DoJX3Action();
    EXPECT_EQ(whiteCals, 1);
}

}  // namespace
}  // namespace cvx::wizard
