// The wizard's opening and closing: the start state of page 0, the page
// tables, the instrument connection; closing the wizard ends the run.
#include "CalAnimationTimer.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "Profiler.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Location codes handed to Guarded with fMyModuleNumber.
constexpr std::int64_t kLocEventCancelClose = 100;
constexpr std::int64_t kLocEventOpen = 102;

// The Russian texts need more room: (control, top change, height change).
struct Shift {
    const char* name;
    // Added to the control's Top, so a negative value moves it up.
    int top;
    // Added to Height. When it equals -top, the bottom edge stays put.
    int height;
};
// For example, ColorantPrompt moves up 6 and grows by 6, so only its top edge moves.
// Target500ButtonText moves up 6 and keeps its height.
constexpr Shift kRussianShifts[] = {
    {"ColorantPrompt", -6, 6},
    {"Target225EZPlusGraysButtonText", -6, 0},
    {"Target225EZPlusGraysButtonTexta", -6, 4},
    {"Target729EZPlusGraysButtonText", -6, 0},
    {"Target729EZPlusGraysButtonTexta", -6, 4},
    {"Target500ButtonText", -6, 0},
    {"Target500ButtonTexta", -6, 4},
    {"Target1000ButtonText", -4, 0},
    {"Target1000ButtonTexta", -4, 4},
    {"Target729LButtonText", -4, 0},
    {"Target729LButtonTexta", -4, 4},
};

}  // namespace

// Called from Constructor, which then carries on with the rest of the setup.
void ProfilingMainDialog::Event_Open() {
    Guarded(fMyModuleNumber, kLocEventOpen, [&] {
        Corvex3PrintApp& app = App();
        if (HasBackgroundColor()) SetHasBackgroundColor(false);
        DoHidePrintPreviewControls();
        DoFindMyScreen(true);
        DoUpdateTitle();

        std::string subtitle = cvx::core::ReplaceAll(Q7R_VQ_Strings::kVQWelcomeSubtitle(),
                                                     NVK_21_Strings::kCompanyNameSub(), NVK_21_Strings::kCompanyName());
        subtitle = cvx::core::ReplaceAll(subtitle, NVK_21_Strings::kAppNameSub(), app.fAppName);
        WelcomeTexta().SetText(subtitle);
        WelcomeTexta().SetVisible(true);

        // fPage is set before BackEnabled, which reads it to decide whether Back is hidden.
        fPage = 0;
        NextEnabled(true);
        BackEnabled(false);
        fInstrument.fEnterKeyProc = 0;
        fNumVals = 225;
        fTargetWidth = 9.0;
        fTargetHeight = 7.0;
        fIsMeasuring = false;
        fStickyUpdating = false;

        DoBuildXMLFilesPopup();
        fPresetName.clear();
        DoBuildPresetsPopup();
        fSkipCorvexProof = false;
        fCalAnimationTimer = std::make_unique<cvx::core::CalAnimationTimer>(this);
        fBlankPrinterInfo = true;

        if (app.IsItalianBuild() || app.IsFrenchBuild() || app.IsRussianBuild()) {
            // Moved left by 6 and widened by 6, so the bar's right edge stays fixed.
            ProgressStatusBar().SetLeft(ProgressStatusBar().Left() - 6);
            ProgressStatusBar().SetWidth(ProgressStatusBar().Width() + 6);
        }
        if (app.IsRussianBuild()) {
            for (const Shift& shift : kRussianShifts) {
                cvx::fw::Control& control = ControlAs<cvx::fw::Control>(shift.name);
                control.SetTop(control.Top() + shift.top);
                control.SetHeight(control.Height() + shift.height);
            }
        }

        // All three tables are sized to the page count before they are filled. A page whose title
        // has no valid help code keeps an empty file name and path, and DoHelp then shows the
        // missing-help alert.
        fPageTitles.assign(kWizardPageCount, {});
        fPageHelpFileNames.assign(kWizardPageCount, {});
        fPageHelpFolderItems.assign(kWizardPageCount, {});
        for (std::int64_t page = 0; page < kWizardPageCount; ++page) {
            const auto i = static_cast<std::size_t>(page);
            GetPageSpecificInfo(page, fPageTitles[i], fPageHelpFileNames[i], fPageHelpFolderItems[i]);
        }
        // fPage is 0 here, so this shows the welcome page's title.
        PageTitle().SetText(fPageTitles[static_cast<std::size_t>(fPage)]);

        // If this leaves the instrument dead, DoButtonNext calls it again on the print-target
        // page.
        DoJX3Init();
        fUseSoftProofCache = false;
        HookCanvasesToWindow();
        app.ResizeBevelButtonPair(*this, EZTargetsButton(), ClassicTargetsButton(), 15);
        app.ResizeBevelButtonPair(*this, BasicButton(), AdvancedButton(), 25);
    });
}

// The wizard is never kept open: closing it ends the run.
bool ProfilingMainDialog::Event_CancelClose() {
    // Closes any image window and starts the quit unless a quit is already under way. The close
    // itself is then refused by returning false.
    Guarded(fMyModuleNumber, kLocEventCancelClose, [&] {
        Corvex3PrintApp& app = App();
        if (app.fImageWindow != nullptr) app.fImageWindow->Close();
        if (!app.fQuitting) app.DoQuit();
    });
    return false;
}

// The release order: the embedded target window, the instrument, the two
// timers, then the profiling job.
void ProfilingMainDialog::Event_Close() {
    DoUnloadTarget();
    fInstrument.DoJX3Shutdown();
    fCalAnimationTimer.reset();
    fGenFunctionDelayTimer.reset();
    // Last in the order; the destructor's later reset of the same pointer does nothing.
    fRBProfiler.reset();
}

}  // namespace cvx::wizard
