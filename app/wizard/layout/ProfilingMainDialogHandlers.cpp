// The wizard's handlers that the page code has yet to fill.
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

// Each handler only forwards to a window method, so the behaviour lives in those methods and these
// bodies stay one call long.
void ProfilingMainDialog::PagePopupTargetFull_Change() { DoPagePopupTargetFullChange(); }
// The full-size button and the magnifier call the same methods on enter, exit and mouse-down, so
// both act as one link; the second argument is false in all four state calls.
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseDown(int, int) { return DoFullTargetLinkDown(); }
bool ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseDown(int, int) { return DoFullTargetLinkDown(); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::SelectTargetCanvasFull_MouseDown(int, int) {
    DoTargetFullSize(false);
    return false;
}
// The zoom cursor is on only while the pointer is over the full target canvas.
void ProfilingMainDialog::SelectTargetCanvasFull_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::SelectTargetCanvasFull_MouseExit() { SetWizardZoomCursor(false); }

}  // namespace cvx::wizard
