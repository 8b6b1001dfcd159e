/*
 * Judges whether a profile file can be replaced without writing to it: a directory is refused, the
 * parent folder must allow creating entries, and a regular file counts as in use when another open
 * file description holds a lock on it.
 */
#include "ProfileReplaceCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace cvx::wizard {

ProfileReplace CanReplaceProfile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::is_directory(status)) return ProfileReplace::NotAFile;
    // A bare file name has an empty parent, which means the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return ProfileReplace::FolderLocked;
    // A missing path or a symlink is not followed, so nothing can be locked.
    if (!std::filesystem::is_regular_file(status)) return ProfileReplace::Possible;

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ProfileReplace::Possible;
    // An open-file-description lock query sees every other holder, this
    // process's other descriptors included.
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    // A length of zero covers the whole file, however long.
    query.l_len = 0;
    // A write-lock query conflicts with any read or write lock held elsewhere; a failed query
    // counts as unlocked.
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return locked ? ProfileReplace::InUse : ProfileReplace::Possible;
}

}  // namespace cvx::wizard
