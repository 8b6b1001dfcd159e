/*
 * Computes a chart page's layout and fits its fonts. LayOutPage takes 5% margins, a bottom band,
 * and cells for the page's grid, each 92% patch and 8% gap. It then rounds pitches and patch sizes
 * to even values and enforces a minimum gap, moving the left margin (or, on the large 729 chart,
 * the top) so the grid keeps its far edge. FitFontSize steps the measuring painter's size down
 * until the letter A fits, leaving the painter at the last size it set.
 */
#include "TargetPageLayout.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ChartKinds.h"
#include "ChartShapes.h"
#include "Globals422.h"
#include "TargetChartModel.h"

namespace cvx::target {
namespace {

constexpr double kMarginFraction = 0.05;
constexpr double kRightReserve = 1.25;  // left margins kept free at the right
constexpr double kGapFraction = 0.08;
constexpr double kSmallestGapX = 4;
constexpr double kSmallestGapY = 2;  // the large 729-colour chart only
constexpr Integer kLargestFont = 64;
constexpr Integer kSmallestFont = 4;
constexpr Integer kMediaSettingCheckKind = 13;
constexpr ChartGrid kNoGridMeasure{15, 15};

double RoundToEven(double v) { return static_cast<double>(Globals422::RoundToEven(v)); }

}  // namespace

TargetPageLayout LayOutPage(const TargetChartModel& chart) {
    TargetPageLayout L;
    const double width = static_cast<double>(chart.Geometry().targetWidth);
    const double height = static_cast<double>(chart.Geometry().targetHeight);
    const Integer kind = chart.fTemplate;
    const ChartGrid grid = ChartGridOfPage(kind, chart.fPage);
    const ChartGrid measure = grid.columns > 0 && grid.rows > 0 ? grid : kNoGridMeasure;
    const auto columns = static_cast<double>(measure.columns);
    const auto rows = static_cast<double>(measure.rows);
    L.columns = grid.columns;
    L.rows = grid.rows;

    L.left = kMarginFraction * width;
    L.top = kMarginFraction * height;
    L.bottom = (kind == 1 ? 0.15 : 0.1) * height;
    // Example: a width of 2000 on 15 columns gives left 100, cellWidth (2000 - 125) / 15 = 125,
    // gapX 10, patchWidth 115 and pitchX 125.
    L.cellWidth = (width - kRightReserve * L.left) / columns;
    L.cellHeight = (height - (L.top + L.bottom)) / rows;
    // The media-setting check keeps no gaps, so its pitch equals the patch size, floored below.
    if (kind != kMediaSettingCheckKind) {
        L.gapX = kGapFraction * L.cellWidth;
        L.gapY = kGapFraction * L.cellHeight;
    }
    L.patchWidth = (1 - kGapFraction) * L.cellWidth;
    L.patchHeight = (1 - kGapFraction) * L.cellHeight;
    L.pitchX = L.patchWidth + L.gapX;
    L.pitchY = L.patchHeight + L.gapY;
    if (kind == kMediaSettingCheckKind) {
        L.pitchX = std::floor(L.pitchX);
        L.pitchY = std::floor(L.pitchY);
    }
    // The grid's size before rounding, compared after the gap minimum to see how far the grid
    // grew.
    const Integer gridWidth = Trunc(L.pitchX * columns);
    const Integer gridHeight = Trunc(L.pitchY * rows);

    L.pitchY = RoundToEven(L.pitchY);
    L.pitchX = RoundToEven(L.pitchX);
    L.patchHeight = RoundToEven(L.patchHeight);
    L.patchWidth = RoundToEven(L.patchWidth);
    L.firstRowTop = Globals422::RoundToEven(L.top);

    if (!chart.Is729ColorsLargeTarget()) {
        // Example: pitchX 40 with patchWidth 38 shrinks the patch to 36.
        if (L.pitchX - L.patchWidth < kSmallestGapX) L.patchWidth = L.pitchX - kSmallestGapX;
    } else if (L.pitchY - L.patchHeight < kSmallestGapY) {
        // The grid grows downwards; half the growth comes off the top margin.
        L.pitchY += kSmallestGapY;
        const Integer grown = Trunc(L.pitchY * rows);
        if (grown > gridHeight) {
            // The top margin never goes below 0.
            L.top = std::max(0.0, L.top - static_cast<double>(grown - gridHeight) / 2);
            L.firstRowTop = Globals422::RoundToEven(L.top);
        }
    }
    // The grid's right edge stays where it was.
    const Integer widened = Trunc(columns * L.pitchX);
    // Example: a grid grown from 1800 to 1830 moves left from 100 to 70.
    if (widened > gridWidth) L.left = std::max(0.0, L.left - static_cast<double>(widened - gridWidth));

    // The logo is 3 patches wide on grids of 18 or more columns, else 2.
    L.logoWidth = (L.columns >= 18 ? 3 : 2) * L.patchWidth;
    return L;
}

void SetMeasuringSize(QPainter& measuring, Integer size) {
    QFont font = measuring.font();
    SetFontHeight(font, static_cast<double>(size), measuring.device());
    measuring.setFont(font);
}

Integer FitFontSize(QPainter& measuring, double limit) {
    Integer size = kLargestFont;
    while (size > kSmallestFont) {
        SetMeasuringSize(measuring, size);
        // If no size down to 5 fits, the loop ends at 4 without setting it, so the painter stays
        // at 5.
        if (static_cast<double>(Trunc(TextHeightIn(measuring, QStringLiteral("A")))) <= limit) break;
        --size;
    }
    return size;
}

void FitFonts(TargetPageLayout& L, bool ezChart, QPainter& measuring) {
    // Only the height is truncated; the width is already even-rounded.
    const double largerSide = std::max(L.patchWidth, static_cast<double>(Trunc(L.patchHeight)));
    L.fontA = FitFontSize(measuring, static_cast<double>(Trunc(largerSide * (ezChart ? 0.2 : 0.3))));
    L.fontB = FitFontSize(measuring, static_cast<double>(Trunc(largerSide * (ezChart ? 0.15 : 0.2))));
    // The half height is measured at font B's size, since it was fitted last.
    L.halfTextHeight = Trunc(TextHeightIn(measuring, QStringLiteral("A")) / 2);
}

MeasuringGraphics::MeasuringGraphics() {
    QFont font = fPainter.font();
    SetDesignFamily(font, kChartFont);
    font.setBold(true);
    fPainter.setFont(font);
}

}  // namespace cvx::target
