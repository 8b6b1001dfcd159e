// The wizard's instrument controller is made with the application's
// services and the driver and engine beside the executable; the program
// makes its one wizard here.
#include "Callbacks.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "WizardFactory.h"

namespace cvx::wizard {

std::unique_ptr<cvx::instrument::RB_JX3> ProfilingMainDialog::MakeController() {
    if (fExecutableFolder.empty()) {
        fExecutableFolder = (App().fEnvironment.appFolder + QStringLiteral("/bin")).toStdString();
    }
    if (!fChecker) {
        fChecker = std::make_unique<cvx::instrument::EngineCheckerLibrary>(
            cvx::instrument::EngineCheckerLibrary::PathFrom(fExecutableFolder));
    }
    return std::make_unique<cvx::instrument::RB_JX3>(fServices, fQuestion, *fChecker, fExecutableFolder);
}

std::unique_ptr<cvx::fw::Window> MakeProfilingMainDialog() {
    cvx::profiling::Callbacks::SetButtonHandOverFactory(MakeButtonTimerHandOver);
    auto wizard = std::make_unique<ProfilingMainDialog>();
    wizard->Constructor();
    return wizard;
}

}  // namespace cvx::wizard
