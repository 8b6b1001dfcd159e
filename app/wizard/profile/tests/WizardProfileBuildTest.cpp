// The profile build on the staged engine: page 9 saves a named profile into
// the user's ICC folder, page 8 builds the temporary profile that quitting
// removes, the show-edits box keeps its state through the proof view, stale
// temporary profiles go at start-up, a failed build or write
// keeps the old file and says so, a build cannot start inside a build, and
// the working spaces and rendering intent; page 10 shows long names and paths
// within its text.
#include <lcms2.h>

#include <QFontMetrics>
#include <QTimer>

#include <functional>

#include "Callbacks.h"
#include "Clock.h"
#include "ProgressWindowModal.h"
#include "TextCatalogue.h"
#include "WizardProfileTestSupport.h"
#include "WizardWorkingSpaces.h"

namespace cvx::wizard::testing {
namespace {

// Little CMS profile handle opened read-only and closed on destruction; the handle is null when
// the file cannot be opened, and the tests assert on that before any use.
struct OpenedProfile {
    explicit OpenedProfile(const std::filesystem::path& file) : handle(cmsOpenProfileFromFile(file.c_str(), "r")) {}
    ~OpenedProfile() {
        if (handle != nullptr) cmsCloseProfile(handle);
    }
    std::string Description() const {
        // The buffer is zero-filled first, and sizeof text bounds what the call may write.
        char text[256] = {};
        cmsGetProfileInfoASCII(handle, cmsInfoDescription, "en", "US", text, sizeof text);
        return text;
    }
    cmsHPROFILE handle;
};

using WizardProfileBuildTest = WizardProfileTest;

TEST_F(WizardProfileBuildTest, SavingOnPageNineWritesANamedV2OutputProfileAndPageTenSaysWhere) {
    LoadSource("Glossy Paper.xml");
    Show(9);
    EXPECT_EQ(W().PNameAndSaveText().Text(), "Glossy Paper");
    EXPECT_TRUE(W().PNameAndSaveButton().Enabled());
    SavePicture(QStringLiteral("wizard_save_page.png"));

    cvx::fw::Dispatch([&] { W().PNameAndSaveButton().Push(); });

    const std::filesystem::path file = IccFolder() / "Glossy Paper.icc";
    // Written through a temporary file and a rename: nothing else is left.
    EXPECT_EQ(Names(IccFolder()), std::vector<std::string>{"Glossy Paper.icc"});
    OpenedProfile profile(file);
    ASSERT_NE(profile.handle, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(profile.handle), cmsSigOutputClass);
    EXPECT_EQ(cmsGetColorSpace(profile.handle), cmsSigRgbData);
    // The top byte of the encoded ICC version is the major version, 2 here.
    EXPECT_EQ(cmsGetEncodedICCversion(profile.handle) >> 24, 2u);
    // The description tag is the file name, extension included.
    EXPECT_EQ(profile.Description(), "Glossy Paper.icc");
    EXPECT_EQ(W().fPrinterProfile, file);

    ASSERT_EQ(W().fPage, 10);
    EXPECT_EQ(W().PageFinishedText().Text(),
              "Your profile \"Glossy Paper.icc\" has been saved to\n\n" + file.string());
    EXPECT_EQ(W().NextButton().Caption(), "Quit");
    EXPECT_TRUE(W().PToggleEditButton().Visible());
    SavePicture(QStringLiteral("wizard_complete_page.png"));
}

// Names of the longest kind and a deep folder: page 10 keeps the start and
// the end of each on one line within its text, and the whole in the tooltip.
TEST_F(WizardProfileBuildTest, PageTenShowsALongNameAndPathWithinItsText) {
    // Five nested folders under the ICC folder make the path long enough that it has to be
    // shortened.
    std::string deep = IccFolder().string();
    for (int i = 0; i < 5; ++i) deep += "/Printer profiles of the studio, shelf " + std::to_string(i);
    const std::string unbroken = std::string(251, 'W') + ".icc";  // 255 bytes
    std::string spaced;
    while (spaced.size() < 251) spaced += "Glossy ";
    spaced = spaced.substr(0, 251) + ".icc";
    const struct {
        std::string name;
        std::string path;
        bool kept;            // the text is shown as it is
        const char* picture;  // written into the build folder
    } cases[] = {
        {"Glossy Paper.icc", (IccFolder() / "Glossy Paper.icc").string(), true, nullptr},
        {unbroken, deep + "/" + unbroken, false, "wizard_complete_page_long_name.png"},
        {spaced, deep + "/" + spaced, false, nullptr},
    };
    for (const auto& c : cases) {
        W().fProfileName = c.name;
        W().fDestProfileAbsolutePath = c.path;
        Show(10);
        const cvx::fw::Label& label = W().PageFinishedText();
        const std::string whole = "Your profile \"" + c.name + "\" has been saved to\n\n" + c.path;
        EXPECT_EQ(label.toolTip().toStdString(), whole);
        // The short case is shown whole, while both long names are shortened in the label; the
        // tooltip always keeps the full text.
        EXPECT_EQ(label.Text() == whole, c.kept);

        const QFontMetrics metrics(label.font());
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        // Exactly three lines (sentence, blank, path), each no wider than the label's contents by
        // the label's own font metrics.
        ASSERT_EQ(lines.size(), 3) << c.name.size();
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label.contentsRect().width()) << line.toStdString();
        EXPECT_LE(label.heightForWidth(label.width()), label.height()) << "no line is wrapped off the label";
        const QString name = QString::fromStdString(c.name);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Your profile \"") + name.left(3))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(name.right(6) + QStringLiteral("\" has been saved to"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[2].startsWith(QString::fromStdString(IccFolder().string()).left(8)));
        EXPECT_TRUE(lines[2].endsWith(name.right(6)));
        if (c.picture != nullptr) SavePicture(QString::fromLatin1(c.picture));
    }
}

TEST_F(WizardProfileBuildTest, TheProofPageBuildsTheTemporaryProfileWhichQuittingRemovesAlone) {
    LoadSource();
    cvx::fw::VirtualClock clock;
    Show(8);
    // Page 8 creates an empty file under the run's temporary name at once and sets both the
    // profile name and the destination path to it.
    const std::filesystem::path temp = IccFolder() / (app.fTempProfileName + ".icc");
    // The name is the run's own from the start, before anything is built.
    ASSERT_TRUE(std::filesystem::exists(temp));
    EXPECT_EQ(std::filesystem::file_size(temp), 0u);
    EXPECT_EQ(W().fProfileName, app.fTempProfileName + ".icc");
    EXPECT_EQ(W().fDestProfileAbsolutePath, temp.string());
    EXPECT_FALSE(W().IntentPopup().Visible());
    EXPECT_TRUE(W().BuildButton().Enabled()) << "a source and a name: ready to build";

    // With the virtual clock, nothing is written at 119 ms and the build runs at exactly 120 ms.
    // More than 128 bytes is more than an ICC header alone.
    clock.AdvanceMs(119);
    EXPECT_EQ(std::filesystem::file_size(temp), 0u);
    clock.AdvanceMs(1);
    EXPECT_GT(std::filesystem::file_size(temp), 128u);
    EXPECT_TRUE(W().IntentPopup().Visible()) << "the proof view shows the new profile";
    EXPECT_EQ(W().fPrinterProfile, temp);

    // A second visit with the proof view showing builds nothing new.
    const auto built = std::filesystem::last_write_time(temp);
    Show(8);
    clock.AdvanceMs(500);
    EXPECT_EQ(std::filesystem::last_write_time(temp), built);

    // The named save on page 9 stays in the folder, while DoDeleteTempProfile removes only the
    // temporary file.
    Show(9);
    W().PNameAndSaveText().SetText("Matte");
    cvx::fw::Dispatch([&] { W().PNameAndSaveButton().Push(); });
    ASSERT_EQ(W().fPage, 10);

    W().DoDeleteTempProfile();
    EXPECT_EQ(Names(IccFolder()), std::vector<std::string>{"Matte.icc"});
}

// "Show Edits In Preview" keeps what the user chose while the proof view
// builds with it and the edit page is entered again, by the proof view's
// button or by the edit page's Finished and the way back.
TEST_F(WizardProfileBuildTest, TheShowEditsBoxKeepsItsStateThroughTheProofView) {
    LoadSource();
    cvx::fw::VirtualClock clock;
    // One build first, then over to page 7, so every pass starts on the edit page with a profile
    // already built.
    Show(8);
    clock.AdvanceMs(120);
    ASSERT_TRUE(W().IntentPopup().Visible()) << "the proof view shows a build";
    auto toggle = [&] { cvx::fw::Dispatch([&] { W().PToggleEditButton().Push(); }); };
    toggle();
    ASSERT_EQ(W().fPage, 7);

    struct Road {
        const char* name;
        std::function<void()> toProof;
    };
    const Road roads[] = {{"the proof view's button", toggle},
                          {"Finished", [&] { cvx::fw::Dispatch([&] { W().NextButton().Push(); }); }}};
    for (const Road& road : roads) {
        // Each road is tried unticked and then ticked, and the state is checked afterwards on the
        // box, the wizard's field, app.fSettings and the stored preferences.
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (on ? ", ticked" : ", unticked"));
            // Clicked only when the state differs, so each pass starts from the wanted state
            // whatever the previous pass left.
            if (W().ShowEditsBox().Value() != on) cvx::fw::Dispatch([&] { W().ShowEditsBox().click(); });
            ASSERT_EQ(W().ShowEditsBox().Value(), on);
            road.toProof();
            ASSERT_EQ(W().fPage, 8);
            clock.AdvanceMs(120);
            EXPECT_TRUE(W().IntentPopup().Visible()) << "built with the edits as chosen";
            toggle();
            ASSERT_EQ(W().fPage, 7);
            EXPECT_EQ(W().ShowEditsBox().Value(), on);
            EXPECT_EQ(W().fShowEditsInPreview, on);
            EXPECT_EQ(app.fSettings.fShowEdits, on);
            EXPECT_EQ(ReadPrefs().fShowEdits, on);
        }
    }
}

// An edit-page save writes Edited.icc and sets fEditProfileSaved. Page 9 then reports completion
// instead of asking for a name, and page 10 names that file and clears the flag.
TEST_F(WizardProfileBuildTest, TheEditPageSavesUnderItsOwnNameAndTheSavePageThenLeadsOn) {
    LoadSource();
    W().PEditFileName().SetText("Edited");
    cvx::fw::Dispatch([&] { W().PEditSaveButton().Push(); });
    const std::filesystem::path file = IccFolder() / "Edited.icc";
    EXPECT_GT(std::filesystem::file_size(file), 128u);
    EXPECT_TRUE(W().fEditProfileSaved);
    EXPECT_EQ(W().PEditSavedProfileName().Text(), "Edited.icc");

    Show(9);
    EXPECT_EQ(W().NameAndSaveText().Text(), "Profile completed");
    Show(10);
    EXPECT_EQ(W().PageFinishedText().Text(), "Your profile \"Edited.icc\" has been saved to\n\n" + file.string());
    EXPECT_FALSE(W().fEditProfileSaved);
}

TEST_F(WizardProfileBuildTest, AnEditPageSaveThatFailsLeavesTheSavePageToName) {
    // Nothing measured: the build writes nothing.
    W().PEditFileName().SetText("Edited");
    // One answer is queued for the failure alert. The flag stays false, no file is written, and
    // page 9 still asks for a name.
    std::string said;
    AnswerAlertWith(said, false);
    cvx::fw::Dispatch([&] { W().PEditSaveButton().Push(); });
    EXPECT_EQ(said, NVK_21_Strings::kProfilingErrorCouldntCreate());
    EXPECT_FALSE(W().fEditProfileSaved);
    EXPECT_FALSE(std::filesystem::exists(IccFolder() / "Edited.icc"));
    Show(9);
    EXPECT_EQ(W().NameAndSaveText().Text(), "Name and save your new profile");
}

// A file already at the temporary name that this run did not make: the build moves to a new
// temporary name, and neither the build nor DoDeleteTempProfile touches the other file's contents.
TEST_F(WizardProfileBuildTest, AnotherProgramsFileOfTheTemporaryNameIsLeftAlone) {
    LoadSource();
    const std::string first = app.fTempProfileName;
    const std::filesystem::path foreign = IccFolder() / (first + ".icc");
    WriteFile(foreign, "someone else's");

    cvx::fw::VirtualClock clock;
    Show(8);
    clock.AdvanceMs(120);
    EXPECT_NE(app.fTempProfileName, first);
    const std::filesystem::path ours = IccFolder() / (app.fTempProfileName + ".icc");
    EXPECT_GT(std::filesystem::file_size(ours), 128u);
    EXPECT_EQ(ReadFile(foreign), "someone else's");

    W().DoDeleteTempProfile();
    EXPECT_FALSE(std::filesystem::exists(ours));
    EXPECT_EQ(ReadFile(foreign), "someone else's");
}

// Before page 8 has claimed the temporary name, DoDeleteTempProfile leaves even a file of that
// name in place.
TEST_F(WizardProfileBuildTest, QuittingBeforeTheProofPageRemovesNothing) {
    const std::filesystem::path file = IccFolder() / (app.fTempProfileName + ".icc");
    WriteFile(file, "not this run's");
    W().DoDeleteTempProfile();
    EXPECT_EQ(ReadFile(file), "not this run's");
}

TEST_F(WizardProfileBuildTest, AFailedBuildKeepsTheOldProfileAndSaysSo) {
    // No measurements: the engine is given nothing to build from.
    const std::filesystem::path file = IccFolder() / "Glossy.icc";
    WriteFile(file, "old profile");
    Show(9);
    W().PNameAndSaveText().SetText("Glossy");
    // Answers are taken in order: the first goes to the question that names "Glossy.icc", the
    // second to the failure alert.
    std::string question, failure;
    AnswerAlertWith(question, false);
    AnswerAlertWith(failure, false);
    cvx::fw::Dispatch([&] { W().PNameAndSaveButton().Push(); });

    EXPECT_NE(question.find("\"Glossy.icc\""), std::string::npos) << question;
    EXPECT_EQ(failure, NVK_21_Strings::kProfilingErrorCouldntCreate());
    EXPECT_EQ(ReadFile(file), "old profile");
    EXPECT_EQ(W().fPage, 9) << "the completion page follows only a saved profile";
    EXPECT_FALSE(W().LastBuildSaved());
    EXPECT_FALSE(W().NextButton().Enabled()) << "nor does Next lead there";
}

TEST_F(WizardProfileBuildTest, AWriteThatFailsKeepsThePreviousProfileAndSaysSo) {
    LoadSource();
    // The destination is inside a folder that does not exist. The build must report kBuildNotSaved
    // and alert, keep fPrinterProfile at its earlier value, and create no folder.
    W().fPrinterProfile = "/earlier/profile.icc";
    W().fSkipCorvexProof = true;
    W().fProfileName = "Nowhere.icc";
    W().fDestProfileAbsolutePath = (IccFolder() / "missing folder" / "Nowhere.icc").string();
    std::string said;
    AnswerAlertWith(said, false);
    std::int64_t status = 0;
    cvx::fw::Dispatch([&] { status = W().DoBuildProfile(); });
    EXPECT_EQ(status, ProfilingMainDialog::kBuildNotSaved);
    EXPECT_EQ(said, NVK_21_Strings::kProfilingErrorCouldntCreate());
    EXPECT_EQ(W().fPrinterProfile, std::filesystem::path("/earlier/profile.icc"));
    EXPECT_FALSE(std::filesystem::exists(IccFolder() / "missing folder"));
}

TEST_F(WizardProfileBuildTest, ABuildCannotStartWhileTheEngineIsBuilding) {
    LoadSource();
    W().fProfileName = "Once";
    // A name is chosen first, and fUserCancel is checked to be false, so the outer build has a
    // destination.
    cvx::fw::Dispatch([&] { W().DoSelectProfileName(true, false); });
    ASSERT_FALSE(W().fUserCancel);
    W().fSkipCorvexProof = true;

    // Runs while the progress window lets pending events through.
    bool ranDuringBuild = false;
    std::string progressText;
    std::int64_t nested = 0;
    // A zero-delay timer runs on the first pass of the event loop, which here happens inside the
    // outer build. The nested DoBuildProfile there must return kBuildNotSaved while the outer one
    // returns 0.
    QTimer::singleShot(0, [&] {
        ranDuringBuild = W().IsBuilding();
        // If the window in front is not a ProgressWindowModal, progressText stays empty and the
        // expectation below fails.
        if (auto* progress = dynamic_cast<ProgressWindowModal*>(cvx::fw::Window::FrontWindow()))
            progressText = progress->ProgressText().Text();
        nested = W().DoBuildProfile();
    });
    std::int64_t status = -1;
    cvx::fw::Dispatch([&] { status = W().DoBuildProfile(); });
    EXPECT_TRUE(ranDuringBuild);
    EXPECT_EQ(progressText, "Processing...") << "the progress window is in front while the engine works";
    EXPECT_EQ(nested, ProfilingMainDialog::kBuildNotSaved);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(W().LastBuildSaved());
    EXPECT_FALSE(W().IsBuilding());
}

// A file name left in the ICC data folder and whether start-up removes it. Only "TQTemp" followed
// by six digits and ".icc" goes; five digits, ".icm", a leading letter or another name are kept.
struct StaleCase {
    const char* name;
    bool removed;
};
// Gives each parameter its file name in test output.
std::ostream& operator<<(std::ostream& out, const StaleCase& c) { return out << c.name; }

class StaleTempProfileTest : public WizardTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleTempProfileTest, ATemporaryProfileACrashedRunLeftIsRemovedAtStartUp) {
    // The file is written into DataHome/icc before StartReturningUser, and start-up runs the
    // removal.
    const std::filesystem::path icc = (folders.DataHome() + "/icc").toStdString();
    std::filesystem::create_directories(icc);
    std::ofstream(icc / GetParam().name) << "left behind";
    StartReturningUser();
    EXPECT_EQ(std::filesystem::exists(icc / GetParam().name), !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Names, StaleTempProfileTest,
                         ::testing::Values(StaleCase{"TQTemp123456.icc", true}, StaleCase{"TQTemp000001.icc", true},
                                           StaleCase{"TQTemp12345.icc", false}, StaleCase{"TQTemp123456.icm", false},
                                           StaleCase{"XTQTemp123456.icc", false}, StaleCase{"Glossy.icc", false}));

// Each case sets fUseVantel, the preview index and whether the Vantel-RGB.icc file exists, then
// gives the file names expected for the profiling space and the preview space.
struct SpaceCase {
    bool useVantel;
    std::int64_t previewIndex;
    bool vantelThere;
    const char* profiling;
    const char* preview;
};
std::ostream& operator<<(std::ostream& out, const SpaceCase& c) {
    return out << "vantel " << c.useVantel << " preview " << c.previewIndex << " file " << c.vantelThere;
}

class WorkingSpaceChoiceTest : public WizardProfileTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(WorkingSpaceChoiceTest, TheSettingsAndTheLightnessFileChooseTheSpaces) {
    const SpaceCase& c = GetParam();
    ASSERT_EQ(W().fVantelProfile.filename(), "Vantel-RGB.icc");
    // A missing file is simulated by pointing fVantelProfile into a "gone" subfolder that is never
    // created.
    if (!c.vantelThere) W().fVantelProfile = W().fVantelProfile.parent_path() / "gone" / "Vantel-RGB.icc";
    app.fSettings.fUseVantel = c.useVantel;
    app.fSettings.fWorkingSpaceForPreviewIndex = c.previewIndex;
    EXPECT_EQ(ProfilingWorkingSpace(W(), app.fSettings).filename(), c.profiling);
    EXPECT_EQ(PreviewWorkingSpace(W(), app.fSettings).filename(), c.preview);
    EXPECT_TRUE(W().DoSelectWorkingSpace()) << "the job takes the spaces";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WorkingSpaceChoiceTest,
    ::testing::Values(SpaceCase{false, 0, true, "RGB.icc", "Adobe RGB (1998).icc"},
                      SpaceCase{true, 0, true, "Vantel-RGB.icc", "Adobe RGB (1998).icc"},
                      SpaceCase{false, 1, true, "RGB.icc", "Vantel-RGB.icc"},
                      SpaceCase{true, 1, false, "RGB.icc", "Adobe RGB (1998).icc"}));

// The files put into the Defs folder, and the name the alert must give, or null when all four are
// found.
struct MissingCase {
    std::vector<const char*> files;
    const char* missing;
};
std::ostream& operator<<(std::ostream& out, const MissingCase& c) { return out << (c.missing ? c.missing : "none"); }

class MissingWorkingSpaceTest : public WizardProfileTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingWorkingSpaceTest, AMissingWorkingSpaceIsNamedAndEndsTheRun) {
    const std::filesystem::path defs = (folders.Root() + "/Defs").toStdString();
    std::filesystem::create_directories(defs);
    for (const char* name : GetParam().files) std::ofstream(defs / name) << "icc";
    app.fFolders->fWorkingSpacesFolder = QString::fromStdString(defs.string());
    // The four paths are cleared so that DoInitWorkingSpaces has to find them again in the new
    // folder.
    W().fConversionProfile.clear();
    W().fAdobeRGBProfile.clear();
    W().fRGBICCProfile.clear();
    W().fVantelProfile.clear();

    std::string said;
    if (GetParam().missing != nullptr) AnswerAlertWith(said, false);
    cvx::fw::Dispatch([&] { W().DoInitWorkingSpaces(); });
    if (GetParam().missing == nullptr) {
        EXPECT_FALSE(app.IsQuitting());
        EXPECT_EQ(W().fConversionProfile.parent_path(), defs);
        return;
    }
    EXPECT_EQ(said, "File \"" + std::string(GetParam().missing) +
                        "\" is missing! Please reinstall the software and try again.");
    EXPECT_TRUE(app.IsQuitting());
}

// The first three cases each lack a different file. The last uses other letter case plus an extra
// file and reports nothing, so the lookup matches names without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Folders, MissingWorkingSpaceTest,
    ::testing::Values(MissingCase{{"Lab.icc"}, "Adobe RGB (1998).icc"},
                      MissingCase{{"Adobe RGB (1998).icc", "RGB.icc", "Vantel-RGB.icc"}, "Lab.icc"},
                      MissingCase{{"Lab.icc", "Adobe RGB (1998).icc", "Vantel-RGB.icc"}, "RGB.icc"},
                      MissingCase{{"lab.ICC", "adobe rgb (1998).icc", "rgb.icc", "VANTEL-RGB.icc", "other.icc"},
                                  nullptr}));

TEST_F(WizardProfileBuildTest, TheIntentPopupStoresItsRowExceptWhileTheWizardIsMade) {
    cvx::fw::Dispatch([&] { W().IntentPopup().SetListIndex(2); });
    EXPECT_EQ(app.fSettings.fPrintPreviewIntent, 2);
    EXPECT_EQ(ReadPrefs().fPrintPreviewIntent, 2);

    // While fOpening is true, a change of row is not stored, so the setting stays at 2.
    W().fOpening = true;
    cvx::fw::Dispatch([&] { W().IntentPopup().SetListIndex(3); });
    W().fOpening = false;
    EXPECT_EQ(app.fSettings.fPrintPreviewIntent, 2);
}

}  // namespace
}  // namespace cvx::wizard::testing
