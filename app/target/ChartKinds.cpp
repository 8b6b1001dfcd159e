/*
 * Describes each chart kind in a table indexed by kind number, and derives from it a page's grid,
 * the first patch on a page and the kind's short name. FindChartKind checks the kind number and
 * returns that kind's table row. PageFirstPatch relies on this lookup. ChartGridOfPage and
 * ChartShortName switch on the kind number directly, so the table and these switches must be kept
 * in step by hand.
 */
#include "ChartKinds.h"

#include <array>

#include "TextCatalogue.h"

namespace cvx::target {
namespace {

// Builds the flags in argument order. Each row writes four booleans in this order: 25, 75, grays,
// EZ.
constexpr ExtraPatchFlags Flags(bool use25, bool use75, bool grays, bool ez) { return {use25, use75, grays, ez}; }

// Row i holds kind i. FindChartKind indexes the array by the kind number, so rows must stay in
// this order with no gaps. Kind 12, for example, has 9 pages and 108 patches per full page.
const std::array<ChartKindInfo, 17> kKinds = {{
    {0, 3, std::nullopt, 27, 1, 0},
    {1, 5, Flags(true, false, false, false), 150, 1, 0},
    {2, 5, Flags(true, true, false, false), 225, 1, 0},
    {3, 9, Flags(false, false, false, false), 729, 3, 243},
    {4, 9, Flags(false, false, false, false), 729, 1, 0},
    {5, 5, Flags(true, true, true, true), 480, 4, 120},
    {6, 0, std::nullopt, -1, 1, 0},
    {7, 0, std::nullopt, 238, 1, 0},
    {8, 5, Flags(true, true, true, false), 463, 2, 225},
    {9, 9, Flags(false, false, true, false), 967, 4, 243},
    {10, 5, Flags(true, true, false, true), 240, 2, 120},
    {11, 9, Flags(false, false, false, true), 756, 7, 108},
    {12, 9, Flags(false, false, true, true), 996, 9, 108},
    {13, 0, std::nullopt, -1, 1, 0},
    {14, 0, std::nullopt, 56, 1, 0},
    {15, 0, std::nullopt, -1, 1, 0},
    {16, 0, std::nullopt, -1, 1, 0},
}};

}  // namespace

const ChartKindInfo* FindChartKind(Integer kind) {
    // Returns null for any number outside 0 to 16. Past this check the cast to an array index
    // cannot go out of range.
    if (kind < kFirstChartKind || kind > kLastChartKind) return nullptr;
    return &kKinds[static_cast<std::size_t>(kind)];
}

// Pages are numbered from 1. For kinds 8, 9 and 12, the later pages change grid. Kind 12 gives 9 x
// 12 = 108 cells up to page 7, matching its perPage. Pages 8 and 9 give 10 x 12 = 120 cells. Kinds
// 0, 6, 15, 16 and unknown numbers give 0 x 0.
ChartGrid ChartGridOfPage(Integer kind, Integer page) {
    switch (kind) {
        case 1: return {15, 10};
        case 2: return {15, 15};
        case 3: return {18, 14};
        case 4: return {27, 27};
        case 5:
        case 10: return {10, 12};
        case 7: return {17, 14};
        case 8: return page >= 2 ? ChartGrid{17, 14} : ChartGrid{15, 15};
        case 9: return page >= 4 ? ChartGrid{17, 14} : ChartGrid{18, 14};
        case 11: return {9, 12};
        case 12: return page >= 8 ? ChartGrid{10, 12} : ChartGrid{9, 12};
        case 13: return {27, 27};
        case 14: return {7, 8};
        default: return {};
    }
}

Integer PageFirstPatch(Integer kind, Integer page) {
    const ChartKindInfo* info = FindChartKind(kind);
    if (info == nullptr) return 0;
    // Pages 8 and 9 of kind 12 hold 120 patches each.
    if (kind == 12 && page == 9) return 7 * info->perPage + 120;
    // Kind 3, page 2, gives 243 x 1 = 243. Kinds whose perPage is 0 give 0 for every page.
    return info->perPage * (page - 1);
}

std::string ChartShortName(Integer kind, Integer patchCount) {
    switch (kind) {
        case 1: return Q7R_31_Strings::k31Page5TemplateA0ExplShort();
        case 2: return Q7R_31_Strings::k31Page5TemplateAExplShort();
        case 3: return Q7R_31_Strings::k31Page5TemplateBExplShort();
        case 4: return Q7R_31_Strings::k31Page5TemplateCExplShort();
        case 5: return Q7R_VQ3_Strings::kVQ3EZColorsAndGraysExplShort();
        case 7: return Q7R_31_Strings::k31ExtendedGrays3ExplShort();
        case 8: return Q7R_31_Strings::k31Page5TemplateHExplShort();
        case 9: return Q7R_VQ_Strings::kVQ729ColorsAndGraysExplShort();
        case 10: return Q7R_VQ_Strings::kVQ1EZExplShort();
        case 11: return Q7R_VQ5_Strings::kVQ5729EZExplShort();
        case 12: return Q7R_VQ5_Strings::kVQ5729EZColorsAndGraysExplShort();
        // Handles kinds 0, 6 and 13 to 16, and any unknown number. For example, a count of 27
        // gives "27 " followed by the catalogue's word.
        default: return std::to_string(patchCount) + " " + NVK_21_Strings::kPatches();
    }
}

}  // namespace cvx::target
