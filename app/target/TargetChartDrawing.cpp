/*
 * Draws a chart window's page model into an image, with the instrument picture over the measuring
 * column while the tutorial shows it. Updating and drawing catch any exception and report it
 * through the chart's services, each with its own location code.
 */
#include "TargetChartDrawing.h"

#include <QImage>
#include <QPainter>

#include "Target.h"
#include "TargetChartHost.h"
#include "TargetChartModel.h"

namespace cvx::target {

void TargetChartDrawing::DoUpdateTarget(TargetChartModel& chart) {
    try {
        if (Target* page = chart.PageModel()) page->DoUpdatePatches(chart.fShowType);
    } catch (...) {
        chart.Services().Report(std::current_exception(), TargetChartModel::kModuleNumber, kLocationUpdateTarget);
    }
}

void TargetChartDrawing::DoDrawIntoPicture(TargetChartModel& chart, const TargetChartHost& host, QImage& picture) {
    try {
        if (Target* page = chart.PageModel()) {
            // Returning here also skips the tutorial picture for kinds 15 and 16.
            if (chart.fTemplate == 15 || chart.fTemplate == 16) return;
            // The painter ends with this block, before the instrument picture opens another one on
            // the same image; Qt allows one active painter per device at a time.
            QPainter graphics(&picture);
            graphics.fillRect(QRect(0, 0, picture.width(), picture.height()), Qt::white);
            page->DrawWithin(graphics, true);
        }
        if (host.ShowsTutorialPicture()) DoDrawTorvaneIntoPicture(chart, host, picture, host.SlideOffset());
    } catch (...) {
        chart.Services().Report(std::current_exception(), TargetChartModel::kModuleNumber, kLocationDrawIntoPicture);
    }
}

void TargetChartDrawing::DoDrawTorvaneIntoPicture(const TargetChartModel& chart, const TargetChartHost& host,
                                                  QImage& picture, Integer slideOffset) {
    const Target* page = chart.PageModel();
    if (page == nullptr || page->fColumns <= 0 || page->fRows <= 0) return;
    const QImage* torvane = host.TorvaneTopView();
    if (torvane == nullptr || torvane->isNull()) return;  // a missing picture leaves the page as drawn
    const double scale = page->GroupScaleAdjust();
    const Integer left = Trunc(page->GroupOffsetX() + scale * static_cast<double>(page->fPatchesLeft));
    const Integer right = Trunc(page->GroupOffsetX() + scale * static_cast<double>(page->fPatchesRight));
    const Integer top = Trunc(page->GroupOffsetY() + scale * static_cast<double>(page->fPatchesTop));
    const Integer bottom = Trunc(page->GroupOffsetY() + scale * static_cast<double>(page->fPatchesBottom));
    // Example: offset 0, scale 1 and patches from 100 to 500 in 4 columns give cells 100 wide.
    const double cellWidth = static_cast<double>(right - left) / static_cast<double>(page->fColumns);
    const double cellHeight = static_cast<double>(bottom - top) / static_cast<double>(page->fRows);
    // Continuing: column 2 and a picture 80 wide give 100 + 200 + 50 - 40 = 310, which centres the
    // picture on the cell; the slide is then added.
    const Integer x = Trunc(static_cast<double>(left) + cellWidth * static_cast<double>(host.MeasColumn()) +
                            cellWidth / 2) -
                      Trunc(static_cast<double>(torvane->width()) / 2) + slideOffset;
    // Only the first row counts here: top 50 and rows 50 high put the picture's top at 75 - 70 =
    // 5.
    const Integer y = Trunc(static_cast<double>(top) + cellHeight / 2) - kTorvaneRise;
    QPainter graphics(&picture);
    graphics.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), *torvane);
}

}  // namespace cvx::target
