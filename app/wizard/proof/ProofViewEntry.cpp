// The proof view's entry, run whenever the view is refreshed: the preview
// reloaded and the column of options shown, with the gamut warning and the
// intent enabled only while soft proofing.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {
constexpr std::int64_t kLocPageCorvexProof = 38;
}

void ProfilingMainDialog::DoPageCorvexProof() {
    Guarded(fMyModuleNumber, kLocPageCorvexProof, [&] {
        fOverwriteXMLHasBeenWarned = false;
        DoUpdatePreviewImage(true);
        PSPButton().SetVisible(true);
        OurProofCanvas().SetVisible(true);
        IntentText().SetVisible(true);
        IntentPopup().SetVisible(true);
        SoftProofBox().SetVisible(true);
        SoftProofText().SetVisible(true);
        const bool softProof = SoftProofBox().Value();
        GamutWarningBox().SetEnabled(softProof);
        GamutWarningText().SetEnabled(softProof);
        GamutWarningBox().SetVisible(true);
        GamutWarningText().SetVisible(true);
        IntentPopup().SetEnabled(softProof);
        fSoftProofPromptText = Q7R_VQ_Strings::kVQClickInOverview();
        SoftProofPromptText().SetText(fSoftProofPromptText);
        SoftProofPromptText().SetVisible(true);
        PToggleEditButton().SetCaption(Q7R_VQ_Strings::kVQAdvancedEditing());
        PToggleEditButton().SetVisible(true);
        fSpecialQuitPage = false;
        WizardPanel().update();
        fInstrument.fEnterKeyProc = 0;
    });
}

}  // namespace cvx::wizard
