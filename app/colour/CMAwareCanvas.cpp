/*
 * Paints the owner's embedded chart into a white picture the size of the canvas, then draws it
 * matched to the display profile through the kept pixel block. Each failure falls back to drawing
 * that picture as it is.
 */
#include "CMAwareCanvas.h"

#include <QPainter>

#include "Application.h"

namespace cvx::colour {

void CMAwareCanvas::HookInto(ChartCanvasOwner* owner, int canvasType) {
    fOwner = owner;
    fMyCanvasType = canvasType;
}

bool CMAwareCanvas::DrawUsingBitmapContext(QImage& picture, QPainter* context, int width, int height) {
    // Returns before the owner is asked to draw, so any other type paints just the white picture.
    if (fMyCanvasType != 0) return false;
    if (fOwner != nullptr) fOwner->DrawEmbeddedChart(picture);
    fBitmap.Prepare(width, height);
    if (!fBitmap.CopyRGB(picture)) return false;
    // Here the picture already holds the chart, so the fallback still shows it, only unmatched.
    if (context == nullptr || fOwner == nullptr) return false;
    return fBitmap.DrawMatched(context, fOwner->DisplayProfileColorSpace());
}

void CMAwareCanvas::paintEvent(QPaintEvent*) {
    cvx::fw::Dispatch([this] {
        if (fOwner == nullptr) return;
        QImage picture(width(), height(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter graphics(this);
        if (!DrawUsingBitmapContext(picture, &graphics, width(), height()))
            graphics.drawImage(QRect(0, 0, width(), height()), picture);
    });
}

}  // namespace cvx::colour
