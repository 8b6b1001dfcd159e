/*
 * Builds the one settings table and applies its defaults. BuildTable fills the rows once in a
 * function-local static, and SettingsTable hands them out as a span. SetDefaults resets the
 * struct, then visits each row's field reference with ApplyDefault, which reads the default kind
 * that matches the field's type. String defaults may be computed when SetDefaults runs: the
 * localised export, average and merge names, and the job date, whose source can be swapped through
 * an atomic function pointer.
 */
#include "AppSettings.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <atomic>

#include "TextCatalogue.h"

namespace cvx::core {

namespace {

using S = AppSettings;
using E = PrefsEncoding;

// Null means DefaultJobDate supplies the date. The pointer is atomic, so storing and loading it
// from different threads is well defined.
std::atomic<StringDefaultFn> gDateSource{nullptr};

// The localised menu texts end in "..."; the stored names are without it.
std::string WithoutLastThreeCharacters(const std::string& text) {
    // Chopping the QString counts characters, not UTF-8 bytes, so "Average..." becomes "Average"
    // even when earlier characters are multi-byte. A text shorter than three characters becomes
    // empty.
    QString s = QString::fromStdString(text);
    s.chop(3);
    return s.toStdString();
}

std::string DefaultExportName() { return NVK_21_Strings::kExportFileNameDefault(); }
std::string DefaultAverageName() { return WithoutLastThreeCharacters(NVK_21_Strings::kAverage()); }
std::string DefaultMergeName() { return WithoutLastThreeCharacters(Q7R_VQ_Strings::kVQMerge()); }
// Evaluated at each SetDefaults call, not when the table is built, so every reset takes the
// current date.
std::string DefaultDate() {
    StringDefaultFn fn = gDateSource.load();
    return fn ? fn() : DefaultJobDate();
}

constexpr int64_t kNoMin = INT64_MIN;
constexpr int64_t kNoMax = INT64_MAX;
// Chart kinds the target model knows.
constexpr int64_t kLastTemplate = 13;
// The instrument holds each auto-trigger value in one byte.
constexpr int64_t kTriggerByteMax = 255;

// The row reference names one slot of fTorvaneConfigArray. The vector holds eleven entries, and
// the table names indexes 0 to 4. ApplyDefault reaches the slot with at(), so an index beyond the
// size throws std::out_of_range.
ListElement Trigger(size_t i) { return ListElement{&S::fTorvaneConfigArray, i}; }

// Rows run in preferences-file order: stored fields carry a version number that never decreases
// down the list, and run-time rows with version 0 and encoding None come last. Monostate rows are
// reserved file fields with no member, and their default is the value written. minValue and
// maxValue bound integers read from the file; for example, a stored fTemplate of 20 exceeds
// kLastTemplate (13), so it falls back to 10.
const std::vector<SettingDef>& BuildTable() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const std::vector<SettingDef> table = {
        // Stored, in file order.
        {"fPrintSetupString", &S::fPrintSetupString, std::string_view{}, E::SetupBlock, 38},
        {"fDeviceName", &S::fDeviceName, std::string_view{}, E::Utf8, 38},
        {"fMediaType", &S::fMediaType, std::string_view{}, E::Utf8, 38},
        {"fColorant", &S::fColorant, std::string_view{}, E::Utf8, 38},
        {"fMediaSetting", &S::fMediaSetting, std::string_view{}, E::Utf8, 38},
        {"fDate", &S::fDate, &DefaultDate, E::Utf8, 38},
        {"fSoundOnMeasureStart", &S::fSoundOnMeasureStart, int64_t{1}, E::Bool, 38},
        {"fSoundOnMeasureEnd", &S::fSoundOnMeasureEnd, int64_t{1}, E::Bool, 38},
        {"fSoundsDuringCursorMovement", &S::fSoundsDuringCursorMovement, int64_t{1}, E::Bool, 38},
        {"fTemplate", &S::fTemplate, int64_t{10}, E::U16, 38, 0, kLastTemplate},
        {"fDefaultTemplate", &S::fDefaultTemplate, int64_t{10}, E::U16, 38, 0, kLastTemplate},
        {"", std::monostate{}, std::string_view{}, E::Utf8, 38},
        {"fPage3Quadrant", &S::fPage3Quadrant, int64_t{2}, E::U16, 38, 1, 4},
        {"fPage4Quadrant", &S::fPage4Quadrant, int64_t{2}, E::U16, 38, 1, 4},
        {"fPage10Quadrant", &S::fPage10Quadrant, int64_t{2}, E::U16, 38, 1, 4},
        {"fNotes", &S::fNotes, std::string_view{}, E::Utf8, 38},
        {"fExportRawText", &S::fExportRawText, int64_t{0}, E::Bool, 38},
        {"", std::monostate{}, std::string_view{"-"}, E::Utf8, 38},
        {"fRealPopupProfileName", &S::fRealPopupProfileName, std::string_view{}, E::Utf8, 38,
         kNoMin, kNoMax, true},
        {"fOSXAllUsers", &S::fOSXAllUsers, int64_t{0}, E::Bool, 38},
        {"fHighPrecision", &S::fHighPrecision, int64_t{1}, E::Bool, 38},
        {"fShowEdits", &S::fShowEdits, int64_t{1}, E::Bool, 38},
        {"fUserName", &S::fUserName, std::string_view{}, E::Utf8, 38},
        {"fPrintPreviewIntent", &S::fPrintPreviewIntent, int64_t{0}, E::I32, 38, 0, 3},
        {"fDSATargetArrowKeys", &S::fDSATargetArrowKeys, int64_t{0}, E::Bool, 38},
        {"fDSAWinReadyToPrint", &S::fDSAWinReadyToPrint, int64_t{0}, E::Bool, 38},
        {"fDSAPatchRemeasureNag", &S::fDSAPatchRemeasureNag, int64_t{0}, E::Bool, 38},
        {"fDSADeleteXMLNag", &S::fDSADeleteXMLNag, int64_t{0}, E::Bool, 38},
        {"fExportType", &S::fExportType, int64_t{0}, E::U32, 38, 0, 1},
        {"fLastExportName", &S::fLastExportName, &DefaultExportName, E::Utf8, 38, kNoMin, kNoMax,
         true},
        {"fDSAWinMarginWarning", &S::fDSAWinMarginWarning, int64_t{0}, E::Bool, 38},
        {"fLastAverageName", &S::fLastAverageName, &DefaultAverageName, E::Utf8, 38, kNoMin,
         kNoMax, true},
        {"fPage3Full", &S::fPage3Full, int64_t{1}, E::Bool, 38},
        {"fPage4Full", &S::fPage4Full, int64_t{1}, E::Bool, 38},
        {"fPage10Full", &S::fPage10Full, int64_t{1}, E::Bool, 38},
        {"fCrashState", &S::fCrashState, int64_t{0}, E::U16, 38},
        {"fRestorePageSetup", &S::fRestorePageSetup, int64_t{1}, E::Bool, 38},
        {"fTakeSpectroPulse", &S::fTakeSpectroPulse, int64_t{0}, E::Bool, 38},
        {"fPrintPreviewIndex", &S::fPrintPreviewIndex, int64_t{0}, E::U32, 38},
        {"fShowAdjustments", &S::fShowAdjustments, int64_t{1}, E::Bool, 38},
        {"fSoftProof", &S::fSoftProof, int64_t{1}, E::Bool, 38},
        {"fExtendedGraysFileName", &S::fExtendedGraysFileName, std::string_view{}, E::Utf8, 38,
         kNoMin, kNoMax, true},
        {"fUseExtendedGrays", &S::fUseExtendedGrays, int64_t{0}, E::Bool, 38},
        {"fDSALandscapeNag", &S::fDSALandscapeNag, int64_t{0}, E::Bool, 38},
        {"fWorkingSpaceForPreviewIndex", &S::fWorkingSpaceForPreviewIndex, int64_t{0}, E::U32, 38,
         0, 1},
        {"fUseVantel", &S::fUseVantel, int64_t{0}, E::Bool, 38},
        {"fQuitStandardFlag", &S::fQuitStandardFlag, int64_t{-1}, E::I32, 39, -1, 1},
        {"fQuitQuickFlag", &S::fQuitQuickFlag, int64_t{-1}, E::I32, 39},
        {"", std::monostate{}, int64_t{0}, E::U32, 40},
        {"fDSAEasyWorkflow", &S::fDSAEasyWorkflow, int64_t{0}, E::Bool, 41},
        {"fDSAAdvancedWorkflow", &S::fDSAAdvancedWorkflow, int64_t{0}, E::Bool, 41},
        {"fTorvaneConfig", &S::fTorvaneConfig, int64_t{0x03030A01}, E::U32, 41},
        {"fTorvaneConfigArray[0]", Trigger(0), int64_t{1}, E::U32, 41, 0, kTriggerByteMax},
        {"fTorvaneConfigArray[1]", Trigger(1), int64_t{5}, E::U32, 41, 0, kTriggerByteMax},
        {"fTorvaneConfigArray[2]", Trigger(2), int64_t{10}, E::U32, 41, 0, kTriggerByteMax},
        {"fTorvaneConfigArray[3]", Trigger(3), int64_t{10}, E::U32, 41, 0, kTriggerByteMax},
        {"fTorvaneConfigArray[4]", Trigger(4), int64_t{1}, E::U32, 41, 0, kTriggerByteMax},
        {"fBeginProfilingChoice", &S::fBeginProfilingChoice, int64_t{0}, E::U32, 45, 0, 1},
        {"fScanSpotMode", &S::fScanSpotMode, int64_t{0}, E::U32, 46, 0, 1},
        {"fWelcomeChoice", &S::fWelcomeChoice, int64_t{1}, E::U32, 47, 0, 1},
        {"fVQTestMethod", &S::fVQTestMethod, int64_t{0}, E::U32, 48},
        {"fSkipPrintConfig", &S::fSkipPrintConfig, int64_t{0}, E::Bool, 49},
        {"fLastMergeName", &S::fLastMergeName, &DefaultMergeName, E::Utf8, 50, kNoMin, kNoMax,
         true},
        {"fSavedTargetWindowMode", &S::fSavedTargetWindowMode, int64_t{1}, E::U32, 51, 0, 2},
        {"fCheckForUpdates", &S::fCheckForUpdates, int64_t{1}, E::Bool, 55},
        {"fCheckAfter", &S::fCheckAfter, std::string_view{"XXXXXXXX"}, E::Bytes, 55},
        {"fDSAStripReadingTutorial", &S::fDSAStripReadingTutorial, int64_t{0}, E::Bool, 56},
        {"fAllowEZChecking", &S::fAllowEZChecking, int64_t{1}, E::Bool, 57},
        {"fPauseAfterPage", &S::fPauseAfterPage, int64_t{1}, E::Bool, 58},
        {"", std::monostate{}, std::string_view{}, E::Bytes, 58},
        {"", std::monostate{}, std::string_view{}, E::Bytes, 58},
        {"", std::monostate{}, std::string_view{}, E::Bytes, 58},
        {"", std::monostate{}, std::string_view{}, E::Bytes, 58},
        {"fDSAPauseBetweenPages", &S::fDSAPauseBetweenPages, int64_t{0}, E::Bool, 61},
        {"fLightroomFriendlyIntent", &S::fLightroomFriendlyIntent, int64_t{0}, E::Bool, 62},
        {"fDSAWelcome", &S::fDSAWelcome, int64_t{0}, E::Bool, 63},
        {"fBlackPointCompensation", &S::fBlackPointCompensation, int64_t{0}, E::Bool, 64},
        {"fGamutWarning", &S::fGamutWarning, int64_t{0}, E::Bool, 64},

        // Run-time only.
        {"fXMLWrite", &S::fXMLWrite, int64_t{1}, E::None, 0},
        {"fXMLForceRead", &S::fXMLForceRead, int64_t{1}, E::None, 0},
        {"fPretendCalibrated", &S::fPretendCalibrated, int64_t{0}, E::None, 0},
        {"fAbsoluteGrays", &S::fAbsoluteGrays, int64_t{1}, E::None, 0},
        {"fGamutWarningColor", &S::fGamutWarningColor, RGBAColor{127, 127, 127, 0}, E::None, 0},
        {"fCheckForUpgrades", &S::fCheckForUpgrades, int64_t{0}, E::None, 0},
        {"fUpdateBaseAddress", &S::fUpdateBaseAddress, std::string_view{}, E::None, 0},
        {"fMaxInfoWindows", &S::fMaxInfoWindows, int64_t{1}, E::None, 0},
        {"fFastLaunch", &S::fFastLaunch, int64_t{0}, E::None, 0},
        {"fOurEncoding", &S::fOurEncoding, std::string_view{"UTF-8"}, E::None, 0},
        {"fDSA", &S::fDSA, int64_t{0}, E::None, 0},
    };
    // The reference points at the static vector, so spans from SettingsTable stay valid for the
    // rest of the program.
    return table;
}

// Has one overload per SettingRef alternative. Each reads the default with std::get for the kind
// it expects, so a row whose default kind does not match its field type throws
// std::bad_variant_access. Monostate rows change nothing because reserved fields have no member.
struct ApplyDefault {
    AppSettings& s;
    const SettingDefault& def;
    void operator()(std::monostate) const {}
    // Booleans are stored as integers in the table: nonzero gives true, so fSoundOnMeasureStart
    // with 1 starts as true and fDSAWelcome with 0 as false.
    void operator()(bool S::*m) const { s.*m = std::get<int64_t>(def) != 0; }
    void operator()(int64_t S::*m) const { s.*m = std::get<int64_t>(def); }
    void operator()(const ListElement& e) const { (s.*e.list).at(e.index) = std::get<int64_t>(def); }
    void operator()(RGBAColor S::*m) const { s.*m = std::get<RGBAColor>(def); }
    void operator()(std::string S::*m) const {
        // A computed default is called anew on each application, so the date and the localised
        // names reflect the moment and locale of that call.
        if (auto fn = std::get_if<StringDefaultFn>(&def)) {
            s.*m = (*fn)();
        } else {
            s.*m = std::string(std::get<std::string_view>(def));
        }
    }
};

}  // namespace

std::span<const SettingDef> SettingsTable() { return BuildTable(); }

// Both parts use the system locale's short format and are joined with ", ", so the text differs
// between machines and should not be parsed.
std::string DefaultJobDate() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
            locale.toString(now.time(), QLocale::ShortFormat))
        .toStdString();
}

// Passing nullptr makes DefaultDate fall back to DefaultJobDate again.
void SetJobDateSourceForTesting(StringDefaultFn fn) { gDateSource.store(fn); }

// The struct is first value-reset, which returns fTorvaneConfigArray to eleven zeros and puts back
// the member initialisers. Each row then overwrites its field, so array slots 5 to 10 stay zero.
void AppSettings::SetDefaults() {
    *this = AppSettings{};
    // Rows are applied in table order, so if two rows named the same field, the later one would
    // win.
    for (const SettingDef& row : SettingsTable()) {
        std::visit(ApplyDefault{*this, row.def}, row.ref);
    }
}

void AppSettings::ResetDSA() {
    fDSAAdvancedWorkflow = false;
    fDSADeleteXMLNag = false;
    fDSAEasyWorkflow = false;
    fDSALandscapeNag = false;
    fDSAPatchRemeasureNag = false;
    fDSAPauseBetweenPages = false;
    fDSAStripReadingTutorial = false;
    fDSATargetArrowKeys = false;
    fDSAWelcome = false;
    fDSAWinMarginWarning = false;
    fDSAWinReadyToPrint = false;
}

}  // namespace cvx::core
