// The user's measurement-file and presets folders: made and seeded on first
// use from the program's seed folders (or a former installation's files),
// never refilled, and a missing presets seed ends the start. The program's
// own staged seeds are real files that the program reads.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <set>

#include "AppDataFileHost.h"
#include "PresetsFile.h"
#include "TextCatalogue.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A start with an application folder of the test's own: the staged program
// with a Data folder the test fills.
class DataFoldersTest : public WizardTest {
protected:
    DataFoldersTest() {
        earlierRunMadeDataFolders = false;
        const QDir stage(QStringLiteral(CVX_STAGE_DIR));
        for (const QString& entry : stage.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry == QLatin1String("Data")) continue;
            QFile::link(stage.filePath(entry), QDir(appFolder.path()).filePath(entry));
        }
        app.fEnvironment.appFolder = appFolder.path();
    }
    fs::path AppSeed(const std::string& name) const {
        return fs::path(appFolder.path().toStdString()) / NVK_21_Strings::kXMLMainFolderName() / name;
    }
    fs::path PrintSeed() const { return AppSeed(NVK_21_Strings::kXMLUserFolderName()); }
    fs::path PresetsSeed() const { return AppSeed(NVK_21_Strings::kXMLPresetsFolderName()); }
    fs::path UserData() const {
        return fs::path(folders.DataHome().toStdString()) / NVK_21_Strings::kCompanyName() /
               NVK_21_Strings::kAppName() / NVK_21_Strings::kDataFolderName();
    }
    fs::path FormerPrint() const {
        return fs::path(folders.ConfigHome().toStdString()) / NVK_21_Strings::kCompanyName() /
               NVK_21_Strings::kAppNameOld() / NVK_21_Strings::kXMLMainFolderName() /
               NVK_21_Strings::kXMLUserFolderName();
    }
    void SeedBoth() {
        for (const char* name : {"A.XML", "b.xml", "c.xml.bak", "d.xmlx", "Archive/e.xml"})
            WriteText(PrintSeed() / name, std::string("seed ") + name);
        for (const char* name : {"Neutral.xml", "Warm.XML", "notes.txt"}) WriteText(PresetsSeed() / name, name);
    }

    QTemporaryDir appFolder;
};

TEST_F(DataFoldersTest, FirstUseFillsBothFoldersWithTheSeedDataFilesOnly) {
    SeedBoth();
    StartReturningUser();
    ProfilingMainDialog& w = W();
    EXPECT_EQ(w.fXMLMainFolder, UserData());
    EXPECT_EQ(w.fXMLUserFolder, UserData() / NVK_21_Strings::kXMLUserFolderName());
    EXPECT_EQ(w.fXMLPresetsFolder, UserData() / NVK_21_Strings::kXMLPresetsFolderName());
    EXPECT_EQ(Names(w.fXMLUserFolder), (std::set<std::string>{"A.XML", "b.xml"}));
    EXPECT_EQ(ReadText(w.fXMLUserFolder / "A.XML"), "seed A.XML");
    EXPECT_EQ(Names(w.fXMLPresetsFolder), (std::set<std::string>{"Neutral.xml", "Warm.XML"}));
    EXPECT_EQ(w.GetXMLFolder(0), w.fXMLUserFolder);
    EXPECT_EQ(w.GetXMLFolder(7), w.fXMLUserFolder);
}

// Folders the user has, even empty ones, are the user's: nothing is added
// and no file of the user's is replaced by a seed of the same name.
TEST_F(DataFoldersTest, ExistingFoldersAreNeverRefilledOrOverwritten) {
    SeedBoth();
    fs::create_directories(UserData() / NVK_21_Strings::kXMLUserFolderName());
    WriteText(UserData() / NVK_21_Strings::kXMLPresetsFolderName() / "Neutral.xml", "my own neutral");
    StartReturningUser();
    ProfilingMainDialog& w = W();
    EXPECT_TRUE(Names(w.fXMLUserFolder).empty());
    EXPECT_EQ(Names(w.fXMLPresetsFolder), (std::set<std::string>{"Neutral.xml"}));
    EXPECT_EQ(ReadText(w.fXMLPresetsFolder / "Neutral.xml"), "my own neutral");
}

// A former installation's measurement files are taken over when its folder
// holds two or more items; a single item does not count.
TEST_F(DataFoldersTest, AFormerInstallationsFilesReplaceTheSeedsWhenItHasSeveral) {
    SeedBoth();
    for (const char* name : {"Old1.xml", "old2.XML", "readme.txt"}) WriteText(FormerPrint() / name, name);
    StartReturningUser();
    EXPECT_EQ(Names(W().fXMLUserFolder), (std::set<std::string>{"Old1.xml", "old2.XML"}));
}

TEST_F(DataFoldersTest, AFormerFolderWithOneItemLeavesTheProgramsSeeds) {
    SeedBoth();
    WriteText(FormerPrint() / "Only.xml", "only");
    StartReturningUser();
    EXPECT_EQ(Names(W().fXMLUserFolder), (std::set<std::string>{"A.XML", "b.xml"}));
}

TEST_F(DataFoldersTest, AMissingPresetsSeedEndsTheStartEvenWithAFullPresetsFolder) {
    WriteText(PrintSeed() / "A.xml", "seed");
    WriteText(UserData() / NVK_21_Strings::kXMLPresetsFolderName() / "Mine.xml", "mine");
    SeedReturningUserPrefs();
    keys->command = true;
    std::string said;
    AnswerAlert(said);
    Start();
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(said, cvx::core::ReplaceAll(NVK_21_Strings::kErrMissingFolder(), "#1",
                                          "\"" + PresetsSeed().string() + "\""));
    EXPECT_EQ(ReadText(UserData() / NVK_21_Strings::kXMLPresetsFolderName() / "Mine.xml"), "mine");
}

// The seeds staged with the program are measurement files and presets that
// the program itself reads.
class StagedSeedsTest : public WizardTest {
protected:
    StagedSeedsTest() { earlierRunMadeDataFolders = false; }
};

TEST_F(StagedSeedsTest, TheProgramsOwnSeedsAreReadableMeasurementAndPresetsFiles) {
    StartReturningUser();
    ProfilingMainDialog& w = W();
    const std::set<std::string> measurements = Names(w.fXMLUserFolder);
    ASSERT_GE(measurements.size(), 2u);
    std::set<std::int64_t> counts;
    for (const std::string& name : measurements) {
        SCOPED_TRACE(name);
        std::unique_ptr<cvx::datafiles::MeasurementJob> job = app.fXMLInfo->NewDataOnlyJob();
        ASSERT_TRUE(job->LoadMeasurementsFromFile(w.fXMLUserFolder / name));
        counts.insert(job->GetNumLabColors());
        const std::vector<cvx::profiling::LabColor> labs = job->LabValues();
        const auto [darkest, lightest] = std::minmax_element(
            labs.begin(), labs.end(), [](const auto& x, const auto& y) { return x.L < y.L; });
        // A printed chart: paper white and a deep black, not blank patches.
        EXPECT_GT(lightest->L, 85.0f);
        EXPECT_LT(darkest->L, 20.0f);
    }
    EXPECT_EQ(counts, (std::set<std::int64_t>{225, 240}));
    const std::set<std::string> presets = Names(w.fXMLPresetsFolder);
    ASSERT_FALSE(presets.empty());
    for (const std::string& name : presets)
        EXPECT_TRUE(cvx::datafiles::IsListablePresetsFile(*app.fXMLInfo, w.fXMLPresetsFolder / name)) << name;
}

}  // namespace
}  // namespace cvx::wizard::testing
