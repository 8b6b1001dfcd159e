/*
 * Builds the black-frame lists from rectangular blocks of cells, and reads the large 729 list for
 * EZ pages after the first. Fill resets a list to its grid size plus one and marks each block's
 * cells. A cell outside the list throws from at(); the exception is reported with the list's
 * location if services were given. EZ729PageOffset fixes where each EZ page starts in the 9-column
 * cube, and Next729LargeBlackGap uses that offset.
 */
#include "TargetBlackFrameLists.h"

namespace cvx::target {
namespace {
constexpr int kModuleNumber = 15;
}

// Page 1 spends three rows on the 27-patch grid and nine on cube rows 0-8, so page 2 starts at 9
// and each later page adds twelve: page 3 gives 21, page 4 gives 33.
Integer EZ729PageOffset(Integer page) {
    if (page <= 1) return 0;
    if (page == 2) return 9;
    return 12 * page - 15;
}

void TargetBlackFrameLists::BuildAll() {
    Create225BlackGapList(fBlackGapList225);
    CreateGraysBlackGapList(fBlackGapListGrays);
    Create729Page3BlackGapList(fBlackGapList729Page3);
    Create729LargeBlackGapList(fBlackGapList729Large);
    Create729EZBlackGapList(fBlackGapList729EZ);
    Create225EZBlackGapListPage1(fBlackGapList225EZPage1);
    Create225EZBlackGapListPage2(fBlackGapList225EZPage2);
    Create225EZGraysBlackGapListPage1(fBlackGapList225EZGraysPage1);
    Create225EZGraysBlackGapListPage2(fBlackGapList225EZGraysPage2);
}

void TargetBlackFrameLists::Fill(std::vector<bool>& list, Integer columns, Integer rows,
                                 std::initializer_list<Block> blocks, int location) {
    try {
        // The list is reset before any block is read, so a failing cell leaves it at full size
        // with only the flags set before that cell.
        list.assign(static_cast<std::size_t>(columns * rows + 1), false);
        // Blocks are inclusive in rows and columns, and rows advance by rowStep: {2, 12, 12, 15,
        // 2} in the grays list marks columns 12-15 of rows 2, 4, ... 12.
        for (const Block& b : blocks)
            for (Integer row = b.firstRow; row <= b.lastRow; row += b.rowStep)
                for (Integer column = b.firstColumn; column <= b.lastColumn; ++column)
                    list.at(static_cast<std::size_t>(row * columns + column)) = true;
    } catch (...) {
        if (fServices != nullptr) fServices->Report(std::current_exception(), kModuleNumber, location);
    }
}

void TargetBlackFrameLists::Create225BlackGapList(std::vector<bool>& list) {
    Fill(list, 15, 15, {{6, 9, 0, 3}, {5, 7, 4, 8}, {8, 9, 4, 13}, {10, 14, 10, 13}}, 44);
}

void TargetBlackFrameLists::CreateGraysBlackGapList(std::vector<bool>& list) {
    Fill(list, 17, 14, {{1, 1, 7, 15}, {2, 12, 12, 15, 2}, {3, 13, 0, 3, 2}}, 45);
}

void TargetBlackFrameLists::Create729Page3BlackGapList(std::vector<bool>& list) {
    Fill(list, 18, 14, {{0, 12, 0, 16}, {13, 13, 0, 7}}, 46);
}

void TargetBlackFrameLists::Create729LargeBlackGapList(std::vector<bool>& list) {
    Fill(list, 27, 27, {{18, 26, 0, 25}}, 48);
}

void TargetBlackFrameLists::Create729EZBlackGapList(std::vector<bool>& list) {
    Fill(list, 9, 12, {{0, 2, 6, 7}}, 48);
}

void TargetBlackFrameLists::Create225EZBlackGapListPage1(std::vector<bool>& list) {
    Fill(list, 10, 12, {{0, 0, 5, 8}, {6, 6, 4, 8}, {7, 10, 0, 8}}, 440);
}

void TargetBlackFrameLists::Create225EZBlackGapListPage2(std::vector<bool>& list) {
    Fill(list, 10, 12, {{0, 0, 0, 8}, {1, 5, 5, 8}, {11, 11, 8, 8}}, 441);
}

void TargetBlackFrameLists::Create225EZGraysBlackGapListPage1(std::vector<bool>& list) {
    Fill(list, 10, 12, {{1, 11, 0, 3, 2}}, 442);
}

void TargetBlackFrameLists::Create225EZGraysBlackGapListPage2(std::vector<bool>& list) {
    Fill(list, 10, 12, {{0, 10, 3, 8, 2}}, 443);
}

bool TargetBlackFrameLists::Next729LargeBlackGap(Integer /*counter*/, Integer row, Integer column,
                                                 Integer page) const {
    // Columns 8 and up are never framed. Example: page 2, row 0, column 3 reads index (0 + 9) * 9
    // + 3 = 84.
    if (column > 7) return false;
    const Integer index = (row + EZ729PageOffset(page)) * 9 + column;
    // Pages past the seventh run beyond the list; they have no frames.
    if (index < 0 || index >= static_cast<Integer>(fBlackGapList729Large.size())) return false;
    return fBlackGapList729Large[static_cast<std::size_t>(index)];
}

}  // namespace cvx::target
