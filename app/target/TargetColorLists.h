#pragma once
// The patch colour lists of a chart window: the RGB cubes of 3, 5 and 9
// levels (the 9-level cube in block and in linear order, the 5-level cube
// followed by the job's extra colours), the print-check ramps and the
// extended grays. Built once with the window; read through list codes
// 3, 5 and 9 by PatchToRGB.

#include <vector>

#include "TargetJobLink.h"
#include "TargetServices.h"
#include "TargetTypes.h"

namespace cvx::target {

class TargetColorLists {
public:
    // The job and services must outlive the lists. A null job is reported
    // as a failure by every operation that needs it.
    TargetColorLists(const TargetJobLink* job, const TargetServices* services);

    // Builds every list in the window constructor's order (the 5-level list
    // copies its extra colours out of the linear 9-level list).
    void BuildAll();

    // levels 3, 5, 9 (block order) or 99 (9 levels, linear order).
    void CreateColorList(std::vector<PackedColor>& list, Integer levels);
    void CreatePrintCheckColorList(std::vector<PackedColor>& list);
    void CreateExtendedGrayColorList3(std::vector<PackedColor>& list);

    // Components of entry `index` of the list with code `list`; white for an
    // unknown code or an index outside the job's range or the list.
    // `linearNine`: code 9 reads the linear list instead of the block list.
    void PatchToRGB(Integer list, Integer index, bool linearNine, Integer& R, Integer& G, Integer& B) const;

    std::vector<PackedColor> fTarget27Colors;
    std::vector<PackedColor> fTargetAColors;
    std::vector<PackedColor> fTargetBColors;
    std::vector<PackedColor> fTargetCColors;
    std::vector<PackedColor> fPrintCheckColors;
    std::vector<PackedColor> fExtendedGrayColors3;

private:
    const TargetJobLink& Job() const;
    // Reports the failure being handled; call only from a catch block.
    void Report(int location) const;

    const TargetJobLink* fJob;
    const TargetServices* fServices;
};

}  // namespace cvx::target
