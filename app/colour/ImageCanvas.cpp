/*
 * Canvas that shows its owner's fSourcePicture scaled by the owner's PictureScale, drawn at the
 * offset curLeft, curTop. Event_Open clears the owner and the sizes, so nothing is drawn or
 * resized until another member sets fOwner. SetNativeSize stores the picture's own size and
 * resizes the canvas, and ScrollMeTo moves the drawing and lets Qt repaint only what it uncovers.
 */
#include "ImageCanvas.h"

#include <QPainter>

#include "Application.h"
#include "ImageWindow.h"

namespace cvx::colour {

void MyCanvas::Event_Open() {
    curLeft = 0;
    curTop = 0;
    nativeWidth = 0;
    nativeHeight = 0;
    fOwner = nullptr;
}

void MyCanvas::SetNativeSize(int width, int height) {
    // Without an owner the native size is not kept, so a later SetScaling still uses the old size.
    if (fOwner == nullptr) return;
    nativeWidth = width;
    nativeHeight = height;
    SetScaling(fOwner->PictureScale());
}

void MyCanvas::SetScaling(float scale) {
    // Truncated: a native width of 801 at scale 0.5 gives 400.
    SetWidth(static_cast<int>(static_cast<float>(nativeWidth) * scale));
    SetHeight(static_cast<int>(static_cast<float>(nativeHeight) * scale));
}

void MyCanvas::ScrollMeTo(int x, int y) {
    if (fOwner == nullptr) return;
    // The shifts are taken against the old offset before it is replaced, so scroll() moves by the
    // difference.
    const int dx = x - curLeft;
    const int dy = y - curTop;
    curLeft = x;
    curTop = y;
    // The drawn content moves; only the part uncovered is painted again.
    scroll(dx, dy, QRect(0, 0, fOwner->fContentWidth, fOwner->fContentHeight));
}

void MyCanvas::paintEvent(QPaintEvent*) {
    cvx::fw::Dispatch([this] {
        if (fOwner == nullptr || fOwner->fSourcePicture.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The native-size source rectangle is stretched over the canvas, smooth-filtered because
        // of the hint above.
        p.drawImage(QRect(curLeft, curTop, width(), height()), fOwner->fSourcePicture,
                    QRect(0, 0, nativeWidth, nativeHeight));
    });
}

cvx::fw::Control* MakeImageCanvas(QWidget* parent) { return new MyCanvas(parent); }

}  // namespace cvx::colour
