// Checker charts: once the checker patches of page 1 are measured inside
// their Lab windows the checker starts, and a patch measured far from the
// colour the checker predicts is outlined while a good one is not; the end
// of the page sends the cursor back to the first outlined patch.

#include "TargetMeasuringTestSupport.h"
#include "TargetPatch.h"

namespace cvx::target::testing {
namespace {

using cvx::profiling::LabColor;

// The ten checker patches of a 225-patch checker chart, each inside its
// node's window: black, white, mid-gray, cyan, blue, green, red, magenta,
// yellow and the second black.
const LabColor kCheckerReadings[10] = {{10, 0, 0},    {95, 0, 0},   {50, 0, 0},   {50, -30, -30}, {30, 20, -60},
                                       {50, -60, 40}, {50, 60, 40}, {50, 60, -40}, {90, 0, 80},  {10, 0, 0}};

class CheckerChartTest : public TargetMeasuringTest {
protected:
    // The reading that shows as the chart colour of the cursor patch (the
    // fake display conversion is (L, a + 128, b + 128)), or one 80 off.
    void ReadPatch(TargetWindow& window, bool farOff) {
        const PackedColor c = window.PageModel()->DoGetPurePatchColor(window.fMeasPageIndex);
        const Integer red = RedOf(c);
        const double L = farOff ? (red > 127 ? red - 80 : red + 80) : red;
        SetLab(L, static_cast<double>(GreenOf(c)) - 128, static_cast<double>(BlueOf(c)) - 128);
        Read(window);
    }
    std::unique_ptr<TargetWindow> MeasureTheCheckerPatches() {
        ConnectSim();
        ResetLists(10);
        auto window = Make(10, false);
        for (const LabColor& lab : kCheckerReadings) {
            SetLab(lab.L, lab.a, lab.b);
            Read(*window);
        }
        return window;
    }
    static bool Outlined(TargetWindow& window, Integer index) {
        return window.PageModel()->DoGetHighlightState(index);
    }
};

TEST_F(CheckerChartTest, TheMeasuredCheckerPatchesStartTheCheckerWithTheirColours) {
    app.fSettings.fAllowEZChecking = true;
    auto window = MeasureTheCheckerPatches();
    EXPECT_TRUE(window->fEZChecking);
    EXPECT_TRUE(checker.loaded);
    // Node 0 is the black reading's display colour; node 1 (not printed) the
    // mean of nodes 0 and 2 (the blue reading).
    EXPECT_EQ((std::array<int, 3>{checker.block[0], checker.block[1], checker.block[2]}),
              (std::array<int, 3>{10, 128, 128}));
    EXPECT_EQ((std::array<int, 3>{checker.block[6], checker.block[7], checker.block[8]}),
              (std::array<int, 3>{30, 148, 68}));
    EXPECT_EQ((std::array<int, 3>{checker.block[3], checker.block[4], checker.block[5]}),
              (std::array<int, 3>{20, 138, 98}));
    for (Integer i = 0; i < 10; ++i) EXPECT_FALSE(Outlined(*window, i)) << i;
}

TEST_F(CheckerChartTest, ACheckerPatchOutsideItsWindowIsOutlinedAndNoCheckerStarts) {
    app.fSettings.fAllowEZChecking = true;
    ConnectSim();
    ResetLists(10);
    auto window = Make(10, false);
    for (Integer i = 0; i < 10; ++i) {
        const LabColor lab = i == 1 ? LabColor(87, 0, 0) : kCheckerReadings[i];  // white needs L above 87
        SetLab(lab.L, lab.a, lab.b);
        Read(*window);
    }
    EXPECT_FALSE(window->fEZChecking);
    EXPECT_TRUE(Outlined(*window, 1));
    EXPECT_FALSE(Outlined(*window, 0));
    EXPECT_EQ(checker.starts, 0);
}

TEST_F(CheckerChartTest, AFarOffPatchIsFlaggedAndAGoodOneIsNot) {
    app.fSettings.fAllowEZChecking = true;
    auto window = MeasureTheCheckerPatches();
    ASSERT_TRUE(window->fEZChecking);
    ReadPatch(*window, false);  // patch 10
    ReadPatch(*window, true);   // patch 11
    EXPECT_FALSE(Outlined(*window, 10));
    EXPECT_TRUE(Outlined(*window, 11));
    EXPECT_TRUE(jx3->fFlaggedMeasurement);
    Integer first = 0;
    EXPECT_FALSE(window->DoEZTestCurrentPage(first));
    EXPECT_EQ(first, 11);
    Render(*window, "target_window_flagged_patch");

    // Measured again in place, the outline goes.
    window->DoMoveCursor(2);
    ReadPatch(*window, false);
    EXPECT_FALSE(Outlined(*window, 11));
    EXPECT_TRUE(window->DoEZTestCurrentPage(first));

    // A far-off patch at the end of the page: the warning, and the cursor
    // goes back to it instead of the next page.
    for (Integer i = 12; i < 119; ++i) ReadPatch(*window, i == 57);
    EXPECT_TRUE(Outlined(*window, 57));
    ExpectAlert();
    ReadPatch(*window, false);  // patch 119
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], Q7R_VQ3_Strings::kVQ3_Warning_Flagged_Patches());
    EXPECT_EQ(window->Chart().fPage, 1);
    EXPECT_EQ(window->fMeasIndex, 57);
    EXPECT_EQ(window->fMeasRow, 5);
    EXPECT_EQ(window->fMeasColumn, 7);
    ReadPatch(*window, false);
    EXPECT_FALSE(Outlined(*window, 57));
}

TEST_F(CheckerChartTest, WithCheckingOffNothingIsFlagged) {
    auto window = MeasureTheCheckerPatches();
    EXPECT_FALSE(window->fEZChecking);
    ReadPatch(*window, true);
    EXPECT_FALSE(Outlined(*window, 10));
    EXPECT_EQ(checker.starts, 0);
}

TEST_F(CheckerChartTest, ThePageCheckJudgesPatchesMeasuredBeforeTheCheckerStarted) {
    app.fSettings.fAllowEZChecking = true;
    ConnectSim();
    ResetLists(10);
    auto window = Make(10, false);
    // Row 1 first, one patch far off, then the checker row.
    window->DoMoveCursor(1);
    for (Integer i = 10; i < 20; ++i) ReadPatch(*window, i == 14);
    EXPECT_FALSE(Outlined(*window, 14)) << "no checker yet";
    window->fMouseRow = window->fMouseCol = 0;
    window->DoMoveCursor(99);
    for (const LabColor& lab : kCheckerReadings) {
        SetLab(lab.L, lab.a, lab.b);
        Read(*window);
    }
    ASSERT_TRUE(window->fEZChecking);
    EXPECT_TRUE(Outlined(*window, 14));
    for (Integer i = 10; i < 20; ++i) {
        if (i != 14) {
            EXPECT_FALSE(Outlined(*window, i)) << i;
        }
    }
    EXPECT_FALSE(Outlined(*window, 25)) << "unmeasured";
}

}  // namespace
}  // namespace cvx::target::testing
