#pragma once
// The offer of a newer version: the installed and the latest version, a
// disclosure that uncovers the reply's reason text below a separator, and
// OK and Cancel. ShowModal returns the button that ended it; the buttons
// only hide the window and the caller releases it.

#include <span>
#include <string>

#include "DialogFrame.h"
#include "DisclosureTriangle.h"
#include "Framework.h"
#include "Separator.h"

class SoftwareUpdateAvailable : public cvx::dialogs::DialogFrame {
public:
    SoftwareUpdateAvailable();

    static constexpr int kCollapsedHeight = 197;
    static constexpr int kDisclosedHeight = 292;

    CVX_CONTROL(Label, StaticText1)
    cvx::dialogs::DisclosureTriangle& DisclosureTriangle1() {
        return ControlAs<cvx::dialogs::DisclosureTriangle>("DisclosureTriangle1");
    }
    CVX_CONTROL(Label, MoreInfoText)
    CVX_CONTROL(Label, mInfo)
    CVX_CONTROL(Label, mLatest)
    CVX_CONTROL(Label, mCurrent)
    CVX_CONTROL(CheckBox, IDNEVER)
    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(PushButton, IDCANCEL)
    CVX_CONTROL(PushButton, IDOK)
    CVX_CONTROL(PushButton, IDLATER)
    cvx::dialogs::Separator& Separator1() { return ControlAs<cvx::dialogs::Separator>("Separator1"); }

    void DisclosureTriangle1_Action();
    bool MoreInfoText_MouseDown(int x, int y);
    void mCurrent_Open();
    void IDCANCEL_Action();
    void IDOK_Action();
    void IDLATER_Action();
    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;

    // Runs the window modally; the button that ended it, or null when the
    // window went away without a press.
    cvx::fw::PushButton* ShowModal();

    cvx::fw::PushButton* rVal = nullptr;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    void Answer(cvx::fw::PushButton& button);
};
