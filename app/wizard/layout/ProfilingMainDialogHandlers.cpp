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
void ProfilingMainDialog::IntentPopup_Change() {}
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
bool ProfilingMainDialog::SoftProofText1_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::PEditFileName_KeyDown(const std::string&) { return false; }
void ProfilingMainDialog::PEditFileName_TextChange() {}
void ProfilingMainDialog::PEditSaveButton_Action() {}
bool ProfilingMainDialog::PEditSaveProfileAs_MouseDown(int, int) { return false; }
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
void ProfilingMainDialog::PAnalyzeButton_Action() {}
void ProfilingMainDialog::PLFullSizeButtonPatch_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeButtonPatch_MouseExit() {}
bool ProfilingMainDialog::PLFullSizeButtonPatch_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::PLFullSizeButtonFullTarget_MouseDown(int, int) { return DoFullTargetLinkDown(); }
bool ProfilingMainDialog::PEditSavedProfileName_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PCQDeviceNameText_TextChange() {}
void ProfilingMainDialog::PCQNotesText_TextChange() {}
void ProfilingMainDialog::PCQDateText_TextChange() {}
bool ProfilingMainDialog::QualityCheckCanvas_MouseDown(int, int) { return false; }
void ProfilingMainDialog::QualityCheckCanvas_MouseEnter() {}
void ProfilingMainDialog::QualityCheckCanvas_MouseExit() {}
void ProfilingMainDialog::FullSheetBox3_Action() {}
bool ProfilingMainDialog::FullSheetText3_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Quad2Button3_Action() {}
void ProfilingMainDialog::Quad1Button3_Action() {}
void ProfilingMainDialog::Quad4Button3_Action() {}
void ProfilingMainDialog::Quad3Button3_Action() {}
void ProfilingMainDialog::MDDeviceNameText_TextChange() {}
void ProfilingMainDialog::MDMediaSettingsText_TextChange() {}
void ProfilingMainDialog::MDDateText_TextChange() {}
bool ProfilingMainDialog::SettingsCheckCanvas_MouseDown(int, int) { return false; }
void ProfilingMainDialog::SettingsCheckCanvas_MouseExit() {}
void ProfilingMainDialog::SettingsCheckCanvas_MouseEnter() {}
void ProfilingMainDialog::FullSheetBox4_Action() {}
bool ProfilingMainDialog::FullSheetText4_MouseDown(int, int) { return false; }
void ProfilingMainDialog::Quad3Button4_Action() {}
void ProfilingMainDialog::Quad4Button4_Action() {}
void ProfilingMainDialog::Quad1Button4_Action() {}
void ProfilingMainDialog::Quad2Button4_Action() {}
bool ProfilingMainDialog::PLPQCButton_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLPQCButton_MouseEnter() {}
void ProfilingMainDialog::PLPQCButton_MouseExit() {}
void ProfilingMainDialog::PLMSCButton_MouseEnter() {}
void ProfilingMainDialog::PLMSCButton_MouseExit() {}
bool ProfilingMainDialog::PLMSCButton_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::AddCurveName_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::PresetsPopup_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PresetsPopup_Change() {}
void ProfilingMainDialog::ShowEditsBox_Action() {}
bool ProfilingMainDialog::ShowEditsText_MouseDown(int, int) { return false; }
void ProfilingMainDialog::AbsoluteGraysBox_Action() {}
bool ProfilingMainDialog::AbsoluteGraysText_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLAddCurveButton_MouseEnter() {}
void ProfilingMainDialog::PLAddCurveButton_MouseExit() {}
bool ProfilingMainDialog::PLAddCurveButton_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLClearAdjustments_MouseEnter() {}
void ProfilingMainDialog::PLClearAdjustments_MouseExit() {}
bool ProfilingMainDialog::PLClearAdjustments_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseDown(int, int) { return DoFullTargetLinkDown(); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseEnter() { SetFullTargetLinkState(true, false); }
void ProfilingMainDialog::PLFullSizeTargetMagnifier_MouseExit() { SetFullTargetLinkState(false, false); }
bool ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseEnter() {}
void ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseExit() {}
bool ProfilingMainDialog::SavedProfileName_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::PNameAndSaveText_KeyDown(const std::string&) { return false; }
void ProfilingMainDialog::PNameAndSaveText_TextChange() {}
void ProfilingMainDialog::PSPButton_Action() {}
void ProfilingMainDialog::PQCButton_Action() {}
void ProfilingMainDialog::PMSCButton_Action() {}
void ProfilingMainDialog::PNameAndSaveButton_Action() {}
bool ProfilingMainDialog::PQCQButton_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PQCQButton_MouseEnter() {}
void ProfilingMainDialog::PQCQButton_MouseExit() {}
bool ProfilingMainDialog::MSCQButton_MouseDown(int, int) { return false; }
void ProfilingMainDialog::MSCQButton_MouseEnter() {}
void ProfilingMainDialog::MSCQButton_MouseExit() {}
bool ProfilingMainDialog::SoftProofText_MouseDown(int, int) { return false; }
void ProfilingMainDialog::SoftProofBox_Action() {}
void ProfilingMainDialog::BlackPointBox_Action() {}
bool ProfilingMainDialog::BlackPointText_MouseDown(int, int) { return false; }
void ProfilingMainDialog::GamutWarningBox_Action() {}
bool ProfilingMainDialog::GamutWarningText_MouseDown(int, int) { return false; }
void ProfilingMainDialog::AdvancedButton_Action() {}
void ProfilingMainDialog::BasicButton_Action() {}
bool ProfilingMainDialog::SelectTargetCanvasFull_MouseDown(int, int) {
    DoTargetFullSize(false);
    return false;
}
void ProfilingMainDialog::SelectTargetCanvasFull_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::SelectTargetCanvasFull_MouseExit() { SetWizardZoomCursor(false); }
void ProfilingMainDialog::BuildButton_Action() {}

}  // namespace cvx::wizard
