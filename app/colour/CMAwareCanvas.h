#pragma once
// The wizard's chart canvas: it shows the wizard's embedded target chart,
// matched to the profile of the display that the wizard tracks through a
// pixel block kept from paint to paint. Without an owner it paints nothing;
// every failed step of the matched drawing falls back to the plain drawing
// of the picture.

#include <lcms2.h>

#include <QImage>

#include "DisplayBitmap.h"
#include "Controls.h"

class QPainter;

namespace cvx::colour {

// What the chart canvas reads of the wizard that hooks it.
class ChartCanvasOwner {
public:
    virtual ~ChartCanvasOwner() = default;
    // The profile of the display that shows the wizard
    // (fDisplayProfileColorSpace), or null.
    virtual cmsHPROFILE DisplayProfileColorSpace() const = 0;
    // Has the wizard's embedded target window draw its chart page into the
    // picture; leaves the picture as it is while there is no such window.
    virtual void DrawEmbeddedChart(QImage& picture) = 0;
};

class CMAwareCanvas : public cvx::fw::Canvas {
public:
    using Canvas::Canvas;

    // The wizard's open handler hooks the canvas; type 0 shows the chart.
    void HookInto(ChartCanvasOwner* owner, int canvasType);
    // Draws the chart into the picture (of the canvas's size) and then
    // through the matched pixel block into the paint; false when the caller
    // is to draw the picture itself: a type other than 0, a failed copy, no
    // paint, no display profile or no transform.
    bool DrawUsingBitmapContext(QImage& picture, QPainter* context, int width, int height);

    ChartCanvasOwner* fOwner = nullptr;
    int fMyCanvasType = 0;
    const DisplayBitmap& Bitmap() const { return fBitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayBitmap fBitmap;
};

}  // namespace cvx::colour
