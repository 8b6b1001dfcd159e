/*
 * Checks AppSettings against fixed expectations: the value of every setting after SetDefaults,
 * that SetDefaults also wipes earlier changes, which flags ResetDSA clears, and the shape of the
 * settings table. Each test starts from a freshly defaulted object whose job date comes from a
 * fixed function, so the date default is predictable. The hook is set before SetDefaults and
 * cleared after each test. Expectations are kept in tables of member pointers, each row carrying
 * its field name so that a failure names the setting.
 */
#include <gtest/gtest.h>

#include <set>

#include "AppSettings.h"

namespace cvx::core {
namespace {

// The job date source returns exactly this text; fDate's default is compared with it below.
std::string FixedDate() { return "12/16/26, 9:30 PM"; }

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SetDefaults, which takes the default fDate from this source.
        SetJobDateSourceForTesting(&FixedDate);
        s.SetDefaults();
    }
    // Clears the hook so that no later test sees the fixed date.
    void TearDown() override { SetJobDateSourceForTesting(nullptr); }
    AppSettings s;
};

TEST_F(AppSettingsTest, DefaultsOfEverySetting) {
    // Each row pairs a field's name with a pointer to that member and its expected default; s.*c.m
    // reads the member from s, and the name is streamed into any failure.
    struct IntCase { const char* name; int64_t AppSettings::*m; int64_t value; };
    const IntCase ints[] = {
        {"fCrashState", &AppSettings::fCrashState, 0},
        {"fTemplate", &AppSettings::fTemplate, 10},
        {"fDefaultTemplate", &AppSettings::fDefaultTemplate, 10},
        {"fBeginProfilingChoice", &AppSettings::fBeginProfilingChoice, 0},
        {"fWelcomeChoice", &AppSettings::fWelcomeChoice, 1},
        {"fPage3Quadrant", &AppSettings::fPage3Quadrant, 2},
        {"fPage4Quadrant", &AppSettings::fPage4Quadrant, 2},
        {"fPage10Quadrant", &AppSettings::fPage10Quadrant, 2},
        {"fQuitStandardFlag", &AppSettings::fQuitStandardFlag, -1},
        {"fQuitQuickFlag", &AppSettings::fQuitQuickFlag, -1},
        {"fSavedTargetWindowMode", &AppSettings::fSavedTargetWindowMode, 1},
        {"fScanSpotMode", &AppSettings::fScanSpotMode, 0},
        {"fWorkingSpaceForPreviewIndex", &AppSettings::fWorkingSpaceForPreviewIndex, 0},
        {"fPrintPreviewIntent", &AppSettings::fPrintPreviewIntent, 0},
        {"fExportType", &AppSettings::fExportType, 0},
        {"fPrintPreviewIndex", &AppSettings::fPrintPreviewIndex, 0},
        {"fTorvaneConfig", &AppSettings::fTorvaneConfig, 0x03030A01},
        {"fVQTestMethod", &AppSettings::fVQTestMethod, 0},
        {"fMaxInfoWindows", &AppSettings::fMaxInfoWindows, 1},
    };
    for (const auto& c : ints) EXPECT_EQ(s.*c.m, c.value) << c.name;

    struct BoolCase { const char* name; bool AppSettings::*m; bool value; };
    const BoolCase bools[] = {
        {"fRestorePageSetup", &AppSettings::fRestorePageSetup, true},
        {"fPage3Full", &AppSettings::fPage3Full, true},
        {"fPage4Full", &AppSettings::fPage4Full, true},
        {"fPage10Full", &AppSettings::fPage10Full, true},
        {"fPauseAfterPage", &AppSettings::fPauseAfterPage, true},
        {"fAllowEZChecking", &AppSettings::fAllowEZChecking, true},
        {"fHighPrecision", &AppSettings::fHighPrecision, true},
        {"fLightroomFriendlyIntent", &AppSettings::fLightroomFriendlyIntent, false},
        {"fUseVantel", &AppSettings::fUseVantel, false},
        {"fShowEdits", &AppSettings::fShowEdits, true},
        {"fSoftProof", &AppSettings::fSoftProof, true},
        {"fBlackPointCompensation", &AppSettings::fBlackPointCompensation, false},
        {"fGamutWarning", &AppSettings::fGamutWarning, false},
        {"fOSXAllUsers", &AppSettings::fOSXAllUsers, false},
        {"fSoundOnMeasureStart", &AppSettings::fSoundOnMeasureStart, true},
        {"fSoundOnMeasureEnd", &AppSettings::fSoundOnMeasureEnd, true},
        {"fSoundsDuringCursorMovement", &AppSettings::fSoundsDuringCursorMovement, true},
        {"fExportRawText", &AppSettings::fExportRawText, false},
        {"fTakeSpectroPulse", &AppSettings::fTakeSpectroPulse, false},
        {"fCheckForUpdates", &AppSettings::fCheckForUpdates, true},
        {"fShowAdjustments", &AppSettings::fShowAdjustments, true},
        {"fUseExtendedGrays", &AppSettings::fUseExtendedGrays, false},
        {"fSkipPrintConfig", &AppSettings::fSkipPrintConfig, false},
        {"fXMLWrite", &AppSettings::fXMLWrite, true},
        {"fXMLForceRead", &AppSettings::fXMLForceRead, true},
        {"fPretendCalibrated", &AppSettings::fPretendCalibrated, false},
        {"fAbsoluteGrays", &AppSettings::fAbsoluteGrays, true},
        {"fCheckForUpgrades", &AppSettings::fCheckForUpgrades, false},
        {"fFastLaunch", &AppSettings::fFastLaunch, false},
        {"fDSA", &AppSettings::fDSA, false},
        {"fDSAWelcome", &AppSettings::fDSAWelcome, false},
        {"fDSAStripReadingTutorial", &AppSettings::fDSAStripReadingTutorial, false},
    };
    for (const auto& c : bools) EXPECT_EQ(s.*c.m, c.value) << c.name;

    EXPECT_EQ(s.fPrintSetupString, "");
    EXPECT_EQ(s.fDeviceName, "");
    EXPECT_EQ(s.fDate, "12/16/26, 9:30 PM");
    EXPECT_EQ(s.fLastExportName, "ExportedValues.txt");
    EXPECT_EQ(s.fLastAverageName, "Average");
    EXPECT_EQ(s.fLastMergeName, "Merge");
    EXPECT_EQ(s.fCheckAfter, "XXXXXXXX");
    EXPECT_EQ(s.fOurEncoding, "UTF-8");
    EXPECT_EQ(s.fUpdateBaseAddress, "") << "no update server yet";
    EXPECT_EQ(s.fGamutWarningColor, (RGBAColor{127, 127, 127, 0}));
    // Eleven entries; only the first five are compared here, and element 7 is checked in the next
    // test.
    ASSERT_EQ(s.fTorvaneConfigArray.size(), 11u);
    EXPECT_EQ(std::vector<int64_t>(s.fTorvaneConfigArray.begin(), s.fTorvaneConfigArray.begin() + 5),
              (std::vector<int64_t>{1, 5, 10, 10, 1}));
}

// One field of each sort is changed (integer, string, array element, flag), and every one must
// return to its default after a second SetDefaults.
TEST_F(AppSettingsTest, SetDefaultsUndoesEveryChange) {
    s.fTemplate = 3;
    s.fNotes = "x";
    s.fTorvaneConfigArray[7] = 9;
    s.fDSAWelcome = true;
    s.SetDefaults();
    EXPECT_EQ(s.fTemplate, 10);
    EXPECT_EQ(s.fNotes, "");
    // Element 7 defaults to 0, so the 9 written above must be gone.
    EXPECT_EQ(s.fTorvaneConfigArray[7], 0);
    EXPECT_FALSE(s.fDSAWelcome);
}

TEST_F(AppSettingsTest, ResetDSAClearsTheElevenStoredFlagsOnly) {
    // The eleven per-dialog flags; fDSA itself is kept out of this list.
    bool AppSettings::*flags[] = {
        &AppSettings::fDSAAdvancedWorkflow, &AppSettings::fDSADeleteXMLNag,
        &AppSettings::fDSAEasyWorkflow,     &AppSettings::fDSALandscapeNag,
        &AppSettings::fDSAPatchRemeasureNag, &AppSettings::fDSAPauseBetweenPages,
        &AppSettings::fDSAStripReadingTutorial, &AppSettings::fDSATargetArrowKeys,
        &AppSettings::fDSAWelcome,          &AppSettings::fDSAWinMarginWarning,
        &AppSettings::fDSAWinReadyToPrint,
    };
    // All are set to true first, so each false afterwards proves that ResetDSA cleared it.
    for (auto f : flags) s.*f = true;
    s.fDSA = true;
    s.ResetDSA();
    for (auto f : flags) EXPECT_FALSE(s.*f);
    // fDSA is not one of the eleven, so ResetDSA must leave it set.
    EXPECT_TRUE(s.fDSA);
}

// Rules checked over the whole table: non-empty names are unique; rows with fromVersion 0 are
// run-time only, carry no encoding and come after every stored row; stored versions never go down;
// integer defaults lie within [minValue, maxValue].
TEST_F(AppSettingsTest, TableNamesAreUniqueAndStoredRowsOrderedByVersion) {
    std::set<std::string_view> names;
    int lastVersion = 0;
    bool inRunTime = false;
    for (const SettingDef& row : SettingsTable()) {
        // Unnamed rows are exempt, so any number of them may share the empty name.
        if (!row.name.empty()) {
            EXPECT_TRUE(names.insert(row.name).second) << row.name;
        }
        // inRunTime latches on the first version-0 row: versions 1, 1, 5, 0, 0 pass, while 1, 0, 3
        // fails at the 3.
        if (row.fromVersion == 0) {
            inRunTime = true;
            EXPECT_EQ(row.encoding, PrefsEncoding::None) << row.name;
            continue;
        }
        EXPECT_FALSE(inRunTime) << "stored row after the run-time ones: " << row.name;
        EXPECT_GE(row.fromVersion, lastVersion) << row.name;
        lastVersion = row.fromVersion;
        // Only integer defaults are range-checked; defaults of the variant's other kinds skip the
        // bounds.
        if (auto d = std::get_if<int64_t>(&row.def)) {
            EXPECT_GE(*d, row.minValue) << row.name;
            EXPECT_LE(*d, row.maxValue) << row.name;
        }
    }
    // Version-0 rows never update lastVersion, so it holds the last stored row's version; an empty
    // table would leave 0 and fail.
    EXPECT_EQ(lastVersion, 64);
}

}  // namespace
}  // namespace cvx::core
