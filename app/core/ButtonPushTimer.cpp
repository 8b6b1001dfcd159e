/*
 * A one-shot timer whose public methods each run under Guarded with module 10 and their own
 * location number (1 to 5). A failure is reported with that module and location number, and
 * Guarded passes quit as true, so the run ends. The constructor calls Init, which stops the timer
 * before setting the new period. Start then arms a single firing. Event_Action raises the finished
 * flag before it acts, so HasFinished is already true even when the push or the window call fails.
 */
#include "ButtonPushTimer.h"

#include "Corvex3PrintApp.h"
#include "WindowRoles.h"

namespace cvx::core {

namespace {
constexpr int64_t M = ButtonPushTimer::kModuleNumber;
}

std::function<cvx::fw::Window*()>& ButtonPushTimer::FrontWindowSource() {
    // This is a function-local static, so a source set by tests stays in effect for the rest of
    // the run.
    static std::function<cvx::fw::Window*()> source = [] { return FirstVisibleWindow(); };
    return source;
}

ButtonPushTimer::ButtonPushTimer(cvx::fw::PushButton* button, cvx::fw::Window* window, int64_t dispatch,
                                 bool isJX3Button, int64_t periodMs)
    : fButton(button), fIsJX3Button(isJX3Button), fWindow(window), fWindowDispatch(dispatch) {
    Guarded(M, 1, [&] { Init(periodMs); });
}

void ButtonPushTimer::Init(int64_t periodMs) {
    Guarded(M, 2, [&] {
        Stop();
        fPeriod = periodMs;
        SetPeriod(periodMs);
    });
}

void ButtonPushTimer::Start() {
    Guarded(M, 3, [&] { SetMode(RunMode::Single); });
}

void ButtonPushTimer::Stop() {
    Guarded(M, 4, [&] { SetMode(RunMode::Off); });
}

void ButtonPushTimer::Event_Action() {
    Guarded(M, 5, [&] {
        fHasFinished.store(true);
        if (fButton != nullptr) {
            fButton->Push();
        } else if (fIsJX3Button) {
            HandToFrontWindow();
        } else {
            WindowAction();
        }
    });
}

void ButtonPushTimer::HandToFrontWindow() {
    // An emptied source counts as no front window, so the press is dropped.
    cvx::fw::Window* front = FrontWindowSource() ? FrontWindowSource()() : nullptr;
    if (front == nullptr) return;
    if (auto* measuring = dynamic_cast<MeasuringWindow*>(front)) {
        measuring->DoGetMeas(false);
    } else if (auto* acting = dynamic_cast<InstrumentActionWindow*>(front)) {
        acting->DoJX3Action();
    }
    // Any other window: the press is dropped.
}

void ButtonPushTimer::WindowAction() {
    if (fWindow == nullptr) return;
    // A dispatch code of -1 means closing the window instead of dispatching a code to it.
    if (fWindowDispatch == -1) {
        cvx::fw::Window* w = fWindow;
        // fWindow is cleared before Close, so a later firing finds no window and
        // TargetWindowOfTimer no longer returns the closed one.
        fWindow = nullptr;
        w->Close();
    } else if (auto* target = dynamic_cast<TargetWindowRole*>(fWindow)) {
        target->Dispatch(fWindowDispatch);
    }
}

}  // namespace cvx::core
