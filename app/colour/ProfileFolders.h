#pragma once
// The folders where ICC profiles live, the profile file of the display that
// shows a window, and the check whether a profile name can be saved.
//
// Folder domain codes (taken as signed 16-bit values, 0 the same as user):
//   -32763 the user's profiles      ~/.local/share/icc
//   -32765 all users' profiles      /usr/local/share/color/icc
//   -32766 the system's profiles    /usr/share/color/icc

#include <QString>

#include <memory>

#include "DisplayProfileReader.h"

class QWindow;

namespace cvx::colour {

struct ProfileFolderLocations {
    QString user;
    QString allUsers;
    QString system;
    // Where display profiles published by the display server are written
    // out as files.
    QString cache;

    // The standard folders, from $XDG_DATA_HOME and $XDG_CACHE_HOME (or
    // their defaults under $HOME).
    static ProfileFolderLocations Standard();
};

class ProfileFolders {
public:
    static constexpr int kUserDomain = -32763;
    static constexpr int kLocalDomain = -32765;
    static constexpr int kSystemDomain = -32766;

    explicit ProfileFolders(
        ProfileFolderLocations locations = ProfileFolderLocations::Standard(),
        std::shared_ptr<const DisplayProfileReader> displays =
            std::make_shared<PlatformDisplayProfileReader>());

    // The profiles folder of a domain code, or "" for any other code. The
    // folder need not exist.
    QString DoGetSystemProfilesFolder(int domain) const;

    // The profile file of the display that shows the window (the first
    // screen when window is null), or "" when that display publishes no
    // profile. A published profile is written to the cache folder.
    QString DoGetDisplayProfileFolderItem(const QWindow* window) const;
    // The same; the display name is accepted and not used.
    QString DoGetDisplayProfileFolderItem(const QString& displayName, const QWindow* window) const;
    // The same for screen number screenIndex.
    QString DisplayProfileFileForScreen(int screenIndex) const;

    // Tests a profile name in the user's folder (allUsers false) or all
    // users' folder. usable: a profile of that name is there or can be made
    // there; exists: it is there; path: the full path of that file, or ""
    // when the name is not usable. Nothing is written into the folder,
    // except that a missing user folder is created. Always returns 0.
    //
    // Both path forms are the native absolute path on this platform;
    // shellPath is kept for the callers that ask for the shell form.
    int DoCheckProfileName(const QString& name, bool allUsers, bool& usable, bool& exists,
                           QString& path, bool shellPath) const;

    // A name that makes a file directly inside its folder: not empty, not "."
    // or "..", no '/' or NUL, and at most 255 bytes long as a file name.
    static bool IsValidFileName(const QString& name);

    const ProfileFolderLocations& Locations() const { return fLocations; }

private:
    ProfileFolderLocations fLocations;
    std::shared_ptr<const DisplayProfileReader> fDisplays;
};

}  // namespace cvx::colour
