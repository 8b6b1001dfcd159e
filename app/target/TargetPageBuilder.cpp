/*
 * Builds a chart page's model. DoMakeTarget refreshes the chart's template parameters and creates
 * a new page. It then either hands kinds 15 and 16, and kind 13, to the picture-page builders when
 * the host holds their picture, or lays out the grid, fits the fonts and fills the grid cell by
 * cell. CellSourceOf picks, by kind and page, a colour generator member and a black-frame list
 * member, which NextCell calls for each cell while advancing a shared frame counter. BuildGrid
 * records the row tops and the patch bounds on the page, and AddRowMarkers reads both, so it must
 * run after BuildGrid.
 */
#include "TargetPageBuilder.h"

#include <QPainter>
#include <vector>

#include "ChartShapes.h"
#include "Globals422.h"
#include "Target.h"
#include "TargetChartDrawing.h"
#include "TargetChartHost.h"
#include "TargetChartModel.h"
#include "TargetPageFurniture.h"
#include "TargetPageLayout.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

constexpr PackedColor kBlack = MakeColor(0, 0, 0);
constexpr PackedColor kRowMarkerColour = MakeColor(238, 0, 0);
constexpr Integer kFramePage = 3;  // the wizard's printing page
constexpr Integer kPrintQualityKind = 14;

using CellColour = bool (TargetCellGenerators::*)(Integer&, Integer&, Integer&, Integer, Integer) const;
using FrameList = std::vector<bool> TargetBlackFrameLists::*;

// Where a page's cells take their colour and black-frame flag from.
struct CellSource {
    CellColour colour = nullptr;  // null: no cell holds a patch
    FrameList frames = nullptr;   // null: no frames, unless by the 729 EZ rule
    // Frames come from chart.Next729LargeBlackGap instead of a list; only kinds 11 and 12 after
    // page 1 set this.
    bool large729Frames = false;
    bool colorB = false;  // NextColorB, which also counts the placed patches
};

// Example: kind 12 page 8 gives the first gray source (NextColorEZGrays1 with the page-1 list),
// kind 12 page 9 the second, and kind 11 page 2 NextColor729EZN with the large-729 frame rule.
// Kind 6, kinds 15 and 16 and any other unlisted kind fall to the default, where no cell holds a
// patch and none is framed.
CellSource CellSourceOf(Integer kind, Integer page) {
    using C = TargetCellGenerators;
    using F = TargetBlackFrameLists;
    // The EZ charts' gray pages: kind 5 from page 3, kind 12 from page 8.
    const bool firstGraysPage = (kind == 5 && page == 3) || (kind == 12 && page == 8);
    const CellSource ezGrays = firstGraysPage ? CellSource{&C::NextColorEZGrays1, &F::fBlackGapList225EZGraysPage1}
                                   : CellSource{&C::NextColorEZGrays2, &F::fBlackGapList225EZGraysPage2};
    // Kind 3 on every page and kind 9 on pages 1 to 3 use this; only page 3 reads a frame list.
    const CellSource colorB{nullptr, page == 3 ? &F::fBlackGapList729Page3 : nullptr, false, true};
    const CellSource grays{&C::NextColorG, &F::fBlackGapListGrays};
    switch (kind) {
        case 1: return {&C::NextColorA};
        case 2: return {&C::NextColorA, &F::fBlackGapList225};
        case 3: return colorB;
        case 4: return {&C::NextColorC, &F::fBlackGapList729Large};
        case 5:
            if (page == 1) return {&C::NextColor225EZ1, &F::fBlackGapList225EZPage1};
            if (page == 2) return {&C::NextColor225EZ2, &F::fBlackGapList225EZPage2};
            // Kind 5 pages from 3 on are gray pages; page 3 is the first by firstGraysPage, later
            // pages the second.
            return ezGrays;
        case 7: return {&C::NextColorG};
        case 8: return page == 1 ? CellSource{&C::NextColorA, &F::fBlackGapList225} : grays;
        case 9: return page <= 3 ? colorB : grays;
        case 10:
            return page == 1 ? CellSource{&C::NextColor225EZ1, &F::fBlackGapList225EZPage1}
                             : CellSource{&C::NextColor225EZ2, &F::fBlackGapList225EZPage2};
        case 11:
        case 12:
            if (page == 1) return {&C::NextColor729EZ1, &F::fBlackGapList729EZ};
            if (kind == 11 || page <= 7) return {&C::NextColor729EZN, nullptr, true};
            return ezGrays;
        case 13: return {&C::NextColorC};
        case kPrintQualityKind: return {&C::NextColorD};
        default: return {};
    }
}

// The colour of a grid cell, whether it holds a patch, and its black-frame
// flag. The cell counter advances only where a list is read.
bool NextCell(const TargetChartModel& chart, const CellSource& source, Integer row, Integer column, Integer placed,
              Integer& counter, Integer& R, Integer& G, Integer& B, bool& frame) {
    const TargetCellGenerators& cells = chart.Cells();
    bool holds = false;
    // NextColorB also gets the count of patches placed before this cell and the chart's page.
    if (source.colorB)
        holds = cells.NextColorB(R, G, B, row, column, placed, chart.fPage);
    else if (source.colour != nullptr)
        holds = (cells.*source.colour)(R, G, B, row, column);
    frame = false;
    if (source.frames != nullptr) {
        // at() throws std::out_of_range once the counter passes the list's end; the catch in
        // DoMakeTarget reports it, and the page keeps what was built.
        frame = (chart.BlackFrameLists().*source.frames).at(static_cast<std::size_t>(counter));
        ++counter;
    } else if (source.large729Frames) {
        frame = chart.Next729LargeBlackGap(counter, row, column);
        ++counter;
    }
    return holds;
}

void AddRowNumber(Target& page, Integer x, Integer y, Integer row, const TargetPageLayout& L, QPainter& measuring) {
    // Row numbers are 1-based: row 0 is labelled 1.
    page.AddString(x, y, 0.0, QString::number(row + 1), L.fontA, kChartFont, 1, 0, kBlack, measuring);
}

void BuildGrid(Target& page, const TargetChartModel& chart, TargetChartHost& host, const TargetPageLayout& L,
               QPainter& measuring, std::vector<Integer>& rowTops) {
    const Integer kind = chart.fTemplate;
    const bool labelling = host.Labelling();
    // The print quality kind shows its header letters but no row numbers, even when labelling.
    const bool rowNumbers = labelling && kind != kPrintQualityKind;
    // Frames show only on the wizard's printing page.
    const bool frames = host.WizardPage() == kFramePage;
    const QString header = QString::fromStdString(NVK_21_Strings::k11PrintQualHeaderString());
    Integer y = L.firstRowTop;
    Integer placed = 0;
    Integer counter = 0;
    Integer rightNumberX = 0;
    const CellSource source = CellSourceOf(kind, chart.fPage);
    for (Integer row = 0; row < L.rows; ++row) {
        Integer x = Globals422::RoundToEven(L.left);
        // Row numbers are centred vertically on the row's patches.
        const Integer numberY = Trunc(static_cast<double>(y) + L.patchHeight / 2);
        if (rowNumbers) AddRowNumber(page, Trunc(L.left / 2), numberY, row, L, measuring);
        rowTops.push_back(y);
        for (Integer column = 0; column < L.columns; ++column) {
            if (row == 0) {
                QString heading;
                if (kind == kPrintQualityKind)
                    heading = header.mid(static_cast<qsizetype>(column), 1);
                else if (labelling)
                    heading = QChar(static_cast<char16_t>(u'A' + column));
                if (!heading.isEmpty())
                    page.AddString(Trunc(static_cast<double>(x) + L.patchWidth / 2), Trunc(L.top / 2), 0.0, heading,
                                   L.fontA, kChartFont, 1, 0, kBlack, measuring);
            }
            // The first cell fixes the page's patch left and top, which AddRowMarkers uses.
            if (row == 0 && column == 0) {
                page.fPatchesLeft = x;
                page.fPatchesTop = y;
            }
            // With a single row this never fires, so fPatchesRight and fPatchesBottom keep the new
            // page's values, and AddRowMarkers takes its width from them.
            if (row > 0 && row == L.rows - 1 && column == L.columns - 1) {
                page.fPatchesRight = Trunc(static_cast<double>(x) + L.pitchX - 2);
                page.fPatchesBottom = Trunc(static_cast<double>(y) + L.pitchY - 1);
            }
            Integer R = 0, G = 0, B = 0;
            bool frame = false;
            const bool holds = NextCell(chart, source, row, column, placed, counter, R, G, B, frame);
            // Clearing the flag after NextCell keeps the frame counter in step with the cells even
            // where frames are not shown.
            if (!frames) frame = false;
            if (holds) {
                // The measured colour is looked up by the patch's order among placed patches, not
                // by its cell position.
                page.AddPatch(x, y, 0.0, Trunc(L.patchWidth), Trunc(L.patchHeight), 1, 1, MakeColor(R, G, B),
                              host.GetMeasuredColor(placed, true), frame);
            }
            // x is truncated after each step, so the truncation builds up along the row.
            x = Trunc(static_cast<double>(x) + L.pitchX);
            // Counted after the lookup, so the first patch gets index 0.
            if (holds) ++placed;
        }
        // The right-hand numbers sit 8 units past the first row's end, and every row uses that x.
        if (row == 0) rightNumberX = x + 8;
        if (rowNumbers) AddRowNumber(page, rightNumberX, numberY, row, L, measuring);
        y = Trunc(static_cast<double>(y) + L.pitchY);
    }
}

void AddRowMarkers(Target& page, const TargetChartModel& chart, const TargetPageLayout& L,
                   const std::vector<Integer>& rowTops) {
    // Example: patches from 100 to 1000 give markers 899 wide; a half-full last row gets 449.
    const Integer width = page.fPatchesRight - page.fPatchesLeft - 1;
    // On the first three pages of the small 729 charts the last row is half full.
    const bool halfLastRow =
        (chart.Is729ColorsAndGraysTarget() || chart.Is729PatchSmallTarget()) && chart.fPage <= 3;
    for (Integer row = 0; row < L.rows; ++row) {
        // Only the last row is shortened, and only on those pages.
        const Integer w = halfLastRow && row == L.rows - 1 ? width / 2 : width;
        page.AddRowIndicator(page.fPatchesLeft, rowTops[static_cast<std::size_t>(row)], 0.0, w, Trunc(L.patchHeight), 1,
                             kRowMarkerColour);
    }
}

}  // namespace

bool TargetPageBuilder::DoMakeTarget(TargetChartModel& chart, TargetChartHost& host) {
    try {
        host.SetNeedsRefresh();
        // The template parameters are set first, because the kind, name, page and geometry read
        // below come from them.
        chart.DoSetTemplateParms();
        host.AdjustTitle(chart.fName);

        MeasuringGraphics graphics;
        QPainter& measuring = graphics.Painter();

        // The new page model is made before any element is added; a failure later leaves it partly
        // filled.
        Target& page = chart.NewPageModel();
        TargetPageFurniture furniture(page, chart, host, measuring);
        const Integer kind = chart.fTemplate;
        // The picture pages return before any layout, so they get no grid, row markers or
        // furniture.
        if ((kind == 15 || kind == 16) && host.HasPreviewPictures()) {
            furniture.BuildPreviewPage();
            return true;
        }
        if (kind == 13 && host.HasMediaSettingCheckPicture()) {
            furniture.BuildMediaSettingCheckPage();
            return true;
        }

        TargetPageLayout L = LayOutPage(chart);
        // FitFonts leaves the measuring painter at font B's fitted size, the size it set last.
        FitFonts(L, chart.IsEZTarget(), measuring);
        page.fRows = L.rows;
        page.fColumns = L.columns;

        std::vector<Integer> rowTops;
        BuildGrid(page, chart, host, L, measuring, rowTops);
        AddRowMarkers(page, chart, L, rowTops);
        furniture.AddFurniture(L);
        // The chart is redrawn only after all elements are on the page.
        TargetChartDrawing::DoUpdateTarget(chart);
    } catch (...) {
        chart.Services().Report(std::current_exception(), TargetChartModel::kModuleNumber, kLocation);
    }
    // The result is true even after a reported failure.
    return true;
}

}  // namespace cvx::target
