/*
 * Paints the hooked ProofView's matched picture stretched to the canvas and passes clicks and
 * pointer changes back to it. DrawToScaleUsingBitmapContext scales the picture, keeps the scaled
 * copy in fCachedScaledPicture, and draws it through fBitmap matched to the owner's display
 * profile. paintEvent reuses that copy when the owner asks for the cache and the copy has the
 * canvas's size; otherwise it scales anew, and falls back to a plain stretched drawImage when
 * there is no display profile or the matched draw fails. Presses become quadrant numbers for the
 * owner, and enter and leave switch between the magnifier and the arrow. Each event handler does
 * its work inside cvx::fw::Dispatch.
 */
#include "ProofCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "Application.h"

namespace cvx::colour {
namespace {

// The ImageGrid value for one picture; the magnifier shows zoom out only for this value.
constexpr int kSinglePicture = 999;

// A magnifying glass with a plus (zoom in) or a minus (zoom out), the hot
// spot at the glass's centre.
QCursor Magnifier(bool zoomIn) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen outline(Qt::black, 2);
    p.setPen(outline);
    p.setBrush(QColor(255, 255, 255, 220));
    // The glass ring is centred at (9.5, 9.5), radius 7, leaving room below right for the handle.
    p.drawEllipse(QPointF(9.5, 9.5), 7, 7);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
    // The vertical stroke turns the minus into a plus, so zoomIn is the only difference between
    // the two cursors.
    if (zoomIn) p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
    p.end();
    // Hot spot (9, 9) is the pixel under the glass's centre, so the click lands where the glass
    // points.
    return QCursor(pixmap, 9, 9);
}

}  // namespace

int ProofCanvas::QuadrantAt(double x, double y, double width, double height) {
    // Worked numbers for a 574 wide canvas: half is 287, so x 286.9 gives 1 and x 287 gives 2. A
    // negative x fails x >= 0 and also counts as right, so -1 gives 2.
    int quadrant = x >= 0 && x < width / 2 ? 1 : 2;
    // Strict > keeps the centre line on top: with height 446, y 223 stays 1 or 2, and y 223.1 adds
    // 2.
    if (y > height / 2) quadrant += 2;
    return quadrant;
}

void ProofCanvas::ShowPointer(Pointer pointer) {
    fPointer = pointer;
    if (pointer == Pointer::Standard)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Magnifier(pointer == Pointer::ZoomIn));
}

void ProofCanvas::SetCursor() {
    // Without an owner the current pointer is left as it is.
    if (fOwner == nullptr) return;
    ShowPointer(fOwner->ImageGrid() == kSinglePicture ? Pointer::ZoomOut : Pointer::ZoomIn);
}

bool ProofCanvas::DrawToScaleUsingBitmapContext(const QImage& source, QPainter* context, int width, int height) {
    if (source.isNull() || context == nullptr || fOwner == nullptr) return false;
    // The block is sized before scaling so it matches width x height even when the scale or copy
    // fails below.
    fBitmap.Prepare(width, height);
    const QImage scaled = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return false;
    // The cache is replaced before the copy, so a failed copy still leaves the new scaled picture
    // for the next paint.
    fCachedScaledPicture = scaled;
    if (!fBitmap.CopyRGB(fCachedScaledPicture)) return false;
    return fBitmap.DrawMatched(context, fOwner->DisplayProfileColorSpace());
}

bool ProofCanvas::DrawCachedUsingBitmapContext(QPainter* context, int width, int height) {
    if (!fBitmap.HasBlock() || context == nullptr || fOwner == nullptr) return false;
    // No rescaling here: the block keeps the size of the last Prepare, and any other size returns
    // false.
    if (width != fBitmap.Width() || height != fBitmap.Height()) return false;
    // The cached picture is copied into the block on every draw.
    if (!fBitmap.CopyRGB(fCachedScaledPicture)) return false;
    return fBitmap.DrawMatched(context, fOwner->DisplayProfileColorSpace());
}

void ProofCanvas::ClickAt(double x, double y, bool shiftHeld) {
    // The quadrant is computed before the Shift test, but it is passed on only for an unshifted
    // click with an owner.
    const int quadrant = QuadrantAt(x, y, width(), height());
    if (shiftHeld || fOwner == nullptr) return;
    fOwner->DoMouseClickInQuadrant(quadrant);
}

void ProofCanvas::paintEvent(QPaintEvent*) {
    cvx::fw::Dispatch([this] {
        if (fOwner == nullptr) return;
        QPainter graphics(this);
        const int w = width();
        const int h = height();
        // The cache is of the size it was made for; another size scales anew.
        const bool cacheFits = !fCachedScaledPicture.isNull() && fCachedScaledPicture.size() == QSize(w, h);
        // When this branch runs, the pass draws only from the cache and returns whatever the
        // cached draw gives. MatchedPicture is not read, so a changed picture stays hidden while
        // the flag is set.
        if (fOwner->UseSoftProofCache() && cacheFits) {
            DrawCachedUsingBitmapContext(&graphics, w, h);
            return;
        }
        const QImage matched = fOwner->MatchedPicture();
        if (matched.isNull()) return;
        bool drawn = false;
        // Only a non-null display profile allows the matched route; a null profile or a false
        // result ends in the plain stretched draw below.
        if (fOwner->DisplayProfileColorSpace() != nullptr) drawn = DrawToScaleUsingBitmapContext(matched, &graphics, w, h);
        if (!drawn) graphics.drawImage(QRect(0, 0, w, h), matched);
    });
}

void ProofCanvas::mousePressEvent(QMouseEvent* event) {
    // Position and Shift are read now and captured by value, so the dispatched lambda never
    // touches the event.
    const QPointF at = event->position();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    cvx::fw::Dispatch([this, at, shift] { ClickAt(at.x(), at.y(), shift); });
    event->accept();
}

void ProofCanvas::enterEvent(QEnterEvent*) {
    cvx::fw::Dispatch([this] { SetCursor(); });
}

void ProofCanvas::leaveEvent(QEvent*) {
    cvx::fw::Dispatch([this] { ShowPointer(Pointer::Standard); });
}

}  // namespace cvx::colour
