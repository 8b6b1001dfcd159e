#pragma once
// Shared by the chart window tests: a fresh application object, a plain
// host window that stands in for the wizard (it paints the embedded chart in
// a canvas and counts what the window tells it), a grid page builder and a
// fixture that makes windows on the 729-patch chart.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChartKinds.h"
#include "Corvex3PrintApp.h"
#include "Framework.h"
#include "FrameworkTestSupport.h"
#include "TargetPatchSet.h"
#include "TargetWindow.h"

namespace cvx::target::testing {

// A plain window in the wizard's place.
class PlainHost : public cvx::fw::Window, public TargetWindowOwner {
public:
    PlainHost();
    CVX_CONTROL(Canvas, EmbeddedChart)
    void EmbeddedChart_Paint(QPainter& g, const QRect& area);

    int64_t WizardPage() const override { return page; }
    bool JX3IsTorvane() override { return torvane; }
    cvx::instrument::RB_JX3* JX3() override { return jx3; }
    std::filesystem::path MeasFile() const override { return measFile; }
    int64_t EmbeddedDisplayMode() const override { return embeddedMode; }
    const TargetJobLink* ProfilingJob() const override { return &job; }
    bool DoingTutorial() const override { return false; }
    cmsHPROFILE DisplayProfileColorSpace() const override { return displayProfile; }
    void DoHelp(bool general, int64_t helpPage) override { helpCalls.push_back(helpPage); }
    bool DoPromptStripReadingTutorial() override {
        ++tutorialOffers;
        return false;
    }
    void DelayAndExecutePauseBetweenPages() override { ++pauseQuestions; }
    void DelayAndExecuteTutorialPrompt4(int64_t value) override { tutorialPrompts4.push_back(value); }
    bool DoPatchReadRemeasureNag() override { return true; }
    void SetPagePopupTargetFull(int64_t row) override { pagePopupRow = row; }
    void DoToolsFullCalibrate() override { ++calibrations; }
    void DoSetFullSizeButtonStatus(bool enabled) override { fullSizeButtonEnabled = enabled; }
    void DoHandleTargetMeasuringClose() override { ++measuringClosed; }
    void DoRefreshEmbeddedTarget() override {
        ++refreshes;
        EmbeddedChart().Invalidate();
    }
    void ShowWizard() override {
        ++shown;
        Show();
    }

    int64_t page = 5;
    bool torvane = false;
    int64_t embeddedMode = 2;
    cmsHPROFILE displayProfile = nullptr;
    cvx::instrument::RB_JX3* jx3 = nullptr;
    std::filesystem::path measFile;
    std::vector<int64_t> tutorialPrompts4;
    int64_t pagePopupRow = -1;
    int calibrations = 0;
    TargetPatchSet job{ExtraPatchFlags{true, true, false, false}};
    TargetWindow* target = nullptr;
    std::vector<int64_t> helpCalls;
    int tutorialOffers = 0, pauseQuestions = 0, measuringClosed = 0, refreshes = 0, shown = 0;
    bool fullSizeButtonEnabled = false;
};

// Fills the page model with the kind's grid for the page shown: one patch a
// cell in the chart's colours, its measured colour from the window.
void BuildGridPage(TargetWindow& window);

// A window made for the 729-patch chart (or another kind) records the cursor
// moves and readings it is asked for.
class RecordingTargetWindow : public TargetWindow {
public:
    using TargetWindow::TargetWindow;
    void DoMoveCursor(Integer direction) override {
        moves.push_back(direction);
        TargetWindow::DoMoveCursor(direction);
    }
    void DoGetMeas(bool fromKey) override { ++readings; }
    void Dispatch(int64_t code) override { dispatched.push_back(code); }
    std::vector<Integer> moves;
    std::vector<int64_t> dispatched;
    int readings = 0;
};

class TargetWindowTest : public ::testing::Test {
protected:
    TargetWindowTest();
    ~TargetWindowTest() override;

    // Window 643 x 832 (a letter page as the wizard sizes it for a
    // 1920 x 1080 screen) with a square chart of 578 pixels.
    static TargetWindowParameters Parameters(Integer kind, bool embedded);
    std::unique_ptr<RecordingTargetWindow> Make(Integer kind, bool embedded, Integer mode = 0);
    // One list entry a patch of the kind, every third measured.
    void FillLists(Integer kind);

    QApplication& qt = cvx::fwtest::TestApp();
    Corvex3PrintApp app;
    InMemoryBooleanSettings settings;
    cvx::fwtest::ScriptedModals script;
    PlainHost host;
    TargetWindow::ColorList colours;
    TargetWindow::LabList labs;
    std::function<TargetServices()> savedServices;
};

// The widget drawn offscreen, saved as <name>.png in the build folder.
QImage Render(QWidget& widget, const std::string& name);

}  // namespace cvx::target::testing
