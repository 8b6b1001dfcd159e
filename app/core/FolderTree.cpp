/*
 * Finds the application's folder layout, checks that each part exists, and alerts and asks to quit
 * at the first one missing. DoHookIntoFolders walks from the application folder down through
 * support, help, resources and their subfolders. It then takes preferences from the configuration
 * home and the data and export folders from the data home, creating those three when absent.
 * Folder-open commands hand paths to the FolderOpener given at construction, without asking for a
 * report.
 */
#include "FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ProfileFolders.h"
#include "TextCatalogue.h"

namespace cvx::core {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An empty folder yields an empty path rather than a bare relative name, so a missing root stays
// missing through every Child call and fails IsFolder.
QString Child(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(name);
}

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString Quoted(const QString& path) { return QStringLiteral("\"") + path + QStringLiteral("\""); }

// The folder's name as the file system shows it.
QString DisplayName(const QString& folder) { return QFileInfo(QDir::cleanPath(folder)).fileName(); }

}  // namespace

// Only the two user homes are filled here; sharedDataDir is not set.
FolderTreeRoots FolderTreeRoots::FromEnvironment() {
    FolderTreeRoots r;
    r.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    r.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return r;
}

// Returns false after the alert and the quit request, so the caller stops at the first missing
// folder.
bool DoQuitIfMissingFolder(const AppHooks& hooks, const QString& folder, const QString& shownPath) {
    if (IsFolder(folder)) return true;
    hooks.Alert(ReplaceAll(NVK_21_Strings::kErrMissingFolder(), "#1",
                           Quoted(shownPath).toStdString()));
    hooks.Quit();
    return false;
}

void DoQuitFromMissingFile(const AppHooks& hooks, const QString& shownPath) {
    hooks.Alert(ReplaceAll(NVK_21_Strings::k21ErrMissingFile(), "#1",
                           Quoted(shownPath).toStdString()));
    hooks.Quit();
}

FolderTree::FolderTree(AppHooks hooks, FolderTreeRoots roots, FolderOpener* opener)
    : hooks_(std::move(hooks)), roots_(std::move(roots)), opener_(opener) {}

// The parent of the executable's folder: "/opt/app/bin" gives "/opt/app".
QString FolderTree::ApplicationFolderForExecutable(const QString& executableDir) {
    QDir dir(executableDir);
    dir.cdUp();
    return dir.absolutePath();
}

bool FolderTree::Check(const QString& folder, const QString& shownPath) const {
    return DoQuitIfMissingFolder(hooks_, folder, shownPath);
}

QString FolderTree::GetFolderItemForPreferences(bool old) const {
    // The configuration home is made when missing, like the data home, and
    // there is no fallback beside the program: a shared install would hand
    // one user's settings to the next, and a read-only one would lose them.
    if (roots_.configHome.isEmpty()) return {};
    const QString companyFolder = Child(roots_.configHome, Q(NVK_21_Strings::kCompanyName()));
    // The old folder is only looked up, never made, and is empty when absent.
    if (old) {
        const QString oldFolder = Child(companyFolder, Q(NVK_21_Strings::kAppNameOld()));
        return IsFolder(oldFolder) ? oldFolder : QString();
    }
    const QString appFolder = Child(companyFolder, Q(NVK_21_Strings::kAppName()));
    // mkpath also makes the company folder; a failed make shows up when the caller checks the
    // folder.
    if (!IsFolder(appFolder)) QDir().mkpath(appFolder);
    return appFolder;
}

bool FolderTree::DoHookIntoFolders(const QString& appFolder) {
    const QString sep = Q(NVK_21_Strings::kPathSeparator());
    fAppFolder = appFolder;

    // Shown paths start at the application folder's own name and are built from display names
    // joined by kPathSeparator, so an alert names each folder from there down.
    const QString prefixA = DisplayName(fAppFolder) + sep;
    const QString supportName = Q(NVK_21_Strings::kSupportFolderName());
    fSupportFolder = Child(fAppFolder, supportName);
    if (!Check(fSupportFolder, prefixA + supportName)) return false;

    const QString prefixB = prefixA + DisplayName(fSupportFolder) + sep;
    const QString helpName = Q(NVK_21_Strings::kHelpFolderName());
    // The help folder checked is the language subfolder, but the alert names only the help folder.
    fHelpFolder = Child(Child(fSupportFolder, helpName), Q(NVK_21_Strings::kLanguage()));
    if (!Check(fHelpFolder, prefixB + helpName)) return false;

    const QString resourcesName = Q(NVK_21_Strings::kResourcesFolderName());
    fResourcesFolder = Child(fSupportFolder, resourcesName);
    if (!Check(fResourcesFolder, prefixB + resourcesName)) return false;

    const QString prefixC = prefixB + DisplayName(fResourcesFolder) + sep;
    const QString appSuptName = Q(NVK_21_Strings::kSupportAppSuptFolderName());
    fSupportAppSuptFolder = Child(fResourcesFolder, appSuptName);
    if (!Check(fSupportAppSuptFolder, prefixC + appSuptName)) return false;

    const QString defsName = Q(NVK_21_Strings::kWorkingSpacesFolderName());
    fWorkingSpacesFolder = Child(fResourcesFolder, defsName);
    if (!Check(fWorkingSpacesFolder, prefixC + defsName)) return false;

    fPreferencesFolder = GetFolderItemForPreferences(false);
    fOldPreferencesFolder = GetFolderItemForPreferences(true);
    // Preferences, data and export folders are reported by their absolute paths.
    if (!Check(fPreferencesFolder, QDir(fPreferencesFolder).absolutePath())) return false;

    // User data lives in the data home, not beside the preferences.
    const QString dataParent = roots_.dataHome.isEmpty()
                                   ? fPreferencesFolder
                                   : Child(Child(roots_.dataHome, Q(NVK_21_Strings::kCompanyName())),
                                           Q(NVK_21_Strings::kAppName()));
    fDataFolder = Child(dataParent, Q(NVK_21_Strings::kDataFolderName()));
    if (!IsFolder(fDataFolder)) QDir().mkpath(fDataFolder);
    if (!Check(fDataFolder, QDir(fDataFolder).absolutePath())) return false;

    fExportFolder = Child(fDataFolder, Q(NVK_21_Strings::kExportFolderName()));
    // mkdir makes only the last level; the data folder exists by now.
    if (!IsFolder(fExportFolder)) QDir().mkdir(fExportFolder);
    if (!Check(fExportFolder, QDir(fExportFolder).absolutePath())) return false;

    const QString proofName = Q(NVK_21_Strings::kProofFolderName());
    fProofFolder = Child(fAppFolder, proofName);
    // The proof folder lies beside the support folder in the application folder.
    if (!Check(fProofFolder, prefixA + proofName)) return false;

    // Colour-profile folders: looked up only, never reported.
    const cvx::colour::ProfileFolderLocations profiles = ProfileLocations();
    // Each profile folder is set only when its root exists, and is otherwise left unchanged.
    if (IsFolder(roots_.dataHome)) fUserProfilesFolder = profiles.user;
    if (IsFolder(roots_.sharedDataDir)) fSystemProfilesFolder = profiles.allUsers;
    return true;
}

cvx::colour::ProfileFolderLocations FolderTree::ProfileLocations() const {
    // Starts from the standard locations and replaces the user and all-users folders; a data home
    // of "/home/u/.local/share" gives "/home/u/.local/share/icc".
    cvx::colour::ProfileFolderLocations l = cvx::colour::ProfileFolderLocations::Standard();
    l.user = Child(roots_.dataHome, QStringLiteral("icc"));
    l.allUsers = Child(Child(roots_.sharedDataDir, QStringLiteral("color")), QStringLiteral("icc"));
    return l;
}

void FolderTree::OpenIfSet(const QString& folder) {
    // A folder the desktop cannot show is not reported.
    if (opener_ && !folder.isEmpty()) opener_->Open(folder, {});
}

// The folder is opened as given, without checking that it exists.
void FolderTree::DoOpenDataFolder(const QString& xmlUserFolder) { OpenIfSet(xmlUserFolder); }

void FolderTree::DoOpenExportFolder() { OpenIfSet(fExportFolder); }

void FolderTree::DoOpenTargetsFolder(const QString& targetsFolder) {
    if (IsFolder(targetsFolder)) OpenIfSet(targetsFolder);
}

void FolderTree::DoOpenProfilesFolder(bool allUsers) {
    // The folder where a profile would be saved, found by the name check the
    // wizard's save uses: the user's folder is made when missing, and a
    // folder no profile can be saved into is not offered.
    static const QString kProbeName = QStringLiteral("abc2363");
    bool usable = false, exists = false;
    QString path;
    cvx::colour::ProfileFolders(ProfileLocations()).DoCheckProfileName(kProbeName, allUsers, usable, exists,
                                                                       path, true);
    if (path.isEmpty()) return;
    // Strips the probe name and one separator from the returned path: a path ending in "/abc2363"
    // loses its last eight characters.
    const QString folder = path.left(path.size() - kProbeName.size() - 1);
    if (IsFolder(folder)) OpenIfSet(folder);
}

}  // namespace cvx::core
