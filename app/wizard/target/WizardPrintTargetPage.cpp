// Page 3, print target: its entry, the chart-page popups and the preview's
// pointer.
#include <QCursor>
#include <QPainter>

#include "ChartKinds.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Sets up page 3, where the chart is printed. DoPageTarget checks the stored template and shows
// its row, then builds an embedded preview in the page's full canvas. It fills the chart-page
// popup and restores the page chosen before. Popup changes feed fTargetPage and redraw the
// preview. A drawn magnifier pointer is offered for zooming.
constexpr std::int64_t kLocPageTarget = 40;

// Pages of the chart kind; 1 for a number that names no kind.
int PagesOfKind(std::int64_t kind) {
    const cvx::target::ChartKindInfo* info = cvx::target::FindChartKind(kind);
    return info != nullptr ? static_cast<int>(info->pages) : 1;
}

// Pages 1 to 4 have their own texts; any other page puts its number in place of "#", so page 7
// replaces "#" with "7".
std::string PageRowText(int page) {
    switch (page) {
        case 1: return NVK_21_Strings::kPage1();
        case 2: return NVK_21_Strings::kPage2();
        case 3: return NVK_21_Strings::kPage3();
        case 4: return Q7R_VQ_Strings::kVQPage4();
        default: return cvx::core::ReplaceAll(Q7R_VQ5_Strings::kVQ5PageAny(), "#", std::to_string(page));
    }
}

// A magnifier with a plus: the zoom-in pointer.
QCursor ZoomInCursor() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    // Each stroke is drawn wide in white, then narrow in black, giving an outline that shows on
    // light and dark backgrounds; the hot spot (8, 8) sits at the lens's centre.
    for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 4.0}, std::pair{QColor(0, 0, 0), 2.0}}) {
        g.setPen(QPen(colour, width));
        g.drawEllipse(QRectF(2, 2, 13, 13));
        g.drawLine(QPointF(13.5, 13.5), QPointF(21, 21));
        g.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
        g.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
    }
    g.end();
    return QCursor(picture, 8, 8);
}

}  // namespace

void ProfilingMainDialog::DoPageTarget() {
    Guarded(fMyModuleNumber, kLocPageTarget, [&] {
        Corvex3PrintApp& app = App();
        // Kept because filling the popup selects row 0, whose change handler sets fTargetPage to
        // 1.
        const std::int64_t rememberedPage = fTargetPage;
        fMouseInTab = false;
        fEmbeddedDisplayMode = 0;
        // A stored template outside 0 to 12 is reset to 10, with a beep, and saved.
        if (app.fSettings.fTemplate < 0 || app.fSettings.fTemplate > 12) {
            app.DoBeep();
            app.fSettings.fTemplate = 10;
            app.PrefsWrite();
        }
        ShowStoredChartRow();

        fSpecialQuitPage = false;
        BackEnabled(true);
        NextEnabled(true);
        PToggleEditButton().SetVisible(false);
        fInstrument.fEnterKeyProc = 0;

        DoUnloadTarget();
        // The host is set here, so creation uses page 3's canvas whatever fPage holds.
        fEmbeddedCanvas = &SelectTargetCanvasFull();
        fEmbeddedCanvasOriginalHeight = fEmbeddedCanvas->Height();
        DoCreateOurTarget(fEmptyColorList, fEmptyLabArray, false, false, 0, true, true, 0, 0);
        // If creation returned early (a page with no area), there is no window and the full-size
        // link stays disabled.
        if (fOurTargetWindow && fOurTargetWindow->fEmbedded) {
            SelectTargetCanvasFull().Invalidate();
            PLFullSizeButtonFullTarget().SetEnabled(true);
        } else {
            PLFullSizeButtonFullTarget().SetEnabled(false);
        }
        PTargetFullButton().SetEnabled(true);

        SetupPagePopup(PagePopupTargetFull(), app.fSettings.fTemplate, 0, false);
        // Selecting this row runs the change handler again, putting fTargetPage back to the
        // remembered page.
        if (rememberedPage != 1) PagePopupTargetFull().SetListIndex(static_cast<int>(rememberedPage - 1));
    });
}

void ProfilingMainDialog::SetupPagePopup(PopupMenu& popup, std::int64_t templateNumber, std::int64_t,
                                         bool keepHidden) {
    popup.SetVisible(false);
    // A chart kind of one page, or keepHidden, leaves the popup hidden; row 0 is still selected.
    const int pages = PagesOfKind(templateNumber);
    const bool filled = pages > 1 && !keepHidden;
    if (filled) {
        // Rows are replaced with the selection parked, so the selection of
        // row 0 below is a change and its handler runs.
        popup.SetListIndex(-1);
        popup.clear();
        for (int page = 1; page <= pages; ++page) popup.AddRow(PageRowText(page));
        popup.SetListIndex(-1);
    }
    popup.SetListIndex(0);
    if (filled) popup.SetVisible(true);
}

void ProfilingMainDialog::DoPagePopupTargetFullChange() {
    const int row = PagePopupTargetFull().ListIndex();
    // The -1 set while the rows are replaced is ignored.
    if (row < 0) return;
    fTargetPage = row + 1;
    // The preview follows only a visible popup while the wizard shows page 3.
    if (PagePopupTargetFull().Visible() && WizardPanel().Value() == 3) DoUpdateTargetPage();
}

bool ProfilingMainDialog::DoFullTargetLinkDown() {
    SetFullTargetLinkState(true, true);
    DoTargetFullSize(false);
    return false;
}

void ProfilingMainDialog::SetWizardZoomCursor(bool zoom) {
    if (zoom) {
        setCursor(ZoomInCursor());
    } else {
        unsetCursor();
    }
}

}  // namespace cvx::wizard
