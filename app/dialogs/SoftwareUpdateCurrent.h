#pragma once
// The up-to-date result: the installed and the latest version and a line
// that says the installed one is current (or newer than the one on offer).
// Its OK button closes it.

#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"

class SoftwareUpdateCurrent : public cvx::dialogs::DialogFrame {
public:
    SoftwareUpdateCurrent();

    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(Label, mLatest)
    CVX_CONTROL(Label, mCurrent)
    CVX_CONTROL(Label, DescriptionText)
    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(PushButton, PB_OK1)

    void mCurrent_Open();
    void PB_OK1_Action();
    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};
