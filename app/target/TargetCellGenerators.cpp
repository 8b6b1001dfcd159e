/*
 * Maps each grid cell to a patch colour, either by computing an index for the window's PatchToRGB
 * or by reading one of its colour lists. Cells outside a page's layout come back white with false.
 * Every generator runs inside Guarded, so an exception, such as a missing job or a short list, is
 * reported with that generator's location and the cell reads as no patch. The EZ generators split
 * the full-chart grids across pages by calling the other generators; the 729 ones take their page
 * from the window's fPage.
 */
#include "TargetCellGenerators.h"

#include "TargetBlackFrameLists.h"
#include "TargetChartModel.h"

namespace cvx::target {
namespace {

bool Empty(Integer& R, Integer& G, Integer& B) {
    R = G = B = 255;
    return false;
}

bool Set(Integer& R, Integer& G, Integer& B, PackedColor c) {
    R = RedOf(c);
    G = GreenOf(c);
    B = BlueOf(c);
    return true;
}

bool OutsideGrid(Integer row, Integer column, Integer lastRow, Integer lastColumn) {
    return row < 0 || column < 0 || row > lastRow || column > lastColumn;
}

// Runs a generator body; a failure is reported with the generator's
// location and leaves the cell empty.
template <typename F>
bool Guarded(const TargetChartModel& window, int location, F&& body) {
    try {
        return body();
    } catch (...) {
        window.Services().Report(std::current_exception(), TargetChartModel::kModuleNumber, location);
    }
    return false;
}

const TargetJobLink& JobOf(const TargetChartModel& window) {
    // The throw reaches Guarded, so without a job NextColorA reports and answers false for every
    // cell inside its grid.
    if (window.Job() == nullptr) throw TargetNilObjectError("profiling job");
    return *window.Job();
}

}  // namespace

bool TargetCellGenerators::NextColor27(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const {
    return Guarded(fWindow, 28, [&] {
        if (OutsideGrid(row, column, 2, 8)) return Empty(R, G, B);
        // The row is the green level; each row holds the three red levels,
        // each with the three blue levels.
        fWindow.PatchToRGB(3, 9 * (column / 3) + 3 * row + column % 3, R, G, B);
        return true;
    });
}

bool TargetCellGenerators::NextColorA(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const {
    return Guarded(fWindow, 29, [&] {
        if (OutsideGrid(row, column, 14, 14)) return Empty(R, G, B);
        const TargetJobLink& job = JobOf(fWindow);
        // Without the extra 25 only blocks 0-4 are used (125 patches); with it rows 0-9 give 150,
        // and with the extra 75 too all 225 cells are used.
        if (!job.Allow25Extra()) {
            if (row >= 10 || (row > 4 && column > 9)) return Empty(R, G, B);
        } else if (row > (job.Allow75Extra() ? 14 : 9)) {
            return Empty(R, G, B);
        }
        // 3 x 3 blocks of 5 x 5: the five red levels, then the extra colours
        // 0-24, 25-49, 50-74 and 75-99.
        const Integer block = 3 * (row / 5) + column / 5;
        // Example: row 7, column 12 lies in block 3 * 1 + 2 = 5, giving index 125 + 10 + 2 = 137.
        fWindow.PatchToRGB(5, 25 * block + 5 * (row % 5) + column % 5, R, G, B);
        return true;
    });
}

bool TargetCellGenerators::NextColorB(Integer& R, Integer& G, Integer& B, Integer row, Integer column,
                                      Integer placed, Integer page) const {
    return Guarded(fWindow, 30, [&] {
        // 13 full rows of 18 plus nine cells in the last row give 243 patches per page. `page` is
        // only range-checked; the offset below uses fWindow.fPage.
        if (page < 1 || page > 3 || OutsideGrid(row, column, 13, 17) || (row == 13 && column > 8))
            return Empty(R, G, B);
        fWindow.PatchToRGB(9, (fWindow.fPage - 1) * 243 + placed, R, G, B);
        return true;
    });
}

bool TargetCellGenerators::NextColorC(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const {
    return Guarded(fWindow, 31, [&] {
        if (OutsideGrid(row, column, 26, 26)) return Empty(R, G, B);
        // The grid is 9 x 9 tiles: row 10, column 20 gives 243 + 162 + 9 + 2 = 416.
        fWindow.PatchToRGB(9, 243 * (row / 9) + 81 * (column / 9) + 9 * (row % 9) + column % 9, R, G, B);
        return true;
    });
}

bool TargetCellGenerators::NextColorD(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const {
    return Guarded(fWindow, 32, [&] {
        if (OutsideGrid(row, column, 7, 6)) return Empty(R, G, B);
        // Read column by column: row 3, column 2 is entry 19.
        return Set(R, G, B, fWindow.ColorLists().fPrintCheckColors.at(static_cast<std::size_t>(column * 8 + row)));
    });
}

bool TargetCellGenerators::NextColorG(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const {
    return Guarded(fWindow, 48, [&] {
        if (OutsideGrid(row, column, 13, 16)) return Empty(R, G, B);
        return Set(R, G, B,
                   fWindow.ColorLists().fExtendedGrayColors3.at(static_cast<std::size_t>(row * 17 + column)));
    });
}

bool TargetCellGenerators::NextColor225EZ1(Integer& R, Integer& G, Integer& B, Integer row,
                                           Integer column) const {
    return Guarded(fWindow, 290, [&] {
        if (OutsideGrid(row, column, 11, 9)) return Empty(R, G, B);
        if (row == 0) {
            static constexpr PackedColor kFixed[10] = {
                MakeColor(0, 0, 0),     MakeColor(255, 255, 255), MakeColor(128, 128, 128), MakeColor(0, 255, 255),
                MakeColor(0, 0, 255),   MakeColor(0, 255, 0),     MakeColor(255, 0, 0),     MakeColor(255, 0, 255),
                MakeColor(255, 255, 0), MakeColor(0, 0, 0)};
            return Set(R, G, B, kFixed[column]);
        }
        // Rows 1-10 carry rows 0-9, columns 0-9 of NextColorA, and row 11 carries rows 5 and 6 of
        // its columns 10-14. The nested answer is not used, so a cell NextColorA leaves empty
        // still returns true here, in white.
        if (row <= 10)
            NextColorA(R, G, B, row - 1, column);
        else if (column <= 4)
            NextColorA(R, G, B, 5, column + 10);
        else
            NextColorA(R, G, B, 6, column + 5);
        return true;
    });
}

bool TargetCellGenerators::NextColor225EZ2(Integer& R, Integer& G, Integer& B, Integer row,
                                           Integer column) const {
    return Guarded(fWindow, 291, [&] {
        if (OutsideGrid(row, column, 11, 9)) return Empty(R, G, B);
        // With NextColor225EZ1 this covers each of NextColorA's 225 cells once: rows 0 and 11 take
        // rows 8, 9 and 7 of columns 10-14, rows 1-5 take rows 0-4 and 10-14 of those columns, and
        // rows 6-10 take rows 10-14 of columns 0-9.
        const bool left = column <= 4;
        if (row == 0) {
            if (left)
                NextColorA(R, G, B, 8, column + 10);
            else
                NextColorA(R, G, B, 9, column + 5);
        } else if (row <= 5) {
            if (left)
                NextColorA(R, G, B, row - 1, column + 10);
            else
                NextColorA(R, G, B, row + 9, column + 5);
        } else if (row <= 10) {
            NextColorA(R, G, B, row + 4, column);
        } else if (left) {
            NextColorA(R, G, B, 7, column + 10);
        } else {
            // Columns 5-9 give the grey ramp 80, 112, 144, 176, 208.
            const Integer grey = 80 + 32 * (column - 5);
            Set(R, G, B, MakeColor(grey, grey, grey));
        }
        return true;
    });
}

bool TargetCellGenerators::NextColorEZGrays1(Integer& R, Integer& G, Integer& B, Integer row,
                                             Integer column) const {
    return Guarded(fWindow, 292, [&] {
        if (OutsideGrid(row, column, 11, 9)) return Empty(R, G, B);
        // Columns 0-7 carry NextColorG rows 2-13; columns 8 and 9 lay row 0, then row 1 columns
        // 0-6, down the page.
        if (column <= 7)
            NextColorG(R, G, B, row + 2, column);
        else if (column == 8)
            NextColorG(R, G, B, 0, row);
        else if (row <= 4)
            NextColorG(R, G, B, 0, row + 12);
        else
            NextColorG(R, G, B, 1, row - 5);
        return true;
    });
}

bool TargetCellGenerators::NextColorEZGrays2(Integer& R, Integer& G, Integer& B, Integer row,
                                             Integer column) const {
    return Guarded(fWindow, 293, [&] {
        if (OutsideGrid(row, column, 11, 9)) return Empty(R, G, B);
        // Together with NextColorEZGrays1 this covers each of NextColorG's 238 cells once.
        if (column <= 8)
            NextColorG(R, G, B, row + 2, column + 8);
        else if (row <= 9)
            NextColorG(R, G, B, 1, row + 7);
        else if (row == 10)
            Set(R, G, B, MakeColor(208, 208, 208));
        else
            Set(R, G, B, MakeColor(0, 0, 0));
        return true;
    });
}

bool TargetCellGenerators::NextColor729EZ1(Integer& R, Integer& G, Integer& B, Integer row,
                                           Integer column) const {
    return Guarded(fWindow, 290, [&] {
        if (OutsideGrid(row, column, 11, 8)) return Empty(R, G, B);
        // Rows 3-11 are shifted by three so NextColorCEZ starts at cube row 0, whose offset is 0
        // only while fWindow.fPage is 1.
        if (row <= 2)
            NextColor27(R, G, B, row, column);
        else
            NextColorCEZ(R, G, B, row - 3, column);
        return true;
    });
}

bool TargetCellGenerators::NextColor729EZN(Integer& R, Integer& G, Integer& B, Integer row,
                                           Integer column) const {
    return Guarded(fWindow, 290, [&] {
        if (OutsideGrid(row, column, 11, 8)) return Empty(R, G, B);
        NextColorCEZ(R, G, B, row, column);
        return true;
    });
}

bool TargetCellGenerators::NextColorCEZ(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const {
    return Guarded(fWindow, 31, [&] {
        if (OutsideGrid(row, column, 11, 8)) return Empty(R, G, B);
        // Each page row is a ramp of the nine blue levels of one cube row.
        fWindow.PatchToRGB(9, (row + EZ729PageOffset(fWindow.fPage)) * 9 + column, R, G, B);
        return true;
    });
}

}  // namespace cvx::target
