// The entries of pages 3 to 12 as far as the page machine relies on them:
// the Back and Next buttons, the toggle button and the road flags. What each
// page shows and does comes with the page.
#include <QTimer>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "Profiler.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

void ProfilingMainDialog::DoPageCreateMeasurementFile() {
    fEmbeddedDisplayMode = 2;
    fPageCreateMeasurementIndex = 0;
    PToggleEditButton().SetVisible(false);
    fBuildWIthSliders = false;
    fSpecialQuitPage = false;
}

// The file page shows the measurement file the application asked for.
void ProfilingMainDialog::DoPageSelectMeasurementFile() {
    fSpecialQuitPage = false;
    BackEnabled(true);
    NextEnabled(fRBProfiler && fRBProfiler->fHasAllMeasurements);
    PToggleEditButton().SetVisible(false);
    fInstrument.fEnterKeyProc = 0;
    if (auto* files = App().fXMLInfo.get(); files && !files->QuickSwitchXMLFileName().empty()) {
        fChosenMeasurementFile = files->QuickSwitchXMLFileName();
    }
    DoChooseDataFilesRow();
}


}  // namespace cvx::wizard
