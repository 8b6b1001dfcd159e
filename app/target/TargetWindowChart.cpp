// The page shown: building and drawing its page model, the cursor marks and
// prompt, and turning to another page.
#include <QPainter>

#include "ChartKinds.h"
#include "Corvex3PrintApp.h"
#include "TargetChartDrawing.h"
#include "TargetWindow.h"
#include "TargetWindowChartHost.h"
#include "TargetWindowMeasures.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

constexpr int64_t kLocDoPage1 = 14;
constexpr int64_t kLocDoPage2 = 15;
constexpr int64_t kLocDoPage3To9 = 16;
constexpr int64_t kLocResetCursor = 34;

}  // namespace

// Builds the page model for fPage. It uses the installed PageBuilder() when there is one, and
// otherwise an empty page model. It then redraws the chart, sets the template parameters and
// retitles the window. It always returns true, so callers cannot detect a failed build here.
bool TargetWindow::DoMakeTarget() {
    if (PageBuilder()) {
        PageBuilder()(*this);
    } else {
        fChart.NewPageModel();
    }
    DoUpdateTarget();
    fChart.DoSetTemplateParms();
    AdjustTitle();
    return true;
}

// fPrinter keeps its job across a print-all run. The host supplies the owner's print-all choice
// and page numbers, and the application's printer and page setup.
bool TargetWindow::DoPrint() {
    TargetWindowPrintHost host(*this);
    return fPrinter.DoPrint(fChart, host);
}

void TargetWindow::DoUpdateTarget() { TargetChartDrawing::DoUpdateTarget(fChart); }

void TargetWindow::DoDrawIntoPicture(QImage& picture) {
    const TargetWindowChartHost host(*this);
    TargetChartDrawing::DoDrawIntoPicture(fChart, host, picture);
}

// Returns false at once for a null picture or a size of zero or less. scaled(w, h) stretches to
// exactly w by h without keeping the aspect ratio. Otherwise the result is whatever the copy and
// the profile-matched draw report.
bool TargetWindow::DrawToScaleUsingBitmapContext(const QImage& picture, QPainter& g, Integer width, Integer height) {
    if (picture.isNull() || width <= 0 || height <= 0) return false;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    fBitmapMB.Prepare(w, h);
    if (!fBitmapMB.CopyRGB(picture.scaled(w, h))) return false;
    return fBitmapMB.DrawMatched(&g, fOwner->DisplayProfileColorSpace());
}

// Gives white when the read-out was not asked for, nothing is measured yet, or index lies outside
// 0..fMaxColorIndex. index is relative to the page and is offset by fPage2Offset for each earlier
// page: offset 120, page 3, index 5 reads entry 245.
PackedColor TargetWindow::GetMeasuredColor(Integer index, bool asked) const {
    if (!asked || fMaxColorIndex <= 0 || index < 0 || index > fMaxColorIndex) return fRGBWhite;
    const Integer offset = fChart.fPage2Offset;
    // Template 12 on page 9 uses seven page offsets plus 120 instead of eight offsets. With offset
    // 100, that is index + 820 rather than index + 800.
    const Integer at = fChart.fTemplate == 12 && fChart.fPage == 9 ? index + 7 * offset + 120
                                                                    : index + offset * (fChart.fPage - 1);
    // A page beyond the wizard's list shows unmeasured patches.
    if (at < 0 || at >= static_cast<Integer>(fMeasuredColorList.size())) return fRGBWhite;
    return fMeasuredColorList[static_cast<size_t>(at)];
}

void TargetWindow::DoSelectPatchAndRow(bool select) {
    Target& t = cvx::fw::Deref(PageModel());
    // Strip reading means ScanPopup is showing and scan type 0 is chosen. Only then is the whole
    // row marked; otherwise the row selection is -1.
    const bool strip = ScanPopup().Visible() && fScanType == 0;
    if (select) {
        t.DoSelectRow(strip ? fMeasRow : -1);
        t.DoSelectPatch(fMeasPageIndex);
        DoShowPatchValues();
    } else {
        t.DoSelectRow(-1);
        t.DoSelectPatch(-1);
    }
    cvx::fw::Label& prompt = PromptText();
    // The tutorial prompt takes precedence over the measuring prompt.
    if (fOwner->DoingTutorial()) {
        prompt.SetVisible(true);
        prompt.SetText(Q7R_VQ2_Strings::kVQ2TutorialSimulatingMeasurements());
    } else if (fIsMeasuring || fIsRemeasuring) {
        // Zero-based column and row become the printed labels: fMeasColumn 2 and fMeasRow 0 give
        // "C" and "1".
        const std::string letter(1, static_cast<char>('A' + fMeasColumn));
        const std::string line = std::to_string(fMeasRow + 1);
        const std::string page = std::to_string(fChart.fPage);
        const bool multiPage = IsMultiPageTarget();
        std::string text;
        using namespace Q7R_VQ1_Strings;
        if (strip && fInStrip) {
            text = FillPlaceholders(kVQ1ReadyToStripMeasurePatch(), {letter});
        } else if (strip) {
            text = multiPage ? FillPlaceholders(kVQ1ReadyToStripMeasureLineOfPage(), {line, page, letter})
                             : FillPlaceholders(kVQ1ReadyToStripMeasureLine(), {line, letter});
        } else {
            text = multiPage ? FillPlaceholders(kVQ1ReadyToMeasureLineOfPage(), {line, page, letter})
                             : FillPlaceholders(kVQ1ReadyToMeasureLine(), {line, letter});
        }
        prompt.SetVisible(true);
        prompt.SetText(text);
    } else if (prompt.Visible()) {
        prompt.SetText("");
        prompt.SetVisible(false);
    }
}

// Does anything only while the finger cursor is set. Errors are reported under location 34.
void TargetWindow::ResetCursor() {
    Guarded(kModuleNumber, kLocResetCursor, [&] {
        if (!fIsFinger) return;
        setCursor(Qt::ArrowCursor);
        fIsFinger = false;
    });
}

void TargetWindow::DoPageK(Integer page, bool withSound, bool force) {
    const int64_t location = page == 1 ? kLocDoPage1 : page == 2 ? kLocDoPage2 : kLocDoPage3To9;
    Guarded(kModuleNumber, location, [&] {
        // Asking for the page already shown does nothing unless force is set.
        if (fChart.fPage == page && !force) return;
        if (withSound) App().PlaySound(0);
        // The scale factor is read from the current page model before DoMakeTarget below builds
        // the model for the new page.
        fChart.fMyInitialGroupScalingFactor = cvx::fw::Deref(PageModel()).InitialGroupScaleFactor();
        fChart.fPage = page;
        // The cursor goes to the new page's first patch. The page-relative index, row and column
        // restart at zero.
        fMeasIndex = cvx::target::PageFirstPatch(fChart.fTemplate, page);
        fMeasPageIndex = fMeasRow = fMeasColumn = 0;
        DoMakeTarget();
        if (App().fSettings.fAllowEZChecking) {
            // Page 1 holds the checker patches, whose outlines are set here.
            DoInitEZChecking(page == 1);
            DoEZCheckCurrentPage();
        }
        TellEmulationIndex();
        // The owner's page popup is zero-based, so page 3 selects entry 2. It is updated only for
        // an embedded window that is not measuring.
        if (fEmbedded && !fIsMeasuring) fOwner->SetPagePopupTargetFull(page - 1);
        if (fShowSelection && fChart.fVisible) DoSelectPatchAndRow(true);
        update();
        fBaseMeasIndex = fMeasIndex;
    });
}

void TargetWindow::DoPageN(bool withSound, bool force, Integer step) {
    // The step is relative to the page shown. A target outside 1..9 turns no page, but the popup
    // is still reset: page 9 with step 1 leaves page 9 and list index 8.
    const Integer page = step + fChart.fPage;
    if (page >= 1 && page <= 9) DoPageK(page, withSound, force);
    cvx::fw::PopupMenu& popup = EZ729Popup();
    popup.SetVisible(false);
    popup.SetListIndex(static_cast<int>(fChart.fPage - 1));
    popup.SetVisible(true);
}

void TargetWindow::DoHelp() { fOwner->DoHelp(false, -1); }

}  // namespace cvx::target
