// Page 6, "Select Measurement File": the list of the measurement-file folder
// and the chosen file loaded into the profiling job as the profile's source,
// with its chart kind and its measured white and black, and its chart drawn
// with the measured colours in the page's preview. The review of page 5
// loads the file just measured the same way.
#include <QGuiApplication>

#include "ChartKinds.h"
#include "Corvex3PrintApp.h"
#include "DeleteDialog.h"
#include "ModalSeam.h"
#include "ProfilingMainDialog.h"
#include "RB_JX3.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocPageSelectMeasurementFile = 36;
constexpr std::int64_t kLocResetSourceFileParms = 51;
constexpr std::int64_t kLocSelectSourceFrom = 55;
constexpr std::int64_t kLocSetupXMLEmbeddedPreview = 60;
constexpr std::int64_t kLocSwitchTemplateToLoaded = 62;
constexpr std::int64_t kLocUpdateViewForMethod = 71;
constexpr std::int64_t kMeasuredDisplay = 2;

}  // namespace

// Only forwards to DoChooseDataFilesRow, which fills the list and picks its row.
void ProfilingMainDialog::DoBuildXMLFilesPopup() { DoChooseDataFilesRow(); }

// With no files listed, the result is empty. Otherwise it is the popup text at fDataFilesIndex,
// which must then be a valid row.
std::string ProfilingMainDialog::ChosenMeasurementFile() {
    if (fNumDataFiles < 1) return {};
    return SelectMeasPopup().RowText(static_cast<int>(fDataFilesIndex));
}

// The profile's destination is cleared before the list is rebuilt. The preview then loads the
// chosen file, and Next is judged last, from the profiler's fHasAllMeasurements as that load left
// it.
void ProfilingMainDialog::DoPageSelectMeasurementFile() {
    Guarded(fMyModuleNumber, kLocPageSelectMeasurementFile, [&] {
        fEmbeddedDisplayMode = kMeasuredDisplay;
        DoUnloadTarget();
        fProfileName.clear();
        fGotProfileName = false;
        fDestProfileAbsolutePath.clear();
        fDestProfileNativePath.clear();
        fBuildWIthSliders = false;
        // The row must be chosen first, because the preview reads fNumDataFiles and
        // fDataFilesIndex.
        DoChooseDataFilesRow();
        DoSetupXMLEmbeddedPreview();
        fSpecialQuitPage = false;
        BackEnabled(true);
        NextEnabled(fRBProfiler && fRBProfiler->fHasAllMeasurements);
        PToggleEditButton().SetVisible(false);
        fInstrument.fEnterKeyProc = 0;
    });
}

// A fBeginProfilingChoice of 0 uses the read-patches page's canvas, popup, link and magnifier; any
// other value uses the select-file page's. The chosen file is loaded, and its chart is built into
// that canvas.
void ProfilingMainDialog::DoSetupXMLEmbeddedPreview() {
    Guarded(fMyModuleNumber, kLocSetupXMLEmbeddedPreview, [&] {
        Corvex3PrintApp& app = App();
        const bool measuringRoad = app.fSettings.fBeginProfilingChoice == 0;
        cvx::fw::Canvas& canvas =
            measuringRoad ? static_cast<cvx::fw::Canvas&>(ReadPatchesPreviewCanvas()) : SelectFilePreviewCanvas();
        PopupMenu& pagePopup = measuringRoad ? CreateMeasurementFilePagePopup() : SelectFilePagePopup();
        Label& link = measuringRoad ? PLFullSizeButtonPatch() : PLFullSizeButtonFile();
        Canvas& magnifier = measuringRoad ? PLFullSizeMagnifierPatch() : PLFullSizeMagnifierFile();
        // The canvas and its height are recorded before any early return, so they follow the
        // current road even when no file is listed.
        fEmbeddedCanvas = &canvas;
        fEmbeddedCanvasOriginalHeight = canvas.Height();

        // Without a loaded file the page shows no readings, and no chart is
        // left to measure into a job that does not hold them.
        auto showNoReadings = [&] {
            DoUnloadTarget();
            if (canvas.Visible()) {
                canvas.SetVisible(false);
                pagePopup.SetVisible(false);
            }
            link.SetEnabled(false);
            magnifier.SetEnabled(false);
        };
        if (fNumDataFiles < 1) {
            showNoReadings();
            return;
        }
        const auto row = static_cast<std::size_t>(fDataFilesIndex);
        // A row beyond fDataFiles returns at once, leaving the target and the widgets as they
        // were.
        if (row >= fDataFiles.size()) return;
        // switchTemplate is true here, so the chart kind follows the loaded file before the page
        // popup is set up from app.fSettings.fTemplate.
        if (!DoSelectSourceFrom(fDataFiles[row].fFolderItem, true)) {
            showNoReadings();
            return;
        }

        // Any target left from before is dropped before a new one is built from the freshly loaded
        // job.
        DoUnloadTarget();
        // The preview draws from the job's own lists: a patch re-measured in
        // its full-size view goes into the profile as well as into the file.
        cvx::profiling::Profiler& job = *fRBProfiler;
        DoCreateOurTarget(job.fColorList, job.ShareLabValues(), false, false, kMeasuredDisplay, true, false, 0, 0);
        if (fOurTargetWindow) fOurTargetWindow->update();
        canvas.SetVisible(true);
        link.SetVisible(true);
        link.SetEnabled(true);
        magnifier.SetEnabled(true);
        // The page popup is built for the chart kind just switched to. PrefsWrite then stores the
        // settings, including that kind.
        SetupPagePopup(pagePopup, app.fSettings.fTemplate, 0, false);
        app.PrefsWrite();
    });
}

// An empty path asks the user through the system open-file dialog, starting in fXMLUserFolder. A
// declined dialog or a path that is not a regular file returns false before the job or any field
// is touched. fGotSourceFile follows the load result either way, but fSourceFile, fSourceFileName
// and fMeasFile change only on success.
bool ProfilingMainDialog::DoSelectSourceFrom(const std::filesystem::path& file, bool switchTemplate) {
    return Guarded(fMyModuleNumber, kLocSelectSourceFrom, [&] {
        std::filesystem::path chosen = file;
        if (chosen.empty()) {
            cvx::fw::SystemDialogRequest request;
            request.kind = cvx::fw::SystemDialogRequest::Kind::OpenFile;
            request.filter = "text/XML";
            request.initialFolder = fXMLUserFolder.string();
            const cvx::fw::SystemDialogResult answer = cvx::fw::RunSystemDialog(request);
            if (answer.accepted) chosen = answer.path;
        }
        std::error_code ec;
        // The error_code form makes a missing or unreadable path give false instead of throwing.
        if (chosen.empty() || !std::filesystem::is_regular_file(chosen, ec)) return false;
        cvx::profiling::Profiler& job = cvx::fw::Deref(fRBProfiler.get());

        const bool loaded = job.LoadMeasurementsFromFile(chosen, false, true);
        if (loaded) {
            // On success the file's measured white and black become the reference colours. They
            // are converted by the same job and shown at once.
            const cvx::profiling::LabColor& white = cvx::fw::Deref(job.fMeasWhiteLab.get());
            const cvx::profiling::LabColor& black = cvx::fw::Deref(job.fMeasBlackLab.get());
            fRefWhiteLab.Assign(white.L, white.a, white.b);
            fRefBlackLab.Assign(black.L, black.a, black.b);
            job.Lab2RGB(fRefWhiteLab, fRefWhiteRGB);
            job.Lab2RGB(fRefBlackLab, fRefBlackRGB);
            DoUpdateRefValues();
        }
        fGotSourceFile = loaded;
        if (loaded) {
            fSourceFile = chosen;
            fSourceFileName = chosen.filename().string();
            fMeasFile = chosen;
        }
        DoUpdateViewForMethod();
        DoUpdateBuildButton();
        // The switch runs even when the load failed. For example, a 300-patch file fails to load
        // and the switch still alerts invalid template and quits. The JX3 emulation index is reset
        // only when such an instrument exists.
        if (switchTemplate) {
            DoSwitchTemplateToLoaded();
            if (cvx::instrument::RB_JX3* jx3 = fInstrument.fJX3.get()) jx3->SetEmulationIndex(0);
        }
        return loaded;
    });
}

// For 125-based files the flags are tested in order and the first match wins. EZ colours give 5
// with grays or 10 without; then grays give 8, 75 extra give 2 and 25 extra give 1. Example: a
// 480-patch EZ colours-and-grays file becomes 5. Any other file keeps its own template only if it
// is 3, 4, 7, 9, 11 or 12. Everything else is alerted and quits.
void ProfilingMainDialog::DoSwitchTemplateToLoaded() {
    Guarded(fMyModuleNumber, kLocSwitchTemplateToLoaded, [&] {
        Corvex3PrintApp& app = App();
        const cvx::profiling::Profiler& job = cvx::fw::Deref(fRBProfiler.get());
        if (job.fHas125) {
            if (job.fEZColors) {
                SetTemplate(job.fHasGrays ? 5 : 10, false);
            } else if (job.fHasGrays) {
                SetTemplate(8, false);
            } else if (job.fHas75Extra) {
                SetTemplate(2, false);
            } else if (job.fHas25Extra) {
                SetTemplate(1, false);
            } else {
                app.DoAlert(NVK_21_Strings::kErrorLoadingFrom125(), false, false);
                app.DoQuit();
            }
            return;
        }
        switch (job.fXMLTemplate) {
            case 3: case 4: case 7: case 9: case 11: case 12:
                SetTemplate(job.fXMLTemplate, false);
                return;
            default:
                app.DoAlert(NVK_21_Strings::kErrInvalidTemplate1(), false, false);
                app.DoQuit();
        }
    });
}

// Only the fields are reset. The page's numbers and swatches stay as they were until
// DoUpdateRefValues runs.
void ProfilingMainDialog::DoResetSourceFileParms() {
    Guarded(fMyModuleNumber, kLocResetSourceFileParms, [&] {
        fSourceFileName.clear();
        fGotSourceFile = false;
        fRefWhiteLab.Assign(100.0f, 0.0f, 0.0f);
        fRefBlackLab.Assign(0.0f, 0.0f, 0.0f);
        // The white's display colour is white until the job converts it; a
        // job that cannot convert leaves it so.
        fRefWhiteRGB.Assign(255, 255, 255);
        fRefBlackRGB.Assign(0, 0, 0);
        if (fRBProfiler) {
            fRBProfiler->Lab2RGB(fRefWhiteLab, fRefWhiteRGB);
            fRBProfiler->Lab2RGB(fRefBlackLab, fRefBlackRGB);
        }
    });
}

// Only refreshes the reference values from the current fields.
void ProfilingMainDialog::DoUpdateViewForMethod() {
    Guarded(fMyModuleNumber, kLocUpdateViewForMethod, [&] { DoUpdateRefValues(); });
}

// Only a control-click, outside fOpening, is taken. It offers to delete the listed file, and a
// true answer from the confirming alert stops the delete. After a delete, the list is rebuilt and
// the preview reloaded for whatever row is chosen then.
bool ProfilingMainDialog::SelectMeasPopup_MouseDown(int, int) {
    const bool control = ControlKeyDown();
    if (fOpening || !control) return false;
    // An invalid row returns true without any alert.
    if (fNumDataFiles < 1 || fDataFilesIndex < 0 || static_cast<std::size_t>(fDataFilesIndex) >= fDataFiles.size()) {
        return true;
    }
    Corvex3PrintApp& app = App();
    const std::filesystem::path file = fDataFiles[static_cast<std::size_t>(fDataFilesIndex)].fFolderItem;
    const std::string name = file.filename().string();
    using cvx::datafiles::text::ReplaceAll;
    if (app.DoAlert(ReplaceAll(NVK_21_Strings::kWarningDeleteFile(), "#1", name), false, true)) return true;
    // Only a file of the measurement-file folder itself goes.
    if (!cvx::tools::DeleteMeasurementFile(fXMLUserFolder, file)) {
        app.DoAlert(ReplaceAll(NVK_21_Strings::kWarningCouldntDeleteFile(), "#1", name), false, false);
        return true;
    }
    DoChooseDataFilesRow();
    DoSetupXMLEmbeddedPreview();
    return true;
}

// The row's text is stored as fRealPopupProfileName and written to the preferences before the
// preview loads the file. Next is judged after that load.
void ProfilingMainDialog::SelectMeasPopup_Change() {
    const int row = SelectMeasPopup().ListIndex();
    // Rows deleted and added by the list builder reach here as no row.
    if (fOpening || row < 0 || row == fDataFilesIndex || row >= fNumDataFiles) return;
    Corvex3PrintApp& app = App();
    fDataFilesIndex = row;
    app.fSettings.fRealPopupProfileName = SelectMeasPopup().RowText(row);
    app.PrefsWrite();
    DoSetupXMLEmbeddedPreview();
    NextEnabled(fRBProfiler && fRBProfiler->fHasAllMeasurements);
}

void ProfilingMainDialog::SelectFilePagePopup_Change() {
    const int row = SelectFilePagePopup().ListIndex();
    if (row < 0) return;
    // Popup rows count from 0 and pages from 1, so row 0 shows page 1. The page is redrawn only
    // while the popup is visible and the wizard panel is on 6.
    fTargetPage = row + 1;
    if (SelectFilePagePopup().Visible() && WizardPanel().Value() == 6) DoUpdateTargetPage();
}

void ProfilingMainDialog::SelectMeasPopup_MouseEnter() {}
void ProfilingMainDialog::SelectMeasPopup_MouseExit() {}
bool ProfilingMainDialog::SelectMeasPopup_MouseUp(int, int) { return false; }
bool ProfilingMainDialog::ReviewTargetRect1_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::ReviewTargetRect11_MouseDown(int, int) { return false; }

// A click on the preview opens the chart through DoPatchReadFullTarget, as the full-size link
// does.
bool ProfilingMainDialog::SelectFilePreviewCanvas_MouseDown(int, int) {
    DoPatchReadFullTarget();
    return false;
}
void ProfilingMainDialog::SelectFilePreviewCanvas_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::SelectFilePreviewCanvas_MouseExit() { SetWizardZoomCursor(false); }

// The link and its magnifier are lit and dimmed together through SetLinkState. Only a press passes
// true as its last argument.
void ProfilingMainDialog::PLFullSizeButtonFile_MouseEnter() {
    SetLinkState(PLFullSizeButtonFile(), PLFullSizeMagnifierFile(), true, false);
}
void ProfilingMainDialog::PLFullSizeButtonFile_MouseExit() {
    SetLinkState(PLFullSizeButtonFile(), PLFullSizeMagnifierFile(), false, false);
}
bool ProfilingMainDialog::PLFullSizeButtonFile_MouseDown(int, int) {
    SetLinkState(PLFullSizeButtonFile(), PLFullSizeMagnifierFile(), true, true);
    DoPatchReadFullTarget();
    return false;
}
// The magnifier forwards to the link's handlers, so both behave the same.
void ProfilingMainDialog::PLFullSizeMagnifierFile_MouseEnter() { PLFullSizeButtonFile_MouseEnter(); }
void ProfilingMainDialog::PLFullSizeMagnifierFile_MouseExit() { PLFullSizeButtonFile_MouseExit(); }
bool ProfilingMainDialog::PLFullSizeMagnifierFile_MouseDown(int x, int y) {
    return PLFullSizeButtonFile_MouseDown(x, y);
}

}  // namespace cvx::wizard
