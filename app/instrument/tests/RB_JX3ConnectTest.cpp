// Connecting: the library check and binding, the constructor's order, the
// second model's trigger values, failed opens, disconnecting and closing.
#include <gtest/gtest.h>

#include <ostream>

#include "EngineCheckerLibrary.h"
#include "InstrumentTestSupport.h"
#include "RB_JX3.h"
#include "TextCatalogue.h"

namespace cvx::instrument::testing {
namespace {

using Calls = std::vector<std::string>;
using cvx::fw::ExceptionKind;

// Adds nothing to StandInTest, so every test below differs only by the fixture text given to
// Connect and the calls it makes afterwards.
class ConnectTest : public StandInTest {};

TEST_F(ConnectTest, FirstModelConnectsInOrderAndLeavesTheTriggerValues) {
    auto jx3 = Connect();
    // NewCalls answers only the driver calls made since its previous use, so this list is exactly
    // the constructor's opening sequence, in order.
    EXPECT_EQ(NewCalls(), (Calls{"QVSC_OpenConnection", "QVSC_GetFirmwareVer", "QVSC_GetUnitID",
                                 "QVSC_GetDeviceType"}));
    EXPECT_TRUE(jx3->IsLoaded());
    EXPECT_TRUE(jx3->IsConnected());
    // IsAlive(false) answers from the state kept since connecting and makes no driver call;
    // IsAlive(true) probes the device with one output-mode read, as the next two checks show.
    EXPECT_TRUE(jx3->IsAlive(false));
    EXPECT_EQ(NewCalls(), Calls{});
    EXPECT_TRUE(jx3->IsAlive(true));
    EXPECT_EQ(NewCalls(), Calls{"QVSC_GetOutputMode"});
    EXPECT_EQ(jx3->GetUnitID(), 4660);
    EXPECT_EQ(jx3->GetFirmwareRev(), 0x01020304);
    // The default fixture names no model, so the controller takes the first model and skips every
    // trigger-parameter call.
    EXPECT_FALSE(jx3->fIsTorvane);
    EXPECT_FALSE(jx3->IsTorvane());
    EXPECT_TRUE(jx3->fIsLumoraDevice);
    EXPECT_EQ(NewCalls(), Calls{});  // the device type is read once
    // No trigger write happened, so the values the fixture starts with, {9, 8, 7, 6, 5}, are still
    // in place.
    EXPECT_EQ(control->Get().trigger, (std::array<uint8_t, 5>{9, 8, 7, 6, 5}));
    // A new controller: black counts as calibrated, white never was.
    EXPECT_TRUE(jx3->IsBlackCalibrated());
    EXPECT_FALSE(jx3->IsWhiteCalibrated());
    EXPECT_FALSE(jx3->IsFullyCalibrated());
    // The black calibration is stamped with the application's current time at construction, while
    // -1 marks a white calibration that never took place.
    EXPECT_EQ(jx3->fBlackCalTime, app.now);
    EXPECT_EQ(jx3->fWhiteCalTime, -1);
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_TRUE(app.reports.empty());
}

// The values saved in app.torvane are written to the second model only after its current trigger
// parameters were read successfully, which is why a get precedes the set.
TEST_F(ConnectTest, SecondModelGetsTheSavedTriggerValuesAfterAGoodRead) {
    app.torvane = {2, 6, 11, 12, 3};
    auto jx3 = Connect(std::string(kFixture) + "model 2\n");
    EXPECT_EQ(NewCalls(), (Calls{"QVSC_OpenConnection", "QVSC_GetFirmwareVer", "QVSC_GetUnitID",
                                 "QVSC_GetDeviceType", "QVSC_GetAutoTriggerParameters",
                                 "QVSC_SetAutoTriggerParameters"}));
    EXPECT_TRUE(jx3->fIsTorvane);
    EXPECT_TRUE(jx3->IsTorvane());
    EXPECT_EQ(control->Get().trigger, (std::array<uint8_t, 5>{2, 6, 11, 12, 3}));
}

TEST_F(ConnectTest, SecondModelKeepsItsTriggerValuesWhenTheyCannotBeRead) {
    // With the get failing, no set follows: the last call is the failed read, the fixture's values
    // stay, and the connection still counts as made.
    auto jx3 = Connect(std::string(kFixture) + "model 2\nfail QVSC_GetAutoTriggerParameters 1\n");
    EXPECT_EQ(NewCalls().back(), "QVSC_GetAutoTriggerParameters");
    EXPECT_EQ(control->Get().trigger, (std::array<uint8_t, 5>{9, 8, 7, 6, 5}));
    EXPECT_TRUE(jx3->IsConnected());
}

TEST_F(ConnectTest, AFailedDeviceTypeReadCountsAsTheFirstModel) {
    // Even with "model 2" in the fixture, a failed device-type read leaves the controller on the
    // first model, so no trigger-parameter call is made.
    auto jx3 = Connect(std::string(kFixture) + "model 2\nfail QVSC_GetDeviceType 1\n");
    EXPECT_FALSE(jx3->fIsTorvane);
    EXPECT_FALSE(jx3->IsTorvane());
    EXPECT_EQ(NewCalls().back(), "QVSC_GetDeviceType");  // no trigger values, no second read
}

// One open that fails: name labels the test instance and its printed parameter, and loaded is the
// fBundleLoaded value the failure must leave.
struct OpenFailure {
    const char* name;
    std::string fixture;  // empty: no instrument
    bool loaded;
    // Lets googletest print a case by its name rather than by its raw bytes.
    friend void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }
};

class OpenFailureTest : public StandInTest, public ::testing::WithParamInterface<OpenFailure> {};

// Whatever step fails, the controller must end unconnected with zero unit ID and firmware, and
// without an alert, a report or a quit.
TEST_P(OpenFailureTest, LeavesAQuietUnconnectedController) {
    auto jx3 = Connect(GetParam().fixture);
    EXPECT_EQ(jx3->fBundleLoaded, GetParam().loaded);
    EXPECT_EQ(jx3->IsLoaded(), GetParam().loaded);
    EXPECT_FALSE(jx3->fInitialized);
    EXPECT_FALSE(jx3->IsConnected());
    EXPECT_FALSE(jx3->IsAlive(false));
    EXPECT_FALSE(jx3->IsAlive(true));
    EXPECT_EQ(jx3->GetUnitID(), 0);
    EXPECT_EQ(jx3->GetFirmwareRev(), 0);
    EXPECT_FALSE(jx3->fGotSensorType);
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_TRUE(app.reports.empty());
    EXPECT_EQ(app.quits, 0);
    jx3->Disconnect();
    // Disconnect after a failed open makes no close call.
    for (const auto& call : NewCalls()) EXPECT_NE(call, "QVSC_CloseConnection");
}

// The three failures, in order: no fixture at all, a refused open, and a failed unit-ID read after
// a good open. Only the last leaves the library loaded, yet it still does not connect.
INSTANTIATE_TEST_SUITE_P(
    Opens, OpenFailureTest,
    ::testing::Values(OpenFailure{"NoInstrument", "", false},
                      OpenFailure{"OpenRefused", "fail QVSC_OpenConnection 1\n", false},
                      OpenFailure{"UnitIDUnread", std::string(StandInTest::kFixture) + "fail QVSC_GetUnitID 1\n",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectTest, AFailedFirmwareReadAloneStillConnects) {
    // Unlike the unit-ID failure above, a failed firmware read only leaves fFirmwareRev at 0; the
    // unit ID 4660 is still read and the connection holds.
    auto jx3 = Connect(std::string(kFixture) + "fail QVSC_GetFirmwareVer 1\n");
    EXPECT_TRUE(jx3->IsConnected());
    EXPECT_EQ(jx3->fFirmwareRev, 0);
    EXPECT_EQ(jx3->fUnitID, 4660);
}

TEST_F(ConnectTest, AMissingOrForeignLibraryFileAlertsAndQuits) {
    // Runs twice, once with no driver file and once with a text file in its place. A fresh FakeApp
    // and StagedTree on each pass make both counts start at zero.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "text file" : "no file");
        FakeApp fresh;
        StagedTree staged;
        // The file exists but is not a loadable library, so both passes must give the same single
        // alert and quit.
        if (present) std::ofstream(staged.DriverPath()) << "not a library\n";
        {
            RB_JX3 jx3(fresh, question, engine, staged.BinFolder());
            EXPECT_EQ(fresh.alerts, std::vector<std::string>{NVK_21_Strings::kErrorMissingLibrary()});
            EXPECT_EQ(fresh.quits, 1);
            EXPECT_FALSE(jx3.IsLoaded());
            EXPECT_FALSE(jx3.IsConnected());
            EXPECT_FALSE(jx3.IsAlive(false));
            // The open could not bind: an unexpected failure of the constructor.
            ASSERT_FALSE(fresh.reports.empty());
            EXPECT_EQ(fresh.reports.front(), (std::pair<int, int>{5, 1}));
            EXPECT_EQ(fresh.reportKinds.front(), ExceptionKind::FunctionNotFound);
        }
    }
}

TEST_F(ConnectTest, ALibraryLackingADriverFunctionFailsOnlyTheCallThatNeedsIt) {
    tree.DropDriver(CVX_ENGINE_LIBRARY);  // a good shared object without the driver's names
    // A loadable library lacking the driver's names gives no alert and no quit, only the one
    // constructor report {5, 1}; each later call that needs a missing name reports on its own,
    // such as {5, 13} for GetOutputMode.
    RB_JX3 jx3(app, question, engine, tree.BinFolder());
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(app.quits, 0);
    EXPECT_EQ(app.reports, (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_FALSE(jx3.IsConnected());
    int64_t mode = 0;
    EXPECT_FALSE(jx3.GetOutputMode(mode));
    EXPECT_EQ(app.reports.back(), (std::pair<int, int>{5, 13}));
    EXPECT_EQ(app.reportKinds.back(), ExceptionKind::FunctionNotFound);
}

TEST_F(ConnectTest, DisconnectClosesOnceAndKeepsTheLibrary) {
    // Clears the opening calls so that only the close is counted.
    auto jx3 = Connect();
    NewCalls();
    jx3->Disconnect();
    EXPECT_EQ(NewCalls(), Calls{"QVSC_CloseConnection"});
    EXPECT_FALSE(control->Get().open);
    EXPECT_FALSE(jx3->IsConnected());
    EXPECT_TRUE(jx3->IsLoaded());
    EXPECT_FALSE(jx3->IsAlive(false));
    // A second Disconnect finds nothing open and calls nothing.
    jx3->Disconnect();
    EXPECT_EQ(NewCalls(), Calls{});
}

TEST_F(ConnectTest, DestroyingTheSecondModelSwitchesItsTriggeringOffThenCloses) {
    auto jx3 = Connect(std::string(kFixture) + "model 2\n");
    // Turning triggering on sets fTriggeringOn, and destruction acts on that flag.
    EXPECT_TRUE(jx3->SetAutoTrigger(1, 16));
    EXPECT_TRUE(jx3->fTriggeringOn);
    NewCalls();
    jx3.reset();
    // Destruction first sends the trigger with on = 0, keeping the last value 16, and only then
    // closes the connection.
    EXPECT_EQ(NewCalls(), (Calls{"QVSC_SetAutoTrigger", "QVSC_CloseConnection"}));
    EXPECT_EQ(control->Get().autoTrigger, (std::array<int32_t, 2>{0, 16}));
}

TEST_F(ConnectTest, DestroyingWithoutTriggeringOnOnlyCloses) {
    auto jx3 = Connect(std::string(kFixture) + "model 2\n");
    NewCalls();
    jx3.reset();
    EXPECT_EQ(NewCalls(), Calls{"QVSC_CloseConnection"});
}

// Both arguments reach the driver as their low bytes, so 0x110 goes out as 16 and 0x101 as 1.
// fTriggeringOn follows the whole first argument: 1 sets it, 0 clears it, and anything else leaves
// it as it was. So 2 leaves the flag true in the second case and false in the fourth, and 0x101,
// although it is sent as 1, leaves it false.
TEST_F(ConnectTest, AutoTriggerPassesLowBytesAndFollowsOnlyOnAndOff) {
    auto jx3 = Connect();
    struct Case {
        int64_t on, value;
        bool before, after;
        std::array<int32_t, 2> sent;
    };
    for (const Case& c : {Case{1, 16, false, true, {1, 16}}, Case{2, 16, true, true, {2, 16}},
                          Case{0, 16, true, false, {0, 16}}, Case{2, 0x110, false, false, {2, 16}},
                          Case{0x101, 16, false, false, {1, 16}}}) {
        jx3->fTriggeringOn = c.before;
        EXPECT_TRUE(jx3->SetAutoTrigger(c.on, c.value));
        EXPECT_EQ(jx3->fTriggeringOn, c.after) << c.on;
        EXPECT_EQ(control->Get().autoTrigger, c.sent) << c.on;
    }
    // The last case left fTriggeringOn false, so the true seen after the failed call comes from
    // this call.
    control->FailCall("QVSC_SetAutoTrigger", 1);
    EXPECT_FALSE(jx3->SetAutoTrigger(1, 16));
    EXPECT_TRUE(jx3->fTriggeringOn);  // whatever the driver answered
}

TEST_F(ConnectTest, TriggerBytesReadAndWrite) {
    auto jx3 = Connect();
    // The fifth byte 0x105 is sent as its low byte 5.
    EXPECT_TRUE(jx3->SetAutoTriggerBytes(1, 2, 3, 4, 0x105));
    EXPECT_EQ(control->Get().trigger, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
    int64_t v[5] = {-1, -1, -1, -1, -1};
    EXPECT_TRUE(jx3->GetAutoTriggerBytes(v[0], v[1], v[2], v[3], v[4]));
    EXPECT_EQ((std::vector<int64_t>(v, v + 5)), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    // A failed read does not leave the earlier 1 to 5 in place: all five outputs are set to 0.
    control->FailCall("QVSC_GetAutoTriggerParameters", 1);
    EXPECT_FALSE(jx3->GetAutoTriggerBytes(v[0], v[1], v[2], v[3], v[4]));
    EXPECT_EQ((std::vector<int64_t>(v, v + 5)), (std::vector<int64_t>{0, 0, 0, 0, 0}));
    control->FailCall("QVSC_SetAutoTriggerParameters", 1);
    EXPECT_FALSE(jx3->SetAutoTriggerBytes(1, 2, 3, 4, 5));
}

// TakePulse succeeds or fails with the output-mode read, and a failed IsAlive(true) probe does not
// make IsAlive(false) report the connection as lost.
TEST_F(ConnectTest, PulseAndProbeFollowTheOutputModeRead) {
    auto jx3 = Connect();
    EXPECT_TRUE(jx3->TakePulse());
    control->FailCall("QVSC_GetOutputMode", 1);
    EXPECT_FALSE(jx3->TakePulse());
    control->FailCall("QVSC_GetOutputMode", 1);
    EXPECT_FALSE(jx3->IsAlive(true));
    EXPECT_TRUE(jx3->IsAlive(false));
}

TEST(LibraryPaths, BothLibrariesLieInFrameworksBesideTheExecutableFolder) {
    // Both paths lead from the executable's folder up one level and into Frameworks.
    EXPECT_EQ(RB_JX3::DriverPathFrom("/opt/CorvexPRINT/bin"), "/opt/CorvexPRINT/Frameworks/qvscdrv.so");
    EXPECT_EQ(EngineCheckerLibrary::PathFrom("/opt/CorvexPRINT/bin"),
              "/opt/CorvexPRINT/Frameworks/libCorvexPRINT.so");
}

// The real driver as staged, on this machine's USB, where no instrument is
// attached: the open fails without a message and nothing is left open.
TEST(RealDriver, ConnectingWithoutAnInstrumentFailsCleanly) {
    FakeApp app;
    FakeQuestion question;
    FakeEngine engine;
    {
        // The driver is staged for real under CVX_STAGE_DIR; with no instrument, the loaded flag
        // is false as well as the connected one.
        RB_JX3 jx3(app, question, engine, std::string(CVX_STAGE_DIR) + "/bin");
        EXPECT_FALSE(jx3.IsLoaded());
        EXPECT_FALSE(jx3.IsConnected());
        EXPECT_FALSE(jx3.IsAlive(false));
        EXPECT_EQ(jx3.GetUnitID(), 0);
        bool cancelled = false;
        EXPECT_FALSE(jx3.CalibrateWhite(cancelled));  // the reading fails: the user is told
        EXPECT_TRUE(cancelled);
    }
    // Checked after the block, so the destructor adds no alert, quit or report of its own; the
    // single alert comes from the failed white calibration.
    EXPECT_EQ(app.alerts, std::vector<std::string>{NVK_21_Strings::kErrMeasurement()});
    EXPECT_EQ(app.quits, 0);
    EXPECT_TRUE(app.reports.empty());
}

}  // namespace
}  // namespace cvx::instrument::testing
