#include "StandInWizard.h"

#include "AppInstrumentServices.h"
#include "Callbacks.h"
#include "Corvex3PrintApp.h"
#include "EngineCheckerLibrary.h"

namespace cvx::wizard {

namespace {

const cvx::fw::WindowDesign kWizardDesign{.width = 800, .height = 600, .hasBackgroundColor = true,
                                          .backgroundColor = 0x000000};
const cvx::fw::ControlDesign kWizardControls[] = {
    {.name = "WelcomeText", .kind = cvx::fw::ControlKind::Label, .bounds = {40, 60, 720, 40},
     .textColor = 0xDCDCDC}};

// What the controller is made with; lives as long as the program.
struct ControllerServices {
    AppInstrumentServices app;
    YesOrNoQuestion question;
    std::unique_ptr<cvx::instrument::EngineCheckerLibrary> checker;
};

ControllerServices& Services() {
    static ControllerServices services;
    return services;
}

}  // namespace

StandInWizard::StandInWizard(WizardInstrument::Hooks instrumentHooks) : fInstrument(std::move(instrumentHooks)) {
    Create<StandInWizard>(kWizardDesign, kWizardControls, std::span<const cvx::fw::HandlerBinding<StandInWizard>>{});
    SetTitle(App().fAppName);
    setObjectName(QStringLiteral("ProfilingMainDialog"));
}

StandInWizard::~StandInWizard() = default;

// The opening ends with the instrument connection.
void StandInWizard::Event_Open() { fInstrument.DoJX3Init(); }

void StandInWizard::Event_Close() { fInstrument.DoJX3Shutdown(); }

// Closing the main window ends the run.
bool StandInWizard::Event_CancelClose() { App().DoQuit(); }

std::unique_ptr<cvx::fw::Window> MakeStandInWizard() {
    // The controller binds the driver beside the application's executable.
    const std::string executableFolder = (App().fEnvironment.appFolder + QStringLiteral("/bin")).toStdString();
    cvx::profiling::Callbacks::SetButtonHandOverFactory(MakeButtonTimerHandOver);
    WizardInstrument::Hooks hooks;
    hooks.makeController = [executableFolder] {
        ControllerServices& services = Services();
        if (!services.checker) {
            services.checker = std::make_unique<cvx::instrument::EngineCheckerLibrary>(
                cvx::instrument::EngineCheckerLibrary::PathFrom(executableFolder));
        }
        return std::make_unique<cvx::instrument::RB_JX3>(services.app, services.question, *services.checker,
                                                         executableFolder);
    };
    hooks.registerButton = [] { cvx::profiling::Callbacks::DoSetupJX3MouseClickCallback(); };
    return std::make_unique<StandInWizard>(std::move(hooks));
}

}  // namespace cvx::wizard
