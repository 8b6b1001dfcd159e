#pragma once
// Shared by the instrument windows' tests: the application object of the
// dialog tests, the real driver over the simulated instrument in a staged
// tree, a controller on it held by a stand-in wizard, scripted alerts and
// name prompts, and a temporary export folder.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AlertDialog.h"
#include "ButtonPushTimer.h"
#include "DialogsTestSupport.h"
#include "FolderTree.h"
#include "InstrumentOwner.h"
#include "InstrumentTestSupport.h"
#include "RB_JX3.h"
#include "SimInstrument.h"

namespace cvx::instrument::testing {

// The wizard's side as the windows see it.
class TestOwner : public InstrumentOwner {
public:
    RB_JX3* JX3() override { return jx3; }
    RB_JX3* jx3 = nullptr;
};

// Name prompts answered from a queue (an empty queue cancels).
class QueuedPrompt : public TextPromptModal {
public:
    QueuedPrompt(std::deque<std::string>& replies, std::vector<std::string>& asked, const std::string& prompt)
        : replies_(replies) {
        asked.push_back(prompt);
    }
    void ShowModal() override {
        cancelled_ = replies_.empty();
        if (!cancelled_) {
            reply_ = replies_.front();
            replies_.pop_front();
        }
    }
    bool DidCancel() const override { return cancelled_; }
    std::string Reply() const override { return reply_; }
    void Close() override {}

private:
    std::deque<std::string>& replies_;
    bool cancelled_ = true;
    std::string reply_;
};

class InstrumentWindowTest : public cvx::dialogs::testing::DialogTest {
protected:
    InstrumentWindowTest() {
        sim::Reset();
        tree.DropDriver(CVX_SIM_DRIVER);
        // The display is taken as sRGB: Lab converts to real display colours.
        app.fColour.DoColorSettings(QString(), QString());
        app.fTextPromptFactory = [this](const std::string& prompt, const std::string&) {
            return std::make_unique<QueuedPrompt>(promptReplies, promptsAsked, prompt);
        };
        std::filesystem::create_directories(tree.root / "Export");
        app.fFolders = std::make_unique<cvx::core::FolderTree>(cvx::core::AppHooks{}, cvx::core::FolderTreeRoots{},
                                                               nullptr);
        app.fFolders->fExportFolder = QString::fromStdString((tree.root / "Export").string());
        app.fXMLInfo = std::make_unique<cvx::core::AppDataFileHost>(app);
    }
    ~InstrumentWindowTest() override {
        owner.jx3 = nullptr;
        jx3.reset();
        app.fXMLInfo.reset();
    }

    // The controller on the simulated instrument (first model unless set).
    void Connect() {
        jx3 = std::make_unique<RB_JX3>(fakeApp, question, engine, tree.BinFolder());
        owner.jx3 = jx3.get();
    }
    // The instrument's next readings give this Lab value.
    static void SetLab(double L, double a, double b) {
        auto units = [](double v, bool lightness) {
            return static_cast<int32_t>((lightness && v > 8 ? v + 16 : v) * 65535);
        };
        sim::SetLabReading(units(L, true), units(a, false), units(b, false));
    }
    // The next alert: checks its text and answers OK (or Cancel).
    void ExpectAlert(const std::string& text, bool cancel = false) {
        script.Answer([text, cancel](cvx::fw::Window& w) {
            auto& alert = dynamic_cast<AlertDialog&>(w);
            EXPECT_EQ(alert.AlertText().Text(), text);
            (cancel ? alert.CancelButton() : alert.OKButton()).Push();
        });
    }
    // A press of the instrument's button as the button timer hands it over
    // to the front window.
    static void PressButton(cvx::fw::Window& front) {
        cvx::core::ButtonPushTimer::FrontWindowSource() = [&front] { return &front; };
        cvx::core::ButtonPushTimer timer(nullptr, nullptr, 0, true, 1);
        timer.Event_Action();
        cvx::core::ButtonPushTimer::FrontWindowSource() = [] { return cvx::core::FirstVisibleWindow(); };
    }
    std::filesystem::path ExportPath(const std::string& name) const { return tree.root / "Export" / name; }
    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    StagedTree tree;
    FakeApp fakeApp;
    FakeQuestion question;
    FakeEngine engine;
    std::unique_ptr<RB_JX3> jx3;
    TestOwner owner;
    std::deque<std::string> promptReplies;
    std::vector<std::string> promptsAsked;
};

}  // namespace cvx::instrument::testing
