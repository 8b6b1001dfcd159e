#pragma once
// The white-calibration animation: three pictures in turn as a canvas's
// backdrop (top 1000 ms, middle 1000 ms, bottom 1500 ms, again), halting on
// the bottom picture when asked.

#include <QPixmap>
#include <array>
#include <cstdint>
#include <optional>

#include "Framework.h"

namespace cvx::core {

// The canvas the animation draws on.
class AnimationCanvas {
public:
    virtual ~AnimationCanvas() = default;
    virtual void SetBackdrop(const QPixmap& picture) = 0;
    virtual void Redraw() = 0;
};

// A framework canvas as the animation's canvas.
class FrameworkAnimationCanvas : public AnimationCanvas {
public:
    explicit FrameworkAnimationCanvas(cvx::fw::Canvas& canvas) : canvas_(canvas) {}
    void SetBackdrop(const QPixmap& picture) override { canvas_.Backdrop = picture; }
    void Redraw() override { canvas_.update(); }

private:
    cvx::fw::Canvas& canvas_;
};

class CalAnimationTimer : public cvx::fw::Timer {
public:
    explicit CalAnimationTimer(void* owner = nullptr);

    void Event_Action() override;
    void Init();
    void Start(const std::optional<QPixmap>& up, const std::optional<QPixmap>& middle,
               const std::optional<QPixmap>& down, AnimationCanvas* canvas);
    void Stop();
    bool IsRunning() const { return fIsRunning; }
    void StopBottom();
    int64_t AnimateIndex() const { return fAnimateIndex; }

    static constexpr int64_t kModuleNumber = 199;

private:
    void* fOwner;
    int64_t fAnimateIndex = 0;
    std::array<int64_t, 3> fAnimatePeriod{1000, 1000, 1500};
    std::optional<QPixmap> fPictureUp, fPictureMiddle, fPictureDown;
    AnimationCanvas* fCanvas = nullptr;
    bool fIsRunning = false;
    bool fStopBottom = false;
};

}  // namespace cvx::core
