#pragma once
// What the chart window asks of the wizard that made it
// (ProfilingMainDialog): its page, its instrument, its display modes and
// colour space, its help, and the calls that tell it the full-size window
// went back to the embedded display. The wizard implements it; tests give a
// plain window.

#include <QImage>
#include <lcms2.h>

#include <cstdint>
#include <filesystem>

#include "TargetJobLink.h"

namespace cvx::instrument {
class RB_JX3;
}

namespace cvx::target {

class TargetWindowOwner {
public:
    virtual ~TargetWindowOwner() = default;

    // fPage: the wizard page shown (3 print target, 5 create measurement
    // file, 6 select a measurement file, 11 and 12 the check pages).
    virtual int64_t WizardPage() const = 0;
    // The wizard holds an instrument controller (fJX3) and it is the second
    // instrument model (IsTorvane).
    virtual bool JX3IsTorvane() = 0;
    // fJX3: the wizard's instrument controller, or null.
    virtual cvx::instrument::RB_JX3* JX3() = 0;
    // fMeasFile: the measurement data file being measured into; empty when
    // the wizard has none.
    virtual std::filesystem::path MeasFile() const = 0;
    // fEmbeddedDisplayMode: the display mode of the embedded chart.
    virtual int64_t EmbeddedDisplayMode() const = 0;
    // fRBProfiler: the profiling job whose extra patches shape the chart.
    virtual const TargetJobLink* ProfilingJob() const = 0;
    // fDoingTutorial: the strip-reading tutorial runs.
    virtual bool DoingTutorial() const = 0;
    // fShowTorvanePicture: the tutorial shows the second model's picture
    // sliding over the chart.
    virtual bool ShowTorvanePicture() const { return false; }
    // fDisplayProfileColorSpace: the profile of the display that shows the
    // wizard, or null.
    virtual cmsHPROFILE DisplayProfileColorSpace() const = 0;

    // The media setting check picture that page 12 loaded (fMediaSetting-
    // CheckPicture); the chart of that page shows it.
    virtual bool HasMediaSettingCheckPicture() const { return false; }
    virtual void GetMediaSettingCheckPicture(QImage& picture) const { picture = QImage(); }

    virtual void DoHelp(bool general, int64_t page) = 0;
    // Offers the strip-reading tutorial; true when the user took it up.
    virtual bool DoPromptStripReadingTutorial() = 0;
    // fGenFunctionDelayTimer.DelayAndExecutePauseBetweenPages: 300 ms later
    // the wizard asks whether to pause between the pages.
    virtual void DelayAndExecutePauseBetweenPages() = 0;
    // fGenFunctionDelayTimer.DelayAndExecuteTutorialPrompt4: 300 ms later
    // the tutorial's last step runs with `value`.
    virtual void DelayAndExecuteTutorialPrompt4(int64_t value) = 0;
    // The first reading of a remeasurement asks this; its answer becomes
    // the window's measuring state.
    virtual bool DoPatchReadRemeasureNag() = 0;
    // The print page's page popup (PagePopupTargetFull) goes to `row`.
    virtual void SetPagePopupTargetFull(int64_t row) = 0;
    // The Calibrate command (Corvex3PrintApp.DoToolsFullCalibrate).
    virtual void DoToolsFullCalibrate() = 0;
    virtual void DoSetFullSizeButtonStatus(bool enabled) = 0;
    virtual void DoHandleTargetMeasuringClose() = 0;
    // Repaints the wizard's canvas of the embedded chart.
    virtual void DoRefreshEmbeddedTarget() = 0;
    // Brings the wizard window to the front.
    virtual void ShowWizard() = 0;
    // The wizard's print-all job (fPrintAllPages): the page being printed
    // (fTargetPage, from 1) and the job's last page (fLastPageNumber).
    virtual bool PrintAllPages() const { return false; }
    virtual int64_t TargetPage() const { return 1; }
    virtual int64_t LastPageNumber() const { return 0; }
};

}  // namespace cvx::target
