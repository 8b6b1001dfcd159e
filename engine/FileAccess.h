// File names and plain file access of the engine library.
#pragma once

#include <cstdint>

// A file path of at most 1023 characters, always zero-terminated.
class CFileSpec {
 public:
  static constexpr long kMaxPath = 1023;

  CFileSpec() { Clear(); }
  explicit CFileSpec(const char* path) { Set(path); }

  bool operator==(const CFileSpec& other) const;

  // At most size - 1 characters and a terminating zero; nothing for size 0.
  void GetNameAsCString(char* buffer, long size) const;
  // The path as a length-prefixed text of at most max - 1 characters, max
  // taken as a byte: an empty text for max 1, nothing for max 0 (or 256).
  void GetNameAsPString(unsigned char* buffer, long max) const;

  void Clear() { path_[0] = 0; }
  // Copies at most 1023 characters and terminates.
  void Set(const CFileSpec& other) { Set(other.path_); }
  void Set(const char* path);

  const char* Path() const { return path_; }

 private:
  char path_[kMaxPath + 1];
};

// File access on a CFileSpec. Each returns 0 on success, otherwise the
// platform's error number as a 16-bit value.
namespace PMF {
// Creates the file (permissions 0644) and closes it: mode 1 fails when the
// file exists, any other mode truncates an existing file.
int16_t CreateFile(const CFileSpec& spec, long mode);
int16_t DeleteFile(const CFileSpec& spec);
// Mode 0 read only, 1 read and write, any other mode -1. Stores the open
// file's number in handle.
int16_t OpenFile(const CFileSpec& spec, long mode, int& handle);
// -1 for a handle of -1; otherwise closes it and sets it to -1.
int16_t CloseFile(int& handle);
// One write or read; count becomes the bytes transferred (0 on failure).
int16_t WriteFile(int handle, const void* data, long& count);
int16_t ReadFile(int handle, void* data, long& count);
// The file's size (0 on failure).
int16_t GetFileLength(int handle, long& length);
// Mode 0 from the start, 1 from the current position, 2 from the end;
// another mode gives -50.
int16_t SetFilePosition(int handle, long mode, long offset);
}  // namespace PMF
