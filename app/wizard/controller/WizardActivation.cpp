// The wizard's activation: the windows that must stay in front of it (the
// information windows, a shown target window) come forward again.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TargetWindow.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocEventActivate = 99;

// The window as a target window shown on its own and not closing, or null.
cvx::target::TargetWindow* ShownTarget(cvx::fw::Window* window) {
    auto* target = dynamic_cast<cvx::target::TargetWindow*>(window);
    if (target == nullptr || !target->IsOnScreen() || target->fIsClosing) return nullptr;
    return target;
}

}  // namespace

void ProfilingMainDialog::Event_Activate() {
    try {
        Corvex3PrintApp& app = App();
        if (app.fQuitting) return;
        if (app.fNumInfoWindows > 0) {
            if (fShowInfoWindows) fShowInfoWindows();
            return;
        }
        // On the proof page the measuring window may stay behind.
        cvx::target::TargetWindow* target = fPage != 8 ? ShownTarget(app.fTargetWindow) : nullptr;
        if (target == nullptr) target = ShownTarget(OurTargetWindow());
        if (target == nullptr) return;
        app.DoBeep();
        target->Show();
    } catch (...) {
        App().HandleExceptionByCode(std::current_exception(), fMyModuleNumber, kLocEventActivate, true);
    }
}

}  // namespace cvx::wizard
