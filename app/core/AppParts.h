#pragma once
// The windows and services of other parts of the application that start-up
// and the menu commands create: the wizard, the splash, welcome, update and
// page-setup request windows, the tool windows, the engine binding and the
// data-only profiling jobs. The application object reaches them only through
// this one factory, so each part plugs in where it lands (the program's is
// built above the core; tests give their own).

#include <filesystem>
#include <memory>
#include <string>

#include "Framework.h"
#include "MeasurementJob.h"

namespace cvx::core {

class AppParts {
public:
    virtual ~AppParts() = default;

    // ProfilingMainDialog; the window plays WizardWindowRole.
    virtual std::unique_ptr<cvx::fw::Window> CreateWizard() = 0;
    // SplashScreen(splash, about, seconds), run modally.
    virtual void ShowSplash(bool splash, bool about, int seconds) = 0;
    // WelcomeCorvexPrint.DoModal.
    virtual void ShowWelcome() = 0;
    // SoftwareUpdateCheck(automaticCheck), shown modally while it asks.
    virtual void RunUpdateCheck(bool automaticCheck) = 0;
    // InitialPageSetupDialog(message, cancelAllowed False), modal.
    virtual void ShowInitialPageSetupRequest(const std::string& message) = 0;
    // The engine binding (SpectroLib): initialise, read the version, register
    // its callbacks. False when the run must end (it has alerted).
    virtual bool StartEngine() = 0;
    virtual void StopEngine() = 0;
    // A profiling job that holds data only (the opening and merging of
    // measurement files); null when none can be made.
    virtual std::unique_ptr<cvx::datafiles::MeasurementJob> CreateDataOnlyJob() = 0;
    // The launchers of the Preferences and Tools items (item name).
    virtual void RunTool(const std::string& itemName) = 0;
};

// Modifier keys held at launch.
class LaunchKeys {
public:
    virtual ~LaunchKeys() = default;
    virtual bool CommandHeld() const = 0;  // Ctrl on Linux
    virtual bool ShiftHeld() const = 0;
};

// The keyboard's state as Qt sees it.
std::unique_ptr<LaunchKeys> MakeQtLaunchKeys();

}  // namespace cvx::core
