// The wizard's handlers that the page code has yet to fill.
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

void ProfilingMainDialog::PagePopupTargetFull_Change() { DoPagePopupTargetFullChange(); }
void ProfilingMainDialog::IntentPopup_Change() {}
bool ProfilingMainDialog::PLSaveAsTemplate_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PLSaveAsTemplate_MouseEnter() {}
void ProfilingMainDialog::PLSaveAsTemplate_MouseExit() {}
bool ProfilingMainDialog::SoftProofText1_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::PEditFileName_KeyDown(const std::string&) { return false; }
void ProfilingMainDialog::PEditFileName_TextChange() {}
void ProfilingMainDialog::PEditSaveButton_Action() {}
bool ProfilingMainDialog::PEditSaveProfileAs_MouseDown(int, int) { return false; }
void ProfilingMainDialog::PAnalyzeButton_Action() {}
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
bool ProfilingMainDialog::SavedProfileName_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::PNameAndSaveText_KeyDown(const std::string&) { return false; }
void ProfilingMainDialog::PNameAndSaveText_TextChange() {}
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
void ProfilingMainDialog::ClassicTargetsButton_Action() {}
void ProfilingMainDialog::EZTargetsButton_Action() {}
bool ProfilingMainDialog::SelectTargetCanvasFull_MouseDown(int, int) {
    DoTargetFullSize(false);
    return false;
}
void ProfilingMainDialog::SelectTargetCanvasFull_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::SelectTargetCanvasFull_MouseExit() { SetWizardZoomCursor(false); }
void ProfilingMainDialog::BuildButton_Action() {}

}  // namespace cvx::wizard
