#pragma once
// The target window's strip-reading timeout: fires 2000 ms after Start
// unless the next reading stops it first.

#include <cstdint>

#include "Framework.h"

namespace cvx::core {

class TooFewTimeoutOwner {
public:
    virtual ~TooFewTimeoutOwner() = default;
    virtual void DoTooFewTimeout() = 0;
};

class TooFewTimer : public cvx::fw::Timer {
public:
    explicit TooFewTimer(TooFewTimeoutOwner* owner);
    void Event_Action() override;
    void Init();
    void Start();
    void Stop();

    int64_t fDefaultPeriod = 2000;
    static constexpr int64_t kModuleNumber = 191;

private:
    TooFewTimeoutOwner* fOwner;
};

}  // namespace cvx::core
