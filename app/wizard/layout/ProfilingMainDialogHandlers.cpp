// The wizard's handlers that the page code has yet to fill.
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

bool ProfilingMainDialog::ZKPicker(const std::string&, cvx::profiling::LabColor&,
                                   cvx::profiling::RGBColor&, bool) {
    fUserCancel = true;
    return false;
}
bool ProfilingMainDialog::RefWhitePatch_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::RefBlackPatch_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PagePopupTargetFull_Change() { DoPagePopupTargetFullChange(); }
void ProfilingMainDialog::ReadPatchesPreviewCanvas_Paint(QPainter&, const QRect&) {}
bool ProfilingMainDialog::ReadPatchesPreviewCanvas_MouseDown(int, int) { return false; }
void ProfilingMainDialog::ReadPatchesPreviewCanvas_MouseEnter() {}
void ProfilingMainDialog::ReadPatchesPreviewCanvas_MouseExit() {}
void ProfilingMainDialog::CreateMeasurementFilePagePopup_Change() {}
bool ProfilingMainDialog::PLSaveAsTemplate_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLSaveAsTemplate_MouseEnter() {}
void ProfilingMainDialog::PLSaveAsTemplate_MouseExit() {}
bool ProfilingMainDialog::NameMeasurementRect_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::MeasurementFileNameEdit_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::MeasurementFileNameEdit_KeyDown(const std::string&) { return false; }
void ProfilingMainDialog::MeasurementFileNameEdit_TextChange() {}
void ProfilingMainDialog::PMeasurementSaveButton_Action() {}
bool ProfilingMainDialog::ReadTargetRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::POpenPatchReadingScreenButton_Action() {}
bool ProfilingMainDialog::ReviewTargetRect_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLRefWhite_MouseEnter() {}
void ProfilingMainDialog::PLRefWhite_MouseExit() {}
bool ProfilingMainDialog::PLRefWhite_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLRefBlack_MouseEnter() {}
void ProfilingMainDialog::PLRefBlack_MouseExit() {}
bool ProfilingMainDialog::PLRefBlack_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::ReviewTargetRect1_MouseDown(int, int) { return false; }
void ProfilingMainDialog::SelectMeasPopup_MouseExit() {}
void ProfilingMainDialog::SelectMeasPopup_MouseEnter() {}
bool ProfilingMainDialog::SelectMeasPopup_MouseUp(int, int) { return false; }
bool ProfilingMainDialog::SelectMeasPopup_MouseDown(int, int) { return false; }
void ProfilingMainDialog::SelectMeasPopup_Change() {}
bool ProfilingMainDialog::ReviewTargetRect11_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::SelectFilePreviewCanvas_MouseDown(int, int) { return false; }
void ProfilingMainDialog::SelectFilePreviewCanvas_MouseExit() {}
void ProfilingMainDialog::SelectFilePreviewCanvas_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeButtonFile_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeButtonFile_MouseExit() {}
bool ProfilingMainDialog::PLFullSizeButtonFile_MouseDown(int, int) { return false; }
void ProfilingMainDialog::SelectFilePagePopup_Change() {}
bool ProfilingMainDialog::PLFullSizeMagnifierFile_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLFullSizeMagnifierFile_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeMagnifierFile_MouseExit() {}
void ProfilingMainDialog::PLFullSizeButtonPatch_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeButtonPatch_MouseExit() {}
bool ProfilingMainDialog::PLFullSizeButtonPatch_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseDown(int, int) { return DoFullTargetLinkDown(); }
bool ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseDown(int, int) { return DoFullTargetLinkDown(); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseExit() {}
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
