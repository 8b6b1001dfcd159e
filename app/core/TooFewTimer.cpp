/*
 * Wraps the framework timer as a one-shot timeout. Start arms a single run of fDefaultPeriod
 * milliseconds, Stop turns it off, and a firing calls the owner's DoTooFewTimeout. Each step runs
 * under Guarded with this module's number and its own location.
 */
#include "TooFewTimer.h"

#include "Corvex3PrintApp.h"

namespace cvx::core {

namespace {
constexpr int64_t M = TooFewTimer::kModuleNumber;
}

TooFewTimer::TooFewTimer(TooFewTimeoutOwner* owner) : fOwner(owner) {
    Guarded(M, 1, [&] {
        Init();
        Stop();
    });
}

void TooFewTimer::Init() {
    Guarded(M, 2, [&] { Stop(); });
}

void TooFewTimer::Start() {
    Guarded(M, 3, [&] {
        SetPeriod(fDefaultPeriod);
        SetMode(RunMode::Single);
    });
}

void TooFewTimer::Stop() {
    Guarded(M, 4, [&] { SetMode(RunMode::Off); });
}

// A null owner makes the firing do nothing.
void TooFewTimer::Event_Action() {
    if (fOwner != nullptr) fOwner->DoTooFewTimeout();
}

}  // namespace cvx::core
