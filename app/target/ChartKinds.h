#pragma once
// The seventeen chart kinds, named by their template number 0 to 16: the
// patch set, the count, the pages and patches per page, the grid of each
// page and the short names. Kinds 0 to 12 are measuring charts; 13 to 16 the
// wizard's check and preview pages.

#include <optional>
#include <string>

#include "TargetPatchSet.h"
#include "TargetTypes.h"

namespace cvx::target {

constexpr Integer kFirstChartKind = 0;
constexpr Integer kLastChartKind = 16;
constexpr Integer kLastMeasuringKind = 12;

struct ChartGrid {
    Integer columns = 0;
    Integer rows = 0;
    bool operator==(const ChartGrid&) const = default;
};

struct ChartKindInfo {
    Integer kind;
    // Levels of the patch set's cube; 0 when the kind sets no patch set.
    Integer levels;
    // The extra-patch flags the wizard sets for the kind; none when the kind
    // leaves them as they were.
    std::optional<ExtraPatchFlags> flags;
    // The patch count; -1 when the kind has none of its own.
    Integer patches;
    Integer pages;
    // Patches on each full page of a multi-page kind, else 0.
    Integer perPage;
};

// The kind's row of the table, null for a number outside 0 to 16.
const ChartKindInfo* FindChartKind(Integer kind);

// Whether the wizard accepts the number as the chart kind to measure.
constexpr bool IsMeasuringChartKind(Integer kind) { return kind >= 0 && kind <= kLastMeasuringKind; }

// The grid of cells on a page of the kind; 0 x 0 for pages without a grid.
// Kind 13 has its 27 x 27 grid while no media-setting check picture is loaded.
ChartGrid ChartGridOfPage(Integer kind, Integer page);

// Index of the first patch of a page, counted over the whole chart from 0.
Integer PageFirstPatch(Integer kind, Integer page);

// The short name the wizard shows for the kind, or the patch count and
// "patches" for kinds without one.
std::string ChartShortName(Integer kind, Integer patchCount);

}  // namespace cvx::target
