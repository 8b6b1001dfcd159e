#pragma once
// The proof page's preview canvas: it shows the wizard's matched preview
// picture stretched to the canvas, matched to the display's profile;
// a click in a quadrant asks the wizard to zoom in or back out, and the
// pointer is a magnifier that says which. While the wizard prints the
// preview the canvas repaints from its last scaled picture.

#include <lcms2.h>

#include <QImage>
#include <vector>

#include "DisplayBitmap.h"
#include "LcmsHandles.h"
#include "Controls.h"

class QPainter;

namespace cvx::colour {

// What the proof canvas reads of the wizard's proof page.
class ProofView {
public:
    virtual ~ProofView() = default;
    // The matched preview picture (fMatchedPicture); null while none.
    virtual QImage MatchedPicture() const = 0;
    // The canvas repaints from its cache (fUseSoftProofCache).
    virtual bool UseSoftProofCache() const = 0;
    // The zoom state (fImageGrid): 0 overview, 1 to 4 a section, 999 one picture.
    virtual int ImageGrid() const = 0;
    // Zooms into the clicked quadrant (1 to 4) or back out.
    virtual void DoMouseClickInQuadrant(int quadrant) = 0;
    // The profile of the display that shows the wizard, or null.
    virtual cmsHPROFILE DisplayProfileColorSpace() const = 0;
};

// The proof page's values as plain settable fields, until the wizard's
// proof pages provide them; the clicks it is asked for are recorded.
class ProofViewState : public ProofView {
public:
    QImage fMatchedPicture;
    bool fUseSoftProofCache = false;
    int fImageGrid = 0;
    LcmsProfile fDisplayProfile{cmsCreate_sRGBProfile()};
    std::vector<int> fClickedQuadrants;

    QImage MatchedPicture() const override { return fMatchedPicture; }
    bool UseSoftProofCache() const override { return fUseSoftProofCache; }
    int ImageGrid() const override { return fImageGrid; }
    void DoMouseClickInQuadrant(int quadrant) override { fClickedQuadrants.push_back(quadrant); }
    cmsHPROFILE DisplayProfileColorSpace() const override { return fDisplayProfile.get(); }
};

class ProofCanvas : public cvx::fw::Canvas {
public:
    enum class Pointer { Standard, ZoomIn, ZoomOut };

    using Canvas::Canvas;

    void HookInto(ProofView* owner) { fOwner = owner; }
    // The zoom-out magnifier on a single picture, else the zoom-in one.
    void SetCursor();
    // Scales the source to width x height, keeps it as the cached picture
    // and draws it through the matched pixel block; true when drawn.
    bool DrawToScaleUsingBitmapContext(const QImage& source, QPainter* context, int width, int height);
    // Draws the cached picture through the pixel block; true when drawn.
    bool DrawCachedUsingBitmapContext(QPainter* context, int width, int height);
    // Quadrant 1 top left, 2 top right, 3 bottom left, 4 bottom right; a
    // point on the vertical centre line is right, on the horizontal one top.
    static int QuadrantAt(double x, double y, double width, double height);
    // The click of Event_MouseDown: asks the wizard unless Shift is held.
    void ClickAt(double x, double y, bool shiftHeld);

    ProofView* fOwner = nullptr;
    QImage fCachedScaledPicture;
    Pointer CurrentPointer() const { return fPointer; }
    const DisplayBitmap& Bitmap() const { return fBitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowPointer(Pointer pointer);

    DisplayBitmap fBitmap;
    Pointer fPointer = Pointer::Standard;
};

}  // namespace cvx::colour
