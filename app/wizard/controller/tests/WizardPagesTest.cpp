// The wizard after the program's start-up: its constructed and opened state,
// the titles and help pages, the welcome, begin-profiling and printer
// description pages, and its close; pictures of the welcome and printer
// description pages go to the build folder.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cerrno>

#include "DesktopFolderOpener.h"
#include "Localisation.h"
#include "MeasurementDataFile.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// The fixture adds a page-showing helper, like the guard tests' one, and a helper that saves
// screenshots.
class WizardPagesTest : public WizardTest {
protected:
    void Show(int page) {
        W().fPage = page;
        W().fLastIncrement = -100;
        W().DoPage(page);
    }
    // The wizard is shown, then grabbed as an image that must be 998 by 676. The image is saved
    // under the folder named by the build's CVX_PICTURE_OUT_DIR.
    void SavePicture(const QString& name) {
        W().Show();
        const QImage image = W().grab().toImage();
        EXPECT_EQ(image.size(), QSize(998, 676));
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(name))) << name.toStdString();
    }
};

TEST_F(WizardPagesTest, AfterStartUpTheRecordHoldsItsStartValues) {
    StartReturningUser();
    ProfilingMainDialog& w = W();
    EXPECT_EQ(w.fPage, 0);
    EXPECT_TRUE(w.fNextEnabled);
    EXPECT_FALSE(w.fBackEnabled);
    EXPECT_EQ(w.fNumVals, 240);  // the stored chart kind, 225 EZ colours
    EXPECT_EQ(w.fTargetPage, 1);
    EXPECT_EQ(w.fMyModuleNumber, 2);
    EXPECT_EQ(w.fLastTargetsButton, -1);
    EXPECT_EQ(w.fLastSlidersButton, -1);
    EXPECT_FALSE(w.fOpening);
    // The reference white and black are fixed Lab values at start-up: (100, 0, 0) and (0, 0, 0).
    EXPECT_EQ(w.fRefWhiteLab, cvx::profiling::LabColor(100, 0, 0));
    EXPECT_EQ(w.fRefBlackLab, cvx::profiling::LabColor(0, 0, 0));
    // The white's display colour as the engine-bound job converts it.
    EXPECT_GT(w.fRefWhiteRGB.R, 240);
    EXPECT_GT(w.fRefWhiteRGB.G, 240);
    EXPECT_EQ(w.fRefBlackRGB.G, 0);
    // Each colour array holds exactly one entry after start-up.
    EXPECT_EQ(w.fLabArray.size(), 1u);
    EXPECT_EQ(w.fRGBArray.size(), 1u);
    ASSERT_NE(w.fRBProfiler, nullptr);
    EXPECT_TRUE(w.fRBProfiler->IsAlive());
    EXPECT_NE(w.fGenFunctionDelayTimer, nullptr);
    EXPECT_NE(w.fCalAnimationTimer, nullptr);
    // There are thirteen pages, numbered 0 to 12, which matches the pages the page-machine table
    // reaches.
    EXPECT_EQ(w.fPageTitles.size(), 13u);
    EXPECT_EQ(w.fPageHelpFileNames.size(), 13u);
    EXPECT_EQ(w.fPageHelpFolderItems.size(), 13u);
    EXPECT_EQ(w.Title().rfind("CorvexPRINT", 0), 0u) << w.Title();
    EXPECT_FALSE(w.HasBackgroundColor());
    EXPECT_EQ(w.WelcomeTexta().Text(), "Welcome to CorvexPRINT: Color Control for your printer");
    EXPECT_TRUE(w.WelcomeTexta().Visible());
    EXPECT_FALSE(w.BuildButton().Enabled());
    // The construction's own texts and places.
    EXPECT_EQ(w.PLPQCButton().Text(), "Print Quality Check");
    EXPECT_EQ(w.PLMSCButton().Text(), "Media Setting Check");
    EXPECT_EQ(w.ViewingLightBrightnessText().Text(), "Alcyra\u2122 Brightness");
    EXPECT_EQ(w.ViewLightTempText().Text(), "Alcyra\u2122 Color Temperature");
    const std::string finished = w.PageFinishedText2().Text();
    // Three line breaks means the finished text spans four lines.
    EXPECT_EQ(std::count(finished.begin(), finished.end(), '\n'), 3) << finished;
    // The full-size button must sit 12 pixels right of its text's measured end. For example, text
    // at left 100 and width 150 puts the button at 262.
    const std::int64_t textEnd =
        w.PrintSelectedTargetFullText().Left() + Globals422::GetStaticTextWidth(w.PrintSelectedTargetFullText(), false);
    EXPECT_EQ(w.PTargetFullButton().Left(), textEnd + 12);
    EXPECT_EQ(w.Rectangle1().Left(), w.TargetTabs().Left());
}

TEST_F(WizardPagesTest, TitlesAndHelpFilesComeFromThePageTitleTexts) {
    StartReturningUser();
    const char* titles[] = {"Welcome", "Before You Begin", "Begin Profiling", "Profiling - Print Target",
                            "Ridezaz Calibration", "Profiling - Create Measurement File", "Select File",
                            "CorvexProof - Edit", "CorvexProof - View", "Save Profile", "Process Complete",
                            "Print Quality Check", "Media Setting Check"};
    const char* files[] = {"J91.htm", "J02.htm", "J13.htm", "J06.htm", "J08.htm", "J09.htm", "J17.htm",
                           "J10.htm", "J11.htm", "J16.htm", "J18.htm", "J04.htm", "J05.htm"};
    // Each page's help item is the help folder joined with that page's file name.
    for (std::size_t p = 0; p < 13; ++p) {
        EXPECT_EQ(W().fPageTitles[p], titles[p]) << p;
        EXPECT_EQ(W().fPageHelpFileNames[p], files[p]) << p;
        EXPECT_EQ(W().fPageHelpFolderItems[p], std::filesystem::path(HelpFolder()) / files[p]) << p;
    }
}

// A title is no file name: only a code of three ASCII letters or digits
// names a help file.
TEST_F(WizardPagesTest, AHelpCodeThatIsNoPlainNameGivesNoHelpFile) {
    StartReturningUser();
    struct Case {
        const char* text;
        const char* title;
        const char* file;
    };
    // The code before the colon becomes the help file plus ".htm", and the text after it becomes
    // the title. A code with a slash, a space or non-ASCII letters keeps its title but gives no
    // file. Text without a colon, such as "J0", or empty text gives neither.
    const Case cases[] = {
        {"J06:Profiling - Print Target", "Profiling - Print Target", "J06.htm"},
        {"../:Escape", "Escape", ""},
        {"/et:Escape", "Escape", ""},
        {"J 6:Spaced", "Spaced", ""},
        {"\u00c9t\u00e9:\u00c9t\u00e9", "\u00c9t\u00e9", ""},
        {"J0", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        cvx::text::Localisation localisation;
        // Page 3's title comes from this localised key, as the first case shows by returning page
        // 3's title.
        localisation.Set("Q7R_VQ_Strings.kVQTargetFullTitle", c.text);
        cvx::text::SetActiveLocalisation(localisation);
        std::string title, file;
        std::filesystem::path item;
        W().GetPageSpecificInfo(3, title, file, item);
        EXPECT_EQ(title, c.title) << c.text;
        EXPECT_EQ(file, c.file) << c.text;
        // A help item is made exactly when a file name is made.
        EXPECT_EQ(item.empty(), std::string(c.file).empty()) << c.text;
    }
    // The active localisation is reset so the later tests read the default texts.
    cvx::text::SetActiveLocalisation({});
}

TEST_F(WizardPagesTest, HelpOpensThePagesFileTheStartPageOrSaysItIsMissing) {
    StartReturningUser();
    // On page 1, the help button opens J02 (page 1's file), DoHelp(false, 12) opens page 12's J05,
    // and DoHelp(true, -1) opens J01. `opened` keeps these paths in order.
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    cvx::fw::Dispatch([&] { W().HelpButton().Push(); });
    cvx::fw::Dispatch([&] { W().DoHelp(false, 12); });
    cvx::fw::Dispatch([&] { W().DoHelp(true, -1); });
    const std::string folder = HelpFolder() + "/";
    EXPECT_EQ(opened, (std::vector<std::string>{folder + "J02.htm", folder + "J05.htm", folder + "J01.htm"}));

    // Pointing page 1's help item at a file that does not exist makes the same call alert instead
    // of opening, so `opened` stays at three entries.
    W().fPageHelpFolderItems[1] = std::filesystem::path(HelpFolder()) / "J99.htm";
    std::string said;
    AnswerAlert(said);
    cvx::fw::Dispatch([&] { W().DoHelp(true, -1); });
    EXPECT_EQ(said, "The help file for this screen is missing!");
    EXPECT_EQ(opened.size(), 3u);
}

// The desktop's launcher, first on the PATH: it waits until the test lets
// it go, notes the item it was given and ends as told. Without an ending
// there is no launcher on the PATH at all.
class FakeLauncher {
public:
    // Given an ending, a shell script named xdg-open is written into a temporary bin folder, and
    // that folder is put first on the PATH. The script writes its process id, waits for the gate
    // file for up to 400 tries of 0.05 s (about 20 s), writes its first argument to a file and
    // runs the ending. Given no ending, the PATH holds only the empty folder, so no launcher is
    // found.
    explicit FakeLauncher(const char* ending) : oldPath_(qgetenv("PATH")) {
        const QString folder = dir_.filePath(QStringLiteral("bin"));
        QDir().mkpath(folder);
        if (ending == nullptr) {
            qputenv("PATH", folder.toLocal8Bit());
            return;
        }
        QFile script(QDir(folder).filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "echo $$ > '" + PidFile().toLocal8Bit() + "'\n"
                     "n=0\n"
                     "while [ ! -e '" + Gate().toLocal8Bit() + "' ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n"
                     "printf '%s' \"$1\" > '" + GivenFile().toLocal8Bit() + "'\n" + ending + "\n");
        script.close();
        // The script must be executable by its owner, or the shell cannot start it from the PATH.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", folder.toLocal8Bit() + ":" + oldPath_);
    }
    // Restores the PATH, so later tests and later desktops in the loop search the usual folders.
    ~FakeLauncher() { qputenv("PATH", oldPath_); }

    // Creating the gate file releases a waiting script. Removing it makes the next run wait again.
    void LetGo() { QFile(Gate()).open(QIODevice::WriteOnly); }
    void Hold() { QFile::remove(Gate()); }
    // The file the launcher was given, as a path.
    std::string Given() {
        QFile given(GivenFile());
        if (!given.open(QIODevice::ReadOnly)) return {};
        // The launcher is given a URL; toLocalFile turns it back into a path for comparison. The
        // file is then removed, so a later act cannot see an earlier argument.
        const std::string path = QUrl(QString::fromUtf8(given.readAll())).toLocalFile().toStdString();
        given.close();
        given.remove();
        return path;
    }

    // The running launcher's process, once it has started.
    pid_t Pid() const {
        QFile file(PidFile());
        // Returns 0 until the script has written its process id.
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }
    // Removes the recorded id, so a later Pid call cannot return the id of an earlier run.
    void ForgetPid() { QFile::remove(PidFile()); }

private:
    QString PidFile() const { return dir_.filePath(QStringLiteral("pid")); }
    QString Gate() const { return dir_.filePath(QStringLiteral("go")); }
    QString GivenFile() const { return dir_.filePath(QStringLiteral("given")); }
    // QTemporaryDir removes the folder and the script when the launcher is destroyed.
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// The desktop's opener, with what it reports noted.
struct ObservedOpener : cvx::core::FolderOpener {
    // Forwards each open to the desktop opener and records every report before passing it on. The
    // test can therefore wait on the reports without replacing the caller's callback.
    void Open(const QString& path, Report report) override {
        desktop->Open(path, [this, report](bool opened) {
            reports.push_back(opened);
            if (report) report(opened);
        });
    }
    std::unique_ptr<cvx::core::FolderOpener> desktop = cvx::core::MakeDesktopFolderOpener();
    std::vector<bool> reports;
};

// A help page that exists may still not be seen: a minimal desktop has the
// launcher but no browser, and the launcher says so by its exit status once
// it has looked. The user is then told, as for a missing page; the program
// goes on meanwhile.
TEST_F(WizardPagesTest, AHelpPageTheDesktopCannotOpenIsReportedOnScreen) {
    // Welcome choice 0 makes Next on page 0 open the introduction, J15, which is the first act
    // below.
    StartReturningUser([](cvx::core::AppSettings& s) { s.fWelcomeChoice = 0; });
    auto observed = std::make_unique<ObservedOpener>();
    ObservedOpener& opener = *observed;
    app.fFolderOpener = std::move(observed);
    const std::string folder = HelpFolder() + "/";
    const struct {
        const char* name;
        std::function<void()> act;
        std::string file;
    } acts[] = {
        {"the learn choice's introduction", [&] { W().NextButton().Push(); }, folder + "J15.htm"},
        {"the page's help button", [&] { W().HelpButton().Push(); }, W().fPageHelpFolderItems[0].string()},
        {"the help index", [&] { app.MenuCommand("HelpIndex"); }, folder + "J01.htm"},
    };
    const struct {
        const char* name;
        const char* ending;  // null: no launcher
        bool shown;
    } desktops[] = {
        {"no viewer", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", false},
        {"a launcher that is killed", "kill -KILL $$", false},
        {"no launcher", nullptr, false},
        {"a viewer", "exit 0", true},
    };
    for (const auto& desktop : desktops) {
        FakeLauncher launcher(desktop.ending);
        // Each act is run against each kind of desktop. The wizard must stay on page 0 and show
        // nothing until the launcher has finished.
        for (const auto& c : acts) {
            const std::string name = std::string(desktop.name) + ", " + c.name;
            opener.reports.clear();
            std::string said;
            // An alert answer is queued only when one is expected. Otherwise an alert would be
            // left running with no answer.
            if (!desktop.shown) AnswerAlert(said);
            cvx::fw::Dispatch(c.act);
            EXPECT_EQ(W().fPage, 0) << name;
            EXPECT_EQ(said, "") << name << ": no alert before the launcher has ended";
            bool handled = false;
            // A zero-delay timer runs only after the events queued before it, so waiting for it,
            // for up to 20 s, lets pending work run before the reports are checked.
            QTimer::singleShot(0, [&handled] { handled = true; });
            EXPECT_TRUE(QTest::qWaitFor([&handled] { return handled; }, 20000)) << name << ": events wait";
            // A launcher that cannot be started is reported without waiting.
            if (desktop.ending != nullptr) {
                EXPECT_TRUE(opener.reports.empty()) << name;
            }

            // Only once the gate opens can the script record its argument and end as the desktop
            // says.
            launcher.LetGo();
            // Waits for up to 30 s for the one report, which must say whether the page was shown.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.reports.empty(); }, 30000)) << name;
            EXPECT_EQ(opener.reports, std::vector<bool>{desktop.shown}) << name;
            EXPECT_EQ(said, desktop.shown ? "" : "The help file for this screen is missing!") << name;
            // With no launcher no script ran, so no argument was recorded.
            EXPECT_EQ(launcher.Given(), desktop.ending == nullptr ? "" : c.file) << name;
            // The gate is closed again before the next act starts its launcher.
            launcher.Hold();
        }
    }
    // Every queued alert answer has been used, so each expected alert was shown.
    EXPECT_EQ(script.Pending(), 0u);
}

// Once the quit has begun a help page the desktop could not show is not
// reported, and a launcher still running when the run ends (one that stays
// with the browser it started) is stopped with it, unheard.
TEST_F(WizardPagesTest, AfterTheQuitBeganTheLauncherIsNotHeard) {
    StartReturningUser();
    auto observed = std::make_unique<ObservedOpener>();
    ObservedOpener& opener = *observed;
    app.fFolderOpener = std::move(observed);
    // The launcher ends with status 3, which the opener reports as not shown.
    FakeLauncher launcher("exit 3");

    cvx::fw::Dispatch([&] { W().HelpButton().Push(); });
    // The quit starts while the launcher is still waiting at its gate, so the report arrives after
    // quitting has begun.
    cvx::fw::Dispatch([&] { app.DoQuit(); });
    ASSERT_TRUE(app.IsQuitting());
    launcher.LetGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.reports.empty(); }, 30000));
    EXPECT_EQ(opener.reports, std::vector<bool>{false});
    // A false report arrives, but no alert window is run once the quit has begun.
    EXPECT_EQ(script.WindowsRun(), 0u) << "no alert";

    // The gate is closed and the old id removed, so the next launcher waits and Pid reads only its
    // own id.
    launcher.Hold();
    launcher.ForgetPid();
    auto desktop = cvx::core::MakeDesktopFolderOpener();
    bool told = false;
    desktop->Open(QString::fromStdString(W().fPageHelpFolderItems[0].string()), [&told](bool) { told = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.Pid() > 0; }, 30000));
    const pid_t pid = launcher.Pid();
    // Destroying the opener while its launcher still waits must end that process. kill with signal
    // 0 then fails with ESRCH, meaning no such process.
    desktop.reset();
    EXPECT_EQ(::kill(pid, 0), -1) << "the launcher is gone";
    EXPECT_EQ(errno, ESRCH);
    // Pending events run, and the destroyed opener's callback must still not be called.
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}

TEST_F(WizardPagesTest, TheLearnChoiceOpensTheIntroductionAndStaysOnTheWelcomePage) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fWelcomeChoice = 0; });
    ProfilingMainDialog& w = W();
    EXPECT_TRUE(w.WelcomeRadio2().Value());
    EXPECT_EQ(w.WelcomeRect2().FillColor, cvx::fw::Grey(91));
    cvx::fw::Dispatch([&] { w.NextButton().Push(); });
    EXPECT_EQ(w.fPage, 0);
    EXPECT_EQ(w.WizardPanel().Value(), 0);
    EXPECT_FALSE(w.BackButton().Visible());
    EXPECT_TRUE(w.NextButton().Enabled());
    // The learn choice opens only the introduction and leaves the wizard on the welcome page.
    EXPECT_EQ(opened, (std::vector<std::string>{HelpFolder() + "/J15.htm"}));

    // A press in the other choice's frame chooses it and is remembered.
    cvx::fw::Dispatch([&] { QTest::mouseClick(&w.WelcomeRect1(), Qt::LeftButton, {}, QPoint(300, 30)); });
    EXPECT_TRUE(w.WelcomeRadio1().Value());
    EXPECT_FALSE(w.WelcomeRadio2().Value());
    EXPECT_EQ(w.WelcomeRect1().FillColor, cvx::fw::Grey(91));
    EXPECT_EQ(w.WelcomeRect2().FillColor, cvx::fw::Grey(77));
    EXPECT_EQ(ReadPrefs().fWelcomeChoice, 1);
    // With choice 1 now stored, Next leads to page 1.
    cvx::fw::Dispatch([&] { w.NextButton().Push(); });
    EXPECT_EQ(w.fPage, 1);
}

TEST_F(WizardPagesTest, TheBeginProfilingChoiceIsShownAndStored) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fBeginProfilingChoice = 0; });
    ProfilingMainDialog& w = W();
    cvx::fw::Dispatch([&] { w.BumpPage(0, 2); });
    EXPECT_TRUE(w.PrintAndMeasureRadio().Value());
    EXPECT_EQ(w.PrintAndMeasureRect().FillColor, cvx::fw::Grey(91));
    // A click in the select-existing frame chooses it. Choice 1 is kept in the running settings
    // and in the stored preferences.
    cvx::fw::Dispatch([&] { QTest::mouseClick(&w.SelectExistingRect(), Qt::LeftButton, {}, QPoint(400, 40)); });
    EXPECT_TRUE(w.SelectExistingRadio().Value());
    EXPECT_FALSE(w.PrintAndMeasureRadio().Value());
    EXPECT_EQ(w.SelectExistingRect().FillColor, cvx::fw::Grey(91));
    EXPECT_EQ(w.PrintAndMeasureRect().FillColor, cvx::fw::Grey(77));
    EXPECT_EQ(app.fSettings.fBeginProfilingChoice, 1);
    EXPECT_EQ(ReadPrefs().fBeginProfilingChoice, 1);
}

TEST_F(WizardPagesTest, ThePrinterDescriptionStartsEmptyAndIsStoredAsTyped) {
    StartReturningUser([](cvx::core::AppSettings& s) {
        s.fDeviceName = "R2400";
        s.fMediaType = "Luster";
        s.fColorant = "K3";
        s.fMediaSetting = "Premium Luster";
    });
    ProfilingMainDialog& w = W();
    cvx::fw::Dispatch([&] { w.NextButton().Push(); });
    ASSERT_EQ(w.fPage, 1);
    // The settings given at start-up are not shown. Page 1 clears its fields and the matching
    // settings.
    for (auto* field : {&w.DeviceNameText(), &w.MediaTypeText(), &w.ColorantText(), &w.MediaSettingText()}) {
        EXPECT_EQ(field->Text(), "");
    }
    EXPECT_EQ(app.fSettings.fDeviceName, "");
    EXPECT_EQ(app.fSettings.fMediaSetting, "");
    EXPECT_FALSE(w.DateText().Text().empty());
    // The date field shows the date kept in the settings.
    EXPECT_EQ(w.DateText().Text(), app.fSettings.fDate);
    EXPECT_TRUE(w.BackButton().Visible());
    EXPECT_TRUE(w.NextButton().Enabled());

    cvx::fw::Dispatch([&] {
        // Typed text is stored exactly as typed, leading and trailing spaces included, both in the
        // settings and in the preferences.
        QTest::keyClicks(&w.DeviceNameText(), " Pro 3880 ");
        QTest::keyClicks(&w.MediaTypeText(), "Baryta");
    });
    EXPECT_EQ(app.fSettings.fDeviceName, " Pro 3880 ");
    EXPECT_EQ(ReadPrefs().fMediaType, "Baryta");

    // Back from page 2 shows what was typed.
    cvx::fw::Dispatch([&] { w.NextButton().Push(); });
    cvx::fw::Dispatch([&] { w.BackButton().Push(); });
    ASSERT_EQ(w.fPage, 1);
    EXPECT_EQ(w.DeviceNameText().Text(), " Pro 3880 ");
    EXPECT_EQ(w.MediaTypeText().Text(), "Baryta");
    SavePicture(QStringLiteral("wizard_printer_description.png"));
}

TEST_F(WizardPagesTest, PicturesOfTheWelcomePage) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fWelcomeChoice = 1; });
    SavePicture(QStringLiteral("wizard_welcome.png"));
}

TEST_F(WizardPagesTest, TheFilePageShowsAHandedOverFile) {
    StartReturningUser();
    // Two measurement files of 225 equal colours each are written. A false result from the writer
    // is taken as success.
    const std::vector<cvx::datafiles::LabColor> values(225, cvx::datafiles::LabColor(50.0f, 1.0f, -1.0f));
    for (const char* name : {"Luster 3880.xml", "Matte.xml"}) {
        ASSERT_FALSE(cvx::datafiles::WriteMeasurementDataFile(W().fXMLUserFolder / name,
                                                              app.fXMLInfo->HeaderRecord(), values, true));
    }
    // The quick-switch name picks one of the two files, and page 6 must show that file as chosen.
    app.fXMLInfo->SetQuickSwitchXMLFileName("Luster 3880");
    cvx::fw::Dispatch([&] { W().BumpPage(0, 6); });
    EXPECT_EQ(W().fPage, 6);
    EXPECT_EQ(W().ChosenMeasurementFile(), "Luster 3880");
}

TEST_F(WizardPagesTest, ClosingTheWizardEndsTheRunAndReleasesWhatItOwns) {
    StartReturningUser();
    // Asking to close is not refused, and the run starts quitting.
    cvx::fw::Dispatch([&] { EXPECT_FALSE(W().Event_CancelClose()); });
    EXPECT_TRUE(app.IsQuitting());
    // The close releases the profiler, the instrument controller and both timers.
    W().Event_Close();
    EXPECT_EQ(W().fRBProfiler, nullptr);
    EXPECT_EQ(W().InstrumentConnection().fJX3, nullptr);
    EXPECT_EQ(W().fCalAnimationTimer, nullptr);
    EXPECT_EQ(W().fGenFunctionDelayTimer, nullptr);
}

// The opening makes room for longer texts: the step bar in Italian, French
// and Russian, eleven labels of pages 1 and 3 in Russian only.
TEST_F(WizardPagesTest, TheOpeningMovesControlsOnlyForTheLanguagesThatNeedIt) {
    StartReturningUser();
    struct Case {
        const char* language;
        int barShift;
        bool russian;
    };
    const Case cases[] = {{"ENU", 0, false}, {"DEU", 0, false}, {"ESP", 0, false}, {"JPN", 0, false},
                          {"ITA", 6, false}, {"FRA", 6, false}, {"RUS", 6, true}};
    auto designOf = [&](const char* name) { return W().ControlByName(name)->Design()->bounds; };
    for (const Case& c : cases) {
        // Back to the design places, then the opening in that language.
        for (const char* name : {"ProgressStatusBar", "ColorantPrompt", "Target1000ButtonTexta", "Target225EZButtonText"}) {
            cvx::fw::Control& control = *W().ControlByName(name);
            control.SetLeft(designOf(name).left);
            control.SetTop(designOf(name).top);
            control.SetWidth(designOf(name).width);
            control.SetHeight(designOf(name).height);
        }
        cvx::text::Localisation localisation;
        localisation.Set("NVK_21_Strings.kLanguage", c.language);
        cvx::text::SetActiveLocalisation(localisation);
        cvx::fw::Dispatch([&] { W().Event_Open(); });
        EXPECT_FALSE(app.IsQuitting()) << c.language;
        // For Italian, French and Russian, the bar moves 6 pixels left and grows 6 pixels wider,
        // so its right edge stays put.
        EXPECT_EQ(W().ProgressStatusBar().Left(), designOf("ProgressStatusBar").left - c.barShift) << c.language;
        EXPECT_EQ(W().ProgressStatusBar().Width(), designOf("ProgressStatusBar").width + c.barShift) << c.language;
        // Only Russian raises the colorant prompt by 6 and the 1000-patch text by 4, each growing
        // by the same amount. The 225 EZ text does not move.
        EXPECT_EQ(W().ColorantPrompt().Top(), designOf("ColorantPrompt").top - (c.russian ? 6 : 0)) << c.language;
        EXPECT_EQ(W().ColorantPrompt().Height(), designOf("ColorantPrompt").height + (c.russian ? 6 : 0));
        EXPECT_EQ(W().Target1000ButtonTexta().Top(), designOf("Target1000ButtonTexta").top - (c.russian ? 4 : 0));
        EXPECT_EQ(W().Target1000ButtonTexta().Height(),
                  designOf("Target1000ButtonTexta").height + (c.russian ? 4 : 0));
        EXPECT_EQ(W().Target225EZButtonText().Top(), designOf("Target225EZButtonText").top) << c.language;
    }
    // The default localisation is restored for the tests that follow.
    cvx::text::SetActiveLocalisation({});
}

// The wizard's view of the shared menu bar: the items start-up removed are
// gone, the titles hold their menus' items.
TEST_F(WizardPagesTest, TheMenuItemsAreThoseOfTheSharedMenuBar) {
    StartReturningUser();
    ProfilingMainDialog& w = W();
    // Items removed at start-up read as null, and the wizard's items are the same objects as those
    // in the shared bar.
    EXPECT_EQ(w.FileSaveAs(), nullptr);
    EXPECT_EQ(w.ToolsGrayCurves(), nullptr);
    ASSERT_NE(w.FileOpen(), nullptr);
    EXPECT_EQ(w.FileOpen(), app.MenuBar().Find("FileOpen"));
    ASSERT_NE(w.ToolsMenu(), nullptr);
    std::vector<std::string> tools;
    for (const auto& item : w.ToolsMenu()->items) tools.push_back(item.name);
    // The Tools menu holds exactly these eight items, in this order.
    EXPECT_EQ(tools, (std::vector<std::string>{"ToolsInfo", "ToolsDelete", "ToolsExport", "ToolsAverage",
                                               "ToolsMerge", "ToolsDivider", "ToolsCalibrate", "ToolsMeasure"}));
    EXPECT_EQ(w.EditPreferences()->kind, cvx::core::Menu::Kind::Preferences);

    // A dialog made without the menu bar throws NilObjectException when asked for a menu item.
    ProfilingMainDialog bare;  // a window without the menu bar
    EXPECT_THROW(bare.HelpIndex(), cvx::fw::NilObjectException);
}

}  // namespace
}  // namespace cvx::wizard::testing
