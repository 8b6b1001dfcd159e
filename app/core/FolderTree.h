#pragma once
// The application's folders. The shipped ones (Support, its Help Files,
// Resources, AppSupt and Defs folders, Proof) sit in the application folder,
// the root of the installed tree (the parent of the executable's bin/ folder).
// Per user: the preferences folder $XDG_CONFIG_HOME/<company>/<application>,
// the data folder $XDG_DATA_HOME/<company>/<application>/Data with its Export
// folder, and the colour-profile folders $XDG_DATA_HOME/icc (this user,
// ~/.local/share/icc by default) and /usr/local/share/color/icc (all
// users). A folder that is "none" is an empty string.

#include <QString>
#include <functional>

#include "AppHooks.h"
#include "ProfileFolders.h"

namespace cvx::core {

// Where the platform's per-user and shared folders are. Tests point every
// one of them at a temporary folder.
struct FolderTreeRoots {
    QString configHome;  // $XDG_CONFIG_HOME, else ~/.config
    QString dataHome;    // $XDG_DATA_HOME, else ~/.local/share
    QString sharedDataDir = QStringLiteral("/usr/local/share");

    static FolderTreeRoots FromEnvironment();
};

// Hands a folder or file to the desktop to show in its default viewer.
class FolderOpener {
public:
    // Whether the desktop showed the item (false: no launcher, no viewer).
    using Report = std::function<void(bool opened)>;
    virtual ~FolderOpener() = default;
    // Returns at once. `report`, when set, is told later, in an entry of its
    // own; not at all when the opener is released first.
    virtual void Open(const QString& path, Report report) = 0;
};

// When `folder` is none or does not exist: shows "Folder "<shownPath>" is
// missing! ..." and ends the run; returns false then, true otherwise.
bool DoQuitIfMissingFolder(const AppHooks& hooks, const QString& folder, const QString& shownPath);
// Shows the missing-file message for `shownPath` and ends the run.
void DoQuitFromMissingFile(const AppHooks& hooks, const QString& shownPath);

class FolderTree {
public:
    FolderTree(AppHooks hooks, FolderTreeRoots roots, FolderOpener* opener);

    // The application folder for an executable in `executableDir` (its
    // bin/ folder's parent).
    static QString ApplicationFolderForExecutable(const QString& executableDir);

    // Fills the folders in order, creating the data and export folders.
    // Returns false after the first missing required folder was reported and
    // the run ended; the folders after it stay none.
    bool DoHookIntoFolders(const QString& appFolder);

    // The application's preferences folder under the configuration home
    // (`old` false, created with any missing parent; the path is given even
    // when it could not be made, so the check names it), or the former
    // application's (`old` true, only when it exists).
    QString GetFolderItemForPreferences(bool old) const;

    // Folder-open commands.
    void DoOpenDataFolder(const QString& xmlUserFolder);
    void DoOpenExportFolder();
    void DoOpenTargetsFolder(const QString& targetsFolder);
    void DoOpenProfilesFolder(bool allUsers);

    QString fAppFolder;
    QString fSupportFolder;
    QString fHelpFolder;
    QString fResourcesFolder;
    QString fSupportAppSuptFolder;
    QString fWorkingSpacesFolder;
    QString fPreferencesFolder;
    QString fOldPreferencesFolder;
    QString fDataFolder;
    QString fExportFolder;
    QString fProofFolder;
    QString fUserProfilesFolder;
    QString fSystemProfilesFolder;

private:
    bool Check(const QString& folder, const QString& shownPath) const;
    // The profile folders under this tree's roots.
    cvx::colour::ProfileFolderLocations ProfileLocations() const;
    void OpenIfSet(const QString& folder);

    AppHooks hooks_;
    FolderTreeRoots roots_;
    FolderOpener* opener_;
};

}  // namespace cvx::core
