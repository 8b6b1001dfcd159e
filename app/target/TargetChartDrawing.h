#pragma once
// Drawing a chart window's page: the display mode applied to every patch,
// and the page drawn into a picture, with the second instrument's picture
// over the measuring column while the strip-reading tutorial shows it.

#include "TargetTypes.h"

class QImage;

namespace cvx::target {

class TargetChartHost;
class TargetChartModel;

class TargetChartDrawing {
public:
    static constexpr int kLocationDrawIntoPicture = 9;
    static constexpr int kLocationUpdateTarget = 22;
    // The instrument picture's top edge above the centre of the first row.
    static constexpr Integer kTorvaneRise = 70;

    // Every patch of the page model shows the window's display mode
    // (fShowType); nothing without a page model.
    static void DoUpdateTarget(TargetChartModel& chart);
    // Paints the picture white and draws the page into it, filling it; the
    // preview kinds 15 and 16 leave it untouched. The picture must exist.
    static void DoDrawIntoPicture(TargetChartModel& chart, const TargetChartHost& host, QImage& picture);
    // The second instrument seen from above, centred over the measuring
    // column and moved right by the slide; nothing without a page model.
    static void DoDrawTorvaneIntoPicture(const TargetChartModel& chart, const TargetChartHost& host, QImage& picture,
                                         Integer slideOffset);
};

}  // namespace cvx::target
