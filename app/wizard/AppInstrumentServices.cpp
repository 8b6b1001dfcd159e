/*
 * Forwards the instrument controller's requests to the application object: alerts, quitting,
 * sounds, coded exception reports, saved settings, Lab-to-RGB conversion and the wall clock. It
 * also supplies the yes/no question as a fresh YesOrNoDialog per call, and a button hand-over that
 * installs the instrument button bridge and passes presses to it.
 */
#include "AppInstrumentServices.h"

#include <QDateTime>

#include "Corvex3PrintApp.h"
#include "InstrumentButtonBridge.h"
#include "YesOrNoDialog.h"

namespace cvx::wizard {

void AppInstrumentServices::Alert(const std::string& message) { App().DoAlert(message, false, false); }
void AppInstrumentServices::Quit() { App().DoQuit(); }
void AppInstrumentServices::PlaySound(int n) { App().PlaySound(n); }
void AppInstrumentServices::Beep() { App().DoBeep(); }

void AppInstrumentServices::HandleExceptionByCode(std::exception_ptr error, int module, int location) {
    App().HandleExceptionByCode(error, module, location, true);
}

// Copies at most five saved values; missing entries stay 0 and extra ones are ignored, e.g. saved
// {7, 8} gives {7, 8, 0, 0, 0}.
std::array<std::int64_t, 5> AppInstrumentServices::TorvaneConfig() const {
    const std::vector<std::int64_t>& saved = App().fSettings.fTorvaneConfigArray;
    std::array<std::int64_t, 5> values{};
    for (std::size_t i = 0; i < values.size() && i < saved.size(); ++i) values[i] = saved[i];
    return values;
}

bool AppInstrumentServices::PretendCalibrated() const { return App().fSettings.fPretendCalibrated; }

bool AppInstrumentServices::MatchLabToRGB(float L, float a, float b, int& R, int& G, int& B, int kind) {
    return App().fColour.DoMatchLabToRGBLCMS2(L, a, b, R, G, B, kind);
}

// Milliseconds since the epoch divided by 1000, so fractions of a second are kept: 1500 ms gives
// 1.5.
double AppInstrumentServices::NowSeconds() const {
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

bool YesOrNoQuestion::Ask(const std::string& prompt, const std::string& noCaption, const std::string& yesCaption) {
    YesOrNoDialog dialog;
    dialog.SetPrompt(prompt);
    dialog.SetNoYesButtons(noCaption, yesCaption);
    // The answer is whatever the dialog's GetResponse reports.
    return dialog.GetResponse();
}

namespace {

class ButtonTimerHandOver : public cvx::profiling::ButtonHandOver {
public:
    void MakeReady() override { cvx::core::InstrumentButtonBridge::Instance().Install(); }
    // The press is passed on as button 0; being noexcept, nothing thrown here may escape.
    void HandPress() noexcept override { cvx::core::InstrumentButtonBridge::OnButtonPress(0); }
};

}  // namespace

std::shared_ptr<cvx::profiling::ButtonHandOver> MakeButtonTimerHandOver() {
    return std::make_shared<ButtonTimerHandOver>();
}

}  // namespace cvx::wizard
