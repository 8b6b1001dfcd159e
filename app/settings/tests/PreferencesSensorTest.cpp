// The preferences window's instrument section over a wizard whose status
// the test sets: what opening shows, what a choice of the user does.
#include "AlertDialog.h"
#include "Globals422.h"
#include "PreferencesTestSupport.h"

using namespace cvx::fw;
using namespace cvx::settingsui::testing;
using Calls = std::vector<std::string>;

namespace {

// Each test gets a fresh fixture. The application's preferences file lives in its own temporary
// folder, and the alert list starts empty.
class PreferencesSensorTest : public PreferencesTest {
protected:
    // Answers the next alert with OK and keeps its text.
    void ExpectAlert() {
        // Handles only the next window the script is asked to answer. A window that is not an
        // alert is recorded as a placeholder text, so the text assertions fail rather than
        // dereferencing null.
        script.Answer([this](Window& w) {
            auto* alert = dynamic_cast<AlertDialog*>(&w);
            alerts.push_back(alert != nullptr ? alert->AlertText().Text() : "(not an alert)");
            Globals422::PushNormalButton(w, 0);
        });
    }
    // Holds alert texts in the order shown. Tests that never call ExpectAlert expect it to stay
    // empty.
    std::vector<std::string> alerts;
};

// Across the cases, the popup opens on row 1 exactly when the status is connected and not
// emulating. The numbers show only when the status is also loaded, and opening calls emulation
// then disconnect whenever the status is not loaded.
TEST_F(PreferencesSensorTest, OpeningShowsTheInstrumentAsItsStatusSays) {
    const struct {
        const char* label;
        bool loaded, connected, emulating;
        int row;
        const char* unit;
        const char* firmware;
        Calls actions;
    } cases[] = {
        {"ready", true, true, false, 1, "4660", "0x1020304", {}},
        {"emulating", true, true, true, 0, "????", "????", {}},
        {"connected, not loaded", false, true, false, 1, "????", "????", {"emulation", "disconnect"}},
        {"neither", false, false, false, 0, "????", "????", {"emulation", "disconnect"}},
    };
    FakeWizard& wizard = InstallWizard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        wizard.loaded = c.loaded;
        wizard.connected = c.connected;
        wizard.emulating = c.emulating;
        // The same numbers are used in every case. 4660 shows in decimal, and 0x01020304 shows
        // without its leading zero.
        wizard.unitID = 4660;
        wizard.firmwareRev = 0x01020304;
        // Cleared per case, so that Actions covers only this case's construction of the dialog.
        wizard.calls.clear();
        PreferencesDialog dialog;
        EXPECT_EQ(dialog.SensorPopup().ListIndex(), c.row);
        EXPECT_EQ(dialog.UnitIDText().Text(), c.unit);
        EXPECT_EQ(dialog.FirmwareRevText().Text(), c.firmware);
        // Opening's own moves of the popup never open or close the instrument.
        EXPECT_EQ(wizard.Actions(), c.actions);
        // By the time opening finishes, the dialog has set fUserChange and cleared fFirstTime.
        EXPECT_TRUE(dialog.fUserChange);
        EXPECT_FALSE(dialog.fFirstTime);
    }
}

// InstallWizard is never called here, so the dialog has no FakeWizard to ask.
TEST_F(PreferencesSensorTest, WithoutAWizardNothingIsAskedAndNothingShown) {
    PreferencesDialog dialog;
    EXPECT_EQ(dialog.SensorPopup().ListIndex(), 0);
    EXPECT_EQ(dialog.UnitIDText().Text(), "????");
    dialog.SensorPopup().SetListIndex(1);  // no wizard: no alert either
    EXPECT_EQ(dialog.UnitIDText().Text(), "????");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PreferencesSensorTest, NumbersShowInDecimalAndUpperCaseHexadecimal) {
    const struct {
        std::int64_t unit, firmware;
        const char* unitText;
        const char* firmwareText;
    } cases[] = {{0, 255, "0", "0xFF"}, {12648430, 0xABC, "12648430", "0xABC"}, {7, 0, "7", "0x0"}};
    FakeWizard& wizard = InstallWizard();
    // Set once for every case. emulating stays false, so each case shows its numbers.
    wizard.loaded = wizard.connected = true;
    for (const auto& c : cases) {
        wizard.unitID = c.unit;
        wizard.firmwareRev = c.firmware;
        PreferencesDialog dialog;
        EXPECT_EQ(dialog.UnitIDText().Text(), c.unitText);
        EXPECT_EQ(dialog.FirmwareRevText().Text(), c.firmwareText);
    }
}

TEST_F(PreferencesSensorTest, ChoosingTheInstrumentOpensItAndShowsItsNumbers) {
    FakeWizard& wizard = InstallWizard();
    // With attached set, the fake's init makes the status loaded and connected.
    wizard.attached = true;
    wizard.unitID = 17;
    wizard.firmwareRev = 0x20;
    PreferencesDialog dialog;
    // Cleared after construction, so only the popup's moves are counted.
    wizard.calls.clear();
    dialog.SensorPopup().SetListIndex(1);
    EXPECT_EQ(wizard.Actions(), Calls{"init"});
    EXPECT_EQ(dialog.UnitIDText().Text(), "17");
    EXPECT_EQ(dialog.FirmwareRevText().Text(), "0x20");
    EXPECT_TRUE(alerts.empty());

    wizard.calls.clear();
    dialog.SensorPopup().SetListIndex(0);
    EXPECT_EQ(wizard.Actions(), (Calls{"emulation", "disconnect"}));
    EXPECT_EQ(dialog.UnitIDText().Text(), "????");
    EXPECT_EQ(dialog.FirmwareRevText().Text(), "????");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PreferencesSensorTest, ChoosingTheInstrumentWithNoneAttachedAlertsOnceAndSwitchesItOff) {
    // attached stays false, so init leaves the status off. The dialog then alerts and calls
    // emulation and disconnect.
    FakeWizard& wizard = InstallWizard();
    PreferencesDialog dialog;
    wizard.calls.clear();
    ExpectAlert();
    dialog.SensorPopup().SetListIndex(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0],
              "Unable to connect to a Ridezaz! Please make sure the Ridezaz is connected to a USB port and try again.");
    EXPECT_EQ(wizard.Actions(), (Calls{"init", "emulation", "disconnect"}));
    EXPECT_EQ(dialog.SensorPopup().ListIndex(), 1) << "the user's choice stays";
    EXPECT_EQ(dialog.UnitIDText().Text(), "????");

    // Choosing none never alerts, even with nothing to reach.
    dialog.SensorPopup().SetListIndex(0);
    // Still one alert: moving to row 0 added none.
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(PreferencesSensorTest, OKAndCancelNeitherReadNorUndoTheChoice) {
    FakeWizard& wizard = InstallWizard();
    wizard.attached = true;
    for (bool ok : {true, false}) {
        // Reset on each pass, so both the OK pass and the Cancel pass start switched off.
        wizard.loaded = wizard.connected = false;
        RunPrefs([&](PreferencesDialog& d) {
            d.SensorPopup().SetListIndex(1);
            // Cleared after the choice, so the expectation below covers only the closing button,
            // with status questions left out.
            wizard.calls.clear();
            (ok ? d.OKButton() : d.CancelButton()).Push();
        });
        EXPECT_EQ(wizard.Actions(), Calls{});
        EXPECT_TRUE(wizard.connected) << "still on after " << (ok ? "OK" : "Cancel");
    }
}

// The wireless popup keeps only its "<None>" row after an added row and a refresh. Its label turns
// green on connect and grey on disconnect.
TEST_F(PreferencesSensorTest, TheWirelessControlsKeepTheirOneRow) {
    PreferencesDialog dialog;
    dialog.VelmarPopup().AddRow("Extra");
    dialog.VelmarRefreshButton().Push();
    ASSERT_EQ(dialog.VelmarPopup().count(), 1);
    EXPECT_EQ(dialog.VelmarPopup().RowText(0), "<None>");
    dialog.DidConnectToDevice("x");
    EXPECT_EQ(dialog.VelmarLabel().palette().color(QPalette::WindowText), QColor(0, 255, 0));
    dialog.DidDisconnectFromDevice();
    EXPECT_EQ(dialog.VelmarLabel().palette().color(QPalette::WindowText), QColor(154, 154, 154));
}

}  // namespace
