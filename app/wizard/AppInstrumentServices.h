#pragma once
// The application as the instrument controller sees it: alerts, quit,
// sounds, the coded report, the second model's saved trigger values, the
// display conversion and the clock; the yes/no question through the
// YesOrNoDialog; and the driver's button reaching the main thread through
// the application's button timer.

#include <memory>

#include "ButtonHandOver.h"
#include "InstrumentServices.h"

namespace cvx::wizard {

class AppInstrumentServices : public cvx::instrument::InstrumentApplication {
public:
    void Alert(const std::string& message) override;
    void Quit() override;
    void PlaySound(int n) override;
    void Beep() override;
    void HandleExceptionByCode(std::exception_ptr error, int module, int location) override;
    std::array<std::int64_t, 5> TorvaneConfig() const override;
    bool PretendCalibrated() const override;
    bool MatchLabToRGB(float L, float a, float b, int& R, int& G, int& B, int kind) override;
    double NowSeconds() const override;
};

class YesOrNoQuestion : public cvx::instrument::YesNoQuestion {
public:
    bool Ask(const std::string& prompt, const std::string& noCaption, const std::string& yesCaption) override;
};

// The engine front end's button hand-over as the application's instrument
// button timer: ready means a fresh timer, a press goes through the bridge.
std::shared_ptr<cvx::profiling::ButtonHandOver> MakeButtonTimerHandOver();

}  // namespace cvx::wizard
