// Minimal bodies of the page-setup and printing steps that the proof view
// calls, kept in this one file so that they give way to the print page's own
// when it lands.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

bool ProfilingMainDialog::DoOurPageSetup() { return App().DoPageSetup(); }

void ProfilingMainDialog::DoPrintTargetWindow() {
    if (fOurTargetWindow) fOurTargetWindow->DoPrint();
}

}  // namespace cvx::wizard
