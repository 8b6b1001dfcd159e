// The wizard's target windows: the one creation of every target window, the
// embedded preview's unloading, its chart page, its full-size view and the
// page-3 links that open it.
#include <QGuiApplication>
#include <QScreen>

#include "Corvex3PrintApp.h"
#include "LinkLabel.h"
#include "ProfilingMainDialog.h"
#include "RB_JX3.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Makes and manages the chart preview that the wizard shows on its pages, either embedded in a
// page's canvas or as a separate measuring window. DoCreateOurTarget first unloads any embedded
// window, sizes the host canvas to the printer page's shape, fits the chart inside the page and
// scales both to the screen, then builds a TargetWindow. Embedded windows are owned by
// fOurTargetWindow and later changed by DoUpdateTargetPage, shown full size by DoTargetFullSize
// and closed by DoUnloadTarget. Measuring windows are held in fMeasuringTargetWindow instead.
constexpr std::int64_t kLocCreateOurTarget = 17;
constexpr std::int64_t kLocTargetFullSize = 63;
constexpr std::int64_t kLocUnloadTarget = 65;
constexpr std::int64_t kLocUpdateTargetPage = 70;

using cvx::target::Trunc;

}  // namespace

cvx::fw::Canvas* ProfilingMainDialog::HostCanvasOfPage() {
    switch (fPage) {
        case 3: return &SelectTargetCanvasFull();
        case 5: return &ReadPatchesPreviewCanvas();
        case 6: return &SelectFilePreviewCanvas();
        case 8: return &OurProofCanvas();
        default: return nullptr;
    }
}

void ProfilingMainDialog::DoCreateOurTarget(cvx::target::TargetWindow::ColorList& colorList,
                                            cvx::target::TargetWindow::LabList& labList, bool isMeasuring,
                                            bool isRemeasuring, std::int64_t showType, bool embedded,
                                            bool showSelection, std::int64_t templateNumber, std::int64_t quadrant) {
    Guarded(fMyModuleNumber, kLocCreateOurTarget, [&] {
        Corvex3PrintApp& app = App();
        DoUnloadTarget();

        // The host is looked up only while none is set, and its height is recorded then, so each
        // later creation sizes from that first height and not from a height already narrowed.
        if (fEmbeddedCanvas == nullptr) {
            fEmbeddedCanvas = HostCanvasOfPage();
            if (fEmbeddedCanvas == nullptr) app.DoQuit();
            fEmbeddedCanvasOriginalHeight = fEmbeddedCanvas->Height();
        }
        cvx::fw::Canvas& host = *fEmbeddedCanvas;

        // Only the ratio matters here (9:9 for a given template, 9:7 otherwise); the two fields
        // are overwritten with inches further down.
        fTargetWidth = 9;
        fTargetHeight = templateNumber > 0 ? 9 : 7;

        // Used when there is no primary screen.
        QRect available(0, 0, 1024, 768);
        if (QScreen* screen = QGuiApplication::primaryScreen()) available = screen->availableGeometry();
        const double aw = available.width();
        const double ah = available.height();
        app.DoOutputSetup(false);
        const double pw = static_cast<double>(app.fPrinterWidth);
        const double ph = static_cast<double>(app.fPrinterHeight);
        // A page without area has no chart to lay out.
        if (pw <= 0 || ph <= 0) return;

        // The host canvas takes the page's aspect at its original height,
        // narrowed to stay inside the page panel.
        std::int64_t u = 0;
        std::int64_t s = 0;
        // Templates 15 and 16 leave the host canvas at the size it has.
        const bool proofPreview = templateNumber == 15 || templateNumber == 16;
        if (!proofPreview) {
            s = fEmbeddedCanvasOriginalHeight;
            // Width follows the page's aspect at the host's height: for a 612 by 792 page and a
            // height of 400, u = Trunc(0.7727 × 400) = 309. If that runs past the panel's right
            // edge, the width is cut to fit and the height recomputed from it.
            u = Trunc(pw / ph * static_cast<double>(s));
            const std::int64_t right = WizardPanel().Left() + WizardPanel().Width() - 6;
            const std::int64_t left = host.Left();
            if (left + u > right) {
                u = right - left - 12;
                s = Trunc(static_cast<double>(u) / (pw / ph));
                host.SetHeight(static_cast<int>(s));
            }
            host.SetWidth(static_cast<int>(u));
            host.SetHeight(static_cast<int>(s));
        }

        // The chart fills 92% of the page's limiting side, or 98% for a proof preview in quadrant
        // 5.
        const double v = proofPreview && quadrant == 5 ? 0.98 : 0.92;
        const double aspect = fTargetWidth / fTargetHeight;
        std::int64_t z = 0;
        std::int64_t y = 0;
        // For a landscape page 792 by 612 with a 9:7 chart, y = Trunc(0.92 × 612) = 563 and z =
        // Trunc(563 × 9 / 7) = 723. That is not wider than 792, so it stays. Had it been wider,
        // the width would limit instead.
        if (ph < pw) {
            y = Trunc(v * ph);
            z = Trunc(static_cast<double>(y) * fTargetWidth / fTargetHeight);
            if (static_cast<double>(z) > pw) {
                z = Trunc(v * pw);
                y = Trunc(static_cast<double>(z) / aspect);
            }
        } else {
            z = Trunc(v * pw);
            y = Trunc(static_cast<double>(z) * fTargetHeight / fTargetWidth);
            if (static_cast<double>(y) > ph) {
                y = Trunc(v * ph);
                z = Trunc(static_cast<double>(y) * fTargetWidth / fTargetHeight);
            }
        }
        // Divided by 72, the sizes are stored as inches and later passed as targetWidthInches and
        // targetHeightInches.
        fTargetWidth = static_cast<double>(z) / 72.0;
        fTargetHeight = static_cast<double>(y) / 72.0;

        // One factor scales both page and chart so the window's page fits in 80% of the screen on
        // both axes. On a 1000 by 800 screen with a 612 by 792 page, the height limits: f ≈ 0.808,
        // giving a width of 494.
        const double f = std::min(0.8 * aw / pw, 0.8 * ah / ph);
        cvx::target::TargetWindowParameters p;
        p.width = Trunc(pw * f);
        p.height = Trunc(ph * f);
        p.targetWidth = Trunc(static_cast<double>(z) * f);
        p.targetHeight = Trunc(static_cast<double>(y) * f);

        // Emulated readings start again at the first entry. Without an
        // instrument controller there is nothing to restart; the preview
        // is still made.
        if (cvx::instrument::RB_JX3* jx3 = fInstrument.fJX3.get()) jx3->SetEmulationIndex(0);

        p.templateNumber = app.fSettings.fTemplate;
        p.labelling = true;
        // A given template turns labels off, and outside quadrant 5 it halves the chart's inches
        // and pixels alike.
        if (templateNumber > 0) {
            p.templateNumber = templateNumber;
            p.labelling = false;
            if (quadrant != 5) {
                fTargetWidth /= 2;
                fTargetHeight /= 2;
                p.targetWidth = Trunc(static_cast<double>(p.targetWidth) / 2.0);
                p.targetHeight = Trunc(static_cast<double>(p.targetHeight) / 2.0);
            }
        }
        p.pageWidthInches = app.fPageWidthInches;
        p.pageHeightInches = app.fPageHeightInches;
        p.targetWidthInches = fTargetWidth;
        p.targetHeightInches = fTargetHeight;
        p.printerHorizontalDPI = app.fPrinterHorizontalDPI;
        p.cornerMarkers = false;
        p.measuring = isMeasuring;
        p.remeasuring = isRemeasuring;
        p.displayMode = showType;
        p.embedded = embedded;
        p.quadrant = quadrant;
        p.showSelection = showSelection;

        auto window = std::make_unique<cvx::target::TargetWindow>(p, colorList, labList, *this);
        // An embedded window replaces the one just unloaded and is drawn at once. Otherwise
        // app.fTargetWindow points at the held window, which stays owned here.
        if (embedded) {
            fOurTargetWindow = std::move(window);
            DoRefreshEmbeddedTarget();
        } else {
            // A window held before is not closed here; it is kept until it
            // has closed or the wizard goes.
            auto& held = fMeasuringTargetWindow;
            // Replaced windows that have closed by now are freed; the rest stay in the list.
            std::erase_if(held.replaced, [](const auto& old) { return old->IsClosed(); });
            if (held.window) held.replaced.push_back(std::move(held.window));
            held.window = std::move(window);
            app.fTargetWindow = held.window.get();
        }
    });
}

// The window lets itself close while unloading instead of going back into
// the page; the host canvas keeps its size.
void ProfilingMainDialog::DoUnloadTarget() {
    Guarded(fMyModuleNumber, kLocUnloadTarget, [&] {
        if (!fOurTargetWindow) return;
        // Ownership is taken before Close runs, so fOurTargetWindow is already empty during
        // closing, and the window is destroyed when the lambda returns.
        std::unique_ptr<cvx::target::TargetWindow> window = std::move(fOurTargetWindow);
        window->fUnloading = true;
        window->Close();
    });
}

void ProfilingMainDialog::DoUpdateTargetPage() {
    Guarded(fMyModuleNumber, kLocUpdateTargetPage, [&] {
        if (!fOurTargetWindow) return;
        cvx::target::TargetWindow& window = *fOurTargetWindow;
        // The chart page changes only when it differs and lies in 1 to 9; the preview is redrawn
        // either way.
        if (window.Chart().fPage != fTargetPage && fTargetPage >= 1 && fTargetPage <= 9) {
            window.DoPageK(fTargetPage, false, false);
        }
        DoRefreshEmbeddedTarget();
    });
}

void ProfilingMainDialog::DoTargetFullSize(bool showModePopup) {
    Guarded(fMyModuleNumber, kLocTargetFullSize, [&] {
        if (!fOurTargetWindow) return;
        cvx::target::TargetWindow& window = *fOurTargetWindow;
        // A window already on screen is only brought forward; the full-size button state is left
        // alone.
        if (window.IsOnScreen()) {
            window.Show();
            return;
        }
        window.DoSetVisibility(true, showModePopup, true);
        DoSetFullSizeButtonStatus(false);
    });
}

// The link and its magnifier act as one control.
void ProfilingMainDialog::SetFullTargetLinkState(bool over, bool down) {
    // Down takes precedence over hover.
    const char* picture = down   ? "MagnifyingGlassButtonDown"
                          : over ? "MagnifyingGlassButtonOver"
                                 : "MagnifyingGlassButtonNormal";
    PLFullSizeTargetMagnifier().Backdrop = cvx::fw::FindPicture(picture);
    PLFullSizeTargetMagnifier().Invalidate();
    SetLinkLit(PLFullSizeButtonFullTarget(), over || down);
}

}  // namespace cvx::wizard
