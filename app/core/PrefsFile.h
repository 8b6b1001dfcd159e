#pragma once
// The binary preferences file: the stored settings of AppSettings, read once
// at start-up and rewritten whole after every change of a stored setting.
//
// Layout: UInt16 version (64 written, 38 to 64 read), the printer set-up
// block (UInt32 length, bytes, UInt32 byte sum), then the fields of
// SettingsTable() in order. Integers are little-endian. Every write goes to a
// temporary file beside the real one, is synced, then renamed over it, so a
// crash never leaves a half-written file behind.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "AppHooks.h"
#include "AppSettings.h"

namespace cvx::core {

// Little-endian byte sink for the file's fields.
class PrefsWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void Raw(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Bounds-checked little-endian reader; every read reports whether the bytes
// were there.
class PrefsReader {
public:
    explicit PrefsReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool U8(uint8_t& v);
    bool U16(uint16_t& v);
    bool U32(uint32_t& v);
    bool Raw(size_t n, std::string& out);
    size_t Left() const { return bytes_.size() - pos_; }
    size_t Position() const { return pos_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// A UTF-8 string field: one length byte, then the bytes. Text over 255 bytes
// is cut at the last whole character that fits.
void WriteOurPString(PrefsWriter& out, const std::string& text);
// A byte string field: cut at 255 bytes.
void WriteOurByteString(PrefsWriter& out, const std::string& bytes);
std::optional<std::string> ReadOurPString(PrefsReader& in);

// `text` shortened to at most `maxBytes` bytes without splitting a UTF-8
// character.
std::string CutAtCharacterBoundary(const std::string& text, size_t maxBytes);
// The last path component of `name` (a stored name that later becomes a file
// name must not lead out of its folder); "." and ".." give "".
std::string FileNamePart(const std::string& name);

class PrefsFile {
public:
    static constexpr uint16_t kWrittenVersion = 64;
    static constexpr uint16_t kOldestReadVersion = 38;
    // One limit for the printer set-up block, on both sides.
    static constexpr uint32_t kMaxSetupLength = 0x4FFFF;

    enum class ReadStatus {
        Complete,       // every field of the file's version was read
        Truncated,      // the file ended early; fields before the end were taken
        BadSetupBlock,  // set-up length over the limit or beyond the file, or a wrong sum
    };

    enum class OpenResult {
        Read,           // the file was read and left as it is
        WrittenNew,     // no usable file: a new one was written from the settings
        DeletedByShift, // Shift held: deleted, nothing read or written
        Quit,           // a message was shown and the run was ended
    };

    // `appName` is the recorded application name (fAppName); it names the
    // file and fills "{appname}" in messages.
    PrefsFile(AppSettings& settings, std::string appName, AppHooks hooks);

    // The application's preferences folder (FolderTree::fPreferencesFolder).
    void SetFolder(const QString& preferencesFolder) { folder_ = preferencesFolder; }
    const QString& Folder() const { return folder_; }

    // "<folder>/<appName> 64-bit Prefs"; empty without a folder.
    QString PrefsFileAbsolutePath() const;
    QString PrefsFileName() const;

    OpenResult PrefsOpen(bool shiftKeyDown);
    // False when the file could not be written; the first such failure of
    // the run is told to the user.
    bool PrefsWrite();
    void PrefsDelete();

    // The whole file for `settings`; none when the set-up string is over the
    // limit.
    static std::optional<std::vector<uint8_t>> Encode(const AppSettings& settings);
    // Reads fields 2 onward of a file of `version` into `settings`.
    static ReadStatus PrefsRead(PrefsReader& in, int version, AppSettings& settings);

private:
    void RefuseSetupBlock();

    AppSettings& settings_;
    std::string appName_;
    AppHooks hooks_;
    QString folder_;
    bool toldUnwritable_ = false;
};

// Writes `bytes` to `path` through a synced temporary file and a rename.
bool WriteFileAtomically(const QString& path, std::span<const uint8_t> bytes);

}  // namespace cvx::core
