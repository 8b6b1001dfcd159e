// Start-ups of the application object with the parts the program uses, from
// the staged tree: the splash, the welcome window and the first-run page
// setup request come up in order, the engine is bound and gives its version,
// the About command shows the splash as the about box, the text prompt is the
// real window, handed-over files load through the profiling job, and the
// sounds and pictures come from the staged resources.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AlertDialog.h"
#include "AppProfilingHost.h"
#include "ApplicationParts.h"
#include "Globals422.h"
#include "InitialPageSetupDialog.h"
#include "FakeDataFileHost.h"
#include "MeasurementDataFile.h"
#include "Callbacks.h"
#include "InstrumentButtonBridge.h"
#include "SplashScreen.h"
#include "ProfilingMainDialog.h"
#include "StartUpTestSupport.h"
#include "TextCatalogue.h"
#include "TextPromptWindowModal.h"
#include "ToolsWizard.h"
#include "WelcomeCorvexPrint.h"
#include "EngineLibrary.h"
#include "ZKSpectro.h"

namespace {

double EngineVersion() {
    return cvx::profiling::EngineFunction<ZK_Spectro_GetVersion_Fn>("ZK_Spectro_GetVersion")();
}

// What would be heard; made before the application object and gone after it.
struct Heard {
    std::vector<std::string> events;
};

struct RecordingNotes : cvx::core::NotePlayer {
    explicit RecordingNotes(Heard& h) : heard(h) {}
    void SetInstrument(int instrument) override { heard.events.push_back("instrument " + std::to_string(instrument)); }
    void PlayNote(int note, int velocity) override {
        heard.events.push_back("note " + std::to_string(note) + " " + std::to_string(velocity));
    }
    Heard& heard;
};
struct RecordingSound : cvx::core::Sound {
    RecordingSound(Heard& h, QString n) : heard(h), name(std::move(n)) {}
    void Play() override { heard.events.push_back("play " + name.toStdString()); }
    Heard& heard;
    QString name;
};
struct RecordingLoader : cvx::core::SoundLoader {
    explicit RecordingLoader(Heard& h) : heard(h) {}
    std::unique_ptr<cvx::core::Sound> Open(const QString& path) override {
        if (!QFileInfo(path).isFile()) return nullptr;
        return std::make_unique<RecordingSound>(heard, QFileInfo(path).fileName());
    }
    Heard& heard;
};

class ApplicationPartsTest : public Heard, public StartUpTest {
protected:
    ApplicationPartsTest() : StartUpTest(nullptr) {
        cvx::app::InstallApplicationParts(app);
        app.fEnvironment.makeNotePlayer = [this] { return std::make_unique<RecordingNotes>(*this); };
        app.fEnvironment.makeSoundLoader = [this] { return std::make_unique<RecordingLoader>(*this); };
    }

    // A preferences file of an earlier run: welcome turned off, a page set up.
    void SeedReturningUser(int quitStandardFlag = -1) {
        SeedReturningUserPrefs(
            [quitStandardFlag](cvx::core::AppSettings& s) { s.fQuitStandardFlag = quitStandardFlag; });
    }
    // A returning user's start-up, without the splash.
    void StartReturningUser() {
        SeedReturningUser();
        keys->command = true;
        Start();
    }
    // The wizard window the program made; null when it made another.
    cvx::wizard::ProfilingMainDialog* Wizard() {
        return dynamic_cast<cvx::wizard::ProfilingMainDialog*>(app.fProfilingMainDialog.get());
    }
    // The measurement file the wizard's file page would show chosen.
    std::string ChosenFile() {
        return Wizard() != nullptr ? Wizard()->ChosenMeasurementFile() : "(no wizard)";
    }
};

TEST_F(ApplicationPartsTest, FirstRunShowsSplashWelcomeAndPageSetupRequestWithTheEngineBound) {
    std::vector<std::string> shown;
    script.Answer([&](cvx::fw::Window& w) {
        auto* splash = dynamic_cast<SplashScreen*>(&w);
        ASSERT_NE(splash, nullptr);
        shown.push_back("splash");
        EXPECT_EQ(splash->InitText().Text(), "Initializing...");
        // The version line shows the engine's version, read at binding.
        EXPECT_NE(splash->AllVersionText().Text().find(SplashScreen::FormatLibraryVersion(EngineVersion())),
                  std::string::npos)
            << splash->AllVersionText().Text();
        QTest::mouseClick(splash, Qt::LeftButton);
        EXPECT_TRUE(splash->IsClosed());
    });
    script.Answer([&](cvx::fw::Window& w) {
        auto* welcome = dynamic_cast<WelcomeCorvexPrint*>(&w);
        ASSERT_NE(welcome, nullptr);
        shown.push_back("welcome");
        // The page's pictures and links resolve in the staged help folder.
        ASSERT_TRUE(welcome->BaseFolder().has_value());
        EXPECT_TRUE(std::filesystem::is_directory(*welcome->BaseFolder())) << welcome->BaseFolder()->string();
        welcome->PB_OK11().Push();
    });
    script.Answer([&](cvx::fw::Window& w) {
        auto* request = dynamic_cast<InitialPageSetupDialog*>(&w);
        ASSERT_NE(request, nullptr);
        shown.push_back("page setup request");
        EXPECT_EQ(request->AlertText().Text().rfind("CorvexPRINT needs you to perform a Page Setup", 0), 0u);
        EXPECT_EQ(request->AlertText().Text().find("{appname}"), std::string::npos);
        EXPECT_FALSE(request->CancelButton().Visible());
        request->OKButton().Push();
    });
    AnswerPageSetup(true);
    Start();

    EXPECT_FALSE(app.IsQuitting());
    EXPECT_EQ(shown, (std::vector<std::string>{"splash", "welcome", "page setup request"}));
    EXPECT_DOUBLE_EQ(app.GetLibVersion(), EngineVersion());
    ASSERT_NE(app.fProfilingMainDialog, nullptr);
    EXPECT_EQ(app.fProfilingMainDialog->objectName(), "ProfilingMainDialog");

    // Closing releases the binding: the version has no source any more.
    cvx::fw::Dispatch([&] { app.Event_Close(); });
    EXPECT_FALSE(app.fLibVersionSource);
}

TEST_F(ApplicationPartsTest, AReturningUserSeesNoWindowBeforeTheWizardAndAboutShowsTheAboutBox) {
    StartReturningUser();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_EQ(script.WindowsRun(), 0u);

    bool aboutShown = false;
    script.Answer([&](cvx::fw::Window& w) {
        auto* about = dynamic_cast<SplashScreen*>(&w);
        ASSERT_NE(about, nullptr);
        aboutShown = true;
        EXPECT_EQ(about->InitText().Text(), "");
        about->Close();
    });
    cvx::fw::Dispatch([&] { EXPECT_TRUE(app.MenuCommand("About")); });
    EXPECT_TRUE(aboutShown);
}

TEST_F(ApplicationPartsTest, SoftwareUpdateWithoutAnUpdateServerSaysSo) {
    StartReturningUser();
    EXPECT_EQ(app.fSettings.fUpdateBaseAddress, "");
    std::string said;
    script.Answer([&](cvx::fw::Window& w) {
        auto* alert = dynamic_cast<AlertDialog*>(&w);
        ASSERT_NE(alert, nullptr);
        said = alert->AlertText().Text();
        alert->OKButton().Push();
    });
    cvx::fw::Dispatch([&] { EXPECT_TRUE(app.MenuCommand("SoftwareUpdate")); });
    EXPECT_EQ(said, "No secure (https) address of an update server is set, so the check for updates cannot be made.");
}

TEST_F(ApplicationPartsTest, TextPromptsRunTheNameWindow) {
    StartReturningUser();
    script.Answer([](cvx::fw::Window& w) {
        auto* prompt = dynamic_cast<TextPromptWindowModal*>(&w);
        ASSERT_NE(prompt, nullptr);
        prompt->ProfileNameText().SetText("Glossy Baryta");
        prompt->OKButton().Push();
    });
    std::string reply = "default";
    bool cancelled = true;
    cvx::fw::Dispatch([&] { cancelled = app.DoTextPrompt("Name?", reply); });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(reply, "Glossy Baryta");
}

TEST_F(ApplicationPartsTest, FeedbackSoundsAndPicturesComeFromTheStagedResources) {
    StartReturningUser();
    EXPECT_FALSE(cvx::fw::FindPicture("SplashScreenImage").isNull());
    EXPECT_TRUE(cvx::fw::FindPicture("NoSuchPicture").isNull());

    app.fSettings.fSoundOnMeasureEnd = true;
    cvx::fw::Dispatch([&] {
        app.PlaySound(0);
        app.PlaySound(3);
        app.PlaySound(42);
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("play ", 0), 0u);
    EXPECT_EQ(events[1].rfind("play ", 0), 0u);
    EXPECT_NE(events[0], events[1]);
}

// A version 1.0.1 file (decimal patch values) of `count` patches.
std::string OlderDataFile(int count) {
    std::ifstream in(CVX_DATAFILES_FIXTURES "/v101.xml", std::ios::binary);
    std::string line, text;
    for (int i = 0; i < 24 && std::getline(in, line); ++i) {
        if (i == 3) line = "<NumVals>" + std::to_string(count) + "</NumVals>";
        text += line + "\n";
    }
    for (int i = 0; i < count; ++i) {
        char value[96];
        std::snprintf(value, sizeof value, "<LabColor>%.2f\t%.2f\t%.2f</LabColor>\n", 20.0 + i % 70, -1.5, 2.25);
        text += value;
    }
    return text;
}

// A current measurement file of `count` patches (225 or 729).
void WriteDataFile(const std::filesystem::path& file, int count) {
    std::vector<cvx::datafiles::LabColor> labs(count, cvx::datafiles::LabColor(50.0f, 1.0f, -1.0f));
    cvx::datafiles::testing::FakeApplication writer;
    // The chart kind of that count, which the file page switches to.
    writer.templateNumber = count == 729 ? 4 : 2;
    cvx::datafiles::XMLInfo record(writer);
    std::ofstream(file, std::ios::binary) << *cvx::datafiles::MakeMeasurementDataFile(record, labs, false);
}

std::filesystem::path MeasurementFolder(Corvex3PrintApp& app) {
    return std::filesystem::path(app.fFolders->fDataFolder.toStdString()) / "Print";
}


TEST_F(ApplicationPartsTest, AHandedOverFileIsCopiedIntoTheMeasurementFolderAndChosen) {
    SeedReturningUser();
    keys->command = true;
    const std::filesystem::path file = std::filesystem::path(folders.Root().toStdString()) / "Luster 3880.xml";
    WriteDataFile(file, 729);
    app.fLaunchDocuments = {file};
    cvx::fw::VirtualClock clock;
    Start();
    cvx::fw::Dispatch([&] { clock.AdvanceMs(1000); });
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(std::filesystem::is_regular_file(MeasurementFolder(app) / "Luster 3880.xml"));
    EXPECT_EQ(ChosenFile(), "Luster 3880");
}

TEST_F(ApplicationPartsTest, TheToolsSeeTheProgramsWizard) {
    SeedReturningUser();
    keys->command = true;
    const std::filesystem::path root = folders.Root().toStdString();
    WriteDataFile(root / "Glossy.xml", 225);
    WriteDataFile(root / "Matte.xml", 729);
    app.fLaunchDocuments = {root / "Matte.xml"};
    cvx::fw::VirtualClock clock;
    Start();
    cvx::fw::Dispatch([&] { clock.AdvanceMs(1000); });
    ASSERT_FALSE(app.IsQuitting());
    std::filesystem::copy_file(root / "Glossy.xml", MeasurementFolder(app) / "Glossy.xml");

    cvx::tools::ToolsWizard* tools = cvx::tools::FindToolsWizard();
    ASSERT_NE(Wizard(), nullptr);
    ASSERT_EQ(tools, static_cast<cvx::tools::ToolsWizard*>(Wizard()));
    EXPECT_EQ(tools->GetXMLFolder(), MeasurementFolder(app));
    EXPECT_EQ(tools->Page(), 6) << "a handed-over file lands on the file page";

    // The list the tools build, and page 6's row for the chosen file.
    cvx::fw::PopupMenu popup(nullptr);
    std::vector<cvx::datafiles::XMLPopupItem> list;
    std::int64_t count = 0;
    std::int64_t index = -1;
    EXPECT_EQ(tools->DoBuildXMLFilesPopup(false, popup, list, count, index, -1, -1, true, false), 2);
    EXPECT_EQ(popup.RowText(0), "Glossy");
    EXPECT_EQ(popup.RowText(1), "Matte");
    tools->DoPageSelectMeasurementFile();
    EXPECT_EQ(tools->DataFilesIndex(), 1);

    // The wizard's profiling job holds what the export tool reads into it.
    cvx::datafiles::MeasurementJob* job = tools->ProfilingJob();
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(job->LoadMeasurementsFromFile(MeasurementFolder(app) / "Glossy.xml"));
    EXPECT_EQ(job->GetNumLabColors(), 225);
}

TEST_F(ApplicationPartsTest, AProfileBuildReadsTheAdjustmentsTheWizardHolds) {
    cvx::profiling::AppProfilingHost host;
    EXPECT_EQ(host.ProfilingMainDialog(), nullptr) << "no wizard before start-up";
    StartReturningUser();
    ASSERT_FALSE(app.IsQuitting());
    auto* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    const cvx::profiling::WizardAdjustmentSource* source = host.ProfilingMainDialog();
    ASSERT_EQ(source, static_cast<const cvx::profiling::WizardAdjustmentSource*>(wizard));

    // The controls' start values.
    cvx::profiling::BuildAdjustments read = cvx::profiling::ReadBuildAdjustments(*source);
    EXPECT_TRUE(read.absoluteGrays);
    EXPECT_EQ(read.curvePointsNum, 0);
    EXPECT_FALSE(read.curveData.has_value());
    EXPECT_EQ(read.shadow, 0);
    EXPECT_EQ(read.highlightTintBlue, 0);

    // What a preset puts into the wizard is what the build reads.
    using Slider = cvx::datafiles::AdjustmentSlider;
    wizard->SetSliderValue(Slider::ShadowDetail, -5);
    wizard->SetSliderValue(Slider::HighlightDetail, 6);
    wizard->SetSliderValue(Slider::GreenShadowTint, 7);
    wizard->SetSliderValue(Slider::RedHighlightTint, 99);  // beyond its control: 20
    wizard->SetAbsoluteGrays(false);
    read = cvx::profiling::ReadBuildAdjustments(*source);
    EXPECT_FALSE(read.absoluteGrays);
    EXPECT_EQ(read.shadow, -5);
    EXPECT_EQ(read.highlight, 6);
    EXPECT_EQ(read.shadowTintGreen, 7);
    EXPECT_EQ(read.highlightTintRed, 20);
    EXPECT_EQ(read.shadowTintRed, 0);
}

TEST_F(ApplicationPartsTest, TheWizardMakesItsDataFoldersOnceWhenItOpens) {
    StartReturningUser();
    ASSERT_FALSE(app.IsQuitting());
    auto* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    const std::filesystem::path data = app.fFolders->fDataFolder.toStdString();
    EXPECT_EQ(wizard->XMLUserFolder(), data / "Print");
    EXPECT_EQ(wizard->XMLPresetsFolder(), data / "Presets");
    EXPECT_TRUE(std::filesystem::is_directory(data / "Print"));
    EXPECT_TRUE(std::filesystem::is_directory(data / "Presets"));
    // Asking for a folder later makes nothing.
    std::filesystem::remove_all(data / "Presets");
    EXPECT_EQ(wizard->XMLPresetsFolder(), data / "Presets");
    EXPECT_FALSE(std::filesystem::exists(data / "Presets"));

    // This run's temporary profile name.
    ASSERT_EQ(app.fTempProfileName.size(), 12u);
    EXPECT_EQ(app.fTempProfileName.rfind("TQTemp", 0), 0u);
    EXPECT_EQ(app.fTempProfileName.find_first_not_of("0123456789", 6), std::string::npos);
}

TEST_F(ApplicationPartsTest, TwoHandedOverFilesMergeThroughTheProfilingJobs) {
    SeedReturningUser();
    keys->command = true;
    // A grays file of the older form and a current colours file: the merge
    // loads both into data-only jobs, converting the older one in its place,
    // asks for the merged file's name and writes it into the measurement
    // folder.
    const std::filesystem::path folder = folders.Root().toStdString();
    const std::filesystem::path grays = folder / "grays.xml";
    const std::filesystem::path colours = folder / "colours.xml";
    std::ofstream(grays, std::ios::binary) << OlderDataFile(238);
    WriteDataFile(colours, 225);
    app.fLaunchDocuments = {grays, colours};
    cvx::fw::VirtualClock clock;

    std::vector<std::string> seen;
    script.Answer([&](cvx::fw::Window& w) {
        seen.push_back(AlertMessage(w));
        Globals422::PushNormalButton(w, 0);
    });
    script.Answer([&](cvx::fw::Window& w) {
        auto* prompt = dynamic_cast<TextPromptWindowModal*>(&w);
        ASSERT_NE(prompt, nullptr);
        seen.push_back("prompt " + prompt->ProfileNameText().Text());
        prompt->ProfileNameText().SetText("Baryta merged");
        prompt->OKButton().Push();
    });
    Start();
    // The documents timer hands both over together.
    cvx::fw::Dispatch([&] { clock.AdvanceMs(1000); });
    EXPECT_FALSE(app.IsQuitting());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("older or outdated format"), std::string::npos) << seen[0];
    EXPECT_EQ(seen[1], "prompt colours_mrg");

    std::ifstream converted(grays, std::ios::binary);
    std::stringstream text;
    text << converted.rdbuf();
    EXPECT_NE(text.str().find("<CurrentVersion>1.0.2</CurrentVersion>"), std::string::npos);
    // The file keeps its own description, not the open job's.
    EXPECT_NE(text.str().find("<Printer>R2400</Printer>"), std::string::npos);

    std::ifstream merged(MeasurementFolder(app) / "Baryta merged.xml", std::ios::binary);
    std::stringstream mergedText;
    mergedText << merged.rdbuf();
    EXPECT_NE(mergedText.str().find("<NumVals>463</NumVals>"), std::string::npos);
    EXPECT_EQ(ChosenFile(), "Baryta merged");
}

TEST_F(ApplicationPartsTest, TheWizardOpensTheInstrumentConnectionAndTheResumeOfferAsksIt) {
    // A target was printed last time: the offer comes, and with no
    // instrument attached it says so and stays pending.
    SeedReturningUser(1);
    keys->command = true;
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        script.Answer([&](cvx::fw::Window& w) {
            seen.push_back(AlertMessage(w));
            Globals422::PushNormalButton(w, 0);
        });
    }
    Start();
    EXPECT_FALSE(app.IsQuitting());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("You printed a target during your last CorvexPRINT session"), std::string::npos) << seen[0];
    EXPECT_NE(seen[1].find("can't connect to your spectro"), std::string::npos) << seen[1];
    EXPECT_EQ(app.fSettings.fQuitStandardFlag, 1);

    auto* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    // The controller is kept although nothing answered (the staged driver
    // was found: no missing-library alert), and the button is handed to the
    // application's button timer.
    ASSERT_NE(wizard->InstrumentConnection().fJX3, nullptr);
    EXPECT_FALSE(wizard->Instrument()->IsAlive());
    EXPECT_NE(cvx::profiling::Callbacks::CurrentButtonHandOver(), nullptr);
    EXPECT_NE(cvx::core::InstrumentButtonBridge::Instance().Timer(), nullptr);
}

}  // namespace
