// Start-up and shutdown of the application object.
#include <QImage>
#include <QPixmap>
#include <QWindow>

#include "AppSettingsView.h"
#include "Corvex3PrintApp.h"
#include "DesktopFolderOpener.h"
#include "InstrumentButtonBridge.h"
#include "MeasurementFileCommands.h"
#include "Pictures.h"
#include "TextCatalogue.h"

using cvx::core::ReplaceAll;

namespace {
constexpr int64_t kLocationOpen = 1;
constexpr int64_t kLocationOpenDocument = 40;
constexpr const char* kEngineLibrary = "libCorvexPRINT.so";
constexpr const char* kDriverLibrary = "qvscdrv.so";
}  // namespace

// The application folder is derived from the executable's folder, and the libraries are expected
// in its "Frameworks" subfolder. The other members keep their defaults.
Corvex3PrintApp::Environment Corvex3PrintApp::Environment::FromExecutable() {
    Environment env;
    env.appFolder = cvx::core::FolderTree::ApplicationFolderForExecutable(
        QString::fromStdString(cvx::fw::ExecutableFolder()));
    env.libraryFolder = env.appFolder + QStringLiteral("/Frameworks");
    return env;
}

void Corvex3PrintApp::Event_Open() {
    Guarded(fMyModuleNumber, kLocationOpen, [&] { StartUp(); });
}

// The step order carries dependencies. Defaults come before the preferences are read, and the lock
// comes before any document is accepted. fXMLInfo exists before the batch can open anything, and
// the preferences are read before the welcome and update checks consult them. The wizard exists
// before DoOutputSetup. An early return leaves the batch never set ready.
void Corvex3PrintApp::StartUp() {
    // 1, 2: identity; every setting gets its default before the file is read.
    fAppName = NVK_21_Strings::kAppName();
    fMyModuleNumber = 1;
    fSettings.SetDefaults();
    // Writes made through the view before step 17 do nothing, because PrefsWrite needs fPrefs.
    fSettingsView = std::make_unique<cvx::core::AppSettingsView>(fSettings, [this] { PrefsWrite(); });
    SetBooleanSettings(fSettingsView.get());
    // LaunchKeys assigned before StartUp are kept; the Qt keyboard reader is made only when none
    // is set.
    if (!fKeys) fKeys = cvx::core::MakeQtLaunchKeys();
    fMenu = std::make_unique<cvx::core::Menu>();
    RegisterMenuHandlers();

    // 3: one copy per user.
    if (!TakeSingleInstanceLock()) return;

    // 4: the documents batch; documents wait until start-up is done.
    cvx::core::DocumentBatch::Actions actions;
    // The actions dereference fXMLInfo, which is created only at step 13. They are run by the
    // batch, which is released at the end of start-up.
    actions.open = [this](const std::filesystem::path& p) {
        cvx::fw::Deref(fXMLInfo.get()).Commands().DoOpenDocuments({p});
    };
    actions.merge = [this](const std::filesystem::path& a, const std::filesystem::path& b) {
        cvx::fw::Deref(fXMLInfo.get()).Commands().DoOpenDocuments({a, b});
    };
    actions.alert = [this](const std::string& m) { DoAlert(m, false, false); };
    actions.appName = fAppName;
    fOpenDocumentTimer = std::make_unique<cvx::core::DocumentBatch>(std::move(actions));
    // Launch documents are queued in the fresh batch rather than opened now.
    fOpenDocumentTimer->ResetOpenDocuments();
    DeliverLaunchDocuments();

    // 5 to 7: launch keys, page setup.
    fFastLaunch = fKeys->CommandHeld();
    fSettings.fFastLaunch = fFastLaunch;
    fSettings.fOurEncoding = "UTF-8";
    // A throwing PrinterSetup constructor leaves fPrintSetup empty. The alert below reports it,
    // and LoadSetupString then skips its work.
    try {
        fPrintSetup = std::make_unique<cvx::core::PrinterSetup>();
    } catch (const std::exception&) {
        fPrintSetup.reset();
    }
    // Set so the first DoOutputSetup or DoPageSetup applies the stored setup string exactly once.
    fNeedsSetupString = true;
    if (!fPrintSetup) {
        DoAlert(ReplaceAll(NVK_21_Strings::kErrCouldntMakePrinterSetup(), NVK_21_Strings::kAppNameSub(), fAppName),
                false, false);
    }

    // 8: the folder tree; a missing folder ends the run.
    cvx::core::AppHooks hooks;
    hooks.alert = [this](const std::string& m) { DoAlert(m, false, false); };
    hooks.quit = [this] { DoQuit(); };
    fFolderOpener = cvx::core::MakeDesktopFolderOpener();
    fFolders = std::make_unique<cvx::core::FolderTree>(hooks, fEnvironment.roots, fFolderOpener.get());
    // A false result ends start-up here; the folder tree reports through hooks.alert and
    // hooks.quit.
    if (!fFolders->DoHookIntoFolders(fEnvironment.appFolder)) return;

    // 9: the note player, the sound files and the pictures.
    MakeSoundsAndPictures();

    // 10: this run's temporary profile name.
    fTempProfileName = cvx::datafiles::MeasurementFileCommands::DoAssignTempProfileName();

    // 11, 12: system flags, menu trimming.
    if (!DoSetOSFlags()) return;
    DoRemoveUnusedMenus1();

    // 13: the data files' header record.
    fXMLInfo = std::make_unique<cvx::core::AppDataFileHost>(*this);

    // 14: both run-time libraries, then the engine.
    fQuitting = false;
    if (!CheckLibraries()) return;
    fEngineStarted = Parts().StartEngine();
    if (!fEngineStarted || fQuitting) DoQuit();

    // 15, 16: date, splash.
    fImageWindow = nullptr;
    fSettings.fDate = cvx::core::DefaultJobDate();
    // DoAbout with splash shows the window for three seconds.
    if (!fFastLaunch) DoAbout(true, false);

    // 17: preferences; Shift deletes them for this run.
    fPrefs = std::make_unique<cvx::core::PrefsFile>(fSettings, fAppName, hooks);
    fPrefs->SetFolder(fFolders->fPreferencesFolder);
    // Shift both deletes the preferences file and drops the in-memory setup string, and PrefsOpen
    // is told that Shift was held.
    if (fKeys->ShiftHeld()) {
        fPrefs->PrefsDelete();
        fSettings.fPrintSetupString.clear();
    }
    fPrefs->PrefsOpen(fKeys->ShiftHeld());

    // 18, 19, 20: welcome, wizard, update check.
    if (!fSettings.fDSAWelcome) DisplayWelcomeWagon();
    fProfilingMainDialog = Parts().CreateWizard();
    AttachMenuBar(*fProfilingMainDialog);
    fProfilingMainDialog->Show();
    if (fSettings.fCheckForUpdates) Parts().RunUpdateCheck(true);

    // 21, 22: printer set-up, then the wizard's first page.
    if (!DoOutputSetup(true)) DoQuit();
    fProfilingMainDialog->Show();
    if (auto* wizard = Wizard()) wizard->BumpPage(0, 0);

    // 23: the About caption.
    fPicking = false;
    fAboutText = NVK_21_Strings::kAbout() + " " + fAppName + NVK_21_Strings::kEllipsis();
    // A menu without an About item stops start-up with NilObjectException.
    if (!MenuBar().Has("About")) throw cvx::fw::NilObjectException("no About item");
    MenuBar().SetCaption("About", fAboutText);

    // 25, 26: resume offer, colour state.
    if (fSettings.fQuitStandardFlag != -1) ResumeOffer();
    DoColorSettings();

    // SetReady comes last, so queued documents open only once every part above exists.
    fStartupDone = true;
    fOpenDocumentTimer->SetReady();
}

// Factories from the environment take priority. A PulseSoundOutput is made only when at least one
// factory is missing, and it supplies the missing player or loader. An unknown picture name gives
// an empty pixmap.
void Corvex3PrintApp::MakeSoundsAndPictures() {
    const QString resources = cvx::core::ApplicationResourcesFolder(fEnvironment.appFolder);
    if (!fEnvironment.makeNotePlayer || !fEnvironment.makeSoundLoader)
        fSoundOutput = std::make_unique<cvx::core::PulseSoundOutput>();
    fNotePlayer = fEnvironment.makeNotePlayer ? fEnvironment.makeNotePlayer() : fSoundOutput->MakeNotePlayer();
    fSoundLoader = fEnvironment.makeSoundLoader ? fEnvironment.makeSoundLoader() : fSoundOutput->MakeSoundLoader();
    fSounds = std::make_unique<cvx::core::Sounds>(resources, *fSoundLoader);
    fSoundPlayer = std::make_unique<cvx::core::SoundPlayer>(fSettings, *fSounds, *fNotePlayer,
                                                            [this](int ticks) { AllowEventsFor(ticks); });
    cvx::core::SetPictureFolder(resources);
    cvx::fw::SetPictureProvider([](std::string_view name) {
        const QImage* picture = cvx::core::Picture(std::string(name).c_str());
        return picture != nullptr ? QPixmap::fromImage(*picture) : QPixmap();
    });
}

// The sound player goes first because it was built from references to fSounds and fNotePlayer.
void Corvex3PrintApp::ReleaseSounds() {
    // The output goes last: its thread then ends within a moment, whatever
    // still plays.
    fSoundPlayer.reset();
    fNotePlayer.reset();
    fSounds.reset();
    fSoundLoader.reset();
    fSoundOutput.reset();
}

// Does nothing before step 9 or after ReleaseSounds.
void Corvex3PrintApp::PlaySound(int64_t n) {
    if (fSoundPlayer) fSoundPlayer->PlaySound(n);
}

// Handles three outcomes. Unavailable runs without a lock. HeldElsewhere forwards launch documents
// to the running copy or alerts, then quits. Entered records the lock and, when enabled, listens
// for documents from later launches.
bool Corvex3PrintApp::TakeSingleInstanceLock() {
    fMutexEntered = false;
    fMutex = std::make_unique<cvx::core::SingleInstanceLock>(fAppName, fEnvironment.lockFolder);
    auto result = fMutex->TryEnter();
    if (result == cvx::core::SingleInstanceLock::EnterResult::Unavailable) {
        // No lock can be made here: run without one.
        fMutex.reset();
        return true;
    }
    const QString socketName = cvx::core::DocumentForwarder::SocketName(fAppName);
    if (result == cvx::core::SingleInstanceLock::EnterResult::HeldElsewhere) {
        fMutex.reset();
        // A second launch that names files hands them to the running copy
        // and ends quietly.
        if (!fLaunchDocuments.empty() && cvx::core::DocumentForwarder::Forward(socketName, fLaunchDocuments)) {
            fQuitting = true;
            Quit(0);
        }
        std::string message = ReplaceAll(NVK_21_Strings::k21AlreadyRunningDuo(), "#1", NVK_21_Strings::kAppName());
        message = ReplaceAll(message, "#2", NVK_21_Strings::kAppName2());
        DoAlert(message, false, false);
        DoQuit();
    }
    // DoQuit leaves the lock only when this flag shows the run actually holds it.
    fMutexEntered = true;
    if (fEnvironment.listenForDocuments) {
        // Forwarded paths go through Event_OpenDocument, so they are queued in the batch like
        // launch documents.
        fForwarder = std::make_unique<cvx::core::DocumentForwarder>(
            [this](const std::filesystem::path& p) { Event_OpenDocument(p); });
        fForwarder->Listen(socketName);
    }
    return true;
}

// Checks the engine and the driver library in the library folder; a result other than Ok alerts
// and quits.
bool Corvex3PrintApp::CheckLibraries() {
    for (const char* name : {kEngineLibrary, kDriverLibrary}) {
        std::string path = (fEnvironment.libraryFolder + QLatin1Char('/') + QLatin1String(name)).toStdString();
        if (cvx::fw::CheckLibraryFile(path) != cvx::fw::LibraryCheck::Ok) {
            DoAlert(NVK_21_Strings::kErrorMissingLibrary(), false, false);
            DoQuit();
        }
    }
    return true;
}

void Corvex3PrintApp::DeliverLaunchDocuments() {
    for (const auto& p : fLaunchDocuments) Event_OpenDocument(p);
}

void Corvex3PrintApp::Event_OpenDocument(const std::filesystem::path& item) {
    Guarded(fMyModuleNumber, kLocationOpenDocument, [&] {
        // Before the batch exists nothing can be accepted; start-up hands the
        // launch documents over itself.
        if (fOpenDocumentTimer) fOpenDocumentTimer->Event_OpenDocument(item);
    });
}

// Readiness is computed before the alert. A true alert result clears the flag. Otherwise, with a
// live instrument, sound 1 plays, the flag is cleared and the wizard moves on. Without a live
// instrument an alert follows and the flag stays set, so the offer returns at the next start.
void Corvex3PrintApp::ResumeOffer() {
    auto* wizard = Wizard();
    cvx::core::InstrumentPresence* instrument = wizard != nullptr ? wizard->Instrument() : nullptr;
    bool ready = instrument != nullptr && instrument->IsAlive();
    std::string message =
        ReplaceAll(Q7R_31_Strings::k31ResumeAfterStandardTargetPrint(), NVK_21_Strings::kAppNameSub(), fAppName);
    if (DoAlert(message, false, true)) {
        fSettings.fQuitStandardFlag = -1;
        PrefsWrite();
    } else if (ready) {
        PlaySound(1);
        fSettings.fQuitStandardFlag = -1;
        PrefsWrite();
        if (wizard != nullptr) wizard->BumpPage(0, 4);
    } else {
        DoAlert(ReplaceAll(Q7R_31_Strings::k31NoSpectroAttached(), NVK_21_Strings::kAppNameSub(), fAppName), false,
                false);
    }
}

// Does nothing until step 17 has created the preferences file.
void Corvex3PrintApp::PrefsWrite() {
    if (fPrefs) fPrefs->PrefsWrite();
}

// The splash stays 3 seconds and the About window 15.
void Corvex3PrintApp::DoAbout(bool splash, bool about) {
    Guarded(fMyModuleNumber, 14, [&] { Parts().ShowSplash(splash, about, splash ? 3 : 15); });
}

void Corvex3PrintApp::DisplayWelcomeWagon() { Parts().ShowWelcome(); }

// Null when there is no wizard or it does not play WizardWindowRole.
cvx::core::WizardWindowRole* Corvex3PrintApp::Wizard() {
    return dynamic_cast<cvx::core::WizardWindowRole*>(fProfilingMainDialog.get());
}

// The lock is released and reset first, so a second DoQuit does not leave it again. The temporary
// profile is then deleted before Quit(0).
void Corvex3PrintApp::DoQuit() {
    if (fMutex && fMutexEntered) {
        fMutex->Leave();
        fMutex.reset();
    }
    if (auto* wizard = Wizard()) wizard->DoDeleteTempProfile();
    fQuitting = true;
    Quit(0);
}

void Corvex3PrintApp::Event_Close() {
    // The instrument's button has nowhere to go any more.
    cvx::core::InstrumentButtonBridge::Instance().Uninstall();
    // Releasing the wizard releases its instrument controller, which closes
    // the driver connection and joins its event thread.
    fProfilingMainDialog.reset();
    fOpenDocumentTimer.reset();
    fPrintSetup.reset();
    ReleaseSounds();
    fXMLInfo.reset();
    // The engine is stopped only if StartEngine succeeded and parts exist. The flag is then
    // cleared so a repeated close does not stop it twice.
    if (fEngineStarted && fParts) fParts->StopEngine();
    fEngineStarted = false;
    fForwarder.reset();
}
