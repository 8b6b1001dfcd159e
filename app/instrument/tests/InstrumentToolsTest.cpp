// The Tools menu's instrument commands through the application's wizard:
// Calibrate opens the calibration window only for a live instrument (and
// says why an attached one cannot be opened), Measure and ConfigureWJ run
// their windows modally and close them.
#include <QTest>

#include "ConfigDialog.h"
#include "InstrumentTools.h"
#include "InstrumentWindowsTestSupport.h"
#include "MenuEnabling.h"
#include "TestMeasWindow.h"
#include "TextCatalogue.h"
#include "ToolsCalWindow.h"

using namespace cvx::fw;

namespace cvx::instrument::testing {
namespace {

// A wizard that holds a controller on the simulated instrument, made anew
// by DoJX3Init.
class TestWizard : public Window,
                   public cvx::core::WizardWindowRole,
                   public cvx::core::InstrumentPresence,
                   public InstrumentOwner {
public:
    // The constructor already calls DoJX3Init, so inits is 1 once the wizard exists. Each later
    // call drops the old controller before making a new one.
    explicit TestWizard(std::function<std::unique_ptr<RB_JX3>()> make) : make_(std::move(make)) { DoJX3Init(); }
    cvx::core::InstrumentPresence* Instrument() override { return this; }
    RB_JX3* JX3() override { return jx3.get(); }
    // Without a controller, this and the status, Torvane and calibration queries all answer false.
    bool IsAlive() override { return jx3 && jx3->IsAlive(false); }
    void DoJX3Init() override {
        ++inits;
        jx3.reset();
        jx3 = make_();
    }
    void GetJX3Status(bool& loaded, bool& connected) override {
        loaded = jx3 && jx3->IsLoaded();
        connected = jx3 && jx3->IsConnected();
    }
    bool IsTorvane() override { return jx3 && jx3->IsTorvane(); }
    // The pulse always succeeds; emulation and disconnect do nothing.
    bool TakePulse() override { return true; }
    bool IsFullyCalibrated() override { return jx3 && jx3->IsFullyCalibrated(); }
    void DoJX3Emulation() override {}
    void DoJX3Disconnect() override {}

    std::unique_ptr<RB_JX3> jx3;
    int inits = 0;

private:
    std::function<std::unique_ptr<RB_JX3>()> make_;
};

class InstrumentToolsTest : public InstrumentWindowTest {
protected:
    // The application's fProfilingMainDialog takes ownership of the wizard. The returned reference
    // stays valid until that pointer is reset. Each controller it makes uses this fixture's fakes
    // and staged bin folder.
    TestWizard& MakeWizard() {
        auto wizard = std::make_unique<TestWizard>(
            [this] { return std::make_unique<RB_JX3>(fakeApp, question, engine, tree.BinFolder()); });
        TestWizard& w = *wizard;
        app.fProfilingMainDialog = std::move(wizard);
        return w;
    }
    // The wizard and its controller go first, while the fakes and tree they use, which are members
    // of the base fixture, still exist.
    ~InstrumentToolsTest() override { app.fProfilingMainDialog.reset(); }
    std::string NoInstrument() const {
        // The expected no-instrument alert, with the application's name put in for {appname}.
        return cvx::core::ReplaceAll(Q7R_VQ_Strings::kVQNoSpectroAttached(), "{appname}", app.fAppName);
    }
};

TEST_F(InstrumentToolsTest, CalibrateOpensTheWindowForALiveInstrument) {
    TestWizard& wizard = MakeWizard();
    // The next readings give L 96. The first Return starts one attempt on that reading, and the
    // second Return presses OK once calibration is complete.
    SetLab(96, 0, 0);
    script.Answer([](Window& w) {
        auto& window = dynamic_cast<ToolsCalWindow&>(w);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_EQ(window.WaitingPrompt().Text(), "Calibration is complete.");
        QTest::keyClick(&window, Qt::Key_Return);  // OK
    });
    DoToolsFullCalibrate();
    // A live instrument is reused, so DoJX3Init runs only from the wizard's constructor.
    EXPECT_EQ(wizard.inits, 1) << "a live instrument is not opened again";
    EXPECT_TRUE(wizard.jx3->IsWhiteCalibrated());
}

// With no instrument present, Calibrate runs DoJX3Init once more (inits becomes 2), finds nothing,
// and alerts.
TEST_F(InstrumentToolsTest, CalibrateWithoutAnInstrumentTriesAgainThenAlerts) {
    sim::SetPresent(false);
    TestWizard& wizard = MakeWizard();
    ExpectAlert(NoInstrument());
    DoToolsFullCalibrate();
    EXPECT_EQ(wizard.inits, 2);
}

TEST_F(InstrumentToolsTest, AnInstrumentThisUserMayNotOpenIsNamed) {
    sim::SetAccessDenied(true);
    MakeWizard();
    // Access denied adds the reason and the remedy to the usual no-instrument text.
    ExpectAlert(NoInstrument() +
                "\n\nThe instrument is attached, but this user may not open it: run scripts/install-udev-rule.sh, "
                "then plug it in again.");
    DoToolsFullCalibrate();
}

// No wizard is made, so fProfilingMainDialog stays empty and no window or alert is scripted.
TEST_F(InstrumentToolsTest, CalibrateWithoutAWizardDoesNothing) { DoToolsFullCalibrate(); }

TEST_F(InstrumentToolsTest, MeasureRunsTheTestWindowUntilDone) {
    MakeWizard();
    SetLab(52.3, -3.2, 0.5);
    script.Answer([](Window& w) {
        auto& window = dynamic_cast<TestMeasWindow&>(w);
        // The M key takes a reading; L is shown with two decimals.
        QTest::keyClick(&window, Qt::Key_M);
        EXPECT_EQ(window.MeasLText().Text(), "L = 52.30");
        window.DoneButton().Push();
    });
    DoToolsMeasure();
}

TEST_F(InstrumentToolsTest, ConfigureRunsTheDialogAndAFailedOpeningShowsNothing) {
    sim::SetProduct(7);
    MakeWizard();
    script.Answer([](Window& w) {
        auto& dialog = dynamic_cast<ConfigDialog&>(w);
        EXPECT_EQ(dialog.at1().Text(), "1");
        dialog.OKButton().Push();
    });
    DoToolsConfigureWJ();
    // Without a wizard the dialog gives up before it shows: no modal run.
    app.fProfilingMainDialog.reset();
    // After the reset no answer is scripted, because the dialog gives up before any modal run.
    DoToolsConfigureWJ();
}

}  // namespace
}  // namespace cvx::instrument::testing
