/*
 * Exercises PrefsFile, which stores AppSettings as one binary file. Its layout is a version
 * number, a length-and-sum set-up block, and then fields in a fixed order, each version adding
 * fields at the end. Hand-made files are built with PrefsWriter from a single list of field
 * writers and expected values, and they are compared with the settings through SettingsTable. The
 * fixture fixes the job date, points the file at a test folder and records the alert and quit
 * hooks, so each test can check what was read, what was rewritten on disk and what the user would
 * have been told.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "PrefsFile.h"
#include "TestFolders.h"

namespace cvx::core {
namespace {

using test::ReadBytes;
using test::TestFolders;
using test::WriteBytes;

// Installed as the job date source so that the date written into the default file is the same at
// every run.
std::string FixedDate() { return "12/16/26, 9:30 PM"; }

// Values of a hand-made file, each different from its default, grouped by
// the file version that brought the field in.
struct HandField {
    // The first file version that stores this field; HandMadeFile writes it only for versions at
    // or above this number.
    int fromVersion;
    // Appends the field's bytes in the file's own encoding.
    std::function<void(PrefsWriter&)> write;
    std::function<void(AppSettings&)> expect;  // null for reserved fields
};

// Strings are stored as one length byte followed by the raw bytes, with no terminator.
void Str(PrefsWriter& w, const std::string& s) {
    w.U8(static_cast<uint8_t>(s.size()));
    w.Raw(s);
}

// The order of this list is the order of the fields in the file, so the tests depend on it;
// reserved entries keep later fields in place.
std::vector<HandField> HandFields() {
    using S = AppSettings;
    std::vector<HandField> f;
    // Each helper appends one field: a writer for its bytes and an expectation that stores the
    // same value through a pointer to the AppSettings member.
    auto str = [&f](int v, std::string value, std::string S::*m) {
        f.push_back({v, [value](PrefsWriter& w) { Str(w, value); },
                     [value, m](S& s) { s.*m = value; }});
    };
    auto boolean = [&f](int v, bool value, bool S::*m) {
        f.push_back({v, [value](PrefsWriter& w) { w.U8(value ? 1 : 0); },
                     [value, m](S& s) { s.*m = value; }});
    };
    // The file holds two bytes, but the setting is an int64_t, so the expectation widens the
    // value.
    auto u16 = [&f](int v, uint16_t value, int64_t S::*m) {
        f.push_back({v, [value](PrefsWriter& w) { w.U16(value); }, [value, m](S& s) { s.*m = value; }});
    };
    // The value is cast to uint32_t on write. For instance, -7 is stored as 0xFFFFFFF9 and is
    // expected to read back as -7, so the reader has to give the sign back.
    auto u32 = [&f](int v, int64_t value, int64_t S::*m) {
        f.push_back({v, [value](PrefsWriter& w) { w.U32(static_cast<uint32_t>(value)); },
                     [value, m](S& s) { s.*m = value; }});
    };
    // Fills one slot of fTorvaneConfigArray; each slot is a separate four-byte field.
    auto trig = [&f](int v, int64_t value, size_t i) {
        f.push_back({v, [value](PrefsWriter& w) { w.U32(static_cast<uint32_t>(value)); },
                     [value, i](S& s) { s.fTorvaneConfigArray[i] = value; }});
    };
    // Reserved fields are written so the layout stays right, but the reader must skip them, so
    // there is nothing to check.
    auto reserved = [&f](int v, std::function<void(PrefsWriter&)> w) { f.push_back({v, w, nullptr}); };

    str(38, "Printer X", &S::fDeviceName);
    str(38, "Glossy", &S::fMediaType);
    str(38, "Pigment", &S::fColorant);
    str(38, "Premium", &S::fMediaSetting);
    str(38, "2020-01-02", &S::fDate);
    boolean(38, false, &S::fSoundOnMeasureStart);
    boolean(38, false, &S::fSoundOnMeasureEnd);
    boolean(38, false, &S::fSoundsDuringCursorMovement);
    u16(38, 7, &S::fTemplate);
    u16(38, 8, &S::fDefaultTemplate);
    reserved(38, [](PrefsWriter& w) { Str(w, "junk"); });
    u16(38, 3, &S::fPage3Quadrant);
    u16(38, 4, &S::fPage4Quadrant);
    u16(38, 1, &S::fPage10Quadrant);
    str(38, "line1\nline2\n", &S::fNotes);
    boolean(38, true, &S::fExportRawText);
    reserved(38, [](PrefsWriter& w) { Str(w, "other"); });
    str(38, "file.xml", &S::fRealPopupProfileName);
    boolean(38, true, &S::fOSXAllUsers);
    boolean(38, false, &S::fHighPrecision);
    boolean(38, false, &S::fShowEdits);
    str(38, "Ann", &S::fUserName);
    u32(38, 2, &S::fPrintPreviewIntent);
    boolean(38, true, &S::fDSATargetArrowKeys);
    boolean(38, true, &S::fDSAWinReadyToPrint);
    boolean(38, true, &S::fDSAPatchRemeasureNag);
    boolean(38, true, &S::fDSADeleteXMLNag);
    u32(38, 1, &S::fExportType);
    str(38, "out.txt", &S::fLastExportName);
    boolean(38, true, &S::fDSAWinMarginWarning);
    str(38, "Avg2", &S::fLastAverageName);
    boolean(38, false, &S::fPage3Full);
    boolean(38, false, &S::fPage4Full);
    boolean(38, false, &S::fPage10Full);
    u16(38, 2363, &S::fCrashState);
    boolean(38, false, &S::fRestorePageSetup);
    boolean(38, true, &S::fTakeSpectroPulse);
    u32(38, 5, &S::fPrintPreviewIndex);
    boolean(38, false, &S::fShowAdjustments);
    boolean(38, false, &S::fSoftProof);
    str(38, "grays.xml", &S::fExtendedGraysFileName);
    boolean(38, true, &S::fUseExtendedGrays);
    boolean(38, true, &S::fDSALandscapeNag);
    u32(38, 1, &S::fWorkingSpaceForPreviewIndex);
    boolean(38, true, &S::fUseVantel);
    u32(39, 1, &S::fQuitStandardFlag);
    u32(39, -7, &S::fQuitQuickFlag);
    reserved(40, [](PrefsWriter& w) { w.U32(99); });
    boolean(41, true, &S::fDSAEasyWorkflow);
    boolean(41, true, &S::fDSAAdvancedWorkflow);
    // Four different bytes in one value, so bytes swapped on read or write would show.
    u32(41, 0x01020304, &S::fTorvaneConfig);
    trig(41, 20, 0);
    trig(41, 30, 1);
    trig(41, 40, 2);
    trig(41, 50, 3);
    trig(41, 60, 4);
    u32(45, 1, &S::fBeginProfilingChoice);
    u32(46, 1, &S::fScanSpotMode);
    u32(47, 0, &S::fWelcomeChoice);
    u32(48, 3, &S::fVQTestMethod);
    boolean(49, true, &S::fSkipPrintConfig);
    str(50, "Mrg", &S::fLastMergeName);
    u32(51, 2, &S::fSavedTargetWindowMode);
    boolean(55, false, &S::fCheckForUpdates);
    str(55, "20261231", &S::fCheckAfter);
    boolean(56, true, &S::fDSAStripReadingTutorial);
    boolean(57, false, &S::fAllowEZChecking);
    boolean(58, false, &S::fPauseAfterPage);
    for (const char* r : {"a", "b", "c", "d"}) {
        reserved(58, [r](PrefsWriter& w) { Str(w, r); });
    }
    boolean(61, true, &S::fDSAPauseBetweenPages);
    boolean(62, true, &S::fLightroomFriendlyIntent);
    boolean(63, true, &S::fDSAWelcome);
    boolean(64, true, &S::fBlackPointCompensation);
    boolean(64, true, &S::fGamutWarning);
    return f;
}

// Layout: two-byte version, four-byte set-up length, the set-up bytes, a four-byte sum of those
// bytes taken as unsigned, and then every field up to this version. With the default "ABC" the
// length is 3, the sum is 65+66+67 = 198, and the set-up bytes start at offset 6. The version 64
// written as bytes 64, 0 shows numbers are little-endian.
QByteArray HandMadeFile(int version, const std::string& setup = "ABC") {
    PrefsWriter w;
    w.U16(static_cast<uint16_t>(version));
    w.U32(static_cast<uint32_t>(setup.size()));
    w.Raw(setup);
    uint32_t sum = 0;
    for (unsigned char c : setup) sum += c;
    w.U32(sum);
    for (const HandField& f : HandFields()) {
        if (f.fromVersion <= version) f.write(w);
    }
    return QByteArray(reinterpret_cast<const char*>(w.Bytes().data()),
                      static_cast<qsizetype>(w.Bytes().size()));
}

// Field-by-field comparison over every stored setting.
void ExpectSameStored(const AppSettings& a, const AppSettings& b) {
    // The set-up string is compared on its own; the table loop covers the other stored settings.
    EXPECT_EQ(a.fPrintSetupString, b.fPrintSetupString);
    for (const SettingDef& row : SettingsTable()) {
        // Rows with version 0 are not in the file, so they are not compared.
        if (row.fromVersion == 0) continue;
        std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                // A list element compares a single slot, such as one entry of fTorvaneConfigArray;
                // monostate rows hold no member and are skipped.
                if constexpr (std::is_same_v<M, ListElement>) {
                    EXPECT_EQ((a.*(m.list))[m.index], (b.*(m.list))[m.index]) << row.name;
                } else if constexpr (!std::is_same_v<M, std::monostate>) {
                    EXPECT_EQ(a.*m, b.*m) << row.name;
                }
            },
            row.ref);
    }
}

class PrefsFileTest : public ::testing::Test {
protected:
    // The date source is set before anything is written, and the folder exists before SetFolder,
    // since opening reports a missing folder.
    void SetUp() override {
        SetJobDateSourceForTesting(&FixedDate);
        settings.SetDefaults();
        folder = folders.ConfigHome() + "/Lumora/CorvexPRINT";
        QDir().mkpath(folder);
        prefs.SetFolder(folder);
    }
    // Takes the fixed date source away so that later tests get the real date again.
    void TearDown() override { SetJobDateSourceForTesting(nullptr); }

    AppSettings Defaults() const {
        AppSettings d;
        d.SetDefaults();
        return d;
    }
    QString Path() const { return prefs.PrefsFileAbsolutePath(); }

    TestFolders folders;
    QString folder;
    AppSettings settings;
    std::vector<std::string> alerts;
    int quits = 0;
    // Declared after settings, alerts and quits, so the reference and the hooks it captures
    // already exist when it is built.
    PrefsFile prefs{settings, "CorvexPRINT",
                    AppHooks{[this](const std::string& m) { alerts.push_back(m); },
                             [this] { ++quits; }}};
};

TEST_F(PrefsFileTest, FileNameAndPlace) {
    EXPECT_EQ(Path(), folder + "/CorvexPRINT 64-bit Prefs");
}

TEST_F(PrefsFileTest, GoldenBytesOfTheDefaultFile) {
    ASSERT_TRUE(prefs.PrefsWrite());
    const QByteArray date = "12/16/26, 9:30 PM";
    QByteArray g;
    // b appends raw bytes; s appends a string as the file stores it, one length byte and then the
    // text.
    auto b = [&g](std::initializer_list<int> bytes) {
        for (int x : bytes) g.append(static_cast<char>(x));
    };
    auto s = [&g](const QByteArray& t) {
        g.append(static_cast<char>(t.size()));
        g.append(t);
    };
    b({64, 0});                    // version
    b({0, 0, 0, 0, 0, 0, 0, 0});   // empty set-up block: length 0, sum 0
    s(""); s(""); s(""); s("");    // device, media, colorant, media setting
    s(date);                       // 9
    b({1, 1, 1});                  // 10-12 sounds
    b({10, 0, 10, 0});             // 13-14 templates
    s("");                         // 15 reserved
    b({2, 0, 2, 0, 2, 0});         // 16-18 quadrants
    s("");                         // 19 notes
    b({0});                        // 20 raw text
    s("-");                        // 21 reserved
    s("");                         // 22 popup profile name
    b({0, 1, 1});                  // 23-25
    s("");                         // 26 user name
    b({0, 0, 0, 0});               // 27 intent
    b({0, 0, 0, 0});               // 28-31 flags
    b({0, 0, 0, 0});               // 32 export type
    s("ExportedValues.txt");       // 33
    b({0});                        // 34
    s("Average");                  // 35
    b({1, 1, 1});                  // 36-38
    b({0, 0});                     // 39 crash state
    b({1, 0});                     // 40-41
    b({0, 0, 0, 0});               // 42
    b({1, 1});                     // 43-44
    s("");                         // 45
    b({0, 0});                     // 46-47
    b({0, 0, 0, 0});               // 48
    b({0});                        // 49
    b({0xFF, 0xFF, 0xFF, 0xFF});   // 50 quit standard flag -1
    b({0xFF, 0xFF, 0xFF, 0xFF});   // 51 quit quick flag -1
    b({0, 0, 0, 0});               // 52 reserved
    b({0, 0});                     // 53-54
    b({0x01, 0x0A, 0x03, 0x03});   // 55 0x03030A01
    b({1, 0, 0, 0, 5, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0});  // 56-60
    b({0, 0, 0, 0});               // 61
    b({0, 0, 0, 0});               // 62
    b({1, 0, 0, 0});               // 63 welcome choice
    b({0, 0, 0, 0});               // 64
    b({0});                        // 65
    s("Merge");                    // 66
    b({1, 0, 0, 0});               // 67 target window mode
    b({1});                        // 68 check for updates
    s("XXXXXXXX");                 // 69
    b({0, 1, 1});                  // 70-72
    s(""); s(""); s(""); s("");    // 73-76
    b({0, 0, 0, 0, 0});            // 77-81

    const QByteArray written = ReadBytes(Path());
    // Every default field has a fixed width except the date, so the file is 186 bytes plus the
    // date's length.
    EXPECT_EQ(written.size(), 186 + date.size());
    // Comparing hex text makes a failure print the bytes that differ.
    EXPECT_EQ(written.toHex(' ').toStdString(), g.toHex(' ').toStdString());
}

TEST_F(PrefsFileTest, HandMadeFilesReadFieldByField) {
    // The oldest, a middle and the newest version; fields newer than the file's version must keep
    // their defaults.
    for (int version : {38, 55, 64}) {
        SCOPED_TRACE(version);
        const QByteArray bytes = HandMadeFile(version);
        WriteBytes(Path(), bytes);
        // Resets the settings because the fixture's settings carry over from the previous version
        // in this loop.
        settings.SetDefaults();
        EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Read);

        AppSettings expected = Defaults();
        expected.fPrintSetupString = "ABC";
        // The expectation applies only the fields that version stores, and it skips reserved ones.
        for (const HandField& f : HandFields()) {
            if (f.fromVersion <= version && f.expect) f.expect(expected);
        }
        ExpectSameStored(settings, expected);
        // A file read whole is left as it is, old version included.
        EXPECT_EQ(ReadBytes(Path()), bytes);
        EXPECT_TRUE(alerts.empty());
        EXPECT_EQ(quits, 0);
    }
}

// Every hand value set at once, plus a set-up string with NUL and 0xFF bytes, built with an
// explicit length so the NUL is kept.
TEST_F(PrefsFileTest, WriteThenReadKeepsEveryValue) {
    AppSettings changed = Defaults();
    for (const HandField& f : HandFields()) {
        if (f.expect) f.expect(changed);
    }
    changed.fPrintSetupString = std::string("\x00\xFF\x10 setup", 9);
    settings = changed;
    ASSERT_TRUE(prefs.PrefsWrite());
    settings.SetDefaults();
    EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Read);
    ExpectSameStored(settings, changed);
}

TEST_F(PrefsFileTest, UnknownVersionsAreReplacedByDefaults) {
    // 37 is below the oldest version read and 65 above the newest; 0 and 0xFFFF are the extremes
    // of the two-byte field. Each is thrown away and rewritten as the encoded defaults.
    for (int version : {37, 65, 0, 0xFFFF}) {
        SCOPED_TRACE(version);
        WriteBytes(Path(), HandMadeFile(version));
        settings.SetDefaults();
        EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::WrittenNew);
        ExpectSameStored(settings, Defaults());
        EXPECT_EQ(ReadBytes(Path()), QByteArray(reinterpret_cast<const char*>(
                                                    PrefsFile::Encode(Defaults())->data()),
                                                static_cast<qsizetype>(PrefsFile::Encode(Defaults())->size())));
        EXPECT_TRUE(alerts.empty());
    }
}

TEST_F(PrefsFileTest, DamagedSetUpBlockShowsTheMessageDeletesAndQuits) {
    // Each copy damages the set-up block in a different way: a wrong sum, an overlong length and a
    // length that runs past the file.
    QByteArray changedByte = HandMadeFile(64);
    changedByte[7] = 'Z';  // inside the set-up bytes: the sum no longer matches
    QByteArray tooLong = HandMadeFile(64);
    tooLong[2] = '\xFF';   // length 0x000500FF > limit... and beyond the file
    tooLong[3] = '\xFF';
    tooLong[4] = '\x05';
    QByteArray pastEnd = HandMadeFile(64);
    pastEnd[3] = '\x10';   // length 4099: within the limit, beyond the bytes left
    // All three are handled the same: one alert, one quit request, and the file deleted so the
    // next start does not meet it again.
    for (const QByteArray& bytes : {changedByte, tooLong, pastEnd}) {
        alerts.clear();
        quits = 0;
        WriteBytes(Path(), bytes);
        EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Quit);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0],
                  "There is a problem with the printer setup string stored in the Preferences "
                  "file. CorvexPRINT will delete the current Preferences file and quit. Please "
                  "relaunch CorvexPRINT and try again.");
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(QFileInfo::exists(Path()));
    }
    // The next start runs on the defaults and writes a new file.
    settings.SetDefaults();
    // With the file gone, the next open writes a new one from the defaults.
    EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::WrittenNew);
    EXPECT_TRUE(QFileInfo::exists(Path()));
}

TEST_F(PrefsFileTest, TruncatedFileIsRewrittenWithWhatWasRead) {
    const QByteArray whole = HandMadeFile(64);
    // Cut inside field 22 (the popup profile name): the fields before it count.
    const int cut = whole.indexOf("file.xml") + 3;
    WriteBytes(Path(), whole.left(cut));
    EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::WrittenNew);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(settings.fDeviceName, "Printer X");
    EXPECT_EQ(settings.fNotes, "line1\nline2\n");
    EXPECT_EQ(settings.fRealPopupProfileName, "");  // not reached
    // The hand value is false, but the field comes after the cut, so the default true is kept.
    EXPECT_TRUE(settings.fHighPrecision);           // default kept

    // The file on disk is whole again and reads cleanly at the next start.
    AppSettings next = Defaults();
    // A second PrefsFile reads the rewritten file: what the first open read now comes back whole.
    PrefsFile again(next, "CorvexPRINT", {});
    again.SetFolder(folder);
    EXPECT_EQ(again.PrefsOpen(false), PrefsFile::OpenResult::Read);
    EXPECT_EQ(next.fDeviceName, "Printer X");

    // Sizes too short for the version and set-up header are replaced by a complete file whose
    // first bytes are version 64.
    for (int size : {0, 1, 2, 5}) {
        WriteBytes(Path(), whole.left(size));
        EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::WrittenNew) << size;
        EXPECT_EQ(ReadBytes(Path()).left(2), QByteArray("\x40\x00", 2));
    }
}

TEST_F(PrefsFileTest, ShiftKeyDeletesAndReadsNothing) {
    WriteBytes(Path(), HandMadeFile(64));
    // With the shift key held, the file is deleted before any field is read, so the settings stay
    // at their defaults.
    EXPECT_EQ(prefs.PrefsOpen(true), PrefsFile::OpenResult::DeletedByShift);
    EXPECT_FALSE(QFileInfo::exists(Path()));
    ExpectSameStored(settings, Defaults());
}

TEST_F(PrefsFileTest, MissingFileIsWrittenFromTheSettings) {
    EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::WrittenNew);
    // Same size as the golden default file, since nothing but the defaults was written.
    EXPECT_EQ(ReadBytes(Path()).size(), 186 + static_cast<int>(FixedDate().size()));
}

TEST_F(PrefsFileTest, MissingPreferencesFolderIsReportedWithItsPath) {
    QDir(folder).removeRecursively();
    // A missing folder is not created: opening asks to quit, with the folder's path in the alert.
    EXPECT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Quit);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Folder \"" + folder.toStdString() +
                             "\" is missing! Please reinstall the software and try again.");
    EXPECT_EQ(quits, 1);
}

// Every change of a setting writes the file: a file that cannot be written
// (its folder gone, a folder in its place) is told once a run, not at every
// change, and the run goes on.
TEST_F(PrefsFileTest, AFileThatCannotBeWrittenIsToldOnce) {
    const std::string told = "CorvexPRINT can't save its preferences in \"" + Path().toStdString() +
                             "\". Settings changed now are kept only until CorvexPRINT quits.";
    QDir(folder).removeRecursively();
    // Both writes fail, but only the first one alerts, and quit is never asked for.
    EXPECT_FALSE(prefs.PrefsWrite());
    EXPECT_FALSE(prefs.PrefsWrite());
    EXPECT_EQ(alerts, std::vector<std::string>{told});
    EXPECT_EQ(quits, 0);

    alerts.clear();
    // Makes a directory at the file's own path, so that every write there fails.
    ASSERT_TRUE(QDir().mkpath(Path()));
    PrefsFile again(settings, "CorvexPRINT", AppHooks{[this](const std::string& m) { alerts.push_back(m); }, {}});
    again.SetFolder(folder);
    // The open that fails to write still counts as WrittenNew, and the settings stay in memory.
    EXPECT_EQ(again.PrefsOpen(false), PrefsFile::OpenResult::WrittenNew);
    EXPECT_FALSE(again.PrefsWrite());
    // The new PrefsFile tells once more, at its own first failure, and its later write adds
    // nothing.
    EXPECT_EQ(alerts, std::vector<std::string>{told});
    EXPECT_TRUE(QFileInfo(Path()).isDir()) << "left as it was";
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"CorvexPRINT 64-bit Prefs"}) << "no temporary file is left";
}

TEST_F(PrefsFileTest, LongStringsAreCutAtACharacterBoundary) {
    // 254 bytes plus a two-byte character would be 256 bytes, over the 255 a length byte holds, so
    // the whole character goes and 254 bytes remain.
    std::string text(254, 'a');
    text += "\xC3\xA9";  // "é" would end at byte 256
    settings.fNotes = text;
    // Plain digits have no multi-byte characters to keep together, so the 300 bytes are cut to
    // exactly 255.
    settings.fCheckAfter = std::string(300, '7');
    ASSERT_TRUE(prefs.PrefsWrite());
    settings.SetDefaults();
    ASSERT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Read);
    EXPECT_EQ(settings.fNotes, std::string(254, 'a'));
    EXPECT_EQ(settings.fCheckAfter, std::string(255, '7'));

    // "ab€" takes five bytes, and a limit of 4 falls inside the three-byte euro sign, so only "ab"
    // is left; a limit of 5 keeps it all.
    EXPECT_EQ(CutAtCharacterBoundary("ab\xE2\x82\xAC", 4), "ab");
    EXPECT_EQ(CutAtCharacterBoundary("ab\xE2\x82\xAC", 5), "ab\xE2\x82\xAC");
    EXPECT_EQ(CutAtCharacterBoundary("abc", 2), "ab");
}

TEST_F(PrefsFileTest, SetUpStringOverTheLimitIsRefusedWithoutLosingTheFile) {
    ASSERT_TRUE(prefs.PrefsWrite());
    settings.fPrintSetupString.assign(PrefsFile::kMaxSetupLength, 'x');
    // The limit is inclusive: a string of exactly kMaxSetupLength bytes is written and read back
    // in full.
    ASSERT_TRUE(prefs.PrefsWrite());  // exactly at the limit is fine, and reads back
    AppSettings back = Defaults();
    PrefsFile reader(back, "CorvexPRINT", {});
    reader.SetFolder(folder);
    EXPECT_EQ(reader.PrefsOpen(false), PrefsFile::OpenResult::Read);
    EXPECT_EQ(back.fPrintSetupString.size(), PrefsFile::kMaxSetupLength);

    settings.fPrintSetupString.push_back('x');
    // One byte over the limit fails the write, and it shows one alert and asks once to quit.
    EXPECT_FALSE(prefs.PrefsWrite());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(quits, 1);
}

TEST_F(PrefsFileTest, DamagedValuesStayWithinWhatTheSettingsTake) {
    // A file whose numbers and names no run of the application would write.
    AppSettings wild = Defaults();
    wild.fTemplate = 999;
    wild.fPage3Quadrant = 0;
    wild.fPrintPreviewIntent = -5;
    wild.fSavedTargetWindowMode = 7;
    wild.fTorvaneConfigArray[2] = 4000;
    wild.fQuitStandardFlag = 5;
    wild.fRealPopupProfileName = "../../../etc/passwd";
    wild.fLastExportName = "/tmp/x/evil.txt";
    wild.fExtendedGraysFileName = "..";
    wild.fCrashState = 2363;
    // Encode writes these values as they are, so the file holds numbers and names outside what the
    // settings accept.
    const auto encoded = PrefsFile::Encode(wild);
    WriteBytes(Path(), QByteArray(reinterpret_cast<const char*>(encoded->data()),
                                  static_cast<qsizetype>(encoded->size())));
    ASSERT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Read);
    // Out-of-range numbers read back as their defaults, the same values the golden file shows.
    // Names keep only their last path part, and ".." becomes empty.
    EXPECT_EQ(settings.fTemplate, 10);
    EXPECT_EQ(settings.fPage3Quadrant, 2);
    EXPECT_EQ(settings.fPrintPreviewIntent, 0);
    EXPECT_EQ(settings.fSavedTargetWindowMode, 1);
    EXPECT_EQ(settings.fTorvaneConfigArray[2], 10);
    EXPECT_EQ(settings.fQuitStandardFlag, -1);
    EXPECT_EQ(settings.fRealPopupProfileName, "passwd");
    EXPECT_EQ(settings.fLastExportName, "evil.txt");
    EXPECT_EQ(settings.fExtendedGraysFileName, "");
    EXPECT_EQ(settings.fCrashState, 2363);  // a marker, not an index: unchanged
}

TEST_F(PrefsFileTest, BooleanBytesOtherThanOneReadAsTrue) {
    AppSettings off = Defaults();
    off.fUseVantel = false;
    // Encode returns something that is dereferenced here to get a byte vector.
    auto bytes = *PrefsFile::Encode(off);
    // fUseVantel is the last field of version 38: find it by writing it on.
    AppSettings on = off;
    on.fUseVantel = true;
    const auto onBytes = *PrefsFile::Encode(on);
    size_t at = 0;
    while (bytes[at] == onBytes[at]) ++at;
    // 0x7F is neither 0 nor 1; it must still read as true.
    bytes[at] = 0x7F;
    WriteBytes(Path(), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size())));
    ASSERT_EQ(prefs.PrefsOpen(false), PrefsFile::OpenResult::Read);
    EXPECT_TRUE(settings.fUseVantel);
}

}  // namespace
}  // namespace cvx::core
