// Entering and leaving the measuring state, the reading mode (strip or
// patch) and the strip timeout: 2000 ms without a further reading end a
// strip, and a strip that stopped inside its row starts the row again.
#include "Corvex3PrintApp.h"
#include "RB_JX3.h"
#include "TargetWindow.h"
#include "TargetWindowMeasures.h"

namespace cvx::target {
namespace {

constexpr int64_t kLocDoSetMeasuring = 18;

}  // namespace

void TargetWindow::EndStrip() {
    if (cvx::instrument::RB_JX3* jx3 = fOwner->JX3()) jx3->SetAutoTrigger(0, kStripTriggerValue);
    fScanning = false;
    fInStrip = false;
}

void TargetWindow::DoSetMeasuring(bool isMeasuring, bool isRemeasuring, bool showSelection) {
    Guarded(kModuleNumber, kLocDoSetMeasuring, [&] {
        fIsMeasuring = isMeasuring;
        fIsRemeasuring = isRemeasuring;
        fShowSelection = showSelection;
        if (fOwner->JX3IsTorvane()) {
            if (fInStrip) EndStrip();
            if (fIsMeasuring || fIsRemeasuring) {
                ScanPopup().SetVisible(true);
                ScanPopupLabel().SetVisible(false);
            }
        }
        DoSelectPatchAndRow(fShowSelection);
        DisplayText().SetVisible(fShowSelection);
    });
}

void TargetWindow::DoScanChange(Integer row) {
    if (fConstructing) return;
    App().PlaySound(0);
    fScanType = row;
    App().fSettings.fScanSpotMode = row;
    App().PrefsWrite();
    if (fScanType == 1 && fScanning) {
        // Patch mode ends a running strip on the instrument; fInStrip stays
        // until the row ends.
        if (cvx::instrument::RB_JX3* jx3 = fOwner->JX3()) jx3->SetAutoTrigger(0, kStripTriggerValue);
        fScanning = false;
        if (fTooFewTimer) fTooFewTimer->Stop();
    }
    DoSelectPatchAndRow(true);
    update();
}

void TargetWindow::DoTooFewTimeout() {
    App().PlaySound(5);
    if (fMeasColumn > 0) {
        // The readings stored for the row stay until the next strip
        // overwrites them.
        fMeasIndex -= fMeasColumn;
        fMeasPageIndex -= fMeasColumn;
        fMeasColumn = 0;
    }
    EndStrip();
    DoSelectPatchAndRow(true);
    TellEmulationIndex();
    if (App().fSettings.fSoundsDuringCursorMovement) App().PlaySound(0);
    update();
    if (fOwner->DoingTutorial()) fOwner->DelayAndExecuteTutorialPrompt4(1);
}

}  // namespace cvx::target
