#pragma once
// The application object: the one object of the run, reached through App().
// This file holds its error report, alerts and prompts, version texts,
// system and build queries and control helpers; the settings, folders,
// preferences and services join it in their own files.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <vector>
#include <memory>
#include <string>
#include <type_traits>

#include "AppDataFileHost.h"
#include "AppParts.h"
#include "AppSettings.h"
#include "BooleanSettings.h"
#include "ColourState.h"
#include "PictureMatcher.h"
#include "DocumentBatch.h"
#include "DocumentForwarder.h"
#include "FolderTree.h"
#include "Framework.h"
#include "Menu.h"
#include "MenuEnabling.h"
#include "PrefsFile.h"
#include "PrinterSetup.h"
#include "PulseSoundOutput.h"
#include "SingleInstanceLock.h"
#include "SoundPlayer.h"
#include "Sounds.h"
#include "WindowRoles.h"
#include "OSFlags.h"
#include "TextPromptModal.h"

class Corvex3PrintApp : public cvx::fw::Application, public OSFlags {
public:
    Corvex3PrintApp();
    ~Corvex3PrintApp() override;

    // --- Identity and run values ---
    std::string fAppName = "CorvexPRINT";
    int64_t fMyModuleNumber = 1;
    bool fQuitting = false;
    bool fUserCancel = false;
    std::string mOSName;

    // --- Framework events ---
    bool Event_UnhandledException(std::exception_ptr error) override;
    // The start-up sequence and the release of the owned objects.
    void Event_Open() override;
    void Event_Close() override;
    // One document handed over (launch, second launch, tests).
    void Event_OpenDocument(const std::filesystem::path& item);
    void Event_EnableMenuItems() { DoEnableMenuItems(); }

    // --- Where start-up finds things; tests point them at temporary folders ---
    struct Environment {
        QString appFolder;              // the installed tree's root
        QString libraryFolder;          // the two run-time libraries
        cvx::core::FolderTreeRoots roots = cvx::core::FolderTreeRoots::FromEnvironment();
        QString lockFolder = cvx::core::SingleInstanceLock::DefaultLockFolder();
        bool listenForDocuments = true;  // the second launch's socket
        // The sound output; tests give silent ones.
        std::function<std::unique_ptr<cvx::core::NotePlayer>()> makeNotePlayer;
        std::function<std::unique_ptr<cvx::core::SoundLoader>()> makeSoundLoader;
        static Environment FromExecutable();
    };
    Environment fEnvironment = Environment::FromExecutable();
    void SetParts(std::unique_ptr<cvx::core::AppParts> parts) { fParts = std::move(parts); }
    void SetLaunchKeys(std::unique_ptr<cvx::core::LaunchKeys> keys) { fKeys = std::move(keys); }
    // Files named on the command line, handed over once start-up is done.
    std::vector<std::filesystem::path> fLaunchDocuments;
    cvx::core::AppParts& Parts() { return cvx::fw::Deref(fParts.get()); }

    // --- Owned objects ---
    std::unique_ptr<cvx::fw::Window> fProfilingMainDialog;
    std::unique_ptr<cvx::core::DocumentBatch> fOpenDocumentTimer;
    std::unique_ptr<cvx::core::PrinterSetup> fPrintSetup;
    // The data files' view of the application, with the header record.
    std::unique_ptr<cvx::core::AppDataFileHost> fXMLInfo;
    std::unique_ptr<cvx::core::SingleInstanceLock> fMutex;
    std::unique_ptr<cvx::core::DocumentForwarder> fForwarder;
    std::unique_ptr<cvx::core::FolderOpener> fFolderOpener;
    std::unique_ptr<cvx::core::FolderTree> fFolders;
    std::unique_ptr<cvx::core::PrefsFile> fPrefs;
    bool fEngineStarted = false;

    // --- Display colour management ---
    cvx::colour::ColourState fColour;
    // Builds fColour from the display that shows the wizard and the wizard's
    // RGB conversion working space; the last step of start-up.
    void DoColorSettings();
    // The same with the given display profile file ("" for none: sRGB).
    void DoColorSettings(const QString& displayProfileFile);
    // The wizard's preview conversions (see PictureMatcher); expected
    // failures are told through DoAlert without don't-show box or Cancel.
    void DoMakePictureUsingDisplayProfile(const QImage& source, QImage& result,
                                          cmsHPROFILE sourceProfile, cmsHPROFILE displayProfile);
    bool DoMakePictureUsingPrinterProfile(const QImage& source, QImage& result,
                                          cmsHPROFILE sourceProfile, cmsHPROFILE printerProfile);
    bool DoMakePictureUsingProofingTransform(const QImage& source, QImage& result,
                                             cmsHPROFILE inputProfile, cmsHPROFILE outputProfile,
                                             cmsHPROFILE proofingProfile);
    // The note player of the feedback sounds, with the sound files beside it.
    std::unique_ptr<cvx::core::NotePlayer> fNotePlayer;

    // --- Settings and run values ---
    cvx::core::AppSettings fSettings;
    bool fMutexEntered = false;
    bool fFastLaunch = false;
    bool fPicking = false;
    bool fNeedsSetupString = false;
    bool fStartupDone = false;
    std::string fTempProfileName;
    std::string fAboutText;
    cvx::fw::Window* fTargetWindow = nullptr;
    cvx::fw::Window* fImageWindow = nullptr;
    int64_t fNumInfoWindows = 0;
    int64_t fMaxInfoWindows = 1;
    int64_t fPrinterWidth = 0, fPrinterHeight = 0;
    int64_t fPrinterHorizontalDPI = 72, fPrinterVerticalDPI = 72;
    double fPageWidthInches = 0.0, fPageHeightInches = 0.0;
    // The video tutorials' web host.
    std::string fTutorialsHost = "www.lumora.com";

    // --- Menus ---
    cvx::core::Menu& MenuBar() { return *fMenu; }
    void DoRemoveUnusedMenus1();
    void DoEnableMenuItems();
    void DoRemoveTorvaneIfPresent();
    // The handler registered for the item's name; false when it has none.
    bool MenuCommand(const std::string& itemName);
    bool HasMenuHandler(const std::string& itemName) const;
    // The wizard window's role, or null.
    cvx::core::WizardWindowRole* Wizard();

    // --- Page setup and printing ---
    bool LoadSetupString();
    bool DoOutputSetup(bool atStartUp);
    bool DoPageSetup();
    bool DoPrint();
    cvx::fw::Window* FirstVisibleWindow();

    // --- Preferences and windows of start-up ---
    void PrefsWrite();
    // Clears every don't-show-again setting and writes the preferences.
    void DoResetDSA() {
        fSettings.ResetDSA();
        PrefsWrite();
    }
    void DoAbout(bool splash, bool about);
    void DisplayWelcomeWagon();
    // Feedback sound n (0 to 7); nothing before start-up made the player.
    void PlaySound(int64_t n);

    // --- Unexpected-error report ---
    // Shows the coded report (unless the run is ending) and quits when
    // `quit` is true.
    void HandleExceptionByCode(std::exception_ptr error, int64_t module, int64_t location, bool quit);
    // The kind number and name of an error; true only for the end of the run.
    static bool GetExceptionData(std::exception_ptr error, int64_t& kindNumber, std::string& kindName);
    // "[001:024]"
    static std::string LocationText(int64_t module, int64_t location);

    // --- Alerts and prompts ---
    // Modal alert; true when the user cancelled. With the box, its state is
    // left in the setting "fDSA".
    bool DoAlert(const std::string& message, bool withDontShow, bool withCancel);
    // One-line prompt; reply in: the default text, out: the text entered or
    // empty when cancelled. True when cancelled.
    bool DoTextPrompt(const std::string& prompt, std::string& reply);
    void DoBeep();
    void AllowEventsFor(int64_t ticks);
    // Ends the run; nothing after the call runs.
    [[noreturn]] void DoQuit();
    [[noreturn]] void DoQuit(const std::string& message);

    // The application writes no log.
    void LogInit() {}
    void LogWrite(const std::string&) {}
    void LogPrintSetupInfo() {}
    void LogWriteEncodingInfo() {}
    void WriteLogWindow(const std::string&) {}
    std::string GetTextEncodingInfo() { return {}; }

    // --- Version information ---
    std::string GetVersionString(const std::string& templateText, bool withStageName);
    void GetStageStrings(std::string& shortMark, std::string& longName);
    double GetLibVersion();

    // --- System and build queries ---
    // Sets the operating-system flags and mOSName; false when the system is
    // refused (the run has then been ended).
    bool DoSetOSFlags();
    bool NeedsRefreshFix() const;
    bool IsFrenchBuild() const;
    bool IsItalianBuild() const;
    bool IsGermanBuild() const;
    bool IsSpanishBuild() const;
    bool IsRussianBuild() const;
    bool IsJapaneseBuild() const;
    bool IsKoreanBuild() const;
    bool IsEuropeanBuild() const;
    bool IsInvisible(const std::string& name) const { return false; }

    // --- Keys and control helpers ---
    static bool IsMeasureKey(const std::string& key);
    void ResizeBevelButton(cvx::fw::Window& window, cvx::fw::BevelButton& button, int64_t margin,
                           bool keepLeftEdge);
    void ResizeBevelButtonPair(cvx::fw::Window& window, cvx::fw::BevelButton& leftButton,
                               cvx::fw::BevelButton& rightButton, int64_t margin);

    // --- Services given by other parts of the application ---
    void SetBooleanSettings(BooleanSettings* settings) { fBooleanSettings = settings; }
    BooleanSettings& Settings() { return cvx::fw::Deref(fBooleanSettings); }
    TextPromptFactory fTextPromptFactory;
    // The engine library's version, read by the engine binding.
    std::function<double()> fLibVersionSource;

private:
    void StartUp();
    bool TakeSingleInstanceLock();
    bool CheckLibraries();
    void ResumeOffer();
    void RegisterMenuHandlers();
    void AttachMenuBar(cvx::fw::Window& window);
    void DeliverLaunchDocuments();
    void MakeSoundsAndPictures();
    // Releases the sound objects in their fixed order, the output last.
    void ReleaseSounds();
    cvx::colour::PictureMatcher& PictureConversions();

    std::unique_ptr<cvx::core::AppParts> fParts;
    std::unique_ptr<cvx::core::LaunchKeys> fKeys;
    std::unique_ptr<BooleanSettings> fSettingsView;
    // The real sound output, unless tests gave both stand-ins.
    std::unique_ptr<cvx::core::PulseSoundOutput> fSoundOutput;
    std::unique_ptr<cvx::core::SoundLoader> fSoundLoader;
    std::unique_ptr<cvx::core::Sounds> fSounds;
    std::unique_ptr<cvx::core::SoundPlayer> fSoundPlayer;
    std::unique_ptr<cvx::core::Menu> fMenu;
    std::map<std::string, std::function<bool()>, std::less<>> fMenuHandlers;
    cvx::core::InstrumentCheck fInstrumentCheck;
    InMemoryBooleanSettings fOwnSettings;
    BooleanSettings* fBooleanSettings = &fOwnSettings;
    bool fReporting = false;
    std::unique_ptr<cvx::colour::PictureMatcher> fPictureMatcher;
};

// The application object; NilObjectException when none exists.
Corvex3PrintApp& App();

// Sets the version data of this build on the application object.
void ApplyBuildVersion(cvx::fw::Application& app);

// Runs a method's work inside its error handler: a failure is reported with
// the class's module number and the method's location number, and the
// method then gives its neutral result (value-initialised).
template <class F>
auto Guarded(int64_t module, int64_t location, F&& body) -> decltype(body()) {
    using R = decltype(body());
    try {
        return body();
    } catch (...) {
        App().HandleExceptionByCode(std::current_exception(), module, location, true);
        if constexpr (!std::is_void_v<R>) return R{};
    }
}
