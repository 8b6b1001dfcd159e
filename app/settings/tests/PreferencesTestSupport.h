#pragma once
// Shared by the preferences window's tests: an application object whose
// preferences file lives in a temporary folder, and a wizard whose
// instrument status the test sets and whose calls it records.

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogsTestSupport.h"
#include "PreferencesDialog.h"
#include "PreferencesWizard.h"

namespace cvx::settingsui::testing {

const cvx::fw::WindowDesign kWizardDesign{.width = 100, .height = 100};
const cvx::fw::ControlDesign kWizardControls[] = {
    {.name = "Spare", .kind = cvx::fw::ControlKind::Label, .bounds = {0, 0, 10, 10}}};

class FakeWizard : public cvx::fw::Window, public PreferencesWizard {
public:
    FakeWizard() { Create<FakeWizard>(kWizardDesign, kWizardControls, {}); }

    void GetJX3Status(bool& l, bool& c, bool& e, std::int64_t& unit, std::int64_t& firmware) override {
        calls.push_back("status");
        l = loaded;
        c = connected;
        e = emulating;
        unit = unitID;
        firmware = firmwareRev;
    }
    // Opening reaches a ready instrument only when one is attached.
    void DoJX3Init() override {
        calls.push_back("init");
        loaded = connected = attached;
    }
    void DoJX3Emulation() override { calls.push_back("emulation"); }
    void DoJX3Disconnect() override {
        calls.push_back("disconnect");
        if (loaded && connected) connected = false;
    }
    bool DoSelectWorkingSpace() override {
        calls.push_back("working spaces");
        return true;
    }
    // The calls other than the status questions.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c != "status") out.push_back(c);
        }
        return out;
    }

    bool loaded = false, connected = false, emulating = false, attached = false;
    std::int64_t unitID = 0, firmwareRev = 0;
    std::vector<std::string> calls;
};

class PreferencesTest : public cvx::dialogs::testing::DialogTest {
protected:
    PreferencesTest() {
        app.fSettings.SetDefaults();
        app.fPrefs = std::make_unique<cvx::core::PrefsFile>(app.fSettings, "CorvexPRINT", cvx::core::AppHooks{});
        app.fPrefs->SetFolder(folder.path());
    }
    // The wizard window the application holds from now on.
    FakeWizard& InstallWizard() {
        auto w = std::make_unique<FakeWizard>();
        FakeWizard& ref = *w;
        app.fProfilingMainDialog = std::move(w);
        return ref;
    }
    bool PrefsFileExists() const { return QFileInfo::exists(app.fPrefs->PrefsFileAbsolutePath()); }
    // The settings as the preferences file holds them.
    cvx::core::AppSettings ReadBack() const {
        cvx::core::AppSettings s;
        s.SetDefaults();
        cvx::core::PrefsFile file(s, "CorvexPRINT", {});
        file.SetFolder(folder.path());
        EXPECT_EQ(file.PrefsOpen(false), cvx::core::PrefsFile::OpenResult::Read);
        return s;
    }
    // Runs the File menu's window with `answer` as the user.
    void RunPrefs(std::function<void(PreferencesDialog&)> answer) {
        script.Answer([answer](cvx::fw::Window& w) {
            auto* prefs = dynamic_cast<PreferencesDialog*>(&w);
            ASSERT_NE(prefs, nullptr);
            answer(*prefs);
        });
        DoPrefs();
    }

    QTemporaryDir folder;
};

}  // namespace cvx::settingsui::testing
