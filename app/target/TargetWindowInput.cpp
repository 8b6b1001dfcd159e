// Painting, the pointer, the mouse button, the keyboard and the window's
// size. Every paint draws the whole chart anew at the window's size.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Corvex3PrintApp.h"
#include "TargetWindow.h"

namespace cvx::target {
namespace {

// Location codes handed to Guarded with the module number, one per handler, so a caught failure
// names the handler it came from.
constexpr int64_t kLocKeyDown = 38;
constexpr int64_t kLocMouseDown = 39;
constexpr int64_t kLocMouseDrag = 40;
constexpr int64_t kLocMouseEnter = 41;
constexpr int64_t kLocMouseExit = 42;
constexpr int64_t kLocMouseMove = 43;
constexpr int64_t kLocMouseUp = 44;
constexpr int64_t kLocPaint = 46;

// The resize corner: the last 19 pixels each way.
constexpr int kCornerSize = 20;

}  // namespace

// Centres the page buttons, or the 729 EZ popup, under the chart. fLastWidth is set only once
// something was laid out, so an unchanged width returns at once. Example: buttons spanning 10 to
// 310 (span 300) in a 500-pixel window give newLeft 100 and shift -90, so every button moves right
// by 90 and keeps its spacing.
void TargetWindow::CentreBottomControls(int w) {
    if (w == fLastWidth) return;
    cvx::fw::BevelButton* group[] = {&Page1Button(), &Page2Button(), &Page3Button(), &Page4Button()};
    int buttons = 0;
    if (fChart.Is729EZTarget()) {
        fLastWidth = w;
        cvx::fw::PopupMenu& popup = EZ729Popup();
        popup.SetLeft(static_cast<int>(Trunc(w / 2.0 - popup.Width() / 2.0)));
        return;
    }
    if (fChart.IsColorsAndGraysTarget() || fChart.Is225EZColorsTarget()) {
        buttons = 2;
    } else if (fChart.Is729PatchSmallTarget()) {
        buttons = 3;
    } else if (fChart.Is729ColorsAndGraysTarget() || fChart.Is225EZColorsAndGraysTarget()) {
        buttons = 4;
    } else {
        return;  // no page controls: asked again at the next paint
    }
    fLastWidth = w;
    const cvx::fw::BevelButton& last = *group[buttons - 1];
    const int span = last.Left() + last.Width() - group[0]->Left();
    const int newLeft = static_cast<int>(Trunc((w - span) / 2.0));
    const int shift = group[0]->Left() - newLeft;
    for (int i = 0; i < buttons; ++i) group[i]->SetLeft(group[i]->Left() - shift);
}

void TargetWindow::Event_Paint(QPainter& g, const QRect&) {
    Guarded(kModuleNumber, kLocPaint, [&] {
        CentreBottomControls(width());
        // The chart fills the window above the strip of the bottom controls.
        const int w = width();
        // At least 1 pixel, so the image is never empty even when the window is no taller than the
        // strip.
        const int h = std::max(height() - static_cast<int>(fBottomStripHeight), 1);
        QImage picture(w, h, QImage::Format_RGB32);
        DoDrawIntoPicture(picture);
        // With a display profile, a successful scaled draw replaces the plain copy; otherwise the
        // image is drawn unscaled at the top-left.
        if (fOwner->DisplayProfileColorSpace() != nullptr && DrawToScaleUsingBitmapContext(picture, g, w, h)) return;
        g.drawImage(0, 0, picture);
    });
}

void TargetWindow::Event_MouseMove(int x, int y) {
    Guarded(kModuleNumber, kLocMouseMove, [&] {
        fInCorner = x > width() - kCornerSize && y > height() - kCornerSize;
        fMouseRow = -1;
        fMouseCol = -1;
        const Target* t = PageModel();
        if (t == nullptr) {
            fInPatches = false;
        } else {
            const double s = t->GroupScaleAdjust();
            // The patch area in window pixels: the page's patch rectangle scaled by the group
            // scale, shifted by the group offset and truncated to whole pixels.
            const Integer left = Trunc(t->GroupOffsetX() + s * static_cast<double>(t->fPatchesLeft));
            const Integer right = Trunc(t->GroupOffsetX() + s * static_cast<double>(t->fPatchesRight));
            const Integer top = Trunc(t->GroupOffsetY() + s * static_cast<double>(t->fPatchesTop));
            const Integer bottom = Trunc(t->GroupOffsetY() + s * static_cast<double>(t->fPatchesBottom));
            // A page without a grid has no patches to be over.
            fInPatches = t->fColumns > 0 && t->fRows > 0 && left <= x && x <= right && top <= y && y <= bottom;
            if (fInPatches) {
                const double columnWidth = static_cast<double>(right - left) / static_cast<double>(t->fColumns);
                const double rowHeight = static_cast<double>(bottom - top) / static_cast<double>(t->fRows);
                // Floor of the offset over the cell size. A point exactly on the right or bottom
                // edge gives fColumns or fRows, which the next two lines clamp into the last cell.
                // Example: a width of 300 over 10 columns gives 30 per column, and x - left = 300
                // gives 10, clamped to 9.
                fMouseRow = rowHeight > 0 ? static_cast<Integer>(std::floor((y - top) / rowHeight)) : 0;
                fMouseCol = columnWidth > 0 ? static_cast<Integer>(std::floor((x - left) / columnWidth)) : 0;
                if (fMouseRow == t->fRows) fMouseRow = t->fRows - 1;
                if (fMouseCol == t->fColumns) fMouseCol = t->fColumns - 1;
                // The last row of these pages is only half filled.
                const bool halfRow = fChart.Is729PatchSmallTarget() ||
                                     (fChart.Is729ColorsAndGraysTarget() && fChart.fPage < 4);
                // With fColumns 18, columns 9 to 17 of the last row count as outside the patches.
                if (halfRow && fMouseRow + 1 == t->fRows &&
                    static_cast<double>(fMouseCol) >= static_cast<double>(t->fColumns) / 2.0)
                    fInPatches = false;
            }
        }
        // The finger cursor marks where a press does something; fIsFinger gates the press and drag
        // handlers.
        if (fInCorner || fInPatches) {
            setCursor(fFingerCursor);
            fIsFinger = true;
        } else {
            ResetCursor();
        }
    });
}

// Returns false, leaving the press unhandled, off the patches and the corner. A press on a patch
// moves the measuring cursor there through DoMoveCursor(99), which reads the fMouseRow and
// fMouseCol of the last move.
bool TargetWindow::Event_MouseDown(int x, int y) {
    return Guarded(kModuleNumber, kLocMouseDown, [&] {
        if (!fIsFinger) return false;
        fOldX = x;
        fOldY = y;
        if (fInPatches) DoMoveCursor(99);
        return true;
    });
}

// Resizes along the axis that moved more and keeps the aspect ratio. Example: newWidth 600,
// fAspectRatio 1.5 and a 40-pixel strip give a height of 440. A move below the minimum size is
// ignored, but the reference point still advances.
void TargetWindow::Event_MouseDrag(int x, int y) {
    Guarded(kModuleNumber, kLocMouseDrag, [&] {
        if (!fIsFinger || !fInCorner) return;
        const Integer dx = x - fOldX;
        const Integer dy = y - fOldY;
        if (dx == 0 && dy == 0) return;
        bool sized = false;
        if (std::llabs(dx) > std::llabs(dy)) {
            const Integer newWidth = width() + dx;
            if (newWidth >= minimumWidth()) {
                SetSize(static_cast<int>(newWidth),
                        static_cast<int>(Trunc(static_cast<double>(newWidth) / fAspectRatio +
                                               static_cast<double>(fBottomStripHeight))));
                sized = true;
            }
        } else {
            const Integer chartHeight = height() - fBottomStripHeight + dy;
            if (chartHeight >= minimumHeight()) {
                SetSize(static_cast<int>(Trunc(static_cast<double>(chartHeight) * fAspectRatio)),
                        static_cast<int>(chartHeight));
                // The first call sets the chart's height alone; this one adds the strip below it.
                SetSize(width(), static_cast<int>(height() + fBottomStripHeight));
                sized = true;
            }
        }
        fOldX = x;
        fOldY = y;
        // The title changes only when the size really changed.
        if (sized) AdjustTitle();
    });
}

void TargetWindow::Event_MouseUp(int, int) {
    Guarded(kModuleNumber, kLocMouseUp, [&] { update(); });
}

void TargetWindow::Event_MouseEnter() {
    Guarded(kModuleNumber, kLocMouseEnter, [&] { ResetCursor(); });
}

void TargetWindow::Event_MouseExit() {
    Guarded(kModuleNumber, kLocMouseExit, [&] { ResetCursor(); });
}

void TargetWindow::Event_Resized() {
    // The width leads; the chart keeps its proportions.
    const auto h = Trunc(static_cast<double>(width()) / fAspectRatio + static_cast<double>(fBottomStripHeight));
    if (h != height()) SetSize(width(), static_cast<int>(h));
    update();
}

bool TargetWindow::Event_KeyDown(const std::string& key) {
    return Guarded(kModuleNumber, kLocKeyDown, [&] {
        // Only the first byte of the key text counts. Codes 30, 31, 28 and 29 move the cursor up,
        // down, left and right.
        const int code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
        switch (code) {
            case 30: DoMoveCursor(0); return true;
            case 31: DoMoveCursor(1); return true;
            case 28: DoMoveCursor(2); return true;
            case 29: DoMoveCursor(3); return true;
            default: break;
        }
        // Keys 1 to 3 pick display-mode entries 0 to 2, and keys 4 and 5 pick scan entries 0 and
        // 1, each only while its popup is visible.
        if (code >= '1' && code <= '3' && ShowPopup().Visible()) {
            ShowPopup().SetListIndex(code - '1');
            return true;
        }
        if (code >= '4' && code <= '5' && ScanPopup().Visible()) {
            ScanPopup().SetListIndex(code - '4');
            return true;
        }
        // The measure key takes a reading at the cursor patch.
        if (Corvex3PrintApp::IsMeasureKey(key)) {
            DoGetMeas(false);
            return true;
        }
        return false;
    });
}

}  // namespace cvx::target
