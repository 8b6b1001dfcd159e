// Measuring a printed chart: readings from the simulated instrument and from
// a measured file played back, patch by patch and by strip rows with their
// timeout, the measurement file rewritten and read back after each reading,
// a failed reading, page ends and page switching, and a rewrite killed in
// the middle.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "MeasurementDataFile.h"
#include "TargetMeasuringTestSupport.h"

namespace cvx::target::testing {
namespace {

using cvx::profiling::LabColor;

bool IsUnmeasured(const LabColor& lab) { return lab.L == 100.0f && lab.a == 0.0f && lab.b == 0.0f; }

// The first `count` values from `PatchLab`, in patch order, ready to be played back.
std::vector<LabColor> PatchLabs(Integer count) {
    std::vector<LabColor> list;
    for (Integer i = 0; i < count; ++i) list.push_back(PatchLab(i));
    return list;
}

// The 2-page chart has 225 patches on one page in a 15 × 15 grid.
TEST_F(TargetMeasuringTest, PatchByPatchTheWholeChartGoesIntoTheFileAfterEveryReading) {
    ConnectSim();
    ResetLists(2);
    auto window = Make(2, false);
    // Moves the test clock on so that the write scheduled at start-up runs before the file is
    // first compared.
    clock.AdvanceMs(100);
    ExpectFileHoldsTheLists();  // all 225 unmeasured
    for (Integer i = 0; i < 225; ++i) {
        SCOPED_TRACE(i);
        const LabColor lab = PatchLab(i);
        SetLab(lab.L, lab.a, lab.b);
        ASSERT_EQ(window->fMeasIndex, i);
        // Patch index i lies in row i / 15 and column i % 15; for example, i = 37 is row 2, column
        // 7.
        ASSERT_EQ(window->fMeasRow, i / 15);
        ASSERT_EQ(window->fMeasColumn, i % 15);
        // The alert is expected before the reading that completes the chart, because that reading
        // raises it.
        if (i == 224) ExpectAlert();  // every patch measured
        Read(*window);
        ASSERT_NEAR(labs[static_cast<size_t>(i)].L, lab.L, 1e-3);
        ASSERT_NEAR(labs[static_cast<size_t>(i)].b, lab.b, 1e-3);
        // A measured patch takes on a colour, so it is no longer the white it started as.
        ASSERT_NE(colours[static_cast<size_t>(i)], MakeColor(255, 255, 255));
        ExpectFileHoldsTheLists();
    }
    EXPECT_EQ(window->fMeasIndex, 224) << "the last patch keeps the cursor";
    EXPECT_TRUE(window->fAllMeasurementsCompleted);
    EXPECT_EQ(alerts, std::vector<std::string>{NVK_21_Strings::kProfilingMeasCompleted()});
    // Once every patch is measured, the cursor stays on patch 224, and each further reading only
    // overwrites it.
    for (Integer i = 0; i < 3; ++i) Read(*window);  // re-measures the last patch, no second message
    EXPECT_EQ(alerts.size(), 1u);
    // Only the simulated instrument was used, so the playback index stays at 0.
    EXPECT_EQ(jx3->GetEmulationIndex(), 0);
}

TEST_F(TargetMeasuringTest, StripRowsTurnTriggeringOnAndOffAndAShortStripStartsItsRowAgain) {
    ConnectSim(7);
    ASSERT_TRUE(host.torvane);
    ResetLists(2);
    auto window = Make(2, false);
    ASSERT_NE(window->fTooFewTimer, nullptr);
    ASSERT_TRUE(window->ScanPopup().Visible());
    // Scan type 0 is strip measuring; the scan popup's entry 1 is "Patch".
    ASSERT_EQ(window->fScanType, 0);
    clock.AdvanceMs(100);
    for (Integer row = 0; row < 15; ++row) {
        SCOPED_TRACE(row);
        if (row == 3) {
            // The user stops after four patches: 2000 ms later the row starts again.
            for (Integer column = 0; column < 4; ++column) {
                SetLab(11, 22, 33);
                Read(*window, 150);
            }
            EXPECT_TRUE(window->fInStrip);
            // The prompt names the fifth patch of the row: four readings took columns A to D.
            EXPECT_EQ(window->PromptText().Text(), "Ready to Strip Measure patch E");
            clock.AdvanceMs(1849);  // 150 ms passed since the last reading
            // 150 + 1849 = 1999 ms since the last reading: one short of the 2000 ms timeout.
            EXPECT_TRUE(window->fInStrip);
            clock.AdvanceMs(1);
            // At 2000 ms the timer ends the strip: triggering goes off, and the cursor goes back
            // to the row's start, 3 × 15 = 45.
            EXPECT_FALSE(window->fInStrip);
            EXPECT_FALSE(window->fScanning);
            EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{0, 16}));
            EXPECT_EQ(window->fMeasIndex, 45);
            EXPECT_EQ(window->fMeasPageIndex, 45);
            EXPECT_EQ(window->fMeasColumn, 0);
            EXPECT_EQ(window->PromptText().Text(), "Ready to Strip Measure Line 4, starting with Patch A");
            EXPECT_NEAR(labs[46].L, 11, 1e-3) << "kept until the row is read again";
        }
        for (Integer column = 0; column < 15; ++column) {
            const Integer i = row * 15 + column;
            const LabColor lab = PatchLab(i);
            SetLab(lab.L, lab.a, lab.b);
            if (i == 224) ExpectAlert();
            Read(*window, 150);
            if (column == 0) {
                // The first reading of each row turns triggering on and starts the timeout as a
                // single shot.
                EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{1, 16})) << "the row's first reading";
                EXPECT_TRUE(window->fInStrip);
                EXPECT_EQ(window->fTooFewTimer->Mode(), cvx::fw::Timer::RunMode::Single);
            }
        }
        // The fifteenth reading ends the row: triggering and the timer go off, and the file holds
        // the row.
        EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{0, 16})) << "the row's last reading";
        EXPECT_FALSE(window->fInStrip);
        EXPECT_EQ(window->fTooFewTimer->Mode(), cvx::fw::Timer::RunMode::Off);
        ExpectFileHoldsTheLists();
    }
    // Row 3, read again, replaced the four short-strip values.
    for (Integer i = 0; i < 225; ++i) ASSERT_NEAR(labs[static_cast<size_t>(i)].L, PatchLab(i).L, 1e-3) << i;
    if (window->PageModel() != nullptr) {
        window->fMeasRow = 4;
        // Index 60 = 4 × 15 is the first patch of row 4, so the picture shows that row selected as
        // a strip.
        window->fMeasPageIndex = window->fMeasIndex = 60;
        window->fMeasColumn = 0;
        window->DoSelectPatchAndRow(true);
        Render(*window, "target_window_strip");
    }
}

TEST_F(TargetMeasuringTest, AMeasuredFilePlayedBackRowByRowGivesTheSameFile) {
    const std::vector<LabColor> source = PatchLabs(225);
    Emulate(source);
    ResetLists(2);
    auto window = Make(2, false);
    // Row 1 first, reached by the cursor: the emulation follows the cursor.
    window->DoMoveCursor(1);
    EXPECT_EQ(window->fMeasIndex, 15);
    EXPECT_EQ(jx3->GetEmulationIndex(), 15);
    for (Integer i = 15; i < 30; ++i) Read(*window);
    for (Integer i = 15; i < 30; ++i) EXPECT_EQ(labs[static_cast<size_t>(i)], source[static_cast<size_t>(i)]) << i;
    // Back to the first patch with the mouse, then everything in order.
    window->fMouseRow = 0;
    window->fMouseCol = 0;
    // Direction 99 jumps to the mouse cell set just above, (0, 0), and the playback index goes
    // back to 0 with it.
    window->DoMoveCursor(99);
    EXPECT_EQ(jx3->GetEmulationIndex(), 0);
    ExpectAlert();
    // All 225 readings are replayed, so row 1 is read a second time with the same values, and the
    // final reading raises the completion alert.
    for (Integer i = 0; i < 225; ++i) Read(*window);
    ASSERT_EQ(labs, source);
    ExpectFileHoldsTheLists();
    // The file as written by the wizard's own writer, byte for byte.
    cvx::datafiles::XMLInfo other(dataApp);
    // Built on a separate `XMLInfo` from the same application data, so the window's file is
    // compared with one written independently of it.
    const auto expected = cvx::datafiles::MakeMeasurementDataFile(other, source, false);
    ASSERT_TRUE(expected.has_value());
    std::ifstream in(host.measFile, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, *expected);
}

TEST_F(TargetMeasuringTest, AFailedReadingInTheMiddleStoresNothingAndLeavesTheCursor) {
    ConnectSim();
    ResetLists(2);
    auto window = Make(2, false);
    for (Integer i = 0; i < 20; ++i) {
        const LabColor lab = PatchLab(i);
        SetLab(lab.L, lab.a, lab.b);
        Read(*window);
    }
    const auto labsBefore = labs;
    const auto coloursBefore = colours;
    SetLab(1, 2, 3);
    // From here on, the reading fails and stores nothing.
    sim::SetCommandStatus(10, 0x81);  // the next measurement fails
    Read(*window);
    EXPECT_EQ(window->fMeasIndex, 20);
    // After 20 readings the cursor is on patch 20: row 1, column 20 − 15 = 5.
    EXPECT_EQ(window->fMeasColumn, 5);
    EXPECT_EQ(labs, labsBefore);
    EXPECT_EQ(colours, coloursBefore);
    EXPECT_TRUE(IsUnmeasured(labs[20]));
    // The file still matches the unchanged lists, so a failed reading does not leave a partial
    // entry.
    ExpectFileHoldsTheLists();
    EXPECT_EQ(window->PageModel()->SelectedPatch(), 20);
    // The next reading goes to the same patch.
    Read(*window);
    EXPECT_NEAR(labs[20].L, 1, 1e-3);
    EXPECT_EQ(window->fMeasIndex, 21);
    ExpectFileHoldsTheLists();
}

TEST_F(TargetMeasuringTest, ReadingsCloserThanTheDelayWriteTheFileOnce) {
    ConnectSim();
    ResetLists(2);
    auto window = Make(2, false);
    clock.AdvanceMs(100);
    SetLab(40, 1, 2);
    // The second argument gives the time that passes after the reading: 50 ms here, then 60 ms,
    // which is 110 ms in all.
    Read(*window, 50);
    SetLab(41, 1, 2);
    Read(*window, 60);
    ASSERT_TRUE(ReadBack().has_value());
    // 110 ms after the first reading the file still shows its start-up state, so the first write
    // request never ran.
    EXPECT_TRUE(IsUnmeasured((*ReadBack())[0])) << "the first request was replaced";
    clock.AdvanceMs(40);
    // 100 ms after the second reading the file holds it, and the finished timer has been released.
    EXPECT_NEAR((*ReadBack())[1].L, 41, 1e-3);
    EXPECT_EQ(window->fDelayTimer, nullptr);
}

TEST_F(TargetMeasuringTest, AWindowUnloadedRightAfterAReadingWritesItAtOnce) {
    ConnectSim();
    ResetLists(2);
    auto window = Make(2, false);
    clock.AdvanceMs(100);
    SetLab(40, 1, 2);
    Read(*window, 10);
    // Closing while unloading writes the pending reading at once; 10 ms after the reading, the
    // delayed write would not have run yet.
    window->fUnloading = true;
    window->Close();
    ASSERT_TRUE(window->IsClosed());
    ExpectFileHoldsTheLists();
    EXPECT_NEAR((*ReadBack())[0].L, 40, 1e-3);
}

TEST_F(TargetMeasuringTest, WithoutAMeasurementFileNothingIsScheduled) {
    ConnectSim();
    ResetLists(2);
    // An empty path means there is no file to rewrite, but readings still reach the lists.
    host.measFile.clear();
    auto window = Make(2, false);
    SetLab(40, 1, 2);
    Read(*window);
    EXPECT_EQ(window->fDelayTimer, nullptr);
    EXPECT_NEAR(labs[0].L, 40, 1e-3);
}

TEST_F(TargetMeasuringTest, AFileThatCannotBeWrittenIsToldAndTheWindowGoesBack) {
    ConnectSim();
    ResetLists(2);
    // The folder "gone" does not exist, so writing fails with ENOENT, and that code appears in the
    // message.
    host.measFile = tree.root / "gone" / "Luster.xml";
    // The alert is set up before the window exists, because the start-up write that fails runs
    // once the clock advances.
    ExpectAlert();
    auto window = Make(2, false);
    clock.AdvanceMs(100);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "CorvexPRINT couldn't write to the measurement file. (Error code " +
                             std::to_string(ENOENT) +
                             "). You can continue measuring by reselecting and reopening the last saved "
                             "measurement file.");
    // After the failure the window hides itself, stops measuring and reports to the host exactly
    // once.
    EXPECT_FALSE(window->IsOnScreen());
    EXPECT_FALSE(window->fIsMeasuring);
    EXPECT_EQ(host.measuringClosed, 1);
}

TEST_F(TargetMeasuringTest, TheEndOfAPageTurnsToTheNextOrPausesOnIt) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause);
        app.fSettings.fPauseAfterPage = pause;
        // Both runs share the fixture, so the first run's alert must not count against the second.
        alerts.clear();
        // 463 = 225 patches on page 1 plus 238 on page 2, one value for each patch of the 8-page
        // chart.
        Emulate(PatchLabs(463));
        ResetLists(8);
        auto window = Make(8, false);
        for (Integer i = 0; i < 224; ++i) Read(*window);
        ASSERT_EQ(window->fMeasIndex, 224);
        if (pause) ExpectAlert();
        Read(*window);
        if (pause) {
            EXPECT_EQ(window->Chart().fPage, 1);
            // When pausing, the page stays 1 with the cursor at 0 until the Page 2 button is
            // pushed.
            EXPECT_EQ(window->fMeasIndex, 0);
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0], "You've measured the last patch on Page 1. Please review your measurements on "
                                 "this page for accuracy. When you're finished, click the Page 2 button to "
                                 "continue measuring the next page of the target.");
            window->Page2Button().Push();
        }
        EXPECT_EQ(window->Chart().fPage, 2);
        // The overall index continues at 225 while the index within the page restarts at 0, and
        // playback follows to entry 225.
        EXPECT_EQ(window->fMeasIndex, 225);
        EXPECT_EQ(window->fBaseMeasIndex, 225);
        EXPECT_EQ(window->fMeasPageIndex, 0);
        EXPECT_EQ(window->PageModel()->PatchCount(), 238);
        EXPECT_EQ(jx3->GetEmulationIndex(), 225);
        EXPECT_EQ(window->PromptText().Text(), "Ready to Measure Line 1, Page 2, Patch A");
        Read(*window);
        EXPECT_EQ(labs[225], PatchLab(225));
        EXPECT_EQ(window->fMeasColumn, 1);
        EXPECT_EQ(host.pagePopupRow, -1) << "a measuring window leaves the wizard's popup";
        ExpectFileHoldsTheLists();
    }
}

TEST_F(TargetMeasuringTest, PageSwitchesPutTheCursorOnTheFirstPatchOfThePage) {
    ConnectSim();
    ResetLists(12);
    auto window = Make(12, false);
    struct Case {
        Integer page, first, patches;
    };
    // On 12 pages, pages 1 to 7 hold 108 patches each (7 × 108 = 756), and pages 8 and 9 hold 120
    // each (756 + 120 = 876).
    for (const Case& c : {Case{2, 108, 108}, Case{8, 756, 120}, Case{9, 876, 120}, Case{1, 0, 108}}) {
        SCOPED_TRACE(c.page);
        // The popup's list index is zero-based: page 2 is index 1.
        window->EZ729Popup().SetListIndex(static_cast<int>(c.page - 1));
        EXPECT_EQ(window->Chart().fPage, c.page);
        EXPECT_EQ(window->fMeasIndex, c.first);
        EXPECT_EQ(window->fBaseMeasIndex, c.first);
        EXPECT_EQ(window->PageModel()->PatchCount(), c.patches);
        EXPECT_EQ(jx3->GetEmulationIndex(), 0) << "set only while emulating";
    }
    // The page shown again without force keeps the cursor.
    window->fMouseRow = 3;
    window->fMouseCol = 4;
    // Puts the cursor on (3, 4); page 1 has 9 columns, so that is patch 3 × 9 + 4 = 31, which
    // showing page 1 again keeps.
    window->DoMoveCursor(99);
    window->DoPage1(true, false);
    EXPECT_EQ(window->fMeasIndex, 31);
    window->DoPage9(false, false);
    // Asking for the page after the last one changes nothing, and the popup keeps showing page 9.
    window->DoPageN(false, true, 1);  // no page 10
    EXPECT_EQ(window->Chart().fPage, 9);
    EXPECT_EQ(window->EZ729Popup().ListIndex(), 8);
    EXPECT_TRUE(window->EZ729Popup().Visible());

    // An embedded chart outside measuring mirrors its page in the wizard.
    ResetLists(10);
    auto embedded = Make(10, true);
    embedded->DoPage2(false, false);
    // The wizard's popup row is zero-based, and page 2 of 10 starts at patch 120.
    EXPECT_EQ(host.pagePopupRow, 1);
    EXPECT_EQ(embedded->fMeasIndex, 120);
}

// Each entry: grid, starting cell, direction, and the cell reached (or the
// start again after a beep).
TEST_F(TargetMeasuringTest, CursorStepsFollowEachPageGridAndBeepAtItsEdges) {
    struct Case {
        Integer kind, page;
        bool use25;
        Integer row, column, direction;
        Integer toRow, toColumn, indexStep;
    };
    // Row lengths show in the index steps. On 3 pages, rows hold 18 patches, and row 13 stops at
    // column 8. On 12 pages, page 7 has 9 columns and page 8 has 10. On 2 pages without the extra
    // patches, row 4 holds 15 patches and row 5 holds 10, so columns 10 and up are missing there.
    // Direction 7 is not a step.
    const Case cases[] = {
        {3, 1, true, 12, 8, 1, 13, 8, 18},   {3, 1, true, 12, 9, 1, 12, 9, 0},
        {3, 1, true, 13, 8, 3, 13, 8, 0},    {3, 1, true, 13, 8, 0, 12, 8, -18},
        {9, 4, true, 13, 16, 1, 13, 16, 0},  {12, 7, true, 0, 8, 3, 0, 8, 0},
        {12, 8, true, 0, 8, 3, 0, 9, 1},     {12, 8, true, 11, 9, 1, 11, 9, 0},
        {8, 1, true, 14, 14, 3, 14, 14, 0},  {8, 2, true, 0, 16, 0, 0, 16, 0},
        {2, 1, false, 6, 3, 0, 5, 3, -10},   {2, 1, false, 5, 3, 0, 4, 3, -15},
        {2, 1, false, 4, 12, 1, 4, 12, 0},   {2, 1, false, 5, 9, 3, 5, 9, 0},
        {2, 1, false, 4, 3, 1, 5, 3, 15},    {4, 1, true, 26, 26, 1, 26, 26, 0},
        {7, 1, true, 0, 0, 2, 0, 0, 0},      {10, 2, true, 11, 9, 7, 11, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << c.page << " (" << c.row << ", "
                                        << c.column << ") direction " << c.direction);
        // Both 25-patch flags follow `use25`, which changes the grids of the charts under test.
        host.job = TargetPatchSet{ExtraPatchFlags{c.use25, c.use25, false, false}};
        ResetLists(c.kind);
        auto window = Make(c.kind, false);
        if (c.page > 1) window->DoPageN(false, true, c.page - 1);
        ASSERT_EQ(window->Chart().fPage, c.page);
        window->fMeasRow = c.row;
        window->fMeasColumn = c.column;
        // The start values 100 and 50 are arbitrary; only the difference from them is checked, and
        // 0 means the cursor beeped and stayed.
        window->fMeasIndex = 100;
        window->fMeasPageIndex = 50;
        window->DoMoveCursor(c.direction);
        EXPECT_EQ(window->fMeasRow, c.toRow);
        EXPECT_EQ(window->fMeasColumn, c.toColumn);
        EXPECT_EQ(window->fMeasIndex, 100 + c.indexStep);
        EXPECT_EQ(window->fMeasPageIndex, 50 + c.indexStep);
    }
}

TEST_F(TargetMeasuringTest, ChoosingPatchModeOrLeavingMeasuringEndsARunningStrip) {
    ConnectSim(7);
    ResetLists(2);
    auto window = Make(2, false);
    SetLab(30, 1, 1);
    Read(*window, 150);
    ASSERT_TRUE(window->fScanning);
    // Choosing "Patch" turns triggering off and stops the timeout at once, but the strip itself
    // stays open until its row ends.
    window->ScanPopup().SetListIndex(1);  // "Patch"
    EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{0, 16}));
    EXPECT_FALSE(window->fScanning);
    EXPECT_TRUE(window->fInStrip) << "kept until the row ends";
    EXPECT_EQ(window->fTooFewTimer->Mode(), cvx::fw::Timer::RunMode::Off);
    EXPECT_EQ(app.fSettings.fScanSpotMode, 1);
    // The one strip reading moved the cursor to column B.
    EXPECT_EQ(window->PromptText().Text(), "Ready to Measure Line 1, Patch B");
    // Patch mode reads single patches: no triggering, no timeout.
    Read(*window, 150);
    EXPECT_EQ(window->fTooFewTimer->Mode(), cvx::fw::Timer::RunMode::Off);

    window->ScanPopup().SetListIndex(0);
    Read(*window, 150);
    ASSERT_TRUE(window->fInStrip);
    // Leaving measuring ends the strip and hides the read-out, and later readings are ignored.
    window->DoSetMeasuring(false, false, false);
    EXPECT_EQ(sim::AutoTrigger(), (sim::Bytes{0, 16}));
    EXPECT_FALSE(window->fInStrip);
    EXPECT_FALSE(window->DisplayText().Visible());
    const auto before = labs;
    Read(*window);
    EXPECT_EQ(labs, before) << "no reading outside measuring";
}

TEST_F(TargetMeasuringTest, ARemeasurementWithoutWhiteCalibrationCalibratesFirst) {
    ConnectSim();
    ResetLists(2);
    TargetWindowParameters p = Parameters(2, false);
    p.remeasuring = true;
    TargetWindow window(p, colours, labs, host);
    ASSERT_FALSE(jx3->IsWhiteCalibrated());
    SetLab(30, 1, 1);
    // With no white calibration yet, the first reading calibrates instead: nothing is stored and
    // the cursor stays on patch 0.
    Read(window);
    EXPECT_EQ(host.calibrations, 1);
    EXPECT_TRUE(IsUnmeasured(labs[0]));
    EXPECT_TRUE(window.fFirstMeasInTargetWindow);
    EXPECT_EQ(window.fMeasIndex, 0);
}

TEST_F(TargetMeasuringTest, ASimulatedStripShowsOneRowAndTouchesNoList) {
    ConnectSim();
    ResetLists(10);
    auto window = Make(10, false);
    clock.AdvanceMs(100);
    const auto labsBefore = labs;
    const auto coloursBefore = colours;
    Target& page = *window->PageModel();
    for (Integer step = 0; step < 10; ++step) {
        EXPECT_EQ(window->fMeasColumn, step);
        // Each simulated reading advances the column and sets the slide offset; the tenth wraps
        // the cursor back to column 0, which is what "one row" means here.
        window->DoFakeMeas(false, 7);
    }
    EXPECT_EQ(window->fSlideOffset, 7);
    EXPECT_EQ(window->fMeasColumn, 0) << "the row's end puts the cursor back";
    EXPECT_EQ(window->fMeasIndex, 0);
    EXPECT_EQ(window->fMeasPageIndex, 0);
    // Without a display transform the simulated patch shows its chart colour.
    for (Integer i = 0; i < 10; ++i) {
        const PackedColor pure = page.DoGetPurePatchColor(i);
        // Only the simulated colours change: a pure white patch reads as 0xF8F8F8, and every other
        // patch reads as its chart colour.
        EXPECT_EQ(page.DoGetMeasuredPatchColor(i), pure == 0xFFFFFF ? 0xF8F8F8u : pure) << i;
    }
    EXPECT_EQ(labs, labsBefore);
    EXPECT_EQ(colours, coloursBefore);
    EXPECT_EQ(window->fDelayTimer, nullptr) << "no rewrite";
    // With `true`, only the offset changes, and the column stays at 0.
    window->DoFakeMeas(true, 40);
    EXPECT_EQ(window->fSlideOffset, 40);
    EXPECT_EQ(window->fMeasColumn, 0);
    window->DoClearFakeMeas();
    // Clearing the simulated readings leaves each patch at 0xF8F8F8.
    for (Integer i = 0; i < 10; ++i) EXPECT_EQ(page.DoGetMeasuredPatchColor(i), 0xF8F8F8u) << i;
}

// A child process rewrites the file over and over and is killed at some
// moment: the file read back is always one whole earlier version.
TEST_F(TargetMeasuringTest, ARewriteKilledInTheMiddleLeavesThePreviousCompleteFile) {
    // Every version has 225 equal entries that depend on k, so a file mixing two versions would
    // have entries that differ.
    auto version = [](int k) {
        return std::vector<LabColor>(225, LabColor(static_cast<float>(5 + k % 90), static_cast<float>(k % 50),
                                                   -static_cast<float>(k % 40)));
    };
    // A false result from the write means there was no error, and this first version gives the
    // read-back something to find even if the child is killed before its first write.
    ASSERT_FALSE(cvx::datafiles::WriteMeasurementDataFile(host.measFile, record, version(0), false));
    // The kill comes at several delays, so that it lands at different points of a rewrite.
    for (const int delayUs : {300, 1000, 2500, 7000, 15000}) {
        SCOPED_TRACE(delayUs);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop; only the kill ends it.
            for (int k = 1;; ++k) cvx::datafiles::WriteMeasurementDataFile(host.measFile, record, version(k), false);
        }
        usleep(static_cast<useconds_t>(delayUs));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child must have died from the signal, not by exiting.
        EXPECT_TRUE(WIFSIGNALED(status));
        labs.assign(225, LabColor());
        const auto read = ReadBack();
        ASSERT_TRUE(read.has_value()) << "a whole file";
        // Every entry equals the first, so the file read back is one whole version.
        for (const LabColor& lab : *read) ASSERT_EQ(lab, (*read)[0]) << "all of one version";
    }
}

}  // namespace
}  // namespace cvx::target::testing
