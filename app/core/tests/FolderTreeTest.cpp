/*
 * Checks how FolderTree finds the program's folders and creates the user's data folders. SetUp
 * builds a fake program folder under a temporary root and takes the configuration and data homes
 * from the environment, which TestFolders points into that root; the shared data folder is
 * replaced, so no system folder is read. Each tree reports through hooks that record alerts and
 * count quits, and hands folders to be opened to a fake opener. A failing DoHookIntoFolders
 * returns false after one alert and one quit, and the folders after the failing one are not looked
 * at.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FolderTree.h"
#include "TestFolders.h"

namespace cvx::core {
namespace {

// Records each folder it is asked to open instead of showing it; the Report argument is ignored.
class FakeOpener : public FolderOpener {
public:
    void Open(const QString& folder, Report) override { opened.push_back(folder); }
    std::vector<QString> opened;
};

class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These are the program's folders as an installation has them; a test case removes one of
        // them.
        app = folders.Root() + "/stage/CorvexPRINT";
        for (const char* sub : {"bin", "Support/Help Files/ENU", "Support/Resources/AppSupt",
                                "Support/Resources/Defs", "Proof", "Targets"}) {
            ASSERT_TRUE(QDir().mkpath(app + "/" + sub));
        }
        shared = folders.Root() + "/usr-local-share";
        ASSERT_TRUE(QDir().mkpath(shared));
        // The roots are read from the environment after TestFolders has set it, and only the
        // shared data folder is changed afterwards.
        roots = FolderTreeRoots::FromEnvironment();
        roots.sharedDataDir = shared;
    }

    // Each call makes a new tree with the same roots, hooks and opener, so a second tree sees what
    // the first one created.
    FolderTree MakeTree() {
        return FolderTree(AppHooks{[this](const std::string& m) { alerts.push_back(m); },
                                   [this] { ++quits; }},
                          roots, &opener);
    }

    test::TestFolders folders;
    QString app, shared;
    FolderTreeRoots roots;
    FakeOpener opener;
    std::vector<std::string> alerts;
    int quits = 0;
};

TEST_F(FolderTreeTest, RootsComeFromTheEnvironment) {
    EXPECT_EQ(roots.configHome, folders.ConfigHome());
    EXPECT_EQ(roots.dataHome, folders.DataHome());
}

TEST_F(FolderTreeTest, ApplicationFolderIsTheParentOfBin) {
    // The executable lives in bin, so the application folder is one level up.
    EXPECT_EQ(FolderTree::ApplicationFolderForExecutable(app + "/bin"), app);
}

TEST_F(FolderTreeTest, BuildsEveryFolderAndCreatesTheDataFolders) {
    FolderTree tree = MakeTree();
    ASSERT_TRUE(tree.DoHookIntoFolders(app));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(tree.fSupportFolder, app + "/Support");
    EXPECT_EQ(tree.fHelpFolder, app + "/Support/Help Files/ENU");
    EXPECT_EQ(tree.fResourcesFolder, app + "/Support/Resources");
    EXPECT_EQ(tree.fSupportAppSuptFolder, app + "/Support/Resources/AppSupt");
    EXPECT_EQ(tree.fWorkingSpacesFolder, app + "/Support/Resources/Defs");
    EXPECT_EQ(tree.fPreferencesFolder, folders.ConfigHome() + "/Lumora/CorvexPRINT");
    // No former preferences folder exists here, so the field stays empty.
    EXPECT_EQ(tree.fOldPreferencesFolder, "");
    EXPECT_EQ(tree.fDataFolder, folders.DataHome() + "/Lumora/CorvexPRINT/Data");
    EXPECT_EQ(tree.fExportFolder, folders.DataHome() + "/Lumora/CorvexPRINT/Data/Export");
    EXPECT_EQ(tree.fProofFolder, app + "/Proof");
    EXPECT_EQ(tree.fUserProfilesFolder, folders.DataHome() + "/icc");
    EXPECT_EQ(tree.fSystemProfilesFolder, shared + "/color/icc");
    // These three are created by DoHookIntoFolders; the profile folders are not.
    for (const QString& f : {tree.fPreferencesFolder, tree.fDataFolder, tree.fExportFolder}) {
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
    }
    // A second run finds them and creates nothing new.
    FolderTree again = MakeTree();
    EXPECT_TRUE(again.DoHookIntoFolders(app));
}

TEST_F(FolderTreeTest, MissingDataHomeIsCreated) {
    // Removing the whole data home checks that the parent folders are made as well as the last
    // one.
    ASSERT_TRUE(QDir(folders.DataHome()).removeRecursively());
    FolderTree tree = MakeTree();
    ASSERT_TRUE(tree.DoHookIntoFolders(app));
    EXPECT_TRUE(QFileInfo(folders.DataHome() + "/Lumora/CorvexPRINT/Data/Export").isDir());
    EXPECT_EQ(tree.fUserProfilesFolder, folders.DataHome() + "/icc");
}

// A new user's home often has no ~/.config: it is made, and nothing is
// written beside the program.
TEST_F(FolderTreeTest, MissingConfigHomeIsCreatedAndTheProgramFolderLeftAlone) {
    ASSERT_TRUE(QDir(folders.ConfigHome()).removeRecursively());
    const QStringList programFiles = QDir(app).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    FolderTree tree = MakeTree();
    ASSERT_TRUE(tree.DoHookIntoFolders(app));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(tree.fPreferencesFolder, folders.ConfigHome() + "/Lumora/CorvexPRINT");
    EXPECT_TRUE(QFileInfo(tree.fPreferencesFolder).isDir());
    EXPECT_EQ(tree.fOldPreferencesFolder, "");
    // The program folder's listing is compared before and after, so any file or folder written
    // beside the program fails the test.
    EXPECT_EQ(QDir(app).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), programFiles);
}

TEST_F(FolderTreeTest, APreferencesFolderThatCannotBeMadeIsReportedNotReplaced) {
    // A plain file where the configuration home should be.
    ASSERT_TRUE(QDir(folders.ConfigHome()).removeRecursively());
    // With a file at the configuration home, no folder can be made under it; the alert names the
    // preferences path, and the tree must not fall back to the program folder.
    test::WriteBytes(folders.ConfigHome(), "not a folder");
    FolderTree tree = MakeTree();
    EXPECT_FALSE(tree.DoHookIntoFolders(app));
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Folder \"" + (folders.ConfigHome() + "/Lumora/CorvexPRINT").toStdString() +
                             "\" is missing! Please reinstall the software and try again.");
    EXPECT_NE(tree.fPreferencesFolder, app);
}

TEST_F(FolderTreeTest, FormerApplicationsFolderIsFoundWhenItExists) {
    // The former folder sits under the same parent in the configuration home as the current one.
    ASSERT_TRUE(QDir().mkpath(folders.ConfigHome() + "/Lumora/Corvex3Print"));
    FolderTree tree = MakeTree();
    ASSERT_TRUE(tree.DoHookIntoFolders(app));
    EXPECT_EQ(tree.fOldPreferencesFolder, folders.ConfigHome() + "/Lumora/Corvex3Print");
}

TEST_F(FolderTreeTest, EachMissingRequiredFolderIsNamedInItsMessage) {
    struct Case {
        const char* removed;
        const char* shown;
    };
    // Removing the language folder or its parent gives the same message, which names the help
    // folder; messages show paths from the app folder's name on.
    const Case cases[] = {
        {"Support", "CorvexPRINT/Support"},
        {"Support/Help Files/ENU", "CorvexPRINT/Support/Help Files"},
        {"Support/Help Files", "CorvexPRINT/Support/Help Files"},
        {"Support/Resources", "CorvexPRINT/Support/Resources"},
        {"Support/Resources/AppSupt", "CorvexPRINT/Support/Resources/AppSupt"},
        {"Support/Resources/Defs", "CorvexPRINT/Support/Resources/Defs"},
        {"Proof", "CorvexPRINT/Proof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // SetUp is called again so each case starts with every program folder in place, and the
        // data folders are removed so that their presence afterwards shows how far the checks got.
        SetUp();
        QDir(folders.DataHome() + "/Lumora").removeRecursively();
        alerts.clear();
        quits = 0;
        ASSERT_TRUE(QDir(app + "/" + c.removed).removeRecursively());
        FolderTree tree = MakeTree();
        EXPECT_FALSE(tree.DoHookIntoFolders(app));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], std::string("Folder \"") + c.shown +
                                 "\" is missing! Please reinstall the software and try again.");
        EXPECT_EQ(quits, 1);
        // Folders after the missing one are not looked at.
        const bool beforeData = std::string(c.removed) != "Proof";
        EXPECT_EQ(QFileInfo::exists(folders.DataHome() + "/Lumora/CorvexPRINT/Data"), !beforeData);
    }
}

TEST_F(FolderTreeTest, DataFolderThatCannotBeMadeIsReportedWithItsAbsolutePath) {
    // A plain file where the folder should be blocks it for any user.
    const QString parent = folders.DataHome() + "/Lumora/CorvexPRINT";
    ASSERT_TRUE(QDir().mkpath(parent));
    // A plain file named Data blocks creating the folder; this message gives the full path, unlike
    // the program folders, which are shown from the app folder's name on.
    test::WriteBytes(parent + "/Data", "not a folder");
    FolderTree tree = MakeTree();
    EXPECT_FALSE(tree.DoHookIntoFolders(app));
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Folder \"" + (parent + "/Data").toStdString() +
                             "\" is missing! Please reinstall the software and try again.");
}

TEST_F(FolderTreeTest, MissingFileMessage) {
    // The message quotes the file name as given, and the hook is asked to quit once.
    DoQuitFromMissingFile(AppHooks{[this](const std::string& m) { alerts.push_back(m); },
                                   [this] { ++quits; }},
                          "Vantel-RGB.icc");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0],
              "File \"Vantel-RGB.icc\" is missing! Please reinstall the software and try again.");
    EXPECT_EQ(quits, 1);
}

TEST_F(FolderTreeTest, FolderOpenCommandsHandTheFolderToTheDesktop) {
    FolderTree tree = MakeTree();
    ASSERT_TRUE(tree.DoHookIntoFolders(app));
    const QString print = tree.fDataFolder + "/Print";
    // The data folder command opens the folder it is passed, and the export command opens
    // fExportFolder.
    tree.DoOpenDataFolder(print);
    tree.DoOpenExportFolder();
    tree.DoOpenTargetsFolder(app + "/Targets");
    tree.DoOpenTargetsFolder(app + "/NoTargets");  // missing: nothing
    tree.DoOpenProfilesFolder(true);                // all users' folder missing: nothing
    ASSERT_FALSE(QFileInfo(tree.fUserProfilesFolder).exists());
    tree.DoOpenProfilesFolder(false);               // the user's is made where profiles are saved
    EXPECT_TRUE(QFileInfo(tree.fUserProfilesFolder).isDir());
    ASSERT_TRUE(QDir().mkpath(tree.fSystemProfilesFolder));
    // Once the shared profile folder exists, it is opened; the expected list has five entries, one
    // for each call whose folder existed or was made.
    tree.DoOpenProfilesFolder(true);
    const std::vector<QString> expected = {print, tree.fExportFolder, app + "/Targets",
                                           tree.fUserProfilesFolder, tree.fSystemProfilesFolder};
    EXPECT_EQ(opener.opened, expected);
    // No probe file is left in (or written to) the profile folder.
    EXPECT_TRUE(QDir(tree.fUserProfilesFolder).isEmpty());
}

}  // namespace
}  // namespace cvx::core
