#pragma once
// The program's start-up of a returning user in a temporary home, with the
// real wizard; help files go to a recording opener, and an instrument over
// the stand-in driver can take the place of the unattached one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ApplicationParts.h"
#include "Globals422.h"
#include "InstrumentTestSupport.h"
#include "ProfilingMainDialog.h"
#include "StartUpTestSupport.h"

namespace cvx::wizard::testing {

// A desktop that shows everything it is given.
struct RecordingOpener : cvx::core::FolderOpener {
    explicit RecordingOpener(std::vector<std::string>& o) : opened(o) {}
    void Open(const QString& path, Report) override { opened.push_back(path.toStdString()); }
    std::vector<std::string>& opened;
};

class WizardTest : public StartUpTest {
protected:
    WizardTest() : StartUpTest(nullptr) { cvx::app::InstallApplicationParts(app); }
    // The stand-in instrument goes before its services and driver do.
    ~WizardTest() override {
        if (Wizard() != nullptr) W().InstrumentConnection().fJX3.reset();
    }

    // A returning user: no splash, no welcome window, a page set up.
    void StartReturningUser(const std::function<void(cvx::core::AppSettings&)>& change = {}) {
        SeedReturningUserPrefs(change);
        keys->command = true;
        Start();
        ASSERT_FALSE(app.IsQuitting());
        ASSERT_NE(Wizard(), nullptr);
        app.fFolderOpener = std::make_unique<RecordingOpener>(opened);
    }
    ProfilingMainDialog* Wizard() { return dynamic_cast<ProfilingMainDialog*>(app.fProfilingMainDialog.get()); }
    ProfilingMainDialog& W() { return *Wizard(); }

    // An instrument that answers, over the stand-in driver.
    void AttachInstrument() {
        tree.DropDriver(CVX_STANDIN_DRIVER);
        tree.WriteFixture(cvx::instrument::testing::StandInTest::kFixture);
        W().InstrumentConnection().fJX3 =
            std::make_unique<cvx::instrument::RB_JX3>(fakeApp, question, engine, tree.BinFolder());
        ASSERT_TRUE(W().InstrumentAlive());
    }

    // The next alert's text goes to `said`; the alert is answered OK.
    void AnswerAlert(std::string& said) {
        script.Answer([&said](cvx::fw::Window& w) {
            said = AlertMessage(w);
            Globals422::PushNormalButton(w, 0);
        });
    }

    std::string HelpFolder() const { return app.fFolders->fHelpFolder.toStdString(); }

    std::vector<std::string> opened;
    cvx::instrument::testing::FakeApp fakeApp;
    cvx::instrument::testing::FakeQuestion question;
    cvx::instrument::testing::FakeEngine engine;
    cvx::instrument::testing::StagedTree tree;
};

}  // namespace cvx::wizard::testing
