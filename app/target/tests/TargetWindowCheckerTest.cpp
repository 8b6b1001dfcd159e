// Checker charts: once the checker patches of page 1 are measured inside
// their Lab windows the checker starts, and a patch measured far from the
// colour the checker predicts is outlined while a good one is not; the end
// of the page sends the cursor back to the first outlined patch. The
// 729-patch kinds (9 columns on pages 1 to 7, 10 on pages 8 and 9 of the kind
// with grays) are measured page by page: their 27 checker patches, the page
// ends with their pauses and jumps, and the reading that completes the chart.

#include <algorithm>
#include <array>

#include "TargetMeasuringTestSupport.h"
#include "TargetPatch.h"
#include "TargetWindowMeasures.h"

namespace cvx::target::testing {
namespace {

using cvx::profiling::LabColor;

// The ten checker patches of a 225-patch checker chart, each inside its
// node's window: black, white, mid-gray, cyan, blue, green, red, magenta,
// yellow and the second black.
const LabColor kCheckerReadings[10] = {{10, 0, 0},    {95, 0, 0},   {50, 0, 0},   {50, -30, -30}, {30, 20, -60},
                                       {50, -60, 40}, {50, 60, 40}, {50, 60, -40}, {90, 0, 80},  {10, 0, 0}};

// Readings inside their windows of the 27 nodes of the 3-level cube, by
// node 9r + 3g + b.
const LabColor kNodeReadings[27] = {
    {10, 0, 0},    {15, 0, 5},     {30, 20, -60}, {30, -30, 20},  {30, -20, -10}, {35, 0, -40}, {50, -60, 40},
    {55, -60, 20}, {50, -30, -30}, {30, 40, 20},  {30, 40, -20},  {30, 40, -50},  {50, 0, 40},  {50, 0, 0},
    {50, 10, -40}, {70, -40, 60},  {70, -30, 10}, {70, -20, -20}, {50, 60, 40},   {50, 60, 0},  {50, 60, -40},
    {65, 40, 60},  {65, 30, 10},   {60, 40, -20}, {90, 0, 80},    {90, -10, 40},  {95, 0, 0}};

// The node that patch p of page 1 of a 729-patch kind prints: row g, column
// 3r + b.
int NodeOfPatch(Integer p) {
    const auto g = static_cast<int>(p / 9), r = static_cast<int>(p % 9 / 3), b = static_cast<int>(p % 3);
    return 9 * r + 3 * g + b;
}

// The display colour of a reading (the fake conversion: L, a + 128, b + 128).
std::array<int, 3> Display(const LabColor& lab) {
    auto c = [](float v) { return std::clamp(static_cast<int>(v), 0, 255); };
    return {c(lab.L), c(lab.a + 128), c(lab.b + 128)};
}

class CheckerChartTest : public TargetMeasuringTest {
protected:
    // The reading that shows as the chart colour of the cursor patch (the
    // fake display conversion is (L, a + 128, b + 128)), or one 80 off; the
    // clock then moves on by `thenMs` (0: the file's rewrite waits).
    void ReadPatch(TargetWindow& window, bool farOff, int64_t thenMs = 100) {
        const PackedColor c = window.PageModel()->DoGetPurePatchColor(window.fMeasPageIndex);
        const Integer red = RedOf(c);
        const double L = farOff ? (red > 127 ? red - 80 : red + 80) : red;
        SetLab(L, static_cast<double>(GreenOf(c)) - 128, static_cast<double>(BlueOf(c)) - 128);
        Read(window, thenMs);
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
    // The 27 checker patches of a 729-patch kind in patch order, each inside
    // its node's window but `node`, which reads `instead`. The file's rewrite
    // waits for a later reading.
    void MeasureThe729CheckerPatches(TargetWindow& window, int node = -1, LabColor instead = {}) {
        for (Integer patch = 0; patch < 27; ++patch) {
            const int n = NodeOfPatch(patch);
            const LabColor lab = n == node ? instead : kNodeReadings[n];
            SetLab(lab.L, lab.a, lab.b);
            Read(window, 0);
        }
    }
    // The cursor onto the patch of the page in that row and column.
    static void Click(TargetWindow& window, Integer row, Integer column) {
        window.fMouseRow = row;
        window.fMouseCol = column;
        window.DoMoveCursor(99);
    }

    static std::string PauseText(Integer page) {
        return FillPlaceholders(Q7R_VQ4_Strings::kVQ4PauseAlert(), {std::to_string(page), std::to_string(page + 1)});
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

// Each case reads one node on a bound of its window (none: every node
// inside); the node's patch is outlined and no checker starts until it is
// read again inside its window.
TEST_F(CheckerChartTest, The729PatchKindsStartTheCheckerFromTheirTwentySevenPatches) {
    struct Case {
        Integer kind;
        int node;  // -1: none on a bound
        LabColor onBound;
        Integer patch;  // the node's patch on page 1
    };
    const Case cases[] = {
        {11, -1, {}, -1},
        {12, -1, {}, -1},
        {11, 1, {30, 0, 5}, 1},        // L below 30
        {12, 3, {40, -30, 20}, 9},     // L below 40
        {11, 9, {30, 40, -20}, 3},     // b above -20
        {12, 11, {30, 0, -50}, 5},     // a above 0
        {11, 14, {50, -30, -40}, 14},  // |a| below 30
        {12, 17, {70, -20, 0}, 23},    // b below 0
        {11, 19, {80, 60, 0}, 7},      // L below 80
        {12, 20, {75, 60, -40}, 8},    // L below 75
        {11, 21, {65, -50, 60}, 15},   // a above -50
        {12, 25, {90, -10, 30}, 25},   // b above 30
        {11, 26, {87, 0, 0}, 26},      // L above 87
    };
    app.fSettings.fAllowEZChecking = true;
    ConnectSim();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " node " << c.node);
        ResetLists(c.kind);
        auto window = Make(c.kind, false);
        const int startsBefore = checker.starts;
        MeasureThe729CheckerPatches(*window, c.node, c.onBound);
        EXPECT_EQ(window->fMeasIndex, 27);
        EXPECT_EQ(window->fMeasRow, 3);
        EXPECT_EQ(window->fMeasColumn, 0);
        for (Integer p = 0; p < 27; ++p) EXPECT_EQ(Outlined(*window, p), p == c.patch) << "patch " << p;
        if (c.node >= 0) {
            EXPECT_FALSE(window->fEZChecking);
            EXPECT_EQ(checker.starts, startsBefore);
            // Read again inside its window: the outline goes, the checker starts.
            Click(*window, c.patch / 9, c.patch % 9);
            const LabColor good = kNodeReadings[c.node];
            SetLab(good.L, good.a, good.b);
            Read(*window);
            EXPECT_FALSE(Outlined(*window, c.patch));
        }
        ASSERT_TRUE(window->fEZChecking);
        EXPECT_EQ(checker.starts, startsBefore + 1);
        // The block holds each node's reading, in node order.
        for (int node = 0; node < 27; ++node) {
            const auto at = static_cast<size_t>(3 * node);
            EXPECT_EQ((std::array<int, 3>{checker.block[at], checker.block[at + 1], checker.block[at + 2]}),
                      Display(kNodeReadings[node]))
                << "node " << node;
        }
    }
}

// Each case measures one page of a 729-patch kind after the checker patches,
// patch by patch (far off at `flagged`); the cursor follows the page's grid.
// A flagged patch sends the cursor back to it at the page's end; read again
// from there, the page ends clean and turns, or pauses with the cursor back
// on the page's first patch.
TEST_F(CheckerChartTest, PageEndsOfThe729PatchKindsTurnPauseOrGoBackToTheFlaggedPatch) {
    struct Case {
        Integer kind, page;
        Integer flagged;  // page index read far off; -1: none
        bool pause;
        Integer jumpRow, jumpColumn, jumpIndex;  // the cursor after the warning
        Integer pageAfter, indexAfter;           // once the page ends clean
    };
    const Case cases[] = {
        {11, 1, -1, false, 0, 0, 0, 2, 108},     {11, 1, 30, false, 3, 3, 30, 2, 108},
        {11, 3, -1, false, 0, 0, 0, 4, 324},     {11, 3, -1, true, 0, 0, 0, 3, 216},
        {11, 3, 20, true, 2, 2, 236, 3, 216},    {12, 6, 107, false, 11, 8, 647, 7, 648},
        {12, 7, -1, false, 0, 0, 0, 8, 756},     {12, 7, -1, true, 0, 0, 0, 7, 648},
        {12, 8, 25, false, 2, 5, 781, 9, 876},   {12, 8, 115, true, 11, 5, 871, 8, 756},
    };
    app.fSettings.fAllowEZChecking = true;
    ConnectSim();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << c.page << " flagged " << c.flagged
                                        << (c.pause ? " pausing" : ""));
        app.fSettings.fPauseAfterPage = c.pause;
        alerts.clear();
        ResetLists(c.kind);
        auto window = Make(c.kind, false);
        MeasureThe729CheckerPatches(*window);
        ASSERT_TRUE(window->fEZChecking);
        if (c.page > 1) window->EZ729Popup().SetListIndex(static_cast<int>(c.page - 1));
        const Integer columns = c.page >= 8 ? 10 : 9;
        const Integer patches = c.page >= 8 ? 120 : 108;
        const Integer base = c.page >= 8 ? 756 + (c.page - 8) * 120 : (c.page - 1) * 108;
        auto readFrom = [&](Integer first, Integer farOff, bool alertAtTheEnd) {
            for (Integer i = first; i < patches; ++i) {
                ASSERT_EQ(window->Chart().fPage, c.page);
                ASSERT_EQ(window->fMeasPageIndex, i);
                ASSERT_EQ(window->fMeasIndex, base + i);
                ASSERT_EQ(window->fMeasRow, i / columns);
                ASSERT_EQ(window->fMeasColumn, i % columns);
                if (i == patches - 1 && alertAtTheEnd) ExpectAlert();
                ReadPatch(*window, i == farOff, 0);
            }
        };
        readFrom(c.page == 1 ? 27 : 0, c.flagged, c.flagged >= 0 || c.pause);
        if (c.flagged >= 0) {
            ASSERT_EQ(alerts, std::vector<std::string>{Q7R_VQ3_Strings::kVQ3_Warning_Flagged_Patches()});
            EXPECT_EQ(window->Chart().fPage, c.page);
            EXPECT_EQ(window->fMeasRow, c.jumpRow);
            EXPECT_EQ(window->fMeasColumn, c.jumpColumn);
            EXPECT_EQ(window->fMeasPageIndex, c.flagged);
            EXPECT_EQ(window->fMeasIndex, c.jumpIndex);
            alerts.clear();
            readFrom(c.flagged, -1, c.pause);
        }
        EXPECT_EQ(alerts, c.pause ? std::vector<std::string>{PauseText(c.page)} : std::vector<std::string>{});
        EXPECT_EQ(window->Chart().fPage, c.pageAfter);
        EXPECT_EQ(window->fMeasIndex, c.indexAfter);
        EXPECT_EQ(window->fMeasPageIndex, 0);
        EXPECT_EQ(window->fMeasRow, 0);
        EXPECT_EQ(window->fMeasColumn, 0);
    }
}

// Every patch but one of the page shown is measured (one of them far off);
// the reading of that one completes the chart: the completion message, the
// flagged-patches warning and the cursor on the page's first flagged patch.
TEST_F(CheckerChartTest, CompletingA729PatchKindPutsTheCursorOnThePagesFlaggedPatch) {
    struct Case {
        Integer kind, page;
        Integer flagged;  // page index measured far off; -1: none
        Integer row, column, index;  // the cursor afterwards
    };
    constexpr Integer kLast = 60;  // page index of the patch measured last
    const Case cases[] = {
        {12, 8, 23, 2, 3, 779},  {11, 3, 23, 2, 5, 239},   {12, 9, 118, 11, 8, 994},
        {11, 7, 107, 11, 8, 755}, {11, 1, 30, 3, 3, 30}, {12, 8, -1, 6, 1, 817},
    };
    app.fSettings.fAllowEZChecking = true;
    ConnectSim();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << c.page << " flagged " << c.flagged);
        alerts.clear();
        ResetLists(c.kind);
        auto window = Make(c.kind, false);
        MeasureThe729CheckerPatches(*window);
        ASSERT_TRUE(window->fEZChecking);
        const Integer columns = c.page >= 8 ? 10 : 9;
        const Integer patches = c.page >= 8 ? 120 : 108;
        const Integer base = c.page >= 8 ? 756 + (c.page - 8) * 120 : (c.page - 1) * 108;
        // The other pages were measured earlier; this one shows its chart
        // colours, one patch far off and one not yet read.
        for (size_t i = 27; i < labs.size(); ++i) {
            labs[i] = PatchLab(static_cast<Integer>(i));
            colours[i] = MakeColor(90, 90, 90);
        }
        window->DoPageK(c.page, false, true);
        for (Integer i = c.page == 1 ? 27 : 0; i < patches; ++i) {
            const PackedColor pure = window->PageModel()->DoGetPurePatchColor(i);
            const Integer red = RedOf(pure);
            colours[static_cast<size_t>(base + i)] =
                i == c.flagged ? MakeColor(red > 127 ? red - 80 : red + 80, GreenOf(pure), BlueOf(pure)) : pure;
        }
        labs[static_cast<size_t>(base + kLast)] = LabColor(100, 0, 0);
        colours[static_cast<size_t>(base + kLast)] = MakeColor(255, 255, 255);
        window->DoPageK(c.page, false, true);
        for (Integer i = 0; i < patches; ++i) EXPECT_EQ(Outlined(*window, i), i == c.flagged) << "patch " << i;

        Click(*window, kLast / columns, kLast % columns);
        ASSERT_EQ(window->fMeasIndex, base + kLast);
        ExpectAlert();
        if (c.flagged >= 0) ExpectAlert();
        ReadPatch(*window, false);
        std::vector<std::string> expected{NVK_21_Strings::kProfilingMeasCompleted()};
        if (c.flagged >= 0) expected.push_back(Q7R_VQ3_Strings::kVQ3_Warning_Flagged_Patches());
        EXPECT_EQ(alerts, expected);
        EXPECT_TRUE(window->fAllMeasurementsCompleted);
        EXPECT_EQ(window->Chart().fPage, c.page);
        EXPECT_EQ(window->fMeasRow, c.row);
        EXPECT_EQ(window->fMeasColumn, c.column);
        EXPECT_EQ(window->fMeasPageIndex, c.index - base);
        EXPECT_EQ(window->fMeasIndex, c.index);
        EXPECT_EQ(window->PageModel()->SelectedPatch(), c.index - base);
        ExpectFileHoldsTheLists();
    }
}

}  // namespace
}  // namespace cvx::target::testing
