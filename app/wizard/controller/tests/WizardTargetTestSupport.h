#pragma once
// A full-size measuring window beside the test's wizard, registered as the
// application's target window. Its owner answers from the wizard (page,
// instrument, tutorial flags, delay timer).

#include <memory>
#include <vector>

#include "ChartKinds.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TargetWindow.h"

namespace cvx::wizard::testing {

class WizardSideOwner : public cvx::target::TargetWindowOwner {
public:
    explicit WizardSideOwner(ProfilingMainDialog& w) : wizard(w) {}

    int64_t WizardPage() const override { return wizard.fPage; }
    bool JX3IsTorvane() override { return JX3() != nullptr && JX3()->IsTorvane(); }
    cvx::instrument::RB_JX3* JX3() override { return wizard.InstrumentConnection().fJX3.get(); }
    std::filesystem::path MeasFile() const override { return {}; }
    int64_t EmbeddedDisplayMode() const override { return 0; }
    const cvx::target::TargetJobLink* ProfilingJob() const override { return wizard.fRBProfiler.get(); }
    bool DoingTutorial() const override { return wizard.fDoingTutorial; }
    bool ShowTorvanePicture() const override { return wizard.fShowTorvanePicture; }
    cmsHPROFILE DisplayProfileColorSpace() const override { return nullptr; }
    void DoHelp(bool, int64_t) override {}
    bool DoPromptStripReadingTutorial() override { return wizard.DoPromptStripReadingTutorial(); }
    void DelayAndExecutePauseBetweenPages() override {}
    void DelayAndExecuteTutorialPrompt4(int64_t value) override {
        wizard.fGenFunctionDelayTimer->DelayAndExecuteTutorialPrompt4(value);
    }
    bool DoPatchReadRemeasureNag() override { return true; }
    void SetPagePopupTargetFull(int64_t) override {}
    void DoToolsFullCalibrate() override {}
    void DoSetFullSizeButtonStatus(bool) override {}
    void DoHandleTargetMeasuringClose() override {}
    void DoRefreshEmbeddedTarget() override {}
    void ShowWizard() override {}

    ProfilingMainDialog& wizard;
};

// The measuring window of chart kind `kind` (kind 2: one page of 15 by 15
// patches), made hidden; DoSetVisibility(true, ...) shows it full size.
class MeasuringWindow {
public:
    MeasuringWindow(ProfilingMainDialog& wizard, cvx::target::Integer kind) : owner(wizard) {
        const cvx::target::ChartKindInfo* info = cvx::target::FindChartKind(kind);
        const auto count = static_cast<std::size_t>(info->patches);
        colours.assign(count, cvx::target::MakeColor(255, 255, 255));
        labs.assign(count, cvx::profiling::LabColor(100, 0, 0));
        cvx::target::TargetWindowParameters p;
        p.width = 643;
        p.height = 832;
        p.targetWidth = 578;
        p.targetHeight = 578;
        p.pageWidthInches = 8.5;
        p.pageHeightInches = 11;
        p.targetWidthInches = 7.65;
        p.targetHeightInches = 7.65;
        p.printerHorizontalDPI = 720;
        p.templateNumber = kind;
        p.embedded = false;
        p.measuring = true;
        p.showSelection = true;
        p.displayMode = App().fSettings.fSavedTargetWindowMode;
        window = std::make_unique<cvx::target::TargetWindow>(p, colours, labs, owner);
        App().fTargetWindow = window.get();
    }
    ~MeasuringWindow() {
        if (App().fTargetWindow == window.get()) App().fTargetWindow = nullptr;
    }
    cvx::target::TargetWindow& operator*() { return *window; }
    cvx::target::TargetWindow* operator->() { return window.get(); }

    // The display colours of the first row of the page shown.
    std::vector<cvx::target::PackedColor> FirstRow() {
        std::vector<cvx::target::PackedColor> row;
        for (cvx::target::Integer i = 0; i < window->GetCols(); ++i)
            row.push_back(window->PageModel()->DoGetMeasuredPatchColor(i));
        return row;
    }

    WizardSideOwner owner;
    cvx::target::TargetWindow::ColorList colours;
    cvx::target::TargetWindow::LabList labs;
    std::unique_ptr<cvx::target::TargetWindow> window;
};

}  // namespace cvx::wizard::testing
