// The measuring cursor's steps over the page grid of every chart kind. A
// step never changes the page and never wraps to another row; a step off the
// page's patches beeps and changes nothing.
#include "Corvex3PrintApp.h"
#include "RB_JX3.h"
#include "TargetWindow.h"

namespace cvx::target {
namespace {

constexpr int64_t kLocDoMoveCursor = 13;

// The rows of the page shown, row by row from the top.
struct PageRows {
    Integer rows = 0;
    Integer columns = 0;      // patches in a full row
    Integer shortFrom = -1;   // first row with fewer patches; -1 none
    Integer shortColumns = 0;

    Integer Length(Integer row) const {
        if (row < 0 || row >= rows) return 0;
        return shortFrom >= 0 && row >= shortFrom ? shortColumns : columns;
    }
};

PageRows RowsOfPage(const TargetChartModel& chart, const TargetJobLink* job) {
    const Integer page = chart.fPage;
    if (chart.IsMultiPageTarget()) {
        if (chart.Is729EZTarget()) return page <= 7 ? PageRows{12, 9} : PageRows{12, 10};
        if (chart.Is729PatchSmallTarget()) return {14, 18, 13, 9};
        if (chart.Is729ColorsAndGraysTarget()) return page <= 3 ? PageRows{14, 18, 13, 9} : PageRows{14, 17};
        if (chart.Is225EZColorsTarget() || chart.Is225EZColorsAndGraysTarget()) return {12, 10};
        return page <= 1 ? PageRows{15, 15} : PageRows{14, 17};
    }
    if (chart.IsLargeTarget()) return {27, 27};
    if (chart.IsExtendedGrays3Target()) return {14, 17};
    const bool use25 = job != nullptr && job->Use25Extra();
    const bool use75 = job != nullptr && job->Use75Extra();
    if (use25 && use75) return {15, 15};
    if (use25) return {10, 15};
    return {10, 15, 5, 10};
}

}  // namespace

void TargetWindow::DoMoveCursor(Integer direction) {
    Guarded(kModuleNumber, kLocDoMoveCursor, [&] {
        if (!fShowSelection) return;
        const Integer pageIndex = fMeasPageIndex, index = fMeasIndex, row = fMeasRow, column = fMeasColumn;
        const PageRows rows = RowsOfPage(fChart, fOwner->ProfilingJob());
        bool edge = false;
        switch (direction) {
            case 0: {
                const Integer step = rows.Length(fMeasRow - 1);
                fMeasRow -= 1;
                fMeasIndex -= step;
                fMeasPageIndex -= step;
                edge = fMeasRow < 0;
                break;
            }
            case 1: {
                const Integer step = rows.Length(fMeasRow);
                fMeasRow += 1;
                fMeasIndex += step;
                fMeasPageIndex += step;
                // The row reached must hold the cursor's column.
                edge = fMeasColumn >= rows.Length(fMeasRow);
                break;
            }
            case 2:
                fMeasColumn -= 1;
                fMeasIndex -= 1;
                fMeasPageIndex -= 1;
                edge = fMeasColumn < 0;
                break;
            case 3:
                fMeasColumn += 1;
                fMeasIndex += 1;
                fMeasPageIndex += 1;
                edge = fMeasColumn >= rows.Length(fMeasRow);
                break;
            case 99:
                fMeasRow = fMouseRow;
                fMeasColumn = fMouseCol;
                fMeasPageIndex = fMeasIndex = GetCols() * fMeasRow + fMeasColumn;
                if (IsMultiPageTarget() && fChart.fPage > 0) fMeasIndex += fBaseMeasIndex;
                break;
            default:
                return;
        }
        if (edge) {
            App().DoBeep();
            fMeasPageIndex = pageIndex;
            fMeasIndex = index;
            fMeasRow = row;
            fMeasColumn = column;
            return;
        }
        DoSelectPatchAndRow(true);
        TellEmulationIndex();
        if (App().fSettings.fSoundsDuringCursorMovement) App().PlaySound(0);
        update();
    });
}

void TargetWindow::TellEmulationIndex() {
    // An emulated instrument delivers the stored reading of the cursor patch
    // next; without a controller there is nothing to tell.
    if (cvx::instrument::RB_JX3* jx3 = fOwner->JX3()) jx3->SetEmulationIndex(fMeasIndex);
}

}  // namespace cvx::target
