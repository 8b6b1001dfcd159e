/*
 * Wraps the framework Timer as a one-shot collection timer. Start sets a period, 250 ms by
 * default, and single mode. Stop turns the timer off. When it fires, Event_Action clears
 * fIsRunning and then calls OnCollected. Each body except Event_Action runs inside Guarded with
 * module number 291 and its own step number.
 */
#include "OpenDocumentTimer.h"

#include "Corvex3PrintApp.h"

namespace cvx::core {

namespace {
constexpr int64_t M = OpenDocumentTimer::kModuleNumber;
}

OpenDocumentTimer::OpenDocumentTimer() {
    Guarded(M, 1, [&] {
        Init();
        Stop();
    });
}

void OpenDocumentTimer::Init() {
    Guarded(M, 2, [&] { Stop(); });
}

void OpenDocumentTimer::Start() { Start(fDefaultPeriod); }

void OpenDocumentTimer::Start(int64_t periodMs) {
    Guarded(M, 3, [&] {
        SetPeriod(periodMs);
        SetMode(RunMode::Single);
        fIsRunning = true;
    });
}

void OpenDocumentTimer::Stop() {
    Guarded(M, 4, [&] {
        fIsRunning = false;
        SetMode(RunMode::Off);
    });
}

void OpenDocumentTimer::Event_Action() {
    // The flag is cleared before the callback, so a Start made from inside OnCollected leaves it
    // true.
    fIsRunning = false;
    if (OnCollected) OnCollected();
}

}  // namespace cvx::core
