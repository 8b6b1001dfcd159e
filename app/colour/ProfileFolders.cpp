/*
 * Finds where ICC profiles live and whether a profile name can be used there. Domain codes map to
 * the user, all-users and system folders given by ProfileFolderLocations. A screen's display
 * profile is read as bytes from the DisplayProfileReader and written to a file in the cache
 * folder, so that it has a path. DoCheckProfileName makes sure the user's folder exists and
 * validates the name. It then reports whether the file exists, or whether a new one could be
 * written.
 */
#include "ProfileFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include <unistd.h>

#include <cstdint>
#include <utility>

namespace cvx::colour {

namespace {

// The limit is checked on the encoded bytes, so a name with multibyte characters reaches it with
// fewer characters.
constexpr int kMaxFileNameBytes = 255;

bool IsWritableFolder(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    // Write permission lets a file be added, and search permission lets the folder be entered.
    // Both are tested with the process's real IDs.
    return ::access(native.constData(), W_OK | X_OK) == 0;
}

}  // namespace

ProfileFolderLocations ProfileFolderLocations::Standard() {
    ProfileFolderLocations l;
    // The user and cache folders follow the platform's writable data and cache locations. The
    // other two are fixed paths.
    l.user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
             QStringLiteral("/icc");
    l.allUsers = QStringLiteral("/usr/local/share/color/icc");
    l.system = QStringLiteral("/usr/share/color/icc");
    l.cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
              QStringLiteral("/CorvexPRINT");
    return l;
}

ProfileFolders::ProfileFolders(ProfileFolderLocations locations,
                               std::shared_ptr<const DisplayProfileReader> displays)
    : fLocations(std::move(locations)), fDisplays(std::move(displays)) {}

QString ProfileFolders::DoGetSystemProfilesFolder(int domain) const {
    // Domain 0 means the user domain. Any other value is read as its low 16 bits taken as a signed
    // number, so 0xFFFF becomes -1.
    const int code = domain == 0 ? kUserDomain : static_cast<std::int16_t>(domain & 0xFFFF);
    switch (code) {
    case kUserDomain: return fLocations.user;
    case kLocalDomain: return fLocations.allUsers;
    case kSystemDomain: return fLocations.system;
    // An unknown domain gives an empty folder, which DoCheckProfileName treats as unusable.
    default: return {};
    }
}

QString ProfileFolders::DoGetDisplayProfileFolderItem(const QWindow* window) const {
    int screenIndex = 0;
    if (qGuiApp) {
        // With no window, the primary screen's profile is used.
        const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
        const int found = QGuiApplication::screens().indexOf(const_cast<QScreen*>(screen));
        // A screen not in the list gives -1, and the first screen gives 0. Both use index 0, as
        // does a process without a GUI application.
        if (found > 0) screenIndex = found;
    }
    return DisplayProfileFileForScreen(screenIndex);
}

QString ProfileFolders::DoGetDisplayProfileFolderItem(const QString& /*displayName*/,
                                                      const QWindow* window) const {
    // The display name plays no part; only the window's screen decides.
    return DoGetDisplayProfileFolderItem(window);
}

QString ProfileFolders::DisplayProfileFileForScreen(int screenIndex) const {
    // Without a reader or a cache folder, no file can be made.
    if (!fDisplays || fLocations.cache.isEmpty()) return {};
    const QByteArray bytes = fDisplays->ScreenProfile(screenIndex);
    // An empty result means the reader has no profile for that screen, for example when the
    // display server holds none.
    if (bytes.isEmpty()) return {};
    // Profile users expect a file; the display server only holds the bytes.
    // The file is replaced by a rename, so a profile still open on the old
    // file keeps reading the old bytes.
    if (!QDir().mkpath(fLocations.cache)) return {};
    const QString path =
        QDir(fLocations.cache).filePath(QStringLiteral("display-%1.icc").arg(screenIndex));
    QSaveFile file(path);
    // If any step fails, QSaveFile discards its temporary file, the old file stays, and the path
    // comes back empty.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

bool ProfileFolders::IsValidFileName(const QString& name) {
    // Rejects names that would climb out of the folder or that the file system cannot hold as one
    // name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0'))) return false;
    return QFile::encodeName(name).size() <= kMaxFileNameBytes;
}

int ProfileFolders::DoCheckProfileName(const QString& name, bool allUsers, bool& usable,
                                       bool& exists, QString& path, bool /*shellPath*/) const {
    // Every out value starts cleared, so an early return reports "not usable" with an empty path.
    // The return value is 0 on every path.
    usable = false;
    exists = false;
    path.clear();

    const QString folder = DoGetSystemProfilesFolder(allUsers ? kLocalDomain : kUserDomain);
    if (folder.isEmpty()) return 0;
    // The user's folder is missing on many new systems; it is theirs to have.
    if (!allUsers) QDir().mkpath(folder);
    const QFileInfo folderInfo(folder);
    // The all-users folder is never created, so if it is missing the name is unusable.
    if (!folderInfo.isDir()) return 0;
    if (!IsValidFileName(name)) return 0;

    const QString item = QDir(folderInfo.absoluteFilePath()).filePath(name);
    const QFileInfo itemInfo(item);
    // isSymLink also catches a link whose target is gone, where exists() is false. An existing
    // item counts as usable without any write check.
    if (itemInfo.exists() || itemInfo.isSymLink()) {
        exists = true;
        usable = true;
        path = item;
        return 0;
    }
    // A new file can be made where the folder can be written; nothing is
    // created to find out.
    if (IsWritableFolder(folderInfo.absoluteFilePath())) {
        usable = true;
        path = item;
    }
    return 0;
}

}  // namespace cvx::colour
