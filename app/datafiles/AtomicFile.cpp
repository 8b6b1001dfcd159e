#include "AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cvx::datafiles {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Makes the rename itself durable; a folder that cannot be synced is no error.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a new `file` through `fill`, which writes the bytes to an open
// descriptor, then puts it in place by a rename.
std::error_code ReplaceFile(const std::filesystem::path& file, const std::function<std::error_code(int)>& fill) {
    const std::filesystem::path folder = file.parent_path();
    // The temporary name is short whatever the file's name: a name of the
    // longest length a folder takes leaves no room for anything added to it.
    // The leading "." keeps it out of the lists of files.
    std::string pattern = (folder / ".cvx-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return LastError();

    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::error_code error;
    if (::fchmod(fd, mode) != 0) error = LastError();
    if (!error) error = fill(fd);
    if (!error && ::fsync(fd) != 0) error = LastError();
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error && ::rename(pattern.c_str(), file.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(pattern.c_str());
        return error;
    }
    SyncFolder(folder);
    return {};
}

}  // namespace

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    return ReplaceFile(file, [bytes](int fd) { return WriteAll(fd, bytes); });
}

std::error_code CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code error;
    if (std::filesystem::equivalent(source, target, error)) return {};
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return LastError();
    error = ReplaceFile(target, [in](int out) -> std::error_code {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                return LastError();
            }
            if (n == 0) return {};
            if (const std::error_code e = WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) return e;
        }
    });
    ::close(in);
    return error;
}

}  // namespace cvx::datafiles
