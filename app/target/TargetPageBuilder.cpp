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

// The colour of a grid cell, whether it holds a patch, and its black-frame
// flag, from the generator and frame list of the kind and page. The cell
// counter advances only where a list is read.
bool NextCell(const TargetChartModel& chart, Integer row, Integer column, Integer placed, Integer& counter,
              Integer& R, Integer& G, Integer& B, bool& frame) {
    const TargetCellGenerators& cells = chart.Cells();
    const TargetBlackFrameLists& lists = chart.BlackFrameLists();
    const Integer page = chart.fPage;
    const std::vector<bool>* list = nullptr;
    bool large729 = false;
    bool holds = false;
    switch (chart.fTemplate) {
        case 1: holds = cells.NextColorA(R, G, B, row, column); break;
        case 2:
            holds = cells.NextColorA(R, G, B, row, column);
            list = &lists.fBlackGapList225;
            break;
        case 3:
            holds = cells.NextColorB(R, G, B, row, column, placed, page);
            if (page == 3) list = &lists.fBlackGapList729Page3;
            break;
        case 4:
            holds = cells.NextColorC(R, G, B, row, column);
            list = &lists.fBlackGapList729Large;
            break;
        case 5:
            if (page == 1) {
                holds = cells.NextColor225EZ1(R, G, B, row, column);
                list = &lists.fBlackGapList225EZPage1;
            } else if (page == 2) {
                holds = cells.NextColor225EZ2(R, G, B, row, column);
                list = &lists.fBlackGapList225EZPage2;
            } else if (page == 3) {
                holds = cells.NextColorEZGrays1(R, G, B, row, column);
                list = &lists.fBlackGapList225EZGraysPage1;
            } else {
                holds = cells.NextColorEZGrays2(R, G, B, row, column);
                list = &lists.fBlackGapList225EZGraysPage2;
            }
            break;
        case 7: holds = cells.NextColorG(R, G, B, row, column); break;
        case 8:
            if (page == 1) {
                holds = cells.NextColorA(R, G, B, row, column);
                list = &lists.fBlackGapList225;
            } else {
                holds = cells.NextColorG(R, G, B, row, column);
                list = &lists.fBlackGapListGrays;
            }
            break;
        case 9:
            if (page <= 3) {
                holds = cells.NextColorB(R, G, B, row, column, placed, page);
                if (page == 3) list = &lists.fBlackGapList729Page3;
            } else {
                holds = cells.NextColorG(R, G, B, row, column);
                list = &lists.fBlackGapListGrays;
            }
            break;
        case 10:
            if (page == 1) {
                holds = cells.NextColor225EZ1(R, G, B, row, column);
                list = &lists.fBlackGapList225EZPage1;
            } else {
                holds = cells.NextColor225EZ2(R, G, B, row, column);
                list = &lists.fBlackGapList225EZPage2;
            }
            break;
        case 11:
        case 12:
            if (page == 1) {
                holds = cells.NextColor729EZ1(R, G, B, row, column);
                list = &lists.fBlackGapList729EZ;
            } else if (chart.fTemplate == 11 || page <= 7) {
                holds = cells.NextColor729EZN(R, G, B, row, column);
                large729 = true;
            } else if (page == 8) {
                holds = cells.NextColorEZGrays1(R, G, B, row, column);
                list = &lists.fBlackGapList225EZGraysPage1;
            } else {
                holds = cells.NextColorEZGrays2(R, G, B, row, column);
                list = &lists.fBlackGapList225EZGraysPage2;
            }
            break;
        case 13: holds = cells.NextColorC(R, G, B, row, column); break;
        case kPrintQualityKind: holds = cells.NextColorD(R, G, B, row, column); break;
        default: break;
    }
    frame = false;
    if (list != nullptr) {
        frame = list->at(static_cast<std::size_t>(counter));
        ++counter;
    } else if (large729) {
        frame = chart.Next729LargeBlackGap(counter, row, column);
        ++counter;
    }
    return holds;
}

void AddRowNumber(Target& page, Integer x, Integer y, Integer row, const TargetPageLayout& L, QPainter& measuring) {
    page.AddString(x, y, 0.0, QString::number(row + 1), L.fontA, kChartFont, 1, 0, kBlack, measuring);
}

void BuildGrid(Target& page, const TargetChartModel& chart, TargetChartHost& host, const TargetPageLayout& L,
               QPainter& measuring, std::vector<Integer>& rowTops) {
    const Integer kind = chart.fTemplate;
    const bool labelling = host.Labelling();
    const bool rowNumbers = labelling && kind != kPrintQualityKind;
    const bool frames = host.WizardPage() == kFramePage;
    const QString header = QString::fromStdString(NVK_21_Strings::k11PrintQualHeaderString());
    Integer y = L.firstRowTop;
    Integer placed = 0;
    Integer counter = 0;
    Integer rightNumberX = 0;
    for (Integer row = 0; row < L.rows; ++row) {
        Integer x = Globals422::RoundToEven(L.left);
        if (rowNumbers) AddRowNumber(page, Trunc(L.left / 2), Trunc(static_cast<double>(y) + L.patchHeight / 2), row, L, measuring);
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
            if (row == 0 && column == 0) {
                page.fPatchesLeft = x;
                page.fPatchesTop = y;
            }
            if (row > 0 && row == L.rows - 1 && column == L.columns - 1) {
                page.fPatchesRight = Trunc(static_cast<double>(x) + L.pitchX - 2);
                page.fPatchesBottom = Trunc(static_cast<double>(y) + L.pitchY - 1);
            }
            Integer R = 0, G = 0, B = 0;
            bool frame = false;
            const bool holds = NextCell(chart, row, column, placed, counter, R, G, B, frame);
            if (!frames) frame = false;
            if (holds) {
                page.AddPatch(x, y, 0.0, Trunc(L.patchWidth), Trunc(L.patchHeight), 1, 1, MakeColor(R, G, B),
                              host.GetMeasuredColor(placed, true), frame);
            }
            x = Trunc(static_cast<double>(x) + L.pitchX);
            if (holds) ++placed;
        }
        if (row == 0) rightNumberX = x + 8;
        if (rowNumbers) AddRowNumber(page, rightNumberX, Trunc(static_cast<double>(y) + L.patchHeight / 2), row, L, measuring);
        y = Trunc(static_cast<double>(y) + L.pitchY);
    }
}

void AddRowMarkers(Target& page, const TargetChartModel& chart, const TargetPageLayout& L,
                   const std::vector<Integer>& rowTops) {
    const Integer width = page.fPatchesRight - page.fPatchesLeft - 1;
    // On the first three pages of the small 729 charts the last row is half full.
    const bool halfLastRow = (chart.Is729ColorsAndGraysTarget() || chart.Is729PatchSmallTarget()) && chart.fPage <= 3;
    for (Integer row = 0; row < L.rows; ++row) {
        const Integer w = halfLastRow && row == L.rows - 1 ? width / 2 : width;
        page.AddRowIndicator(page.fPatchesLeft, rowTops[static_cast<std::size_t>(row)], 0.0, w, Trunc(L.patchHeight), 1,
                             kRowMarkerColour);
    }
}

}  // namespace

bool TargetPageBuilder::DoMakeTarget(TargetChartModel& chart, TargetChartHost& host) {
    try {
        host.SetNeedsRefresh();
        chart.DoSetTemplateParms();
        host.AdjustTitle(chart.fName);

        MeasuringGraphics graphics;
        QPainter& measuring = graphics.Painter();

        Target& page = chart.NewPageModel();
        TargetPageFurniture furniture(page, chart, host, measuring);
        const Integer kind = chart.fTemplate;
        if ((kind == 15 || kind == 16) && host.HasPreviewPictures()) {
            furniture.BuildPreviewPage();
            return true;
        }
        if (kind == 13 && host.HasMediaSettingCheckPicture()) {
            furniture.BuildMediaSettingCheckPage();
            return true;
        }

        TargetPageLayout L = LayOutPage(chart);
        FitFonts(L, chart.IsEZTarget(), measuring);
        page.fRows = L.rows;
        page.fColumns = L.columns;

        std::vector<Integer> rowTops;
        BuildGrid(page, chart, host, L, measuring, rowTops);
        AddRowMarkers(page, chart, L, rowTops);
        furniture.AddFurniture(L);
        TargetChartDrawing::DoUpdateTarget(chart);
    } catch (...) {
        chart.Services().Report(std::current_exception(), TargetChartModel::kModuleNumber, kLocation);
    }
    return true;
}

}  // namespace cvx::target
