// Output modes, readings in each mode, failed readings and the checker
// check of readings on a checker chart.
#include <gtest/gtest.h>

#include <ostream>

#include "EngineCheckerLibrary.h"
#include "InstrumentTestSupport.h"
#include "RB_JX3.h"

namespace cvx::instrument::testing {
namespace {

using Calls = std::vector<std::string>;

class MeasureTest : public StandInTest {};

// The Lab fields start at -1 so that a field the reading leaves unwritten shows.
struct Reading {
    double L = -1, a = -1, b = -1;
    int64_t R = 7, G = 8, B = 9;  // the chart colour going in
};

TEST_F(MeasureTest, EachOutputModeByIndex) {
    auto jx3 = Connect();
    struct Mode {
        int64_t index, mode;
        bool lab;
    };
    // Indices 0 to 3 map to modes 0x10, 0x11, 0x20 and 0x21. The 0x1x modes read Lab; the 0x2x
    // modes read XYZ.
    for (const Mode& m : {Mode{0, 0x10, true}, Mode{1, 0x11, true}, Mode{2, 0x20, false},
                          Mode{3, 0x21, false}}) {
        SCOPED_TRACE(m.index);
        ASSERT_TRUE(jx3->SetOutputModeByIndex(m.index));
        EXPECT_EQ(jx3->fMode, m.mode);
        EXPECT_EQ(control->Get().mode, m.mode);
        int64_t read = 0;
        EXPECT_TRUE(jx3->GetOutputMode(read));
        EXPECT_EQ(read, m.mode);
        app.sounds.clear();

        Reading r;
        EXPECT_TRUE(jx3->GetMeas(r.L, r.a, r.b, r.R, r.G, r.B, 1, nullptr));
        if (m.lab) {
            EXPECT_EQ(r.L, 52.5);
            EXPECT_EQ(r.a, 10.25);
            EXPECT_EQ(r.b, -20.5);
            // 52, 138 and 107 are 52.5, 10.25 + 128 and -20.5 + 128 with their fractions dropped.
            EXPECT_EQ((std::array<int64_t, 3>{r.R, r.G, r.B}), (std::array<int64_t, 3>{52, 138, 107}));
        } else {
            // An XYZ mode fills no Lab: the display colour of Lab (0, 0, 0).
            EXPECT_EQ((std::array<double, 3>{r.L, r.a, r.b}), (std::array<double, 3>{0, 0, 0}));
            EXPECT_EQ((std::array<int64_t, 3>{r.R, r.G, r.B}), (std::array<int64_t, 3>{0, 128, 128}));
        }
        EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
        EXPECT_FALSE(jx3->fFlaggedMeasurement);

        app.sounds.clear();
        double X = -1, Y = -1, Z = -1;
        int64_t R = 1, G = 2, B = 3;
        // In a Lab mode GetMeasXYZ leaves XYZ at 0 but still gives the Lab reading's colour; in an
        // XYZ mode it returns the fixture's (20, 30, 40) with the colour of Lab (0, 0, 0).
        EXPECT_TRUE(jx3->GetMeasXYZ(X, Y, Z, R, G, B, 1));
        if (m.lab) {
            EXPECT_EQ((std::array<double, 3>{X, Y, Z}), (std::array<double, 3>{0, 0, 0}));
            EXPECT_EQ((std::array<int64_t, 3>{R, G, B}), (std::array<int64_t, 3>{52, 138, 107}));
        } else {
            EXPECT_EQ((std::array<double, 3>{X, Y, Z}), (std::array<double, 3>{20, 30, 40}));
            EXPECT_EQ((std::array<int64_t, 3>{R, G, B}), (std::array<int64_t, 3>{0, 128, 128}));
        }
        EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
    }
    EXPECT_TRUE(app.reports.empty());
}

TEST_F(MeasureTest, AnUnknownIndexAnswersFalseWithoutCallingTheDriver) {
    auto jx3 = Connect();
    jx3->fMode = 0x11;
    NewCalls();
    // Any index outside 0..3 answers false before the driver is called and keeps fMode.
    for (const int64_t index : {-1, 4, 100}) {
        EXPECT_FALSE(jx3->SetOutputModeByIndex(index)) << index;
        EXPECT_EQ(jx3->fMode, 0x11);
    }
    EXPECT_EQ(NewCalls(), Calls{});
}

TEST_F(MeasureTest, ARefusedModeIsStillRecorded) {
    // With the fixture's modes line at 16, the driver accepts only 0x10. SetOutputMode still
    // records each request in fMode, whether it was refused or accepted.
    auto jx3 = Connect(std::string(kFixture) + "modes 16\n");
    EXPECT_FALSE(jx3->SetOutputMode(0x21));
    EXPECT_EQ(jx3->fMode, 0x21);
    EXPECT_FALSE(jx3->SetOutputModeByIndex(1));
    EXPECT_EQ(jx3->fMode, 0x11);
    EXPECT_EQ(control->Get().mode, 0x10);
    EXPECT_TRUE(jx3->SetOutputMode(0x110));  // only the low byte goes to the driver
    EXPECT_EQ(jx3->fMode, 0x110);
    int64_t read = 0;
    EXPECT_TRUE(jx3->GetOutputMode(read));
    // The read-back gives the driver's 0x10 and overwrites the 0x110 recorded by the set.
    EXPECT_EQ(read, 0x10);
    EXPECT_EQ(jx3->fMode, 0x10);
}

TEST_F(MeasureTest, AFailedReadingGivesZeroAndItsColour) {
    auto jx3 = Connect();
    FakeWindow window;
    // Expected white is far from the failed reading's colour (0, 128, 128), so the reading is
    // flagged whenever the window is checking, even though it failed.
    engine.expected = {255, 255, 255};
    for (const bool flagged : {false, true}) {
        SCOPED_TRACE(flagged);
        control->FailCall("QVSC_Measure", 1);
        app.sounds.clear();
        window.checking = flagged;
        Reading r;
        EXPECT_FALSE(jx3->GetMeas(r.L, r.a, r.b, r.R, r.G, r.B, 1, &window));
        EXPECT_EQ((std::array<double, 3>{r.L, r.a, r.b}), (std::array<double, 3>{0, 0, 0}));
        EXPECT_EQ((std::array<int64_t, 3>{r.R, r.G, r.B}), (std::array<int64_t, 3>{0, 128, 128}));
        EXPECT_EQ(jx3->fFlaggedMeasurement, flagged);
        // The second sound is 6 for a flagged reading and 0 otherwise; a failed XYZ reading plays
        // only the first.
        EXPECT_EQ(app.sounds, (std::vector<int>{2, flagged ? 6 : 0}));
    }
    control->FailCall("QVSC_Measure", 1);
    app.sounds.clear();
    double X = -1, Y = -1, Z = -1;
    int64_t R = 1, G = 2, B = 3;
    EXPECT_FALSE(jx3->GetMeasXYZ(X, Y, Z, R, G, B, 1));
    EXPECT_EQ((std::array<double, 3>{X, Y, Z}), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ((std::array<int64_t, 3>{R, G, B}), (std::array<int64_t, 3>{0, 128, 128}));
    EXPECT_EQ(app.sounds, std::vector<int>{2});
    EXPECT_TRUE(app.alerts.empty());
}

// One checker check: whether the window is checking and on checker patches, the engine's answer,
// the expected colour it hands back, and whether the reading must be flagged.
struct CheckerCase {
    const char* name;
    bool checking;
    bool onCheckerPatches;
    int64_t answer;
    std::array<int64_t, 3> expected;
    bool flagged;
    friend void PrintTo(const CheckerCase& c, std::ostream* os) { *os << c.name; }
};

class CheckerTest : public StandInTest, public ::testing::WithParamInterface<CheckerCase> {};

// The reading Lab (50, 0, 0) shows as (50, 128, 128); the fake engine's Lab
// of a colour is the colour itself, so ΔE is the distance of two colours.
TEST_P(CheckerTest, FlagsADeltaEAboveFifty) {
    const CheckerCase& c = GetParam();
    auto jx3 = Connect(std::string(kFixture) + "reading 50 0 0 0 0 0\n");
    Reading skip;
    jx3->GetMeas(skip.L, skip.a, skip.b, skip.R, skip.G, skip.B, 1, nullptr);
    engine.answer = c.answer;
    engine.expected = c.expected;
    FakeWindow window;
    window.checking = c.checking;
    window.onCheckerPatches = c.onCheckerPatches;
    app.sounds.clear();
    Reading r;
    // The chart colour going in is what the engine records when the check runs.
    r.R = 11, r.G = 22, r.B = 33;
    EXPECT_TRUE(jx3->GetMeas(r.L, r.a, r.b, r.R, r.G, r.B, 1, &window));
    EXPECT_EQ(jx3->fFlaggedMeasurement, c.flagged);
    EXPECT_EQ(app.sounds, (std::vector<int>{2, c.flagged ? 6 : 0}));
    const bool runs = c.checking && !c.onCheckerPatches;
    ASSERT_EQ(engine.chartColours.size(), runs ? 1u : 0u);
    if (runs) {
        EXPECT_EQ(engine.chartColours[0], (std::array<int64_t, 3>{11, 22, 33}));
    }
    // Two conversions happen only when the low byte of the engine's answer is nonzero. -1 has a
    // nonzero low byte, but 0x100 does not, so it converts nothing.
    EXPECT_EQ(engine.conversions, runs && static_cast<uint8_t>(c.answer) != 0 ? 2 : 0);
}

// Against (50, 128, 128), ExactlyFifty differs by (30, 40, 0), a distance of exactly 50, and is
// not flagged. JustAboveFifty differs by (30, 40, 1), √2501 ≈ 50.01, and is flagged.
INSTANTIATE_TEST_SUITE_P(
    DeltaE, CheckerTest,
    ::testing::Values(CheckerCase{"Same", true, false, -1, {50, 128, 128}, false},
                      CheckerCase{"ExactlyFifty", true, false, -1, {80, 168, 128}, false},
                      CheckerCase{"JustAboveFifty", true, false, -1, {80, 168, 129}, true},
                      CheckerCase{"FarAway", true, false, -1, {255, 0, 0}, true},
                      CheckerCase{"CheckingOff", false, false, -1, {255, 0, 0}, false},
                      CheckerCase{"OnACheckerPatch", true, true, -1, {255, 0, 0}, false},
                      CheckerCase{"EngineAnswersZero", true, false, 0, {255, 0, 0}, false},
                      CheckerCase{"AnswerWithALowZeroByte", true, false, 0x100, {255, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasureTest, WithoutAWindowNothingIsChecked) {
    auto jx3 = Connect();
    engine.expected = {255, 0, 0};
    Reading r;
    // With a null window no check runs, even though the expected colour is far off.
    EXPECT_TRUE(jx3->GetMeas(r.L, r.a, r.b, r.R, r.G, r.B, 1, nullptr));
    EXPECT_FALSE(jx3->fFlaggedMeasurement);
    EXPECT_TRUE(engine.chartColours.empty());
}

// The engine library as staged, without a checker or a profiling job: the
// expected colour stays black and both conversions write nothing, so
// nothing is flagged.
TEST_F(MeasureTest, TheEnginesCheckerFunctionsBindByName) {
    Stage(kFixture);
    EngineCheckerLibrary real(CVX_ENGINE_LIBRARY);
    int64_t r2 = -5, g2 = -5, b2 = -5;
    // Without a checker, the interpolation answers -1 and leaves its outputs alone, and the Lab
    // conversion answers 0 and writes nothing.
    EXPECT_EQ(real.InterpolatedEZRGB(10, 20, 30, r2, g2, b2), -1);
    EXPECT_EQ((std::array<int64_t, 3>{r2, g2, b2}), (std::array<int64_t, 3>{-5, -5, -5}));
    float L = 7, a = 7, b = 7;
    EXPECT_EQ(real.RGB2Lab(10, 20, 30, L, a, b), 0);
    EXPECT_EQ(L, 7);

    RB_JX3 withEngine(app, question, real, tree.BinFolder());
    FakeWindow window;
    Reading r;
    EXPECT_TRUE(withEngine.GetMeas(r.L, r.a, r.b, r.R, r.G, r.B, 1, &window));
    EXPECT_FALSE(withEngine.fFlaggedMeasurement);
    EXPECT_TRUE(app.reports.empty());
}

TEST_F(MeasureTest, AMissingEngineFunctionIsReportedAndTheReadingAnswersFalse) {
    Stage(kFixture);
    // The library file at the tree's Frameworks path lacks the checker functions, so the checked
    // reading reports {5, 12} with kind FunctionNotFound and answers false.
    EngineCheckerLibrary missing((tree.root / "Frameworks" / "libCorvexPRINT.so").string());
    RB_JX3 withEngine(app, question, missing, tree.BinFolder());
    FakeWindow window;
    Reading r;
    EXPECT_FALSE(withEngine.GetMeas(r.L, r.a, r.b, r.R, r.G, r.B, 1, &window));
    EXPECT_EQ(app.reports, (std::vector<std::pair<int, int>>{{5, 12}}));
    EXPECT_EQ(app.reportKinds, std::vector<cvx::fw::ExceptionKind>{cvx::fw::ExceptionKind::FunctionNotFound});
}

}  // namespace
}  // namespace cvx::instrument::testing
