// Page 5, "Create Measurement File": three blocks worked through in order
// (name the file, read the target, review the measurements), the start of
// measuring in the full-size target window, the return from it, and the
// preview of the measured chart with its View/Measure link and page popup.
#include <QImage>
#include <QPainter>

#include "Corvex3PrintApp.h"
#include "LinkLabel.h"
#include "ProfilingMainDialog.h"
#include "RB_JX3.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::wizard {

namespace {

// Location numbers passed to Guarded together with the module number, one for each guarded method
// on this page.
constexpr std::int64_t kLocPatchMeas = 43;
constexpr std::int64_t kLocPatchReadFullTarget = 44;
// Stored as the embedded display mode each time this page is entered.
constexpr std::int64_t kMeasuredDisplay = 2;

// The block of the current sub-step stands out from the others.
constexpr cvx::fw::Color kCurrentBlock = cvx::fw::Rgb(91, 91, 91);
constexpr cvx::fw::Color kOtherBlock = cvx::fw::Rgb(77, 77, 77);

// Sets the block's colour and calls update() to schedule the repaint that shows it.
void Fill(cvx::fw::Rectangle& block, cvx::fw::Color colour) {
    block.FillColor = colour;
    block.update();
}

}  // namespace

// Entering the page always restarts at sub-step 0 (naming the file), hides the edit toggle and
// clears the slider and special-quit flags.
void ProfilingMainDialog::DoPageCreateMeasurementFile() {
    fEmbeddedDisplayMode = kMeasuredDisplay;
    fPageCreateMeasurementIndex = 0;
    PageCreateMeasurementFileSwitch(0);
    PToggleEditButton().SetVisible(false);
    fBuildWIthSliders = false;
    fSpecialQuitPage = false;
}

// Highlights the given step's block, dims the others and enables only that step's controls, then
// records the step in fPageCreateMeasurementIndex. A step other than 0, 1 or 2 changes nothing but
// that index.
void ProfilingMainDialog::PageCreateMeasurementFileSwitch(std::int64_t step) {
    if (step == 0) {
        Fill(NameMeasurementRect(), kCurrentBlock);
        MeasurementFileNameEdit().SetVisible(true);
        MeasurementFileNameEdit().SetEnabled(true);
        MeasurementFileNameEdit().setFocus();
        // Save starts enabled only when the name box already holds text.
        PMeasurementSaveButton().SetEnabled(!MeasurementFileNameEdit().Text().empty());
        Fill(ReadTargetRect(), kOtherBlock);
        POpenPatchReadingScreenButton().SetEnabled(false);
        Fill(ReviewTargetRect(), kOtherBlock);
        // The review widgets are hidden here too, because DoPatchMeas can send the page back to
        // step 0 after a review has been shown.
        ReadTargetTexta1().SetVisible(false);
        ReadPatchesPreviewCanvas().SetVisible(false);
        PLFullSizeButtonPatch().SetVisible(false);
        PLFullSizeMagnifierPatch().SetVisible(false);
        CreateMeasurementFilePagePopup().SetVisible(false);
        BackEnabled(true);
        // Next stays off until the review step sets it.
        NextEnabled(false);
    } else if (step == 1) {
        Fill(NameMeasurementRect(), kOtherBlock);
        // Clears focus so that the name box, which is disabled next, does not keep keyboard focus.
        if (QWidget* focus = focusWidget()) focus->clearFocus();
        // The box shows the file name without its extension; for example, "Chart.xml" appears as
        // "Chart".
        if (!fMeasFile.empty()) MeasurementFileNameEdit().SetText(fMeasFile.stem().string());
        MeasurementFileNameEdit().SetEnabled(false);
        PMeasurementSaveButton().SetEnabled(false);
        Fill(ReadTargetRect(), kCurrentBlock);
        POpenPatchReadingScreenButton().SetVisible(true);
        POpenPatchReadingScreenButton().SetEnabled(true);
    } else if (step == 2) {
        Corvex3PrintApp& app = App();
        PMeasurementSaveButton().SetEnabled(false);
        Fill(ReadTargetRect(), kOtherBlock);
        POpenPatchReadingScreenButton().SetEnabled(false);
        Fill(ReviewTargetRect(), kCurrentBlock);
        ReadTargetTexta1().SetVisible(true);
        ReadPatchesPreviewCanvas().SetVisible(true);
        PLFullSizeButtonPatch().SetVisible(true);
        PLFullSizeMagnifierPatch().SetVisible(true);
        PLFullSizeButtonPatch().SetEnabled(true);
        CreateMeasurementFilePagePopup().SetVisible(false);
        // The popup is hidden before it is filled, so CreateMeasurementFilePagePopup_Change does
        // not update the target page while the rows are being set up.
        SetupPagePopup(CreateMeasurementFilePagePopup(), app.fSettings.fTemplate, 0, false);
        // The profile is named afresh for the new file.
        fProfileName.clear();
        fDestProfileAbsolutePath.clear();
        fDestProfileNativePath.clear();
        fGotProfileName = false;
        DoResetSourceFileParms();
        std::error_code ec;
        // Uses the error_code form of exists, so a filesystem error counts as "no file" instead of
        // throwing.
        if (!fMeasFile.empty() && std::filesystem::exists(fMeasFile, ec)) {
            MeasurementFileNameEdit().SetText(fMeasFile.stem().string());
        }
        // The file list is rebuilt before the embedded preview is set up.
        DoBuildXMLFilesPopup(true, SelectMeasPopup(), fDataFiles, fNumDataFiles, fDataFilesIndex, -1, -1, false,
                             true);
        DoSetupXMLEmbeddedPreview();
        BackEnabled(true);
        // Next is enabled only when a profiler exists and reports all measurements; a null
        // fRBProfiler keeps Next off.
        NextEnabled(fRBProfiler && fRBProfiler->fHasAllMeasurements);
    }
    fPageCreateMeasurementIndex = step;
}

void ProfilingMainDialog::POpenPatchReadingScreenButton_Action() {
    // The button and Back are disabled first, so neither can be pressed again while the measuring
    // window is opening.
    POpenPatchReadingScreenButton().SetEnabled(false);
    BackEnabled(false);
    if (!DoPatchMeas()) {
        // The user kept the existing file: back to naming, so that another
        // name can be given.
        PageCreateMeasurementFileSwitch(0);
    }
}

// Runs under Guarded with location 43. Returns false when the user's answer to the overwrite
// question keeps the existing file, and true once the target window has been created.
bool ProfilingMainDialog::DoPatchMeas() {
    return Guarded(fMyModuleNumber, kLocPatchMeas, [&] {
        Corvex3PrintApp& app = App();
        std::error_code ec;
        // The question is skipped when fOverwriteXMLHasBeenWarned is set. The flag is cleared
        // after this check, so the next measurement asks again.
        if (!fOverwriteXMLHasBeenWarned && !fMeasFile.empty() && std::filesystem::exists(fMeasFile, ec)) {
            const std::string question = cvx::datafiles::text::ReplaceAll(NVK_21_Strings::k11FileWarningExists(), "#1",
                                                                          fMeasFile.filename().string());
            if (app.DoAlert(question, false, true)) return false;
        }
        fOverwriteXMLHasBeenWarned = false;

        // A negative fNumVals is clamped to 0, so -1 produces empty arrays instead of an enormous
        // size_t count.
        const auto count = static_cast<std::size_t>(std::max<std::int64_t>(fNumVals, 0));
        // Every patch starts as white (Lab 100, 0, 0 and RGB 255, 255, 255) until it is read.
        fLabArray.assign(count, cvx::profiling::LabColor(100.0f, 0.0f, 0.0f));
        fRGBArray.assign(count, cvx::profiling::PackRGB(255, 255, 255));
        fIsMeasuring = true;
        // When a JX3 instrument is present, its emulation restarts at patch 0.
        if (cvx::instrument::RB_JX3* jx3 = fInstrument.fJX3.get()) jx3->SetEmulationIndex(0);
        DoCreateOurTarget(fRGBArray, fLabArray, true, false, app.fSettings.fSavedTargetWindowMode, false, true, 0, 0);
        return true;
    });
}

void ProfilingMainDialog::DoHandleTargetMeasuringClose() {
    // Acts only while page 5 is showing; on any other page, closing the measuring window leaves
    // the page untouched.
    if (fPage != 5) return;
    // The last reading's rewrite may still be waiting on its timer; the
    // review reads the file, so it goes to disk first.
    if (fMeasuringTargetWindow.window) fMeasuringTargetWindow.window->FlushPendingRewrite();
    if (fOurTargetWindow) fOurTargetWindow->FlushPendingRewrite();
    // The preview that called here is still inside its close; the review
    // replaces it, so it is kept alive until the next review.
    if (fRetiredPreview) fRetiredPreview->Close();
    fRetiredPreview = std::move(fOurTargetWindow);
    if (fRetiredPreview) fRetiredPreview->fUnloading = true;
    PageCreateMeasurementFileSwitch(2);
}

// If the target window is already on screen, it is only shown and raised. Otherwise it is put into
// measuring mode according to whether the instrument is alive, made visible, and the full-size
// link is disabled. Nothing happens when there is no target window.
void ProfilingMainDialog::DoPatchReadFullTarget() {
    Guarded(fMyModuleNumber, kLocPatchReadFullTarget, [&] {
        const bool live = InstrumentAlive();
        if (!fOurTargetWindow) return;
        cvx::target::TargetWindow& window = *fOurTargetWindow;
        if (window.IsOnScreen()) {
            window.Show();
            window.raise();
            return;
        }
        window.DoSetMeasuring(live, live, true);
        window.DoSetVisibility(true, true, true);
        PLFullSizeButtonPatch().SetEnabled(false);
    });
}

// Draws the target window into an image the size of the canvas, then draws that image onto the
// canvas. A zero-sized canvas gives a null image, and nothing is drawn.
void ProfilingMainDialog::ReadPatchesPreviewCanvas_Paint(QPainter& g, const QRect&) {
    if (!fOurTargetWindow) return;
    cvx::fw::Canvas& canvas = ReadPatchesPreviewCanvas();
    QImage picture(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
    if (picture.isNull()) return;
    fOurTargetWindow->DoDrawIntoPicture(picture);
    g.drawImage(QRect(0, 0, canvas.Width(), canvas.Height()), picture);
}

bool ProfilingMainDialog::ReadPatchesPreviewCanvas_MouseDown(int, int) {
    // Clicking the preview opens the full-size target, the same as clicking the link.
    DoPatchReadFullTarget();
    return false;
}
void ProfilingMainDialog::ReadPatchesPreviewCanvas_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::ReadPatchesPreviewCanvas_MouseExit() { SetWizardZoomCursor(false); }

// Chooses the pressed, hover or normal magnifier picture, in that order of priority. While the
// link is pressed, its lit state is left unchanged.
void ProfilingMainDialog::SetLinkState(Label& link, Canvas& magnifier, bool over, bool down) {
    const char* picture = down   ? "MagnifyingGlassButtonDown"
                          : over ? "MagnifyingGlassButtonOver"
                                 : "MagnifyingGlassButtonNormal";
    magnifier.Backdrop = cvx::fw::FindPicture(picture);
    magnifier.Invalidate();
    if (down) return;
    SetLinkLit(link, over);
}

void ProfilingMainDialog::PLFullSizeButtonPatch_MouseEnter() {
    SetLinkState(PLFullSizeButtonPatch(), PLFullSizeMagnifierPatch(), true, false);
}
void ProfilingMainDialog::PLFullSizeButtonPatch_MouseExit() {
    SetLinkState(PLFullSizeButtonPatch(), PLFullSizeMagnifierPatch(), false, false);
}
bool ProfilingMainDialog::PLFullSizeButtonPatch_MouseDown(int, int) {
    SetLinkState(PLFullSizeButtonPatch(), PLFullSizeMagnifierPatch(), true, true);
    DoPatchReadFullTarget();
    return false;
}
// The magnifier forwards to the link's handlers, so both always show the same state.
void ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseEnter() { PLFullSizeButtonPatch_MouseEnter(); }
void ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseExit() { PLFullSizeButtonPatch_MouseExit(); }
bool ProfilingMainDialog::PLFullSizeMagnifierPatch_MouseDown(int x, int y) {
    return PLFullSizeButtonPatch_MouseDown(x, y);
}

// Popup rows count from 0 and pages from 1, so row 0 selects page 1; no selection (-1) is ignored.
// The target page is updated only when the popup is visible and the wizard is on page 5.
void ProfilingMainDialog::CreateMeasurementFilePagePopup_Change() {
    const int row = CreateMeasurementFilePagePopup().ListIndex();
    if (row < 0) return;
    fTargetPage = row + 1;
    if (CreateMeasurementFilePagePopup().Visible() && WizardPanel().Value() == 5) DoUpdateTargetPage();
}

// Clicks on the read and review blocks do nothing.
bool ProfilingMainDialog::ReadTargetRect_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::ReviewTargetRect_MouseDown(int, int) { return false; }

}  // namespace cvx::wizard
