// The controller over the real driver library, built over the simulated
// instrument and dropped into a staged tree as qvscdrv.so.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Clock.h"
#include "InstrumentTestSupport.h"
#include "RB_JX3.h"
#include "SimInstrument.h"
#include "TextCatalogue.h"
#include "Timer.h"

namespace cvx::instrument::testing {
namespace {

// Lab as the instrument sends it: 1/65535 units, lightness above 8 carried
// 16 higher.
int32_t LabUnits(double v, bool lightness = false) {
    // Scales a value to the instrument's 1/65535 units, shifting only a lightness above 8: L = 50
    // gives (50 + 16) * 65535 = 4325310, L = 4 gives 4 * 65535 = 262140, and a = 10 gives 655350.
    return static_cast<int32_t>((lightness && v > 8 ? v + 16 : v) * 65535);
}

// Each test starts from a reset simulated instrument with the simulated driver staged in a fresh
// tree, then builds its own controller with Connect.
class SimDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        tree.DropDriver(CVX_SIM_DRIVER);
    }
    // The controller connects while it is constructed, so a test can check IsConnected straight
    // after this call.
    std::unique_ptr<RB_JX3> Connect() {
        return std::make_unique<RB_JX3>(app, question, engine, tree.BinFolder());
    }
    // Only L goes through the lightness shift; a and b are scaled as they are.
    void SetLab(double L, double a, double b) {
        sim::SetLabReading(LabUnits(L, true), LabUnits(a), LabUnits(b));
    }

    FakeApp app;
    FakeQuestion question;
    FakeEngine engine;
    StagedTree tree;
};

// Destroying the controller must leave no handle open, so closing the connection belongs to its
// destructor.
TEST_F(SimDriverTest, ConnectsAndReadsItsIdentity) {
    auto jx3 = Connect();
    EXPECT_TRUE(jx3->IsConnected());
    EXPECT_TRUE(jx3->IsAlive(true));
    EXPECT_EQ(jx3->GetUnitID(), 0x00C0FFEE);
    EXPECT_EQ(jx3->GetFirmwareRev(), 0x01020304);
    EXPECT_FALSE(jx3->fIsTorvane);
    // A first-model connection writes the trigger parameters 1 to 5 to the instrument without
    // raising an alert or a report.
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{1, 2, 3, 4, 5}));
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_TRUE(app.reports.empty());
    jx3.reset();
    EXPECT_EQ(sim::OpenHandles(), 0);
}

// Product 7 marks the second model, which gets the trigger values held in app.torvane; after the
// controller is dropped, the last automatic-trigger command holds 0 and 16.
TEST_F(SimDriverTest, TheSecondModelGetsTheSavedTriggerValues) {
    sim::SetProduct(7);
    app.torvane = {1, 5, 10, 10, 1};
    auto jx3 = Connect();
    EXPECT_TRUE(jx3->fIsTorvane);
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{1, 5, 10, 10, 1}));
    EXPECT_TRUE(jx3->SetAutoTrigger(1, 16));
    jx3.reset();
    EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{0, 16}));
}

// With nothing on the bus the controller stays unloaded and unconnected and says nothing to the
// user.
TEST_F(SimDriverTest, NoInstrumentOnTheBusFailsQuietly) {
    sim::SetPresent(false);
    auto jx3 = Connect();
    EXPECT_FALSE(jx3->IsLoaded());
    EXPECT_FALSE(jx3->IsConnected());
    EXPECT_FALSE(jx3->IsAlive(false));
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_TRUE(app.reports.empty());
}

// A black tile at L = 4 is accepted without a question. White at L = 96 leaves output mode 0x10,
// and the expiry limit is inclusive: exactly 14400 after the white calibration still counts,
// 14400.01 does not.
TEST_F(SimDriverTest, CalibratesBlackAndWhiteWithTheExpiryAtItsLimit) {
    auto jx3 = Connect();
    SetLab(4, 0, 0);
    bool cancelled = true;
    EXPECT_TRUE(jx3->CalibrateBlack(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(sim::LastCalibration(), 1);
    EXPECT_TRUE(question.asked.empty());

    SetLab(96, 0, 0);
    const double t = app.now;
    EXPECT_TRUE(jx3->CalibrateWhite(cancelled));
    EXPECT_EQ(sim::LastCalibration(), 0);
    int64_t mode = 0;
    EXPECT_TRUE(jx3->GetOutputMode(mode));
    EXPECT_EQ(mode, 0x10);
    app.now = t + 14400;
    EXPECT_TRUE(jx3->IsFullyCalibrated());
    app.now = t + 14400.01;
    EXPECT_FALSE(jx3->IsFullyCalibrated());
}

// L = 40 is too light for the black tile: the one question asked here ends cancelled, and no
// calibration reaches the instrument.
TEST_F(SimDriverTest, BlackOffTheTileAsksFirst) {
    auto jx3 = Connect();
    SetLab(40, 0, 0);
    bool cancelled = false;
    EXPECT_FALSE(jx3->CalibrateBlack(cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(question.asked.size(), 1u);
    EXPECT_EQ(sim::LastCalibration(), -1);
}

// Indices 0 and 1 give Lab with zero XYZ. Indices 2 and 3 give XYZ with zero Lab: Y = 100 * 0x4000
// / 65535 ≈ 25.0004, and X uses a different scale for each index, e.g. 96.421 * 0x8000 / 65535 ≈
// 48.211 at index 2.
TEST_F(SimDriverTest, MeasuresInEachMode) {
    auto jx3 = Connect();
    SetLab(50, 10, -20);
    sim::SetXyzReading(0x8000, 0x4000, 0xFFFF);
    for (int64_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(jx3->SetOutputModeByIndex(index));
        double L = -1, a = -1, b = -1;
        int64_t R = 0, G = 0, B = 0;
        EXPECT_TRUE(jx3->GetMeas(L, a, b, R, G, B, 1, nullptr));
        double X = -1, Y = -1, Z = -1;
        EXPECT_TRUE(jx3->GetMeasXYZ(X, Y, Z, R, G, B, 1));
        if (index < 2) {
            EXPECT_NEAR(L, 50, 1e-4);
            EXPECT_NEAR(a, 10, 1e-4);
            EXPECT_NEAR(b, -20, 1e-4);
            EXPECT_EQ(X, 0);
        } else {
            EXPECT_EQ(L, 0);
            EXPECT_NEAR(Y, 100.0 * 0x4000 / 65535, 1e-3);
            EXPECT_NEAR(X, (index == 2 ? 96.421 : 94.809) * 0x8000 / 65535, 1e-3);
        }
    }
}

// An unplugged instrument makes the reading fail with Lab zeroed and the colour (0, 128, 128). It
// plays sounds 2 and then 0, and the next liveness check fails.
TEST_F(SimDriverTest, AFailedReadingGivesZeroAndItsColour) {
    auto jx3 = Connect();
    SetLab(50, 10, -20);
    sim::Unplug();
    double L = -1, a = -1, b = -1;
    int64_t R = 1, G = 2, B = 3;
    EXPECT_FALSE(jx3->GetMeas(L, a, b, R, G, B, 1, nullptr));
    EXPECT_EQ((std::array<double, 3>{L, a, b}), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ((std::array<int64_t, 3>{R, G, B}), (std::array<int64_t, 3>{0, 128, 128}));
    EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
    EXPECT_FALSE(jx3->IsAlive(true));
}

// Against the shown (50, 128, 128), the first expected colour differs by 30, 40 and 0, a distance
// of exactly 50, and is not flagged. One more in the last channel gives about 50.01, which is
// flagged.
TEST_F(SimDriverTest, TheCheckersEdgeIsAtFifty) {
    auto jx3 = Connect();
    SetLab(50, 0, 0);  // shows as (50, 128, 128)
    FakeWindow window;
    for (const auto& [expected, flagged] :
         {std::pair{std::array<int64_t, 3>{80, 168, 128}, false},
          std::pair{std::array<int64_t, 3>{80, 168, 129}, true}}) {
        engine.expected = expected;
        double L, a, b;
        int64_t R = 0, G = 0, B = 0;
        EXPECT_TRUE(jx3->GetMeas(L, a, b, R, G, B, 1, &window));
        EXPECT_EQ(jx3->fFlaggedMeasurement, flagged);
    }
}

// With no output modes the Lab mode is refused. The white calibration is still sent, but it counts
// as failed and not cancelled, and fWhiteCalTime stays -1.
TEST_F(SimDriverTest, ARefusedLabModeFailsTheWhiteCalibration) {
    sim::Layout(sim::MemoryLayout{.outputModes = 0});
    auto jx3 = Connect();
    ASSERT_TRUE(jx3->IsConnected());
    EXPECT_FALSE(jx3->SetOutputModeByIndex(0));
    bool cancelled = true;
    EXPECT_FALSE(jx3->CalibrateWhite(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(sim::LastCalibration(), 0);
    EXPECT_EQ(jx3->fWhiteCalTime, -1);
    EXPECT_FALSE(jx3->IsWhiteCalibrated());
}

// The button callback arrives on the driver's thread, so it only records the button and arms a
// single-shot timer with a period of 1. The measurement then runs in the timer's Action on the
// thread that drives the clock.
class TimerHandOver : public InstrumentButtonHandOver {
public:
    void ButtonPressed(std::int32_t button) override {
        lastButton = button;
        // Disabling first restarts a timer that is already pending instead of leaving its old
        // schedule.
        timer.SetEnabled(false);
        timer.SetPeriod(1);
        timer.SetMode(cvx::fw::Timer::RunMode::Single);
        timer.SetEnabled(true);
    }
    cvx::fw::Timer timer;
    // Atomic because the driver's thread writes it while the test thread reads it.
    std::atomic<int> lastButton{-1};
};

// The plain C callback carries no context, so it reaches the hand-over through this global, which
// the test clears before leaving.
TimerHandOver* gHandOver = nullptr;
extern "C" void OnSimButton(int32_t button) { gHandOver->ButtonPressed(button); }

// The timer waits on the virtual clock, so the action runs only at clock.AdvanceMs, on the test
// thread. Registering through the driver library's own export points the button reports at
// OnSimButton.
TEST_F(SimDriverTest, TheButtonReachesTheMainThroughTheHandOver) {
    cvx::fw::VirtualClock clock;
    TimerHandOver handOver;
    gHandOver = &handOver;
    auto jx3 = Connect();
    SetLab(50, 10, -20);
    cvx::fw::SharedLibrary driver(tree.DriverPath().string());
    const auto register_ = driver.Function<QVSC_SetButtonCallBack_t>("QVSC_SetButtonCallBack");
    ASSERT_EQ(register_(&OnSimButton), 0);

    std::thread::id ranOn;
    double L = 0, a = 0, b = 0;
    handOver.timer.Action = [&] {
        ranOn = std::this_thread::get_id();
        int64_t R = 0, G = 0, B = 0;
        jx3->GetMeas(L, a, b, R, G, B, 1, nullptr);
    };
    sim::QueueButtonReport(sim::Bytes{2, 0, 0, 0, 0, 0, 0, 0});
    // Waits up to about 5 seconds, in 1 ms steps, for the driver's thread to deliver the press and
    // arm the timer.
    for (int i = 0; i < 5000 && !handOver.timer.IsArmed(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(handOver.timer.IsArmed());
    EXPECT_EQ(handOver.lastButton, 2);
    clock.AdvanceMs(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_NEAR(L, 50, 1e-4);
    jx3.reset();  // closing stops the driver's thread
    gHandOver = nullptr;
}

}  // namespace
}  // namespace cvx::instrument::testing
