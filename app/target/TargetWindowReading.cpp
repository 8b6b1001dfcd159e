// One instrument reading for the patch under the cursor: the reading's Lab
// value and display colour go into the wizard's lists, the patch's outline
// tells a questionable reading on checker charts, the cursor moves on (page
// ends and row wraps), and the measurement file is rewritten. A strip row
// of the second instrument model is a run of readings between switching
// its automatic triggering on and off. Also the tutorial's simulated strip.
#include <algorithm>

#include "Corvex3PrintApp.h"
#include "RB_JX3.h"
#include "TargetWindow.h"
#include "TargetWindowMeasures.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

constexpr int64_t kLocDoGetMeas = 11;
constexpr int64_t kLocDoFakeMeas = 111;
// Lab-to-RGB conversion of the display that shows the wizard.
constexpr int kDisplayTransform = 999;

}  // namespace

void TargetWindow::DoGetMeas(bool) {
    Guarded(kModuleNumber, kLocDoGetMeas, [&] {
        if (!fIsMeasuring) return;
        cvx::instrument::RB_JX3& jx3 = cvx::fw::Deref(fOwner->JX3());
        const bool strip = jx3.IsTorvane() && fScanType == 0;
        if (strip && fTooFewTimer) fTooFewTimer->Stop();

        if (fIsRemeasuring && fFirstMeasInTargetWindow) {
            fIsMeasuring = fOwner->DoPatchReadRemeasureNag();
            if (!jx3.IsWhiteCalibrated()) {
                // No reading: the next one checks again.
                fOwner->DoToolsFullCalibrate();
                return;
            }
            fIsRemeasuring = fIsMeasuring;
            if (!fIsRemeasuring) return;
        }

        Target& page = cvx::fw::Deref(PageModel());
        const PackedColor printed = page.DoGetPurePatchColor(fMeasPageIndex);
        std::int64_t R = RedOf(printed), G = GreenOf(printed), B = BlueOf(printed);

        if (strip && !fInStrip && jx3.SetAutoTrigger(1, kStripTriggerValue)) {
            fInStrip = true;
            fScanning = true;
            fFlaggedPatchScan = false;
        }

        double L = 0, a = 0, b = 0;
        if (!jx3.GetMeas(L, a, b, R, G, B, 1, this)) {
            // A failed reading is no measurement: the patch keeps what it
            // held, the cursor stays, and a strip under way ends so that the
            // user reads again from the cursor.
            App().DoBeep();
            if (fInStrip) EndStrip();
            if (fShowSelection) DoSelectPatchAndRow(true);
            update();
            return;
        }

        int r = static_cast<int>(R), g = static_cast<int>(G), bl = static_cast<int>(B);
        App().fColour.DoMatchLabToRGBLCMS2(static_cast<float>(L), static_cast<float>(a), static_cast<float>(b), r,
                                           g, bl, kDisplayTransform);
        const PackedColor shown = MakeColor(r, g, bl);
        fFirstMeasInTargetWindow = false;

        cvx::profiling::LabColor& lab = fMeasuredLabArray.at(static_cast<size_t>(fMeasIndex));
        lab.L = static_cast<float>(L);
        lab.a = static_cast<float>(a);
        lab.b = static_cast<float>(b);
        fMeasuredColorList.at(static_cast<size_t>(fMeasIndex)) = shown;

        if (jx3.fFlaggedMeasurement) {
            page.DoHighlightPatch(fMeasPageIndex, true);
            fFlaggedPatchScan = true;
        } else if (fChart.IsEZTarget() && App().fSettings.fAllowEZChecking) {
            if (IsInEZCheckerPatches()) {
                // The checker takes the new reading and the page is judged
                // again.
                DoInitEZChecking(true);
                DoEZCheckCurrentPage();
            } else {
                page.DoHighlightPatch(fMeasPageIndex, false);
            }
        }
        page.DoUpdatePatch(fMeasPageIndex, shown);

        bool stepped = false, rowEnd = false, pause = false;
        if (fMeasIndex < fMaxColorIndex) {
            ++fMeasIndex;
            ++fMeasPageIndex;
            stepped = true;
        } else {
            rowEnd = true;
            jx3.SetEmulationIndex(fMaxColorIndex);
        }
        // May turn the page: `page` is not used after this.
        DoPageEndAndAdvance(stepped, rowEnd, pause);
        DoWriteMeasValues();

        if (rowEnd) {
            if (strip) {
                jx3.SetAutoTrigger(0, kStripTriggerValue);
                fInStrip = false;
                fScanning = false;
            }
            App().PlaySound(strip && fFlaggedPatchScan ? 7 : 3);
            fFlaggedPatchScan = false;
            if (fOwner->DoingTutorial()) {
                fMeasRow -= 1;
                fMeasColumn = fMeasPageIndex = fMeasIndex = 0;
                fOwner->DelayAndExecuteTutorialPrompt4(0);
            }
        }
        if (fShowSelection) DoSelectPatchAndRow(true);
        update();

        if (fAllMeasurementsCompleted && !fAllMeasurementsWarned && !fIsRemeasuring) {
            App().PlaySound(4);
            App().DoAlert(NVK_21_Strings::kProfilingMeasCompleted(), false, false);
            fAllMeasurementsWarned = true;
            Integer first = -1;
            if (fChart.IsEZTarget() && App().fSettings.fAllowEZChecking && !DoEZTestCurrentPage(first)) {
                App().DoAlert(Q7R_VQ3_Strings::kVQ3_Warning_Flagged_Patches(), false, false);
                MoveCursorToFlagged(first);
            }
        }
        if (!rowEnd && strip && fTooFewTimer) fTooFewTimer->Start();
        if (pause) {
            App().DoAlert(FillPlaceholders(Q7R_VQ4_Strings::kVQ4PauseAlert(),
                               {std::to_string(fChart.fPage), std::to_string(fChart.fPage + 1)}),
                          false, false);
        }
    });
}

void TargetWindow::DoPageEndAndAdvance(bool& stepped, bool& rowEnd, bool& pause) {
    const Integer page = fChart.fPage;
    // The page end of a multi-page chart: its rule, when one applies.
    bool applies = false;
    Integer limit = 0;
    bool checker = false;
    Integer columns = 0, base = 0;
    Integer rewind = 0;  // 0: back to index 0
    bool mayPause = true;
    Integer nextPage = page + 1;  // 0: no page change
    if (fChart.Is729EZTarget()) {
        applies = true;
        checker = true;
        const bool small = page <= 7;
        limit = small ? 107 : 119;
        columns = small ? 9 : 10;
        base = small ? (page - 1) * 108 : 756 + (page - 8) * 120;
        rewind = small ? 108 : 120;
    } else if (fChart.Is729PatchSmallTarget()) {
        applies = true;
        limit = 242;
        rewind = 243;
        mayPause = page == 1 || page == 2;
        if (page != 1 && page != 2) nextPage = 0;
    } else if (fChart.IsColorsAndGraysTarget()) {
        applies = page == 1;
        limit = 224;
    } else if (fChart.Is225EZColorsTarget()) {
        applies = page == 1;
        limit = 119;
        checker = true;
        columns = 10;
    } else if (fChart.Is225EZColorsAndGraysTarget()) {
        applies = page >= 1 && page <= 3;
        limit = 119;
        checker = true;
        columns = 10;
        base = (page - 1) * 120;
        rewind = 120;
    } else if (fChart.Is729ColorsAndGraysTarget()) {
        applies = page >= 1 && page <= 3;
        limit = 242;
        rewind = 243;
    }
    if (applies && fMeasPageIndex > limit) {
        Integer first = -1;
        if (checker && !DoEZTestCurrentPage(first)) {
            // Back to the page's first questionable patch; the page stays.
            App().DoAlert(Q7R_VQ3_Strings::kVQ3_Warning_Flagged_Patches(), false, false);
            fMeasRow = first / columns;
            fMeasColumn = first % columns;
            fMeasPageIndex = first;
            fMeasIndex = base + first;
        } else {
            if (App().fSettings.fPauseAfterPage && mayPause) {
                pause = true;
                fMeasIndex = rewind == 0 ? 0 : std::max<Integer>(0, fMeasIndex - rewind);
            } else if (fChart.Is729EZTarget()) {
                DoPageN(false, true, 1);
            } else if (nextPage >= 2 && nextPage <= 4) {
                DoPageK(nextPage, false, true);
            }
            fMeasRow = fMeasColumn = fMeasPageIndex = 0;
        }
        rowEnd = true;
        stepped = false;
    }
    if (!stepped) return;

    // The next column, wrapping to the next row at the row's end.
    Integer lastColumn = 0;
    bool toFirstRow = false;
    const Integer row = fMeasRow;
    if (IsMultiPageTarget()) {
        if (fChart.Is729EZTarget()) {
            lastColumn = page <= 7 ? 8 : 9;
        } else if (fChart.Is225EZTarget()) {
            lastColumn = 9;
        } else if (fChart.IsColorsAndGraysTarget()) {
            lastColumn = page == 1 ? 14 : 16;
        } else if (fChart.Is729ColorsAndGraysTarget() && page >= 4) {
            lastColumn = 16;
        } else {
            lastColumn = row <= 13 ? 17 : 8;
            toFirstRow = row > 13;
        }
    } else if (fChart.IsLargeTarget()) {
        lastColumn = 26;
    } else if (fChart.IsExtendedGrays3Target()) {
        lastColumn = 16;
    } else {
        const TargetJobLink* job = fOwner->ProfilingJob();
        lastColumn = (job != nullptr && job->Use25Extra()) || row <= 4 ? 14 : 9;
    }
    fMeasColumn += 1;
    if (fMeasColumn > lastColumn) {
        fMeasColumn = 0;
        fMeasRow = toFirstRow ? 0 : row + 1;
        rowEnd = true;
    }
}

void TargetWindow::DoFakeMeas(bool slide, Integer offset) {
    Guarded(kModuleNumber, kLocDoFakeMeas, [&] {
        fSlideOffset = offset;
        if (slide) {
            update();
            return;
        }
        Target& page = cvx::fw::Deref(PageModel());
        const PackedColor c = page.DoGetPurePatchColor(fMeasPageIndex);
        float L = 0, a = 0, b = 0;
        EngineSource()().RGB2Lab(RedOf(c), GreenOf(c), BlueOf(c), L, a, b);
        // A print a little darker than the chart asks.
        L = static_cast<float>(static_cast<double>(L) * 0.85);
        int R = static_cast<int>(RedOf(c)), G = static_cast<int>(GreenOf(c)), B = static_cast<int>(BlueOf(c));
        App().fColour.DoMatchLabToRGBLCMS2(L, a, b, R, G, B, kDisplayTransform);
        page.DoUpdatePatch(fMeasPageIndex, MakeColor(R, G, B));
        App().PlaySound(2);
        App().PlaySound(0);
        ++fMeasPageIndex;
        ++fMeasColumn;
        if (fMeasColumn >= GetCols()) {
            App().PlaySound(3);
            fMeasColumn = fMeasPageIndex = fMeasIndex = 0;
        }
        DoSelectPatchAndRow(true);
        update();
    });
}

void TargetWindow::DoClearFakeMeas() {
    Target* page = PageModel();
    if (page == nullptr) return;
    const Integer columns = GetCols();
    for (Integer i = 0; i < columns; ++i) page->DoUpdatePatch(i, fRGBWhite);
}

}  // namespace cvx::target
