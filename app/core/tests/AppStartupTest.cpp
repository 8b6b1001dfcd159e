// Scripted start-ups of the application object with stand-in parts, in a
// temporary home: first run, a stored page setup, a crash marker, Shift,
// a second copy, missing and damaged libraries.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "FileTypes.h"
#include "Globals422.h"
#include "RecordedSink.h"
#include "SingleInstanceLock.h"
#include "StartUpTestSupport.h"

namespace {

// The window FakeWizard is built from: 300 by 200 with one spare label.
const cvx::fw::WindowDesign kDesign{.width = 300, .height = 200};
const cvx::fw::ControlDesign kControls[] = {
    {.name = "Spare", .kind = cvx::fw::ControlKind::Label, .bounds = {0, 0, 10, 10}}};

// Records the wizard's page bumps and temp-profile deletion in the shared log, so tests can see
// that the wizard was reached and, on a quit, cleaned up.
struct FakeWizard : cvx::fw::Window, cvx::core::WizardWindowRole {
    explicit FakeWizard(std::vector<std::string>& log) : log(log) {
        Create<FakeWizard>(kDesign, kControls, std::span<const cvx::fw::HandlerBinding<FakeWizard>>{});
    }
    // Only the page goes into the log, so the first wizard page shows as "page 0"; step is
    // ignored.
    void BumpPage(int step, int page) override { log.push_back("page " + std::to_string(page)); }
    void DoDeleteTempProfile() override { log.push_back("delete temp profile"); }
    std::vector<std::string>& log;
};

// Each start-up hook appends one fixed entry to the shared log, so a test can compare the exact
// order of steps; ShowSplash logs only its seconds, and CreateDataOnlyJob logs nothing.
struct FakeParts : cvx::core::AppParts {
    explicit FakeParts(std::vector<std::string>& log) : log(log) {}
    std::unique_ptr<cvx::fw::Window> CreateWizard() override {
        log.push_back("wizard");
        return std::make_unique<FakeWizard>(log);
    }
    void ShowSplash(bool splash, bool about, int seconds) override { log.push_back("splash " + std::to_string(seconds)); }
    void ShowWelcome() override { log.push_back("welcome"); }
    void RunUpdateCheck(bool automatic) override { log.push_back("update"); }
    void ShowInitialPageSetupRequest(const std::string&) override { log.push_back("page setup request"); }
    // Always succeeds, so start-up carries on past the engine.
    bool StartEngine() override {
        log.push_back("engine");
        return true;
    }
    void StopEngine() override { log.push_back("engine stopped"); }
    std::unique_ptr<cvx::datafiles::MeasurementJob> CreateDataOnlyJob() override { return nullptr; }
    void RunTool(const std::string& name) override { log.push_back("tool " + name); }
    std::vector<std::string>& log;
};

// Made before the application object and gone after it: its parts log
// into it until the close.
struct StartUpLog {
    std::vector<std::string> log;
};

// Base classes are built in declaration order, so StartUpLog's log exists before StartUpTest
// receives a FakeParts that refers to it, and it is destroyed after the application object.
class AppStartupTest : public StartUpLog, public StartUpTest {
protected:
    AppStartupTest() : StartUpTest(std::make_unique<FakeParts>(log)) {}

    // Scripts one answer: the window's alert text must equal message, and its first button closes
    // it.
    void ExpectAlert(const std::string& message) {
        script.Answer([message](cvx::fw::Window& w) {
            EXPECT_EQ(AlertMessage(w), message);
            Globals422::PushNormalButton(w, 0);
        });
    }
    // Replaces the application-name placeholder in a string-table text with CorvexPRINT, as the
    // shown alert has it.
    static std::string Named(const std::string& text) {
        return cvx::core::ReplaceAll(text, NVK_21_Strings::kAppNameSub(), "CorvexPRINT");
    }
    // Order-free check of whether a step ran at all.
    bool Contains(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// With no preferences the whole first-run path runs: engine, a 3-second splash, welcome, wizard,
// update check, page setup request, then the wizard's first page.
TEST_F(AppStartupTest, FirstRunAsksForAPageSetupAndStoresIt) {
    AnswerPageSetup(true);
    Start();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(app.fMutexEntered);
    EXPECT_EQ(log, (std::vector<std::string>{"engine", "splash 3", "welcome", "wizard", "update",
                                             "page setup request", "page 0"}));
    cvx::core::AppSettings stored = ReadPrefs();
    // rfind with position 0 can only match at the start, so this is a starts-with test on the
    // stored setup's header.
    EXPECT_EQ(stored.fPrintSetupString.rfind("CVXPAGESETUP 1\n", 0), 0u);
    EXPECT_EQ(stored.fCrashState, 0);
    EXPECT_GT(app.fPrinterWidth, app.fPrinterHeight);  // landscape
    // Page size in inches is the printer size in points over 72; for example 792 points gives 11
    // inches.
    EXPECT_DOUBLE_EQ(app.fPageWidthInches, app.fPrinterWidth / 72.0);
    EXPECT_EQ(app.MenuBar().Find("About")->caption, "About CorvexPRINT...");
    EXPECT_EQ(app.MenuBar().Find("ToolsInfo")->caption, "Information...");
    EXPECT_FALSE(app.MenuBar().Has("FileSaveAs"));
}

// Cancelling the first page setup brings an alert and a quit; the wizard still deletes its
// temporary profile.
TEST_F(AppStartupTest, CancellingTheFirstPageSetupQuits) {
    AnswerPageSetup(false);
    ExpectAlert(Named(NVK_21_Strings::kErrNoPageSetup()));
    Start();
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_TRUE(Contains("delete temp profile"));
    // The lock was left: a new copy may start.
    cvx::core::SingleInstanceLock again("CorvexPRINT", folders.Root());
    // Entering a lock of the same name and root succeeds only if the quitting run released its
    // own.
    EXPECT_EQ(again.TryEnter(), cvx::core::SingleInstanceLock::EnterResult::Entered);
}

// A stored Letter portrait setup is used as is: welcome and the update check are turned off, and
// Command skips the splash, so only engine, wizard and page 0 remain.
TEST_F(AppStartupTest, AStoredSetUpIsAppliedWithoutAsking) {
    cvx::core::PrinterSetup letter;
    letter.Printer().setPageSize(QPageSize(QPageSize::Letter));
    letter.Printer().setPageOrientation(QPageLayout::Portrait);
    const std::string stored = letter.SetupString();
    SeedPrefs([&](cvx::core::AppSettings& s) {
        s.fPrintSetupString = stored;
        s.fDSAWelcome = true;
        s.fCheckForUpdates = false;
    });
    keys->command = true;  // no splash
    Start();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_EQ(log, (std::vector<std::string>{"engine", "wizard", "page 0"}));
    // Letter is 612 by 792 points, so the height is 792 / 72 = 11 inches.
    EXPECT_EQ(app.fPrinterWidth, 612);
    EXPECT_EQ(app.fPrinterHeight, 792);
    EXPECT_DOUBLE_EQ(app.fPageHeightInches, 11.0);
    EXPECT_EQ(ReadPrefs().fCrashState, 0);
    // The stored setup string comes back byte for byte.
    EXPECT_EQ(ReadPrefs().fPrintSetupString, stored);
}

// A non-zero crash marker brings a warning, turns fRestorePageSetup off and asks for a new page
// setup even though one is stored; the marker is back to 0 afterwards.
TEST_F(AppStartupTest, ACrashMarkerTurnsTheRestoreOffWarnsAndAsksAgain) {
    SeedPrefs([&](cvx::core::AppSettings& s) {
        s.fPrintSetupString = cvx::core::PrinterSetup().SetupString();
        s.fCrashState = 2363;
        s.fDSAWelcome = true;
    });
    ExpectAlert(Named(NVK_21_Strings::k12CrashWarning()));
    AnswerPageSetup(true);
    Start();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(Contains("page setup request"));
    cvx::core::AppSettings after = ReadPrefs();
    EXPECT_FALSE(after.fRestorePageSetup);
    EXPECT_EQ(after.fCrashState, 0);
    EXPECT_FALSE(after.fPrintSetupString.empty());  // the fresh one
}

// The sideways orientation makes the stored setup unusable; it is dropped, the user is asked, and
// the new string starts with a printer= line instead of paper=.
TEST_F(AppStartupTest, ADamagedStoredSetUpIsDroppedAndAskedFor) {
    SeedPrefs([&](cvx::core::AppSettings& s) {
        s.fPrintSetupString = "CVXPAGESETUP 1\npaper=A4\norientation=sideways\n";
        s.fDSAWelcome = true;
    });
    AnswerPageSetup(true);
    Start();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(Contains("page setup request"));
    EXPECT_EQ(ReadPrefs().fPrintSetupString.rfind("CVXPAGESETUP 1\nprinter=", 0), 0u);
}

// With Shift held the stored preferences are ignored, so default settings bring back the welcome
// and the page setup request.
TEST_F(AppStartupTest, ShiftDeletesThePreferencesForThisRun) {
    SeedPrefs([&](cvx::core::AppSettings& s) {
        s.fPrintSetupString = cvx::core::PrinterSetup().SetupString();
        s.fDSAWelcome = true;
    });
    keys->shift = true;
    AnswerPageSetup(true);
    Start();
    EXPECT_TRUE(Contains("welcome"));  // defaults again
    EXPECT_TRUE(Contains("page setup request"));
}

// Another holder already has the lock: the alert names both products, and the run quits before any
// part is called, so the log stays empty and the other holder keeps its lock.
TEST_F(AppStartupTest, ASecondCopyIsRefused) {
    cvx::core::SingleInstanceLock first("CorvexPRINT", folders.Root());
    ASSERT_EQ(first.TryEnter(), cvx::core::SingleInstanceLock::EnterResult::Entered);
    ExpectAlert("There is already a copy of CorvexPRINT or Quillon PLUS running on your system. Please do not "
                "launch a second copy.");
    Start();
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_FALSE(app.fMutexEntered);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(first.Entered());
}

// Parameterised by the engine library file's contents; a null parameter means the file is not
// created at all.
class LibraryCheckTest : public AppStartupTest, public ::testing::WithParamInterface<const char*> {};

// The engine library file absent, empty, or text in its place.
TEST_P(LibraryCheckTest, AMissingOrDamagedLibraryAlertsAndQuits) {
    // A temporary folder becomes the library folder, holding a copy of the staged qvscdrv.so, so
    // only the engine library differs between cases.
    QTemporaryDir libs;
    app.fEnvironment.libraryFolder = libs.path();
    ASSERT_TRUE(QFile::copy(QStringLiteral(CVX_STAGE_DIR "/Frameworks/qvscdrv.so"), libs.filePath("qvscdrv.so")));
    if (GetParam() != nullptr) {
        QFile f(libs.filePath("libCorvexPRINT.so"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam());
    }
    // All three cases bring the same alert.
    ExpectAlert(NVK_21_Strings::kErrorMissingLibrary());
    Start();
    EXPECT_TRUE(app.IsQuitting());
    // The engine is never started, so the library check comes before StartEngine.
    EXPECT_FALSE(Contains("engine"));
}

INSTANTIATE_TEST_SUITE_P(EngineFile, LibraryCheckTest,
                         ::testing::Values(static_cast<const char*>(nullptr), "", "not a shared library\n"));

// A new user's home often has no ~/.config.
TEST_F(AppStartupTest, PreferencesOfAHomeWithoutConfigLandUnderTheConfigHomeOnly) {
    // Removing the config home shows that start-up creates the preferences folder instead of
    // falling back elsewhere.
    ASSERT_TRUE(QDir(folders.ConfigHome()).removeRecursively());
    const QString prefsName = QStringLiteral("CorvexPRINT 64-bit Prefs");
    // The staged program folder must not receive a preferences file, before or after the run.
    const QString beside = QStringLiteral(CVX_STAGE_DIR "/") + prefsName;
    ASSERT_FALSE(QFileInfo::exists(beside));
    AnswerPageSetup(true);
    Start();
    ASSERT_FALSE(app.IsQuitting());
    EXPECT_TRUE(QFileInfo(PrefsFolder() + "/" + prefsName).isFile());
    EXPECT_EQ(app.fPrefs->PrefsFileAbsolutePath(), PrefsFolder() + "/" + prefsName);
    EXPECT_FALSE(QFileInfo::exists(beside));
    EXPECT_EQ(ReadPrefs().fPrintSetupString.rfind("CVXPAGESETUP 1\n", 0), 0u);
}

// Preferences that cannot be written are told once; the run goes on with
// the first-run questions.
TEST_F(AppStartupTest, UnwritablePreferencesAreToldOnce) {
    const QString file = PrefsFolder() + "/CorvexPRINT 64-bit Prefs";
    // A directory with the preferences file's name makes every write of that file fail.
    ASSERT_TRUE(QDir().mkpath(file));
    ExpectAlert("CorvexPRINT can't save its preferences in \"" + file.toStdString() +
                "\". Settings changed now are kept only until CorvexPRINT quits.");
    AnswerPageSetup(true);
    Start();
    ASSERT_FALSE(app.IsQuitting());
    EXPECT_TRUE(Contains("page setup request"));
    app.fSettings.fNotes = "changed";
    app.PrefsWrite();  // an unscripted second alert would fail the test
    // Exactly one scripted window ran, the start-up alert, so the second failed write showed
    // nothing.
    EXPECT_EQ(script.WindowsRun(), 1u);
}

TEST_F(AppStartupTest, TheOpenCommandAsksForAMeasurementFileInItsFolder) {
    FileTypes::_Initialize();
    AnswerPageSetup(true);
    Start();
    ASSERT_FALSE(app.IsQuitting());
    cvx::fw::SystemDialogRequest asked;
    // Captures the open request and answers it as cancelled, so no file is opened.
    script.AnswerSystem([&](const cvx::fw::SystemDialogRequest& r) {
        asked = r;
        return cvx::fw::SystemDialogResult{};  // cancelled
    });
    app.MenuCommand("FileOpen");
    EXPECT_EQ(asked.kind, cvx::fw::SystemDialogRequest::Kind::OpenFile);
    EXPECT_EQ(asked.title, "Open Measurement File");
    EXPECT_EQ(cvx::fw::FilterExtensions(asked.filter), std::vector<std::string>{".xml"});
    // The bracket pattern matches the extension in any letter case.
    EXPECT_EQ(cvx::fw::QtNameFilter(asked.filter).toStdString(), "text/XML (*.[xX][mM][lL])");
    // The initial folder is the Print data folder under the data home.
    EXPECT_EQ(asked.initialFolder, (folders.DataHome() + "/Lumora/CorvexPRINT/Data/Print").toStdString());
}

TEST_F(AppStartupTest, LaunchDocumentsArriveAfterStartUp) {
    // Three documents: the batch refuses them, but only once start-up is done.
    app.fLaunchDocuments = {"/tmp/a.xml", "/tmp/b.xml", "/tmp/c.xml"};
    AnswerPageSetup(true);
    bool startUpDone = false;
    script.Answer([&](cvx::fw::Window& w) {
        // Records whether the wizard had already reached page 0 when the alert came up; true means
        // the launch documents were handled only after start-up.
        startUpDone = Contains("page 0");
        EXPECT_EQ(AlertMessage(w), Named(Q7R_VQ_Strings::kVQErrTooManyFilesToOpen()));
        Globals422::PushNormalButton(w, 0);
    });
    Start();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(startUpDone);
}

TEST_F(AppStartupTest, TheColourStateIsBuiltFromTheDisplayAndTheWorkingSpace) {
    SeedPrefs([&](cvx::core::AppSettings& s) {
        s.fPrintSetupString = cvx::core::PrinterSetup().SetupString();
        s.fDSAWelcome = true;
        s.fCheckForUpdates = false;
    });
    // Command skips the splash; welcome and the update check are off in the seeded preferences.
    keys->command = true;
    // No Lab-to-display transform exists before start-up; Start builds it.
    EXPECT_FALSE(app.fColour.fTransformLabToDisplay);
    Start();
    ASSERT_FALSE(app.IsQuitting());
    const cvx::colour::ColourState& colour = app.fColour;

    // An offscreen display publishes no profile: it is shown as sRGB.
    EXPECT_TRUE(colour.fDisplayProfileFolderItem.isEmpty());
    // The working space is the staged RGB.icc, converted in double precision.
    cvx::colour::LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    // The reference conversion is built independently: Lab in doubles to the staged working space
    // in doubles, relative colorimetric, without optimisation.
    cvx::colour::LcmsProfile working(cmsOpenProfileFromFile(CVX_STAGE_DIR "/Support/Resources/Defs/RGB.icc", "r"));
    ASSERT_TRUE(working);
    cvx::colour::LcmsTransform toWorking(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, working.get(), TYPE_RGB_DBL,
                                                            INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    const std::array<float, 3> colours[] = {{50, 0, 0}, {53, 40, 30}, {80, -20, 10}};
    for (const auto& c : colours) {
        int r0 = -1, g0 = -1, b0 = -1, r1 = -1, g1 = -1, b1 = -1;
        ASSERT_TRUE(colour.DoMatchLabToRGBLCMS2(c[0], c[1], c[2], r0, g0, b0, 0));
        ASSERT_TRUE(colour.DoMatchLabToRGBLCMS2(c[0], c[1], c[2], r1, g1, b1, 999));
        // The last argument 999 must give the same RGB as 0.
        EXPECT_EQ((std::array<int, 3>{r1, g1, b1}), (std::array<int, 3>{r0, g0, b0}));

        const double in[3] = {c[0], c[1], c[2]};
        double out[3];
        cmsDoTransform(toWorking.get(), in, out, 1);
        int r2 = -1, g2 = -1, b2 = -1;
        ASSERT_TRUE(colour.DoMatchLabToRGBLCMS2(c[0], c[1], c[2], r2, g2, b2, 2));
        // With 2 the result must equal the working-space conversion scaled by 255 and truncated;
        // for example 0.5 becomes 127.5, then 127.
        EXPECT_EQ((std::array<int, 3>{r2, g2, b2}),
                  (std::array<int, 3>{static_cast<int>(out[0] * 255), static_cast<int>(out[1] * 255),
                                      static_cast<int>(out[2] * 255)}));
    }
}

// The feedback sounds of a started program are heard, and the program ends
// while they still play: the close and then the application object itself go
// without the event loop running in between, and nothing of the sound output
// is left behind to abort the process.
TEST_F(AppStartupTest, SoundsStillPlayingAtTheEndAreHeardAndGoWithTheApplication) {
    RecordedSink sink;
    if (!sink.Ready()) GTEST_SKIP() << sink.Reason();
    // PulseAudio clients use the sink named in PULSE_SINK, so the program's sounds reach the
    // recording.
    qputenv("PULSE_SINK", sink.Name().toLocal8Bit());
    SeedReturningUserPrefs();
    keys->command = true;
    Start();
    ASSERT_FALSE(app.IsQuitting());
    // Three sounds are started without waiting, then the test waits 150 ms and stops recording
    // while they may still play.
    for (int64_t n : {1, 3, 2}) app.PlaySound(n);
    QThread::msleep(150);
    const RecordedSink::Heard heard = sink.Stop(150);
    // The measured levels are printed for diagnosis when a threshold is missed.
    std::cout << "heard: peak " << heard.peak << ", " << heard.loud << " of " << heard.frames << " frames loud\n";
    EXPECT_GT(heard.peak, 2000);
    // kRate is frames per second, so more than kRate / 10 loud frames means at least a tenth of a
    // second of sound.
    EXPECT_GT(heard.loud, RecordedSink::kRate / 10) << "a tenth of a second at least";
}

}  // namespace
