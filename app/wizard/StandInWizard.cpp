#include "StandInWizard.h"

#include "Callbacks.h"
#include "Corvex3PrintApp.h"

namespace cvx::wizard {

namespace {

const cvx::fw::WindowDesign kWizardDesign{.width = 800, .height = 600, .hasBackgroundColor = true,
                                          .backgroundColor = 0x000000};
const cvx::fw::ControlDesign kWizardControls[] = {
    {.name = "WelcomeText", .kind = cvx::fw::ControlKind::Label, .bounds = {40, 60, 720, 40},
     .textColor = 0xDCDCDC}};

}  // namespace

// The hook captures this. fExecutableFolder is declared before fInstrument, so it is already set
// when the connection is constructed.
StandInWizard::StandInWizard(std::string executableFolder)
    : fExecutableFolder(std::move(executableFolder)),
      fInstrument(WizardInstrument::Hooks{
          .makeController = [this] { return MakeController(); },
          .registerButton = [] { cvx::profiling::Callbacks::DoSetupJX3MouseClickCallback(); },
      }) {
    Create<StandInWizard>(kWizardDesign, kWizardControls, std::span<const cvx::fw::HandlerBinding<StandInWizard>>{});
    SetTitle(App().fAppName);
    setObjectName(QStringLiteral("ProfilingMainDialog"));
}

StandInWizard::~StandInWizard() = default;

// The opening makes the data folders and ends with the instrument connection.
void StandInWizard::Event_Open() {
    // The folders exist before the instrument is connected.
    MakeDataFolders();
    fInstrument.DoJX3Init();
}

void StandInWizard::Event_Close() { fInstrument.DoJX3Shutdown(); }

// Closing the main window ends the run.
bool StandInWizard::Event_CancelClose() { App().DoQuit(); }

std::unique_ptr<cvx::instrument::RB_JX3> StandInWizard::MakeController() {
    // The checker is made on the first connection only and reused by every later reconnect.
    if (!fChecker) {
        fChecker = std::make_unique<cvx::instrument::EngineCheckerLibrary>(
            cvx::instrument::EngineCheckerLibrary::PathFrom(fExecutableFolder));
    }
    // The controller gets references to fServices, fQuestion and the checker; they are declared
    // before fInstrument, so they outlive it.
    return std::make_unique<cvx::instrument::RB_JX3>(fServices, fQuestion, *fChecker, fExecutableFolder);
}

std::unique_ptr<cvx::fw::Window> MakeStandInWizard() {
    // The factory is installed before the window is built and opened.
    cvx::profiling::Callbacks::SetButtonHandOverFactory(MakeButtonTimerHandOver);
    // The controller binds the driver beside the application's executable.
    return std::make_unique<StandInWizard>((App().fEnvironment.appFolder + QStringLiteral("/bin")).toStdString());
}

}  // namespace cvx::wizard
