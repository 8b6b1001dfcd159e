// The parts of the application that start-up needs and that are not built
// yet, as small stand-ins, and the launch keys read from Qt.
#include <QGuiApplication>

#include "AppParts.h"
#include "Corvex3PrintApp.h"
#include "WindowRoles.h"

namespace cvx::core {

namespace {

const cvx::fw::WindowDesign kWizardDesign{.width = 800, .height = 600, .hasBackgroundColor = true,
                                          .backgroundColor = 0x000000};
const cvx::fw::ControlDesign kWizardControls[] = {
    {.name = "WelcomeText", .kind = cvx::fw::ControlKind::Label, .bounds = {40, 60, 720, 40},
     .textColor = 0xDCDCDC}};

// The wizard window until the real one lands: black, with the menu bar.
class StandInWizard : public cvx::fw::Window, public WizardWindowRole {
public:
    StandInWizard() {
        Create<StandInWizard>(kWizardDesign, kWizardControls, std::span<const cvx::fw::HandlerBinding<StandInWizard>>{});
        SetTitle(App().fAppName);
        setObjectName(QStringLiteral("ProfilingMainDialog"));
    }
    // Closing the main window ends the run.
    bool Event_CancelClose() override {
        App().DoQuit();
    }
};

class StandIns : public AppParts {
public:
    std::unique_ptr<cvx::fw::Window> CreateWizard() override { return MakeStandInWizard(); }
    void ShowSplash(bool, bool, int) override {}
    void ShowWelcome() override {}
    void RunUpdateCheck(bool) override {}
    void ShowInitialPageSetupRequest(const std::string& message) override { App().DoAlert(message, false, false); }
    bool StartEngine() override { return true; }
    void StopEngine() override {}
    std::unique_ptr<cvx::datafiles::MeasurementJob> CreateDataOnlyJob() override { return nullptr; }
    void RunTool(const std::string&) override { App().DoBeep(); }
};

class QtLaunchKeys : public LaunchKeys {
public:
    bool CommandHeld() const override {
        return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
    }
    bool ShiftHeld() const override { return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; }
};

}  // namespace

std::unique_ptr<cvx::fw::Window> MakeStandInWizard() { return std::make_unique<StandInWizard>(); }
std::unique_ptr<AppParts> MakeStandInParts() { return std::make_unique<StandIns>(); }
std::unique_ptr<LaunchKeys> MakeQtLaunchKeys() { return std::make_unique<QtLaunchKeys>(); }

}  // namespace cvx::core
