#pragma once
// The black-frame lists of the chart grids: one flag per cell, counted row by
// row, true where the patch is drawn with a black frame. Each list holds one
// entry more than its grid has cells; that last entry is false.

#include <vector>

#include "TargetServices.h"
#include "TargetTypes.h"

namespace cvx::target {

class TargetBlackFrameLists {
public:
    explicit TargetBlackFrameLists(const TargetServices* services) : fServices(services) {}

    // Builds every list in the window constructor's order.
    void BuildAll();

    void Create225BlackGapList(std::vector<bool>& list);
    void CreateGraysBlackGapList(std::vector<bool>& list);
    void Create729Page3BlackGapList(std::vector<bool>& list);
    void Create729LargeBlackGapList(std::vector<bool>& list);
    void Create729EZBlackGapList(std::vector<bool>& list);
    void Create225EZBlackGapListPage1(std::vector<bool>& list);
    void Create225EZBlackGapListPage2(std::vector<bool>& list);
    void Create225EZGraysBlackGapListPage1(std::vector<bool>& list);
    void Create225EZGraysBlackGapListPage2(std::vector<bool>& list);

    // The flag of a cell of a 729-patch EZ page after the first, read from the
    // large list by the cell's index in the linear 9-level cube. `counter` is
    // not used.
    bool Next729LargeBlackGap(Integer counter, Integer row, Integer column, Integer page) const;

    std::vector<bool> fBlackGapList225;
    std::vector<bool> fBlackGapListGrays;
    std::vector<bool> fBlackGapList729Page3;
    std::vector<bool> fBlackGapList729Large;
    std::vector<bool> fBlackGapList225EZPage1;
    std::vector<bool> fBlackGapList225EZPage2;
    std::vector<bool> fBlackGapList225EZGraysPage1;
    std::vector<bool> fBlackGapList225EZGraysPage2;
    std::vector<bool> fBlackGapList729EZ;

private:
    struct Block {
        Integer firstRow, lastRow, firstColumn, lastColumn;
        Integer rowStep = 1;
    };
    void Fill(std::vector<bool>& list, Integer columns, Integer rows, std::initializer_list<Block> blocks,
              int location);

    const TargetServices* fServices;
};

// Row offset into the linear 9-level cube of a 729-patch EZ page: 0 on page
// 1, 9 on page 2, 12 * page - 15 from page 3 on.
Integer EZ729PageOffset(Integer page);

}  // namespace cvx::target
