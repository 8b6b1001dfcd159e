/*
 * Checks the modal seam. A ModalScript queues answers that act for the user when a window runs
 * modally or a system dialog opens, and it uses them in order. A modal run that finds no fitting
 * answer, or whose answer leaves the window open, is recorded as a failure and returns instead of
 * blocking. ScriptedModals reports such failures to the running test. A plain ModalScript only
 * collects them, so the test can inspect them through Failures().
 */
#include <gtest/gtest.h>

#include <QTest>

#include "FrameworkTestSupport.h"
#include "ModalSeam.h"
#include "Window.h"

using namespace cvx::fw;

namespace {

const WindowDesign kDesign{.width = 200, .height = 100, .frame = FrameKind::MovableModal,
                           .title = "Ask"};
const ControlDesign kControls[] = {
    {.name = "Yes", .kind = ControlKind::PushButton, .bounds = {100, 60, 80, 22}, .text = "Yes",
     .isDefault = true},
};

// A single-button modal window whose default Yes button marks it answered and hides it, which ends
// its modal run.
class AskWindow : public Window {
public:
    AskWindow();
    CVX_CONTROL(PushButton, Yes)
    void Yes_Action() {
        answered = true;
        Hide();
    }
    bool answered = false;
    static const HandlerBinding<AskWindow> kHandlers[];
};
const HandlerBinding<AskWindow> AskWindow::kHandlers[] = {CVX_HANDLER(AskWindow, Yes, Action)};
AskWindow::AskWindow() { Create<AskWindow>(kDesign, kControls, kHandlers); }

class ModalSeamTest : public ::testing::Test {
protected:
    void SetUp() override { cvx::fwtest::TestApp(); }
};

TEST_F(ModalSeamTest, ScriptAnswersWindowsAndSystemDialogsInOrder) {
    cvx::fwtest::ScriptedModals script;
    // The window answer presses Return, which the test expects to push the default Yes button. The
    // system-dialog answer records the request's filter and accepts with a fixed path.
    std::string askedFilter;
    script.Answer([](Window& w) { QTest::keyClick(&w, Qt::Key_Return); })
        .AnswerSystem([&](const SystemDialogRequest& r) {
            askedFilter = r.filter;
            return SystemDialogResult{true, "/tmp/a.xml"};
        });
    AskWindow w;
    w.ShowModal();
    EXPECT_TRUE(w.answered);
    EXPECT_FALSE(w.isVisible());

    SystemDialogRequest request;
    request.kind = SystemDialogRequest::Kind::OpenFile;
    request.filter = "text/XML";
    SystemDialogResult result = RunSystemDialog(request);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.path, "/tmp/a.xml");
    EXPECT_EQ(askedFilter, "text/XML");
    // Only the window answer counts as a window run; the system dialog is not counted.
    EXPECT_EQ(script.WindowsRun(), 1u);
}

TEST_F(ModalSeamTest, UnexpectedOrUnansweredModalRunsFailInsteadOfHanging) {
    ModalScript script;  // failures recorded, not reported to the test
    AskWindow unexpected;
    unexpected.ShowModal();
    // With nothing queued, the modal run still returns and leaves the window hidden.
    EXPECT_FALSE(unexpected.isVisible());

    script.Answer([](Window&) {});  // leaves the window open
    AskWindow unanswered;
    unanswered.ShowModal();
    EXPECT_FALSE(unanswered.isVisible());

    SystemDialogRequest request;
    request.kind = SystemDialogRequest::Kind::Print;
    EXPECT_FALSE(RunSystemDialog(request).accepted);

    // The three failures come in the order they happened: the window with no answer, the window
    // left open, and the print dialog, which finds the queue empty.
    ASSERT_EQ(script.Failures().size(), 3u);
    EXPECT_NE(script.Failures()[0].find("unexpected modal window"), std::string::npos);
    EXPECT_NE(script.Failures()[1].find("still open"), std::string::npos);
    EXPECT_NE(script.Failures()[2].find("print dialog"), std::string::npos);
}

TEST_F(ModalSeamTest, AWindowAnswerDoesNotServeASystemDialog) {
    ModalScript script;
    // The queued answer is for a window, so the page setup dialog cannot use it. The answer stays
    // pending and the dialog is recorded as a failure.
    script.Answer([](Window& w) { w.Hide(); });
    SystemDialogRequest request;
    request.kind = SystemDialogRequest::Kind::PageSetup;
    EXPECT_FALSE(RunSystemDialog(request).accepted);
    EXPECT_EQ(script.Failures().size(), 1u);
    EXPECT_EQ(script.Pending(), 1u);
}

}  // namespace
