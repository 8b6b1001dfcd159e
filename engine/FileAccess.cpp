// File names and plain file access of the engine library.
#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// errno narrowed to 16 bits, read right after the failing call so nothing can overwrite it.
int16_t ErrorCode() { return static_cast<int16_t>(errno); }
}  // namespace

// A plain byte comparison, so two different spellings of one file compare unequal.
bool CFileSpec::operator==(const CFileSpec& other) const {
  return std::strcmp(path_, other.path_) == 0;
}

void CFileSpec::GetNameAsCString(char* buffer, long size) const {
  if (size <= 0) return;
  // With path "abc" and size 3, this copies "ab" plus the zero.
  const std::size_t length = std::min(std::strlen(path_), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, path_, length);
  buffer[length] = 0;
}

void CFileSpec::GetNameAsPString(unsigned char* buffer, long max) const {
  // max is reduced to a byte: 300 becomes 44, allowing 43 characters. No terminating zero follows
  // the characters.
  const unsigned limit = static_cast<unsigned char>(max);
  if (limit == 0) return;
  const std::size_t length = std::min(std::strlen(path_), static_cast<std::size_t>(limit - 1));
  buffer[0] = static_cast<unsigned char>(length);
  std::memcpy(buffer + 1, path_, length);
}

void CFileSpec::Set(const char* path) {
  // Setting a spec from its own path is a no-op. memmove also covers a source that lies inside
  // path_.
  if (path == path_) return;
  if (!path) {
    Clear();
    return;
  }
  // The length is capped at 1023, so the zero lands at most at path_[1023].
  const std::size_t length = strnlen(path, kMaxPath);
  std::memmove(path_, path, length);
  path_[length] = 0;
}

namespace PMF {

int16_t CreateFile(const CFileSpec& spec, long mode) {
  // Mode 1 adds O_EXCL so an existing file fails with its errno. The descriptor is closed at once,
  // so the call only creates or truncates.
  const int flags = O_WRONLY | O_CREAT | (mode == 1 ? O_EXCL : O_TRUNC);
  const int fd = ::open(spec.Path(), flags, 0644);
  if (fd < 0) return ErrorCode();
  ::close(fd);
  return 0;
}

int16_t DeleteFile(const CFileSpec& spec) {
  return ::unlink(spec.Path()) == 0 ? 0 : ErrorCode();
}

int16_t OpenFile(const CFileSpec& spec, long mode, int& handle) {
  int flags;
  if (mode == 0) flags = O_RDONLY;
  else if (mode == 1) flags = O_RDWR;
  else return -1;
  handle = ::open(spec.Path(), flags);
  return handle < 0 ? ErrorCode() : 0;
}

int16_t CloseFile(int& handle) {
  if (handle == -1) return -1;
  const int result = ::close(handle);
  // The handle becomes -1 even when close fails, so it is never closed twice.
  handle = -1;
  return result == 0 ? 0 : ErrorCode();
}

int16_t WriteFile(int handle, const void* data, long& count) {
  // A negative count is treated as 0. A short write still succeeds, with count reduced, so callers
  // wanting every byte must loop.
  const ssize_t written = ::write(handle, data, static_cast<std::size_t>(count < 0 ? 0 : count));
  if (written < 0) {
    count = 0;
    return ErrorCode();
  }
  count = written;
  return 0;
}

int16_t ReadFile(int handle, void* data, long& count) {
  const ssize_t got = ::read(handle, data, static_cast<std::size_t>(count < 0 ? 0 : count));
  if (got < 0) {
    count = 0;
    return ErrorCode();
  }
  count = got;
  return 0;
}

int16_t GetFileLength(int handle, long& length) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) {
    length = 0;
    return ErrorCode();
  }
  length = info.st_size;
  return 0;
}

int16_t SetFilePosition(int handle, long mode, long offset) {
  int whence;
  switch (mode) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    // The mode is checked before lseek is called, so an unknown mode never moves the position.
    default: return -50;
  }
  return ::lseek(handle, offset, whence) < 0 ? ErrorCode() : 0;
}

}  // namespace PMF
