// Page 11, print quality check: the printer name, notes and date that the
// chart carries, its preview, its printing, and the link and help button on
// page 1 that lead here.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "SaveNamePrompts.h"
#include "LinkLabel.h"
#include "WizardCheckLinks.h"
#include "WizardPages.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocPageQualityCheck = 39;

}  // namespace

void ProfilingMainDialog::DoPageQualityCheck() {
    Guarded(fMyModuleNumber, kLocPageQualityCheck, [&] {
        Corvex3PrintApp& app = App();
        cvx::core::AppSettings& settings = app.fSettings;
        fBlankPrinterInfo = false;
        fEmbeddedDisplayMode = 0;
        fEmbeddedCanvas = &QualityCheckCanvas();
        fEmbeddedCanvasOriginalHeight = fEmbeddedCanvas->Height();
        if (PCQDeviceNameText().Text() != settings.fDeviceName) PCQDeviceNameText().SetText(settings.fDeviceName);
        if (PCQNotesText().Text() != settings.fNotes) PCQNotesText().SetText(settings.fNotes);
        cvx::datafiles::DoRefreshAppDate(cvx::fw::Deref(app.fXMLInfo.get()));
        if (PCQDateText().Text() != settings.fDate) PCQDateText().SetText(settings.fDate);
        fSpecialQuitPage = false;
        DoSetBackNextFinished(true);
        DoUpdateQuadrant(settings.fPage3Quadrant, settings.fPage3Full, true);
        PQCButton().SetEnabled(true);
        PToggleEditButton().SetVisible(false);
        fSpecialDeadEndPage = true;
    });
}

// The printer name is kept at once but written with the next write; the
// notes and date are written at every change.
void ProfilingMainDialog::PCQDeviceNameText_TextChange() { App().fSettings.fDeviceName = PCQDeviceNameText().Text(); }
void ProfilingMainDialog::PCQNotesText_TextChange() { StoreDescription(App().fSettings.fNotes, PCQNotesText()); }
void ProfilingMainDialog::PCQDateText_TextChange() { StoreDescription(App().fSettings.fDate, PCQDateText()); }

bool ProfilingMainDialog::QualityCheckCanvas_MouseDown(int, int) {
    DoTargetFullSize(false);
    return false;
}
void ProfilingMainDialog::QualityCheckCanvas_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::QualityCheckCanvas_MouseExit() { SetWizardZoomCursor(false); }

// The page setup comes first; confirming it re-enters the page, so the chart
// is built again for the new paper before it is printed.
void ProfilingMainDialog::PQCButton_Action() {
    if (DoOurPageSetup()) DoPrintQualityCheck();
}

bool ProfilingMainDialog::PLPQCButton_MouseDown(int, int) {
    BumpPage(0, kQualityCheck);
    return false;
}
void ProfilingMainDialog::PLPQCButton_MouseEnter() { SetLinkLit(PLPQCButton(), true); }
void ProfilingMainDialog::PLPQCButton_MouseExit() { SetLinkLit(PLPQCButton(), false); }

bool ProfilingMainDialog::PQCQButton_MouseDown(int, int) {
    check::ShowHelpPicture(PQCQButton(), "QuestionButtonDown", false);
    DoHelp(false, static_cast<int>(kQualityCheck));
    return false;
}
void ProfilingMainDialog::PQCQButton_MouseEnter() { check::ShowHelpPicture(PQCQButton(), "QuestionButtonOver", true); }
void ProfilingMainDialog::PQCQButton_MouseExit() { check::ShowHelpPicture(PQCQButton(), "QuestionButtonNormal", true); }

}  // namespace cvx::wizard
