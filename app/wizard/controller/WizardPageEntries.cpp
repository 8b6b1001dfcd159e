// The entries of pages 3 to 12 as far as the page machine relies on them:
// the Back and Next buttons, the toggle button and the road flags. What each
// page shows and does comes with the page.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "Profiler.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// The two check pages are side trips from page 1: Next ("Finished") leads
// back there, and the printer description is kept.
void EnterCheckPage(ProfilingMainDialog& w) {
    w.fBlankPrinterInfo = false;
    w.fSpecialQuitPage = false;
    w.PToggleEditButton().SetVisible(false);
    w.DoSetBackNextFinished(true);
    w.fSpecialDeadEndPage = true;
}

}  // namespace

void ProfilingMainDialog::DoPageEdit() {
    fSpecialQuitPage = false;
    BackEnabled(true);
    NextEnabled(fGotProfileName);
    DoSetBackNextFinished(true);
    PToggleEditButton().SetCaption(Q7R_VQ_Strings::kVQReturnToCorvexProof());
    PToggleEditButton().SetVisible(true);
    fInstrument.fEnterKeyProc = 0;
}

void ProfilingMainDialog::DoPageStartCorvexProof() {
    fSpecialQuitPage = false;
    BackEnabled(true);
    NextEnabled(true);
    PToggleEditButton().SetVisible(false);
    fInstrument.fEnterKeyProc = 0;
}

void ProfilingMainDialog::DoPageNameAndSaveProfile() {
    PToggleEditButton().SetVisible(false);
    BackEnabled(true);
    NextEnabled(false);
}

void ProfilingMainDialog::DoPageFinished() {
    fSpecialQuitPage = true;
    PToggleEditButton().SetCaption(Q7R_VQ_Strings::kVQBuildAnotherProfile());
    PToggleEditButton().SetVisible(true);
    NextButton().SetCaption(NVK_21_Strings::kQuit());
    BackEnabled(true);
    NextEnabled(true);
}

void ProfilingMainDialog::DoPageQualityCheck() { EnterCheckPage(*this); }
void ProfilingMainDialog::DoPageMediaCheck() { EnterCheckPage(*this); }

}  // namespace cvx::wizard
