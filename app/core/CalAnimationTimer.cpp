/*
 * Cycles a canvas backdrop through the up, middle and down pictures with a three-state index (0,
 * 1, 2). Start shows the up picture at once and arms the first firing. Each firing moves to the
 * next picture and then sets the period stored for the new index. Traced: up is shown at start,
 * middle after 1000 ms, down 1000 ms later, and up again after 1500 ms. StopBottom only takes
 * effect at the firing that would leave the down picture.
 */
#include "CalAnimationTimer.h"

#include "Corvex3PrintApp.h"

namespace cvx::core {

namespace {
constexpr int64_t M = CalAnimationTimer::kModuleNumber;
}

CalAnimationTimer::CalAnimationTimer(void* owner) : fOwner(owner) {
    Guarded(M, 1, [&] {
        Init();
        Stop();
    });
}

void CalAnimationTimer::Init() {
    Guarded(M, 2, [&] { Stop(); });
}

void CalAnimationTimer::Start(const std::optional<QPixmap>& up, const std::optional<QPixmap>& middle,
                              const std::optional<QPixmap>& down, AnimationCanvas* canvas) {
    Guarded(M, 3, [&] {
        fPictureUp = up;
        fPictureMiddle = middle;
        fPictureDown = down;
        fCanvas = canvas;
        fAnimateIndex = 0;
        // The first firing comes after fAnimatePeriod[0], which is 1000 ms.
        SetPeriod(fAnimatePeriod[0]);
        fStopBottom = false;
        if (fCanvas != nullptr) {
            if (fPictureUp) fCanvas->SetBackdrop(*fPictureUp);
            fCanvas->Redraw();
        }
        fIsRunning = true;
        SetMode(RunMode::Single);
    });
}

void CalAnimationTimer::Stop() {
    Guarded(M, 4, [&] {
        fIsRunning = false;
        SetMode(RunMode::Off);
    });
}

void CalAnimationTimer::StopBottom() {
    // The request is ignored while stopped, and Start clears the flag, so a halt request never
    // carries into a later run.
    if (fIsRunning) fStopBottom = true;
}

void CalAnimationTimer::Event_Action() {
    // With no canvas the firing returns before the timer is re-armed, so no further firings come.
    if (fCanvas == nullptr) return;
    bool changed = false;
    switch (fAnimateIndex) {
        case 0:
            if (fPictureMiddle) {
                fCanvas->SetBackdrop(*fPictureMiddle);
                changed = true;
            }
            fAnimateIndex = 1;
            break;
        case 1:
            if (fPictureDown) {
                fCanvas->SetBackdrop(*fPictureDown);
                changed = true;
            }
            fAnimateIndex = 2;
            break;
        case 2:
            // The halt is checked only while the down picture is showing, so the animation stops
            // with that picture on the canvas.
            if (fStopBottom) {
                Stop();
                return;
            }
            if (fPictureUp) {
                fCanvas->SetBackdrop(*fPictureUp);
                changed = true;
            }
            fAnimateIndex = 0;
            break;
        default: break;
    }
    // A missing picture leaves the previous backdrop in place, but the index and timing still
    // advance.
    if (changed) fCanvas->Redraw();
    // The index is always 0 to 2 here, and the bounds check keeps the array access within range.
    if (fAnimateIndex >= 0 && fAnimateIndex < 3) SetPeriod(fAnimatePeriod[static_cast<size_t>(fAnimateIndex)]);
    SetMode(RunMode::Single);
}

}  // namespace cvx::core
