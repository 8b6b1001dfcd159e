#pragma once
// The cell colour generators of the chart grids. For a cell (row from the
// top, column from the left, both from 0) a generator gives the colour and
// whether the cell holds a patch; an empty cell is white. Each encodes the
// layout of one kind of page over the window's patch colour lists.

#include "TargetTypes.h"

namespace cvx::target {

class TargetChartModel;

class TargetCellGenerators {
public:
    explicit TargetCellGenerators(const TargetChartModel& window) : fWindow(window) {}

    bool NextColor27(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColorA(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    // `placed`: patches the builder has placed on this page so far.
    bool NextColorB(Integer& R, Integer& G, Integer& B, Integer row, Integer column, Integer placed,
                    Integer page) const;
    bool NextColorC(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColorD(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColorG(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColor225EZ1(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColor225EZ2(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColorEZGrays1(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColorEZGrays2(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColor729EZ1(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColor729EZN(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;
    bool NextColorCEZ(Integer& R, Integer& G, Integer& B, Integer row, Integer column) const;

private:
    const TargetChartModel& fWindow;
};

}  // namespace cvx::target
