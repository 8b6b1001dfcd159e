/*
 * Tests ProfileFolders against a temporary home, with the all-users and system folders moved into
 * it so nothing outside the test's tree is touched. Each test builds a ProfileFolders with no
 * display reader. It then checks which folder each domain code maps to and how DoCheckProfileName
 * treats free, taken, hostile and over-long names, and missing or read-only folders. Tree
 * snapshots the whole home before and after the calls, so the tests can show that a check writes
 * nothing besides the user folder it is allowed to create.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <unistd.h>

#include "ColourTestSupport.h"
#include "ProfileFolders.h"

namespace cvx::colour {
namespace {

using test::TempHome;

// Every file and folder below root, for "nothing was written" checks.
QStringList Tree(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << it.next();
    // Sorting makes the before/after comparison independent of the order the iterator visits
    // entries in.
    entries.sort();
    return entries;
}

class ProfileFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Standard() supplies the user and cache folders from the test's environment. Only the two
        // shared folders are redirected into the temporary home. The user folder is left
        // uncreated, which MissingFolders relies on.
        fLocations = ProfileFolderLocations::Standard();
        fLocations.allUsers = fHome.Sub("local/color/icc");
        fLocations.system = fHome.Sub("system/color/icc");
        ASSERT_TRUE(QDir().mkpath(fLocations.allUsers));
    }
    // A null reader: these tests never ask for a display profile.
    ProfileFolders Folders() const { return ProfileFolders(fLocations, nullptr); }

    TempHome fHome;
    ProfileFolderLocations fLocations;
};

TEST_F(ProfileFoldersTest, StandardFoldersFollowTheXdgFolders) {
    const auto standard = ProfileFolderLocations::Standard();
    // The test expects TempHome's environment to place the user folder at <home>/data/icc and the
    // cache at <home>/cache/CorvexPRINT. The two shared folders stay fixed system paths.
    EXPECT_EQ(standard.user, fHome.Sub("data/icc"));
    EXPECT_EQ(standard.allUsers, "/usr/local/share/color/icc");
    EXPECT_EQ(standard.system, "/usr/share/color/icc");
    EXPECT_EQ(standard.cache, fHome.Sub("cache/CorvexPRINT"));

    // With XDG_DATA_HOME unset, the user folder falls back to .local/share under the home folder.
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProfileFolderLocations::Standard().user, fHome.Sub(".local/share/icc"));
}

TEST_F(ProfileFoldersTest, DomainCodesPickTheirFolder) {
    const auto folders = Folders();
    // Each code is paired with the folder it must yield. An empty string means the code names no
    // folder, as 1 and -32764 do here.
    const std::pair<int, QString> cases[] = {
        {0, fLocations.user},         {-32763, fLocations.user},     {32773, fLocations.user},
        {-32765, fLocations.allUsers}, {-32766, fLocations.system}, {1, QString()},
        {-32764, QString()},           {0x18005, fLocations.user}};
    for (const auto& [code, folder] : cases) EXPECT_EQ(folders.DoGetSystemProfilesFolder(code), folder) << code;
}

TEST_F(ProfileFoldersTest, FreeAndTakenNamesInBothFolders) {
    const auto folders = Folders();
    for (bool allUsers : {false, true}) {
        const QString folder = allUsers ? fLocations.allUsers : fLocations.user;
        // The user folder may not exist yet; the all-users folder was made in SetUp.
        QDir().mkpath(folder);
        QFile taken(QDir(folder).filePath("Taken.icc"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("profile bytes");
        taken.close();
        // Snapshot taken after Taken.icc is written, so only the checks themselves are compared.
        const QStringList before = Tree(fHome.Path());

        for (bool shellPath : {false, true}) {
            // Outputs start opposite to the expected results, and path starts as "old", so each
            // check must overwrite all three.
            bool usable = false, exists = true;
            QString path = "old";
            // The same path is expected whether or not shellPath is set.
            EXPECT_EQ(folders.DoCheckProfileName("New Profile.icc", allUsers, usable, exists, path, shellPath), 0);
            EXPECT_TRUE(usable);
            EXPECT_FALSE(exists);
            EXPECT_EQ(path, QDir(folder).filePath("New Profile.icc"));

            EXPECT_EQ(folders.DoCheckProfileName("Taken.icc", allUsers, usable, exists, path, shellPath), 0);
            EXPECT_TRUE(usable);
            EXPECT_TRUE(exists);
            EXPECT_EQ(path, QDir(folder).filePath("Taken.icc"));
        }
        EXPECT_EQ(Tree(fHome.Path()), before) << "the check wrote something";
        // The existing profile must still hold its bytes after being reported as taken.
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), "profile bytes");
    }
}

TEST_F(ProfileFoldersTest, HostileNamesAreNotUsable) {
    const auto folders = Folders();
    QDir().mkpath(fLocations.user);
    const QStringList before = Tree(fHome.Path());
    // Empty and dot names, path separators, absolute paths, an embedded NUL and names over 255
    // bytes must all be refused. The last name is only 128 characters but 256 bytes in UTF-8, so
    // the limit is counted in encoded bytes.
    const QString hostile[] = {"",
                               ".",
                               "..",
                               "../escape.icc",
                               "sub/inner.icc",
                               "/etc/passwd",
                               fHome.Sub("elsewhere.icc"),
                               QString("nul") + QChar(u'\0') + "byte.icc",
                               QString(256, 'x'),
                               QString(128, QChar(0x00E9))};  // 256 bytes as UTF-8
    for (const QString& name : hostile) {
        for (bool allUsers : {false, true}) {
            bool usable = true, exists = true;
            QString path = "old";
            // A refused name still returns 0; the refusal is carried by usable, exists and an
            // emptied path.
            EXPECT_EQ(folders.DoCheckProfileName(name, allUsers, usable, exists, path, false), 0);
            EXPECT_FALSE(usable) << name.toStdString();
            EXPECT_FALSE(exists) << name.toStdString();
            EXPECT_TRUE(path.isEmpty()) << name.toStdString();
        }
    }
    EXPECT_EQ(Tree(fHome.Path()), before);
    // The longest name that fits is fine.
    bool usable = false, exists = false;
    QString path;
    // 255 single-byte characters is the largest accepted length.
    folders.DoCheckProfileName(QString(255, 'x'), false, usable, exists, path, false);
    EXPECT_TRUE(usable);
}

TEST_F(ProfileFoldersTest, MissingFolders) {
    // The user's folder is made when missing; all users' folder is not.
    ASSERT_FALSE(QFileInfo::exists(fLocations.user));
    fLocations.allUsers = fHome.Sub("no/such/folder");
    const auto folders = Folders();
    bool usable = false, exists = true;
    QString path;
    // Checking a name in the user folder creates that folder, and the name then counts as free.
    folders.DoCheckProfileName("A.icc", false, usable, exists, path, false);
    EXPECT_TRUE(usable);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(QFileInfo(fLocations.user).isDir());

    // The all-users folder is not created on demand. A missing one makes the name unusable and
    // leaves path empty.
    folders.DoCheckProfileName("A.icc", true, usable, exists, path, false);
    EXPECT_FALSE(usable);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fLocations.allUsers));
}

TEST_F(ProfileFoldersTest, ReadOnlyFolderKeepsTakenNamesOnly) {
    // Root ignores folder permissions, so the read-only case could not be observed.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    QFile taken(QDir(fLocations.allUsers).filePath("Taken.icc"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // Read and search only: names in the folder can be looked up but not created.
    ASSERT_TRUE(QFile::setPermissions(fLocations.allUsers, QFile::ReadOwner | QFile::ExeOwner));
    const auto folders = Folders();
    bool usable = true, exists = true;
    QString path = "old";
    // A new name cannot be written into a read-only folder, so it is refused.
    folders.DoCheckProfileName("New.icc", true, usable, exists, path, false);
    EXPECT_FALSE(usable);
    EXPECT_TRUE(path.isEmpty());
    // An existing profile is still reported as usable, since it can be read.
    folders.DoCheckProfileName("Taken.icc", true, usable, exists, path, false);
    EXPECT_TRUE(usable);
    EXPECT_TRUE(exists);
    // Write permission is restored so the temporary home can be removed afterwards.
    QFile::setPermissions(fLocations.allUsers, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace cvx::colour
