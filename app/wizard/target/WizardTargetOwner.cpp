// The wizard as its target windows and its chart canvases see it: its page,
// instrument and display, and the calls that bring the embedded chart back
// into the page after its full-size view closed.
#include <QImage>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "RB_JX3.h"

namespace cvx::wizard {

namespace {
constexpr std::int64_t kLocSetFullSizeButtonStatus = 57;
}  // namespace

bool ProfilingMainDialog::JX3IsTorvane() {
    cvx::instrument::RB_JX3* jx3 = fInstrument.fJX3.get();
    return jx3 != nullptr && jx3->IsTorvane();
}

cmsHPROFILE ProfilingMainDialog::DisplayProfileColorSpace() const {
    auto* app = dynamic_cast<Corvex3PrintApp*>(cvx::fw::CurrentApplication());
    return app != nullptr ? app->fColour.fDisplayProfile.get() : nullptr;
}

void ProfilingMainDialog::SetPagePopupTargetFull(std::int64_t row) {
    PagePopupTargetFull().SetListIndex(static_cast<int>(row));
}

// The Tools menu's Calibrate command, which the application's parts run.
void ProfilingMainDialog::DoToolsFullCalibrate() { App().Parts().RunTool("ToolsCalibrate"); }

// Page 3's link, or page 6's; the other pages have none.
void ProfilingMainDialog::DoSetFullSizeButtonStatus(bool enabled) {
    Guarded(fMyModuleNumber, kLocSetFullSizeButtonStatus, [&] {
        if (fPage == 3) {
            PLFullSizeButtonFullTarget().SetEnabled(enabled);
        } else if (fPage == 6) {
            PLFullSizeButtonPatch().SetEnabled(enabled);
        }
    });
}

void ProfilingMainDialog::DoRefreshEmbeddedTarget() {
    if (fEmbeddedCanvas != nullptr) fEmbeddedCanvas->Invalidate();
}

void ProfilingMainDialog::DrawEmbeddedChart(QImage& picture) {
    if (fOurTargetWindow) fOurTargetWindow->DoDrawIntoPicture(picture);
}

// The colour-managed canvases paint through the wizard: the chart previews
// and the check pages draw the embedded window's page on the display.
void ProfilingMainDialog::HookCanvasesToWindow() {
    for (CMAwareCanvas* canvas : {&SelectTargetCanvasFull(), &SelectFilePreviewCanvas(), &SettingsCheckCanvas(),
                                  &QualityCheckCanvas()}) {
        canvas->HookInto(this, 0);
    }
}

ProfilingMainDialog::HeldTargetWindow::~HeldTargetWindow() {
    auto* app = dynamic_cast<Corvex3PrintApp*>(cvx::fw::CurrentApplication());
    if (app == nullptr) return;
    if (app->fTargetWindow == window.get()) app->fTargetWindow = nullptr;
    for (const auto& old : replaced) {
        if (app->fTargetWindow == old.get()) app->fTargetWindow = nullptr;
    }
}

}  // namespace cvx::wizard
