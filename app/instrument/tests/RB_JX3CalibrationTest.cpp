// Black and white calibration, their times and the white calibration's
// period.
#include <gtest/gtest.h>

#include <ostream>

#include "InstrumentTestSupport.h"
#include "RB_JX3.h"
#include "TextCatalogue.h"

namespace cvx::instrument::testing {
namespace {

using Calls = std::vector<std::string>;

class CalibrationTest : public StandInTest {
protected:
    // Two readings: the first is thrown away, the second is on the tile.
    static std::string BlackTile(const std::string& secondL) {
        // Two tile reading lines after the fixture: the first, with L 3, is thrown away, and the
        // second carries secondL.
        return std::string(kFixture) + "reading 3 0 0 0 0 0\nreading " + secondL + " 0 0 0 0 0\n";
    }
    static std::string WithoutFirstReading(const std::string& fixture) {
        // kFixture's own reading goes first; drop it so the tile readings lead.
        std::string text = fixture;
        const std::string own = "reading 52.5 10.25 -20.5 20 30 40\n";
        // Removes only the first occurrence of the fixture's own reading line.
        text.erase(text.find(own), own.size());
        return text;
    }
};

// asked says whether the warning question should appear, answer is the reply scripted for it, and
// calibrated is the expected result.
struct BlackCase {
    const char* name;
    const char* secondL;
    bool asked;
    bool answer;
    bool calibrated;
    friend void PrintTo(const BlackCase& c, std::ostream* os) { *os << c.name; }
};

class BlackCalibrationTest : public CalibrationTest, public ::testing::WithParamInterface<BlackCase> {};

TEST_P(BlackCalibrationTest, AsksOnlyAboveFifteen) {
    const BlackCase& c = GetParam();
    auto jx3 = Connect(WithoutFirstReading(BlackTile(c.secondL)));
    question.answers = {c.answer};
    // Moving the clock 60 s on separates a new black time from the one held before. A refusal
    // therefore shows as now minus 60.
    app.now += 60;
    NewCalls();
    // cancelled starts true so the test sees it being cleared. It must end as the inverse of
    // calibrated.
    bool cancelled = true;
    EXPECT_EQ(jx3->CalibrateBlack(cancelled), c.calibrated);
    EXPECT_EQ(cancelled, !c.calibrated);
    EXPECT_EQ(jx3->fCalibratedBlack, c.calibrated);
    EXPECT_EQ(question.asked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(question.asked[0], (std::vector<std::string>{NVK_21_Strings::kWarningBlackCal(),
                                                               NVK_21_Strings::kNo(),
                                                               NVK_21_Strings::kYes()}));
    }
    if (c.calibrated) {
        // On success: two Measure calls and then Calibrate with 1. Sounds 2 and then 0 are played,
        // and the black time becomes now.
        EXPECT_EQ(NewCalls(), (Calls{"QVSC_Measure", "QVSC_Measure", "QVSC_Calibrate"}));
        EXPECT_EQ(control->Get().lastCalibration, 1);
        EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
        EXPECT_EQ(jx3->fBlackCalTime, app.now);
    } else {
        EXPECT_EQ(NewCalls(), (Calls{"QVSC_Measure", "QVSC_Measure"}));
        EXPECT_TRUE(app.sounds.empty());
        EXPECT_EQ(jx3->fBlackCalTime, app.now - 60);
    }
    EXPECT_TRUE(app.alerts.empty());
    // This holds in all four cases, including the declined one where fCalibratedBlack is false.
    EXPECT_TRUE(jx3->IsBlackCalibrated());  // black never expires
}

// Each case's name field becomes its test name. Exactly 15 does not ask; 15.01 does.
INSTANTIATE_TEST_SUITE_P(Lightness, BlackCalibrationTest,
                         ::testing::Values(BlackCase{"OnTheTile", "5", false, false, true},
                                           BlackCase{"ExactlyFifteen", "15", false, false, true},
                                           BlackCase{"AboveDeclined", "15.01", true, false, false},
                                           BlackCase{"AboveAccepted", "40", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibrationTest, AFailedBlackReadingAlertsAndCancels) {
    auto jx3 = Connect();
    // The failing Measure, first or second, ends the sequence, so the log holds exactly that many
    // Measure calls. fCalibratedBlack is set beforehand to show that a failure clears it.
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        control->FailCall("QVSC_Measure", failing);
        NewCalls();
        app.alerts.clear();
        jx3->fCalibratedBlack = true;
        bool cancelled = false;
        EXPECT_FALSE(jx3->CalibrateBlack(cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(jx3->fCalibratedBlack);
        EXPECT_EQ(app.alerts, std::vector<std::string>{NVK_21_Strings::kErrMeasurement()});
        EXPECT_EQ(NewCalls(), Calls(static_cast<std::size_t>(failing), "QVSC_Measure"));
        EXPECT_TRUE(app.sounds.empty());
        EXPECT_TRUE(question.asked.empty());
    }
}

TEST_F(CalibrationTest, ARefusedCalibrationIsQuietAndKeepsTheOldTime) {
    auto jx3 = Connect(WithoutFirstReading(BlackTile("2")));
    const double before = jx3->fBlackCalTime;
    app.now += 5;
    // A refused Calibrate is not a cancel and raises no alert. Sounds are still played, and the
    // earlier time is kept: the black time as before, and the white time still at -1.
    control->FailCall("QVSC_Calibrate", 1);
    bool cancelled = true;
    EXPECT_FALSE(jx3->CalibrateBlack(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(jx3->fBlackCalTime, before);
    EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));

    control->FailCall("QVSC_Calibrate", 1);
    EXPECT_FALSE(jx3->CalibrateWhite(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(jx3->fWhiteCalTime, -1);
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(CalibrationTest, WhiteCalibrationSetsLabAndIsValidForExactlyItsPeriod) {
    auto jx3 = Connect();
    const double t = app.now;
    NewCalls();
    bool cancelled = true;
    EXPECT_TRUE(jx3->CalibrateWhite(cancelled));
    EXPECT_FALSE(cancelled);
    // A white calibration runs Measure, then Calibrate with 0, then switches the output mode to
    // 0x10. Both the instrument and fMode end at 0x10.
    EXPECT_EQ(NewCalls(), (Calls{"QVSC_Measure", "QVSC_Calibrate", "QVSC_SetOutputMode"}));
    EXPECT_EQ(control->Get().lastCalibration, 0);
    EXPECT_EQ(control->Get().mode, 0x10);
    EXPECT_EQ(jx3->fMode, 0x10);
    EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
    EXPECT_EQ(jx3->fWhiteCalTime, t);
    EXPECT_TRUE(jx3->IsFullyCalibrated());

    struct Check {
        double after;
        bool valid;
    };
    // Validity includes the end of its 14400 s period (14400 is valid, 14400.001 is not).
    // fCalibratedWhite follows each check, and pretend overrides an expired time.
    for (const Check& c : {Check{0, true}, Check{14399.5, true}, Check{14400, true},
                           Check{14400.001, false}, Check{86400, false}}) {
        app.now = t + c.after;
        EXPECT_EQ(jx3->IsWhiteCalibrated(), c.valid) << c.after;
        EXPECT_EQ(jx3->fCalibratedWhite, c.valid) << c.after;
        EXPECT_EQ(jx3->IsFullyCalibrated(), c.valid) << c.after;
    }
    app.pretend = true;
    EXPECT_TRUE(jx3->IsWhiteCalibrated());
}

TEST_F(CalibrationTest, RefusedLabModeFailsTheWhiteCalibrationWithoutStoringItsTime) {
    // The fixture's modes line lists 32 and 33 but not 0x10. The switch to the Lab mode is
    // expected to be refused, and sounds are still played.
    auto jx3 = Connect(std::string(kFixture) + "modes 32 33\n");
    bool cancelled = true;
    EXPECT_FALSE(jx3->CalibrateWhite(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(jx3->fCalibratedWhite);
    EXPECT_EQ(jx3->fWhiteCalTime, -1);
    EXPECT_EQ(jx3->fMode, 0x10);  // the mode asked for is recorded
    EXPECT_FALSE(jx3->IsWhiteCalibrated());
    EXPECT_FALSE(jx3->IsFullyCalibrated());
    EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
}

TEST_F(CalibrationTest, RefusedLabModeKeepsAnEarlierCalibrationsTime) {
    auto jx3 = Connect();
    bool cancelled = false;
    ASSERT_TRUE(jx3->CalibrateWhite(cancelled));
    const double first = jx3->fWhiteCalTime;
    app.now += 100;
    // Only the third driver call of this second calibration fails, with a different code.
    control->FailCall("QVSC_SetOutputMode", 1, static_cast<int32_t>(0xE0000007u));
    EXPECT_FALSE(jx3->CalibrateWhite(cancelled));
    EXPECT_FALSE(jx3->fCalibratedWhite);
    EXPECT_EQ(jx3->fWhiteCalTime, first);
    // The validity test looks at the time only: the earlier one still holds.
    EXPECT_TRUE(jx3->IsWhiteCalibrated());
    // Half a second past the first calibration's period.
    app.now = first + 14400.5;
    EXPECT_FALSE(jx3->IsWhiteCalibrated());
}

TEST_F(CalibrationTest, AFailedWhiteProbeAlertsAndDoesNotCalibrate) {
    auto jx3 = Connect();
    // A failed probe reading cancels and alerts before Calibrate is called.
    control->FailCall("QVSC_Measure", 1);
    NewCalls();
    bool cancelled = false;
    EXPECT_FALSE(jx3->CalibrateWhite(cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(NewCalls(), Calls{"QVSC_Measure"});
    EXPECT_EQ(app.alerts, std::vector<std::string>{NVK_21_Strings::kErrMeasurement()});
    EXPECT_TRUE(app.sounds.empty());
    EXPECT_EQ(jx3->fWhiteCalTime, -1);
}

TEST_F(CalibrationTest, SamplingRateRefusalAlerts) {
    auto jx3 = Connect();
    EXPECT_TRUE(jx3->SetADCSamplingRate(1));
    EXPECT_TRUE(app.alerts.empty());
    // Only a refusal alerts; a success returns true silently.
    control->FailCall("QVSC_SetADCSamplingRate", 1);
    EXPECT_FALSE(jx3->SetADCSamplingRate(1));
    EXPECT_EQ(app.alerts, std::vector<std::string>{Q7R_31_Strings::k31ErrSpectroGeneral()});
}

}  // namespace
}  // namespace cvx::instrument::testing
