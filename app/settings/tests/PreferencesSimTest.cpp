// The preferences window from the File menu of a started application whose
// wizard drives the real driver library, built over the simulated
// instrument: switching the instrument off and on shows its unit identifier
// and firmware revision, and the menus follow; an instrument this user may
// not open is named where the wizard asks for one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "AlertDialog.h"
#include "ApplicationParts.h"
#include "DialogsTestSupport.h"
#include "Globals422.h"
#include "PreferencesDialog.h"
#include "SimInstrument.h"
#include "SimStagedTree.h"
#include "ProfilingMainDialog.h"
#include "StartUpTestSupport.h"

namespace {

namespace fs = std::filesystem;

class PreferencesSimTest : public SimAppTest {
protected:
    bool CalibrateEnabled() {
        app.DoEnableMenuItems();
        return app.MenuBar().Find("ToolsCalibrate")->enabled;
    }
    bool InstrumentAlive() {
        auto* wizard = dynamic_cast<cvx::wizard::ProfilingMainDialog*>(app.fProfilingMainDialog.get());
        return wizard != nullptr && wizard->Instrument()->IsAlive();
    }
    // Runs File > Preferences with `answer` as the user.
    void Preferences(std::function<void(PreferencesDialog&)> answer) {
        script.Answer([answer](cvx::fw::Window& w) {
            auto* prefs = dynamic_cast<PreferencesDialog*>(&w);
            ASSERT_NE(prefs, nullptr);
            answer(*prefs);
        });
        EXPECT_TRUE(app.MenuCommand("EditPreferences"));
    }
    void AnswerAlert(std::vector<std::string>& seen) {
        script.Answer([&seen](cvx::fw::Window& w) {
            auto* alert = dynamic_cast<AlertDialog*>(&w);
            seen.push_back(alert != nullptr ? alert->AlertText().Text() : "(not an alert)");
            Globals422::PushNormalButton(w, 0);
        });
    }
};

TEST_F(PreferencesSimTest, SwitchingTheInstrumentOffAndOnShowsItsNumbersAndUpdatesTheMenus) {
    Start();
    ASSERT_FALSE(app.IsQuitting());
    ASSERT_TRUE(InstrumentAlive()) << "the wizard opened the instrument";
    EXPECT_TRUE(CalibrateEnabled());

    Preferences([&](PreferencesDialog& d) {
        EXPECT_EQ(d.SensorPopup().ListIndex(), 1);
        EXPECT_EQ(d.UnitIDText().Text(), "12648430");
        EXPECT_EQ(d.FirmwareRevText().Text(), "0x1020304");
        cvx::dialogs::testing::Render(d, "PreferencesDialogInstrument");
        // Off, with the instrument then gone from the bus so that the menus'
        // own re-opening finds nothing.
        d.SensorPopup().SetListIndex(0);
        EXPECT_EQ(d.UnitIDText().Text(), "????");
        EXPECT_EQ(d.FirmwareRevText().Text(), "????");
        EXPECT_FALSE(InstrumentAlive());
        d.OKButton().Push();
    });
    EXPECT_EQ(sim::OpenHandles(), 0);
    sim::SetPresent(false);
    EXPECT_FALSE(CalibrateEnabled());

    // Back on the bus and switched on in the window: the numbers come back
    // and so does the Calibrate command.
    sim::SetPresent(true);
    Preferences([&](PreferencesDialog& d) {
        EXPECT_EQ(d.SensorPopup().ListIndex(), 0);
        EXPECT_EQ(d.UnitIDText().Text(), "????");
        d.SensorPopup().SetListIndex(1);
        EXPECT_EQ(d.UnitIDText().Text(), "12648430");
        EXPECT_EQ(d.FirmwareRevText().Text(), "0x1020304");
        d.CancelButton().Push();
    });
    EXPECT_TRUE(InstrumentAlive()) << "Cancel does not undo the choice";
    EXPECT_TRUE(CalibrateEnabled());
}

TEST_F(PreferencesSimTest, ChoosingTheInstrumentWithNoneOnTheBusAlertsOnce) {
    sim::SetPresent(false);
    Start();
    ASSERT_FALSE(app.IsQuitting());
    EXPECT_FALSE(CalibrateEnabled());
    std::vector<std::string> alerts;
    Preferences([&](PreferencesDialog& d) {
        EXPECT_EQ(d.SensorPopup().ListIndex(), 0);
        AnswerAlert(alerts);
        d.SensorPopup().SetListIndex(1);
        EXPECT_EQ(d.SensorPopup().ListIndex(), 1);
        EXPECT_EQ(d.UnitIDText().Text(), "????");
        d.SensorPopup().SetListIndex(0);
        d.OKButton().Push();
    });
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0],
              "Unable to connect to a Ridezaz! Please make sure the Ridezaz is connected to a USB port and try again.");
    EXPECT_FALSE(CalibrateEnabled());
}

TEST_F(PreferencesSimTest, AnInstrumentThisUserMayNotOpenIsNamedOnThePrintTargetPage) {
    sim::SetAccessDenied(true);
    Start();
    ASSERT_FALSE(app.IsQuitting());
    EXPECT_FALSE(CalibrateEnabled());
    auto* wizard = dynamic_cast<cvx::wizard::ProfilingMainDialog*>(app.fProfilingMainDialog.get());
    ASSERT_NE(wizard, nullptr);
    wizard->fPage = 3;
    wizard->fLastIncrement = -100;
    wizard->DoPage(3);
    std::vector<std::string> alerts;
    AnswerAlert(alerts);
    cvx::fw::Dispatch([&] { wizard->DoButtonNext(false); });
    EXPECT_EQ(wizard->fPage, 3);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("CorvexPRINT needs to use the", 0), 0u) << alerts[0];
    EXPECT_NE(alerts[0].find("\n\nThe instrument is attached, but this user may not open it: run "
                             "scripts/install-udev-rule.sh, then plug it in again."),
              std::string::npos)
        << alerts[0];
}

}  // namespace
