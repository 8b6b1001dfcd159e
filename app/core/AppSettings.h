#pragma once
// Every user setting of the application with its default. The application
// object owns one AppSettings; other parts read the fields directly and call
// PrefsWrite after changing a stored one.
//
// SettingsTable() is the single description of the settings: it gives each
// field its default, and for the stored ones their place, encoding and first
// file version in the preferences file. The defaults, the preferences writer
// and reader, and the tests all walk this one table.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cvx::core {

struct RGBAColor {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const RGBAColor&) const = default;
};

struct AppSettings {
    // Job description and printer set-up.
    std::string fPrintSetupString;  // opaque platform bytes
    int64_t fCrashState = 0;
    bool fRestorePageSetup = false;
    std::string fDeviceName;
    std::string fMediaType;
    std::string fColorant;
    std::string fMediaSetting;
    std::string fDate;
    std::string fNotes;

    // Wizard and charts.
    int64_t fTemplate = 0;
    int64_t fDefaultTemplate = 0;
    int64_t fBeginProfilingChoice = 0;
    int64_t fWelcomeChoice = 0;
    int64_t fPage3Quadrant = 0;
    bool fPage3Full = false;
    int64_t fPage4Quadrant = 0;
    bool fPage4Full = false;
    std::string fRealPopupProfileName;
    std::string fExtendedGraysFileName;
    int64_t fQuitStandardFlag = 0;
    int64_t fSavedTargetWindowMode = 0;
    int64_t fScanSpotMode = 0;
    bool fPauseAfterPage = false;
    bool fAllowEZChecking = false;

    // Profile and preview.
    bool fHighPrecision = false;
    bool fLightroomFriendlyIntent = false;
    bool fUseVantel = false;
    int64_t fWorkingSpaceForPreviewIndex = 0;
    int64_t fPrintPreviewIntent = 0;
    bool fShowEdits = false;
    bool fSoftProof = false;
    bool fBlackPointCompensation = false;
    bool fGamutWarning = false;
    bool fOSXAllUsers = false;

    // Sounds, tools, instrument, start-up.
    bool fSoundOnMeasureStart = false;
    bool fSoundOnMeasureEnd = false;
    bool fSoundsDuringCursorMovement = false;
    int64_t fExportType = 0;
    bool fExportRawText = false;
    std::string fLastExportName;
    std::string fLastAverageName;
    std::string fLastMergeName;
    bool fTakeSpectroPulse = false;
    std::vector<int64_t> fTorvaneConfigArray = std::vector<int64_t>(11, 0);
    bool fCheckForUpdates = false;
    std::string fCheckAfter;

    // Don't-show-again flags.
    bool fDSAWelcome = false;
    bool fDSAStripReadingTutorial = false;
    bool fDSAPauseBetweenPages = false;
    bool fDSALandscapeNag = false;
    bool fDSADeleteXMLNag = false;
    bool fDSATargetArrowKeys = false;
    bool fDSAWinReadyToPrint = false;
    bool fDSAPatchRemeasureNag = false;
    bool fDSAWinMarginWarning = false;
    bool fDSAEasyWorkflow = false;
    bool fDSAAdvancedWorkflow = false;

    // Stored only.
    int64_t fPage10Quadrant = 0;
    bool fPage10Full = false;
    int64_t fPrintPreviewIndex = 0;
    bool fShowAdjustments = false;
    bool fUseExtendedGrays = false;
    int64_t fQuitQuickFlag = 0;
    int64_t fTorvaneConfig = 0;
    int64_t fVQTestMethod = 0;
    bool fSkipPrintConfig = false;
    std::string fUserName;

    // Run-time settings, never stored.
    bool fXMLWrite = false;
    bool fXMLForceRead = false;
    bool fPretendCalibrated = false;
    bool fAbsoluteGrays = false;
    RGBAColor fGamutWarningColor;
    bool fCheckForUpgrades = false;
    // The update server's base address (https only); empty: no server.
    std::string fUpdateBaseAddress;
    int64_t fMaxInfoWindows = 0;
    bool fFastLaunch = false;
    std::string fOurEncoding;
    bool fDSA = false;

    // Gives every setting its default (the open handler runs this before the
    // preferences file is read).
    void SetDefaults();

    // Clears the eleven stored don't-show-again flags; fDSA is left alone.
    // The caller writes the preferences afterwards.
    void ResetDSA();
};

// How a field sits in the preferences file.
enum class PrefsEncoding : uint8_t {
    None,        // run-time only, not in the file
    SetupBlock,  // UInt32 length, the bytes, UInt32 byte sum
    Utf8,        // length byte + UTF-8 bytes
    Bytes,       // length byte + raw bytes
    Bool,        // one byte
    U16,
    U32,
    I32,
};

// Member pointer or list element a table row stands for; monostate for the
// reserved fields of the file.
struct ListElement {
    std::vector<int64_t> AppSettings::*list;
    size_t index;
};
using SettingRef = std::variant<std::monostate, bool AppSettings::*, int64_t AppSettings::*,
                                std::string AppSettings::*, ListElement, RGBAColor AppSettings::*>;

// A computed default (date, localised names).
using StringDefaultFn = std::string (*)();
using SettingDefault = std::variant<int64_t, std::string_view, StringDefaultFn, RGBAColor>;

struct SettingDef {
    std::string_view name;      // field name; "" for a reserved file field
    SettingRef ref;
    SettingDefault def;         // default; for a reserved field the value written
    PrefsEncoding encoding;
    int fromVersion;            // oldest file version holding it; 0 when not stored
    int64_t minValue = INT64_MIN;  // accepted range of an integer read from the file;
    int64_t maxValue = INT64_MAX;  // a value outside falls back to the default
    bool fileNameOnly = false;  // a name that later becomes a file name
};

// Stored fields in file order (from the set-up block on), then the run-time
// settings.
std::span<const SettingDef> SettingsTable();

// The current date and time as the job's date text ("short date, short time").
std::string DefaultJobDate();

// Test seam: replaces the date source of SetDefaults (nullptr restores it).
void SetJobDateSourceForTesting(StringDefaultFn fn);

}  // namespace cvx::core
