/*
 * Implements the application's parts interface by handing each start-up and menu hook to the
 * module that owns it. The engine hooks share state with the application object: StartEngine sets
 * the engine and driver library paths from the environment's library folder, makes the SpectroLib,
 * and installs a version callback that reads it, and StopEngine removes that callback before
 * dropping the library. InstallApplicationParts gives the application a fresh parts object
 * together with its text prompt factory.
 */
#include "ApplicationParts.h"

#include <filesystem>
#include <optional>

#include "AppProfilingHost.h"
#include "Corvex3PrintApp.h"
#include "DataOnlyJob.h"
#include "EngineLibrary.h"
#include "InfoDialogWizard.h"
#include "InitialPageSetupDialog.h"
#include "InstrumentTools.h"
#include "PreferencesDialog.h"
#include "SoftwareUpdateCheck.h"
#include "SpectroLib.h"
#include "SplashScreen.h"
#include "TextPromptWindowModal.h"
#include "ToolCommands.h"
#include "WelcomeCorvexPrint.h"
#include "WizardFactory.h"

namespace cvx::app {

namespace {

class ApplicationParts : public cvx::core::AppParts {
public:
    std::unique_ptr<cvx::fw::Window> CreateWizard() override { return cvx::wizard::MakeProfilingMainDialog(); }

    void ShowSplash(bool splash, bool about, int /*seconds: the window's role decides*/) override {
        cvx::dialogs::DoAbout(splash, about);
    }

    void ShowWelcome() override {
        // The welcome window adds the language folder to the help folder.
        std::optional<std::filesystem::path> help;
        // Both the folder set and a non-empty help path are needed; parent_path drops the last
        // component, so "/opt/app/help/en" is passed on as "/opt/app/help".
        if (App().fFolders && !App().fFolders->fHelpFolder.isEmpty()) {
            help = std::filesystem::path(App().fFolders->fHelpFolder.toStdString()).parent_path();
        }
        WelcomeCorvexPrint::DoModal(help);
    }

    void RunUpdateCheck(bool automaticCheck) override { SoftwareUpdateCheck::Run(automaticCheck); }

    void ShowInitialPageSetupRequest(const std::string& message) override {
        cvx::settingsui::ShowInitialPageSetupRequest(message);
    }

    bool StartEngine() override {
        Corvex3PrintApp& app = App();
        // The engine is looked for where the application checked it.
        cvx::profiling::SetEngineLibraryPath(
            (app.fEnvironment.libraryFolder + QStringLiteral("/libCorvexPRINT.so")).toStdString());
        cvx::profiling::SetDriverLibraryPath(
            (app.fEnvironment.libraryFolder + QStringLiteral("/qvscdrv.so")).toStdString());
        // The library is built over the application's fQuitting, which the result below reads
        // right after construction.
        fZK_Spectro = std::make_unique<cvx::profiling::SpectroLib>(false, app.fQuitting);
        // The lambda captures this, so it must not outlive the parts object; it reports 0.0 while
        // no library is held.
        app.fLibVersionSource = [this] { return fZK_Spectro ? fZK_Spectro->GetVersion() : 0.0; };
        // A set fQuitting at this point makes start-up report the engine as not started.
        return !app.fQuitting;
    }

    void StopEngine() override {
        // Cleared before the library goes, so from here on the application holds no callback into
        // this object.
        App().fLibVersionSource = nullptr;
        fZK_Spectro.reset();
    }

    std::unique_ptr<cvx::datafiles::MeasurementJob> CreateDataOnlyJob() override {
        // Every data-only job is made over this object's single fHost.
        return std::make_unique<cvx::profiling::DataOnlyJob>(fHost);
    }

    // The preferences window, the instrument windows and the tools come
    // with their own windows.
    void RunTool(const std::string& itemName) override {
        // Each named item opens its own window and returns; any other name goes to the tools
        // command table.
        if (itemName == "EditPreferences") return cvx::settingsui::DoPrefs();
        if (itemName == "ToolsCalibrate") return cvx::instrument::DoToolsFullCalibrate();
        if (itemName == "ToolsMeasure") return cvx::instrument::DoToolsMeasure();
        if (itemName == "ToolsConfigureWJ") return cvx::instrument::DoToolsConfigureWJ();
        if (itemName == "ToolsInfo") return cvx::tools::DoToolsInfo();
        // A false result from the table, as for a name it does not know, only beeps.
        if (!cvx::tools::RunToolsCommand(itemName)) App().DoBeep();
    }

private:
    // Lives as long as the parts object and is handed to every data-only job.
    cvx::profiling::AppProfilingHost fHost;
    // Null before StartEngine and after StopEngine.
    std::unique_ptr<cvx::profiling::SpectroLib> fZK_Spectro;
};

}  // namespace

// Must run before the application asks for any part or text prompt.
void InstallApplicationParts(Corvex3PrintApp& app) {
    app.SetParts(std::make_unique<ApplicationParts>());
    app.fTextPromptFactory = cvx::dialogs::TextPromptWindowFactory();
}

}  // namespace cvx::app
