#pragma once
// The layout values of one chart page build, in target pixels: margins,
// cells, gaps, patch size and pitch, the logo width and the fitted fonts.
// The grid builder and the page furniture both place their elements by them.

#include <QImage>
#include <QPainter>
#include <QString>

#include "TargetTypes.h"

namespace cvx::target {

class TargetChartModel;

struct TargetPageLayout {
    Integer columns = 0;
    Integer rows = 0;
    double left = 0;    // left margin, possibly moved left by the gap minimum
    double top = 0;     // top margin, possibly raised on the large 729 chart
    double bottom = 0;  // the band below the grid
    double cellWidth = 0;
    double cellHeight = 0;
    double gapX = 0;
    double gapY = 0;
    double patchWidth = 0;
    double patchHeight = 0;
    double pitchX = 0;  // from one patch to the next
    double pitchY = 0;
    double logoWidth = 0;
    Integer firstRowTop = 0;
    Integer fontA = 0;  // row, column and page-number texts
    Integer fontB = 0;  // title, labels and captions
    Integer halfTextHeight = 0;
};

// The design's font of every chart text.
inline const QString kChartFont = QStringLiteral("Helvetica");

// Margins, cells, gaps and rounding of the page shown by the chart. A page
// without a grid (0 x 0) is measured as the 15 x 15 grid of the 225-patch
// chart, so that its furniture is placed by finite pitches.
TargetPageLayout LayOutPage(const TargetChartModel& chart);

// The largest size from 64 down to 5 whose text height of "A" (truncated) is
// at most the limit, else 4; the measuring painter keeps the size it last
// set.
Integer FitFontSize(QPainter& measuring, double limit);

// Sets the measuring painter's font size in pixels.
void SetMeasuringSize(QPainter& measuring, Integer size);

// Font A and font B fitted to the larger patch side (0.3 and 0.2 of it, 0.2
// and 0.15 on EZ charts), and the half text height at the size last set.
void FitFonts(TargetPageLayout& L, bool ezChart, QPainter& measuring);

// The graphics every text of a build is measured in: a 1 x 1 picture's, in
// bold Helvetica.
class MeasuringGraphics {
public:
    MeasuringGraphics();
    QPainter& Painter() { return fPainter; }

private:
    QImage fPicture{1, 1, QImage::Format_RGB32};
    QPainter fPainter{&fPicture};
};

}  // namespace cvx::target
