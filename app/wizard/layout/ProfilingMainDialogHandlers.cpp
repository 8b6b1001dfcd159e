// The wizard's handlers that the page code has yet to fill.
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

void ProfilingMainDialog::PagePopupTargetFull_Change() { DoPagePopupTargetFullChange(); }
bool ProfilingMainDialog::PLSaveAsTemplate_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLSaveAsTemplate_MouseEnter() {}
void ProfilingMainDialog::PLSaveAsTemplate_MouseExit() {}
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseDown(int, int) { return DoFullTargetLinkDown(); }
bool ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseDown(int, int) { return DoFullTargetLinkDown(); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseExit() { SetFullTargetLinkState(false, false); }
void ProfilingMainDialog::TargetTabs_Change() {}
void ProfilingMainDialog::TargetTabs_MouseEnter() {}
void ProfilingMainDialog::TargetTabs_MouseExit() {}
bool ProfilingMainDialog::Target225EZPlusGraysRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target225EZPlusGraysButton_Action() {}
bool ProfilingMainDialog::Target225EZRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target225EZButton_Action() {}
bool ProfilingMainDialog::Target729LRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target729LButton_Action() {}
bool ProfilingMainDialog::Target1000Rect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target1000Button_Action() {}
bool ProfilingMainDialog::Target729SRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target729SButton_Action() {}
bool ProfilingMainDialog::Target500Rect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target500Button_Action() {}
bool ProfilingMainDialog::Target225Rect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target225Button_Action() {}
bool ProfilingMainDialog::Target729EZRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target729EZButton_Action() {}
bool ProfilingMainDialog::Target729EZPlusGraysRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Target729EZPlusGraysButton_Action() {}
void ProfilingMainDialog::PTargetFullButton_Action() {}
void ProfilingMainDialog::ClassicTargetsButton_Action() {}
void ProfilingMainDialog::EZTargetsButton_Action() {}
bool ProfilingMainDialog::SelectTargetCanvasFull_MouseDown(int, int) {
    DoTargetFullSize(false);
    return false;
}
void ProfilingMainDialog::SelectTargetCanvasFull_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::SelectTargetCanvasFull_MouseExit() { SetWizardZoomCursor(false); }

}  // namespace cvx::wizard
