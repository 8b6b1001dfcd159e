/*
 * Paints the measurement swatch. Each paint fills a reused RGB888 buffer with the fill colour and
 * draws it as an image tagged with the owner window's display colour space. Without an owner or a
 * valid colour space, it fills the rectangle plainly. The setters only store packed colours, so a
 * repaint must follow for a change to show.
 */
#include "TestMeasRect.h"

#include <QPainter>

#include "TestMeasWindow.h"

using cvx::fw::Rgb;

void TestMeasRect::SetFillColor(int red, int green, int blue) { fFillColor = Rgb(red, green, blue); }
void TestMeasRect::SetOldFillColor(int red, int green, int blue) { fOldFillColor = Rgb(red, green, blue); }
void TestMeasRect::SetDoubleProfileColor(int red, int green, int blue) {
    fDoubleProfileColor = Rgb(red, green, blue);
}

bool TestMeasRect::DrawUsingBitmapContext(QPainter& g, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (fBitmapMB.empty() || width != fBitmapMBWidth || height != fBitmapMBHeight) {
        // Three bytes per pixel with no row padding. For example, 106×92 gives 29256 bytes,
        // matching the stride width*3 used below. The buffer is reallocated only when the size
        // changes.
        fBitmapMB.assign(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height), 0);
        fBitmapMBWidth = width;
        fBitmapMBHeight = height;
    }
    // The colour is unpacked as red in bits 16–23, green in bits 8–15 and blue in bits 0–7, each
    // cast keeping the low byte.
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(fFillColor >> 16),
                                 static_cast<std::uint8_t>(fFillColor >> 8), static_cast<std::uint8_t>(fFillColor)};
    for (std::size_t i = 0; i < fBitmapMB.size(); i += 3) {
        fBitmapMB[i] = rgb[0];
        fBitmapMB[i + 1] = rgb[1];
        fBitmapMB[i + 2] = rgb[2];
    }
    if (fOwner == nullptr || !fOwner->fDisplayProfileColorSpace.isValid()) return false;
    // The QImage wraps the buffer without copying it. fBitmapMB must stay unchanged until
    // drawImage has returned.
    QImage image(fBitmapMB.data(), width, height, width * 3, QImage::Format_RGB888);
    image.setColorSpace(fOwner->fDisplayProfileColorSpace);
    g.drawImage(QRect(0, 0, width, height), image);
    return true;
}

void TestMeasRect::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (!DrawUsingBitmapContext(g, width(), height())) {
        g.fillRect(rect(), QColor((fFillColor >> 16) & 255, (fFillColor >> 8) & 255, fFillColor & 255));
    }
}
