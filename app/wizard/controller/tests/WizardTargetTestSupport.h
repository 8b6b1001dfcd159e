#pragma once
// The wizard's full-size measuring window, made as the measuring page makes
// it: held by the wizard as the application's target window, measuring into
// the wizard's lists. Its opening offers the strip-reading tutorial when the
// second instrument model is attached.

#include "ChartKinds.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TargetWindow.h"

namespace cvx::wizard::testing {

// Chart kind `kind` (kind 2: one page of 15 by 15 patches) on page 5, in the
// display mode last stored; null when the wizard made none.
inline cvx::target::TargetWindow* OpenMeasuringWindow(ProfilingMainDialog& wizard, cvx::target::Integer kind) {
    Corvex3PrintApp& app = App();
    const auto count = static_cast<std::size_t>(cvx::target::FindChartKind(kind)->patches);
    wizard.fRGBArray.assign(count, cvx::target::MakeColor(255, 255, 255));
    wizard.fLabArray.assign(count, cvx::profiling::LabColor(100, 0, 0));
    app.fSettings.fTemplate = kind;
    wizard.fPage = 5;
    cvx::fw::Dispatch([&] {
        wizard.DoCreateOurTarget(wizard.fRGBArray, wizard.fLabArray, true, false,
                                 app.fSettings.fSavedTargetWindowMode, false, true, 0, 0);
    });
    return dynamic_cast<cvx::target::TargetWindow*>(app.fTargetWindow);
}

}  // namespace cvx::wizard::testing
