/*
 * Computes the highest patch index of a chart from its level count and the four extra-patch flags,
 * and looks up the 100 extra colours in a fixed table. TargetPatchSet serves both to the chart
 * model through its job-link overrides.
 */
#include "TargetPatchSet.h"

#include <stdexcept>

namespace cvx::target {

Integer MaxPatchIndex(Integer levels, const ExtraPatchFlags& f) {
    // Five levels give 5*5*5-1 = 124 base patches plus the enabled extra sets; use25 with useGrays
    // and no ezColors gives 124 + 25 + 238 = 387.
    if (levels == 5) {
        // The EZ layout has its own count whatever the other flags say.
        if (f.ezColors) return f.useGrays ? 479 : 239;
        return 124 + (f.use25 ? 25 : 0) + (f.use75 ? 75 : 0) + (f.useGrays ? 238 : 0);
    }
    // Nine levels ignore use25 and use75: 728 base, plus 27 with ezColors, plus 240 or 238 grays;
    // all set gives 728 + 27 + 240 = 995.
    if (levels == 9) {
        Integer n = 728;
        if (f.ezColors) n += 27;
        if (f.useGrays) n += f.ezColors ? 240 : 238;
        return n;
    }
    // Any other level count ignores every flag; 3 levels give 26.
    return levels * levels * levels - 1;
}

const std::array<Integer, 100>& ExtraColorIndices() {
    // A function-local static, built on the first call and shared by all later callers.
    static const std::array<Integer, 100> kIndices = {
        1, 9, 10, 11, 19, 81, 82, 90, 91, 101,
        163, 171, 172, 273, 455, 556, 557, 565, 637, 638,
        646, 647, 718, 719, 727, 3, 12, 21, 27, 28,
        29, 30, 83, 92, 99, 100, 111, 165, 173, 174,
        181, 183, 189, 190, 191, 192, 263, 264, 265, 272,
        274, 281, 282, 283, 354, 355, 356, 363, 365, 372,
        373, 374, 445, 446, 447, 454, 456, 463, 464, 465,
        536, 537, 538, 539, 545, 547, 554, 555, 563, 617,
        618, 619, 620, 626, 627, 628, 629, 635, 636, 644,
        645, 698, 699, 700, 701, 707, 709, 716, 717, 725,
    };
    return kIndices;
}

Integer TargetPatchSet::ExtraColorIndex(Integer j) const {
    // The table holds exactly 100 entries, so a negative or too large index throws
    // std::out_of_range instead of reading outside the array.
    if (j < 0 || j >= 100) throw std::out_of_range("extra colour index");
    return ExtraColorIndices()[static_cast<std::size_t>(j)];
}

}  // namespace cvx::target
