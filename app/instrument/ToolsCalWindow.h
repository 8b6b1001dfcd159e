#pragma once
// The calibration window: white-calibrates the wizard's instrument outside
// the wizard. One attempt starts with the instrument's button (handed over
// by the button timer) or, before any attempt, with Enter, Return, space or
// a measuring key. Tools > Calibrate shows it modally and closes it once its
// button has hidden it.

#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "InstrumentOwner.h"
#include "WindowRoles.h"

class ToolsCalWindow : public cvx::dialogs::DialogFrame, public cvx::core::InstrumentActionWindow {
public:
    static constexpr int kModuleNumber = 18;

    explicit ToolsCalWindow(cvx::instrument::InstrumentOwner& owner);

    CVX_CONTROL(Label, WaitingPrompt)
    CVX_CONTROL(Label, MainPrompt)
    CVX_CONTROL(PushButton, CancelOKButton)
    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(ProgressWheel, CalProgressWheel)
    CVX_CONTROL(Label, lrLabel)

    void CancelOKButton_Action();
    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_Close() override {}
    bool Event_CancelClose() override { return false; }
    void DoJX3Action() override;

    void DoWhiteCal();
    void SetupWhiteCal();
    bool VelmarDidPassCalibration(bool passed);

    bool fCalibratingWhite = false;
    bool fCalibrated = false;
    int64_t fMyModuleNumber = kModuleNumber;

    static const cvx::fw::WindowDesign& Design();

private:
    cvx::instrument::RB_JX3& Controller();

    cvx::instrument::InstrumentOwner& fOwner;
};
