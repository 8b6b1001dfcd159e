/*
 * Reads and writes the binary preferences file. PrefsWriter and PrefsReader move little-endian
 * integers and length-prefixed strings. Encode and PrefsRead walk SettingsTable() row by row, so
 * the table's order is the order of the fields after the set-up block. PrefsOpen reads the file at
 * start-up: it quits on a bad set-up block and rewrites the file when it is truncated, unknown or
 * missing. PrefsWrite encodes the current settings and replaces the file through
 * WriteFileAtomically. Alerts and quitting go through the AppHooks given to PrefsFile.
 */
#include "PrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "FolderTree.h"
#include "TextCatalogue.h"

namespace cvx::core {

// ---- byte fields -------------------------------------------------------

void PrefsWriter::U16(uint16_t v) {
    // The low byte comes first, so 0x1234 is written as 34 12.
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
}

void PrefsWriter::U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
}

bool PrefsReader::U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = bytes_[pos_++];
    return true;
}

bool PrefsReader::U16(uint16_t& v) {
    if (Left() < 2) return false;
    // This uses the writer's order, so bytes 40 00 read back as version 64.
    v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool PrefsReader::U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = static_cast<uint32_t>(bytes_[pos_]) | (static_cast<uint32_t>(bytes_[pos_ + 1]) << 8) |
        (static_cast<uint32_t>(bytes_[pos_ + 2]) << 16) |
        (static_cast<uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
}

bool PrefsReader::Raw(size_t n, std::string& out) {
    // A failed read moves neither pos_ nor out, so a short string consumes nothing.
    if (Left() < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
}

std::string CutAtCharacterBoundary(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Example: "abé" is 61 62 C3 A9, cut to 3 bytes. text[3] is A9, a continuation byte, so cut
    // steps back to 2 and the result is "ab" rather than a split character.
    size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut falls before
    // the lead byte of the character that does not fit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string FileNamePart(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    std::string part = slash == std::string::npos ? name : name.substr(slash + 1);
    // A name ending in a slash gives an empty part, as do "." and "..". "a/../b.txt" gives
    // "b.txt".
    if (part == "." || part == "..") part.clear();
    return part;
}

void WriteOurPString(PrefsWriter& out, const std::string& text) {
    // The cut is at most 255 bytes, so the size always fits the one-byte length.
    const std::string cut = CutAtCharacterBoundary(text, 255);
    out.U8(static_cast<uint8_t>(cut.size()));
    out.Raw(cut);
}

void WriteOurByteString(PrefsWriter& out, const std::string& bytes) {
    const std::string cut = bytes.substr(0, 255);
    out.U8(static_cast<uint8_t>(cut.size()));
    out.Raw(cut);
}

std::optional<std::string> ReadOurPString(PrefsReader& in) {
    uint8_t n = 0;
    std::string text;
    // A length byte followed by too few bytes fails the whole field, and DecodeField reports that
    // as truncation.
    if (!in.U8(n) || !in.Raw(n, text)) return std::nullopt;
    return text;
}

// ---- table-driven encode and decode ---------------------------------------

namespace {

// Reads whichever member the row's ref points at: an integer, a bool as 0 or 1, or one element of
// a list member. at() throws if the index is past the end of the list.
int64_t IntegerOf(const SettingDef& row, const AppSettings& s) {
    if (auto m = std::get_if<int64_t AppSettings::*>(&row.ref)) return s.**m;
    if (auto m = std::get_if<bool AppSettings::*>(&row.ref)) return s.**m ? 1 : 0;
    if (auto e = std::get_if<ListElement>(&row.ref)) return (s.*(e->list)).at(e->index);
    return std::get<int64_t>(row.def);  // reserved field: its fixed value
}

std::string StringOf(const SettingDef& row, const AppSettings& s) {
    if (auto m = std::get_if<std::string AppSettings::*>(&row.ref)) return s.**m;
    return std::string(std::get<std::string_view>(row.def));  // reserved field
}

void EncodeField(PrefsWriter& out, const SettingDef& row, const AppSettings& s) {
    switch (row.encoding) {
    case PrefsEncoding::Utf8: WriteOurPString(out, StringOf(row, s)); break;
    case PrefsEncoding::Bytes: WriteOurByteString(out, StringOf(row, s)); break;
    case PrefsEncoding::Bool: out.U8(IntegerOf(row, s) != 0 ? 1 : 0); break;
    case PrefsEncoding::U16: out.U16(static_cast<uint16_t>(IntegerOf(row, s))); break;
    case PrefsEncoding::U32:
    // I32 and U32 write the same 32-bit pattern. -1 is written as FF FF FF FF, and the I32 case
    // reads it back as -1.
    case PrefsEncoding::I32: out.U32(static_cast<uint32_t>(IntegerOf(row, s))); break;
    // Nothing is written for these rows; Encode writes the set-up block ahead of the table's
    // fields.
    case PrefsEncoding::SetupBlock:
    case PrefsEncoding::None: break;
    }
}

void StoreInteger(const SettingDef& row, AppSettings& s, int64_t value) {
    // Every decoded integer is range-checked, bools included. A U16 of 500 for a row with maxValue
    // 100 is replaced by the row's default.
    if (value < row.minValue || value > row.maxValue) {
        value = std::get<int64_t>(row.def);  // damaged: keep a value the setting can take
    }
    if (auto m = std::get_if<int64_t AppSettings::*>(&row.ref)) s.**m = value;
    if (auto m = std::get_if<bool AppSettings::*>(&row.ref)) s.**m = value != 0;
    if (auto e = std::get_if<ListElement>(&row.ref)) (s.*(e->list)).at(e->index) = value;
}

void StoreString(const SettingDef& row, AppSettings& s, std::string value) {
    auto m = std::get_if<std::string AppSettings::*>(&row.ref);
    if (!m) return;  // reserved field: read and dropped
    // A fileNameOnly row keeps only the last path component, so "../x/y" is stored as "y".
    s.**m = row.fileNameOnly ? FileNamePart(value) : std::move(value);
}

// Reads one field; false when the file ended before it.
bool DecodeField(PrefsReader& in, const SettingDef& row, AppSettings& s) {
    switch (row.encoding) {
    case PrefsEncoding::Utf8:
    case PrefsEncoding::Bytes: {
        // Both string encodings read the same way: a length byte, then that many bytes.
        auto text = ReadOurPString(in);
        if (!text) return false;
        StoreString(row, s, std::move(*text));
        return true;
    }
    case PrefsEncoding::Bool: {
        uint8_t b = 0;
        if (!in.U8(b)) return false;
        StoreInteger(row, s, b != 0 ? 1 : 0);  // any non-zero byte reads as true
        return true;
    }
    case PrefsEncoding::U16: {
        uint16_t v = 0;
        if (!in.U16(v)) return false;
        StoreInteger(row, s, v);
        return true;
    }
    case PrefsEncoding::U32: {
        uint32_t v = 0;
        if (!in.U32(v)) return false;
        StoreInteger(row, s, v);
        return true;
    }
    case PrefsEncoding::I32: {
        uint32_t v = 0;
        if (!in.U32(v)) return false;
        // The cast restores the sign, so a stored 0xFFFFFFFE becomes -2 before the range check.
        StoreInteger(row, s, static_cast<int32_t>(v));
        return true;
    }
    case PrefsEncoding::SetupBlock:
    // Nothing is read for these rows, and returning true lets decoding go on with the next row.
    case PrefsEncoding::None: return true;
    }
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> PrefsFile::Encode(const AppSettings& s) {
    // Checked before anything is written, so no file is produced with a set-up block that
    // PrefsRead would refuse.
    if (s.fPrintSetupString.size() > kMaxSetupLength) return std::nullopt;
    PrefsWriter out;
    out.U16(kWrittenVersion);
    uint32_t sum = 0;
    // The checksum is the plain byte sum and wraps modulo 2^32; bytes 01 02 FF give 258.
    for (unsigned char c : s.fPrintSetupString) sum += c;
    out.U32(static_cast<uint32_t>(s.fPrintSetupString.size()));
    out.Raw(s.fPrintSetupString);
    out.U32(sum);
    for (const SettingDef& row : SettingsTable()) {
        // Rows with fromVersion 0 are not in the file. Every other row is written, because the
        // file always carries kWrittenVersion.
        if (row.fromVersion > 0) EncodeField(out, row, s);
    }
    return out.Bytes();
}

PrefsFile::ReadStatus PrefsFile::PrefsRead(PrefsReader& in, int version, AppSettings& s) {
    // Cleared first, so a refused or truncated set-up block leaves no old value behind.
    s.fPrintSetupString.clear();
    uint32_t length = 0;
    if (!in.U32(length)) return ReadStatus::Truncated;
    // One limit for writer and reader, and never past the bytes that are there.
    if (length > kMaxSetupLength || static_cast<size_t>(length) + 4 > in.Left()) {
        return ReadStatus::BadSetupBlock;
    }
    std::string setup;
    // Neither this read nor the sum read can fail, because the check above made sure length + 4
    // bytes are there.
    in.Raw(length, setup);
    uint32_t sum = 0;
    for (unsigned char c : setup) sum += c;
    uint32_t storedSum = 0;
    in.U32(storedSum);
    if (storedSum != sum) return ReadStatus::BadSetupBlock;
    s.fPrintSetupString = std::move(setup);

    for (const SettingDef& row : SettingsTable()) {
        // The set-up block was read above, and rows with fromVersion 0 are never in the file.
        if (row.fromVersion == 0 || row.encoding == PrefsEncoding::SetupBlock) continue;
        // Rows newer than the file's version are absent from it, so they keep their current
        // values. A row with fromVersion 50 is skipped in a version 40 file.
        if (row.fromVersion > version) continue;
        // Fields decoded before the file ended stay stored in s.
        if (!DecodeField(in, row, s)) return ReadStatus::Truncated;
    }
    return ReadStatus::Complete;
}

// ---- the file on disk ----------------------------------------------------------

namespace {
// The catalogue has no text for this; fixed English.
constexpr const char* kErrCantWritePrefs =
    "{appname} can't save its preferences in \"#1\". Settings changed now are kept only until {appname} quits.";
}  // namespace

PrefsFile::PrefsFile(AppSettings& settings, std::string appName, AppHooks hooks)
    : settings_(settings), appName_(std::move(appName)), hooks_(std::move(hooks)) {}

QString PrefsFile::PrefsFileName() const {
    return QString::fromStdString(appName_ + " 64-bit " + NVK_21_Strings::kPrefsFileEndName());
}

QString PrefsFile::PrefsFileAbsolutePath() const {
    if (folder_.isEmpty()) return {};
    return QDir(folder_).absoluteFilePath(PrefsFileName());
}

void PrefsFile::PrefsDelete() {
    const QString path = PrefsFileAbsolutePath();
    // Only an existing file is removed; the result of remove is not checked.
    if (!path.isEmpty() && QFileInfo::exists(path)) QFile::remove(path);
}

void PrefsFile::RefuseSetupBlock() {
    // The order is alert, then delete, then quit. Deleting first means the refused block is not
    // met again at the next start.
    hooks_.Alert(ReplaceAll(NVK_21_Strings::kErrBadPrefsPrintSetupString(),
                            NVK_21_Strings::kAppNameSub(), appName_));
    PrefsDelete();
    hooks_.Quit();
}

PrefsFile::OpenResult PrefsFile::PrefsOpen(bool shiftKeyDown) {
    // A false result from DoQuitIfMissingFolder ends PrefsOpen with Quit before anything is read.
    if (!DoQuitIfMissingFolder(hooks_, folder_, QDir(folder_).absolutePath())) {
        return OpenResult::Quit;
    }
    // Shift discards the file and writes no new one, so the settings keep their values in memory.
    if (shiftKeyDown) {
        PrefsDelete();
        return OpenResult::DeletedByShift;
    }
    const QString path = PrefsFileAbsolutePath();
    // Without a folder there is no path, so nothing is read or written, yet WrittenNew is
    // reported.
    if (path.isEmpty()) return OpenResult::WrittenNew;

    QFile file(path);
    // A file that is missing or cannot be opened falls through to PrefsWrite, which creates it.
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        file.close();
        PrefsReader in(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                                 static_cast<size_t>(data.size())));
        uint16_t version = 0;
        // A file too short to hold a version, or with a version outside 38..64, is deleted and
        // then rewritten from the current settings.
        if (in.U16(version) && version >= kOldestReadVersion && version <= kWrittenVersion) {
            switch (PrefsRead(in, version, settings_)) {
            case ReadStatus::Complete: return OpenResult::Read;
            case ReadStatus::BadSetupBlock: RefuseSetupBlock(); return OpenResult::Quit;
            case ReadStatus::Truncated: break;  // rewritten below with what was read
            }
        } else {
            PrefsDelete();  // unknown version: start again from the defaults
        }
    }
    // Reached for a missing, unreadable, unknown-version or truncated file. A truncated file is
    // rewritten with the fields read so far and the current values for the rest.
    PrefsWrite();
    return OpenResult::WrittenNew;
}

bool PrefsFile::PrefsWrite() {
    const QString path = PrefsFileAbsolutePath();
    if (path.isEmpty()) return false;
    const auto bytes = Encode(settings_);
    // Encode fails only on an over-long set-up string, which is handled like a bad block read from
    // disk.
    if (!bytes) {
        RefuseSetupBlock();
        return false;
    }
    if (WriteFileAtomically(path, *bytes)) return true;
    // Every change of a setting writes the file: the user hears of it once.
    if (!toldUnwritable_) {
        toldUnwritable_ = true;
        std::string message = ReplaceAll(kErrCantWritePrefs, NVK_21_Strings::kAppNameSub(), appName_);
        hooks_.Alert(ReplaceAll(std::move(message), "#1", path.toStdString()));
    }
    return false;
}

bool WriteFileAtomically(const QString& path, std::span<const uint8_t> bytes) {
    // encodeName gives the file-system bytes that the POSIX calls below need.
    const QByteArray target = QFile::encodeName(path);
    // A fixed temporary name: a run killed mid-write leaves at most this one
    // file, which the next write reuses.
    const QByteArray temp = target + ".new";
    // O_TRUNC empties a leftover temporary file. O_NOFOLLOW refuses to open the temporary name
    // through a symbolic link. The umask filters the 0644 mode.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop advances by n until everything is
        // written. EINTR retries without advancing.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data is synced before the rename, so the renamed file's contents are on disk and not
    // just its name.
    if (ok && ::fsync(fd) != 0) ok = false;
    // close runs even after a failure so the descriptor is released, and its own error still fails
    // the write.
    if (::close(fd) != 0) ok = false;
    // rename replaces the target in one step, so a reader sees either the old file or the new one.
    if (ok && ::rename(temp.constData(), target.constData()) != 0) ok = false;
    // On any failure the temporary file is removed, and an existing preferences file is left as it
    // was.
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // Make the rename itself durable.
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    // Syncing the directory is best effort: failing to open or sync it does not change the result.
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace cvx::core
