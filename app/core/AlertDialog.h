#pragma once
// The application's alert window: a message with OK, optionally Cancel, and
// optionally a "Don't show this again" box. OK and Cancel only hide it; the
// caller reads DidCancel and DontShow afterwards.

#include <optional>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"

class AlertDialog : public cvx::dialogs::DontShowDialog {
public:
    AlertDialog(const std::string& message, bool withCancel);
    AlertDialog(const std::string& message, bool dontShowInitial, bool withCancel);

    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, AlertText)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PushButton, CancelButton)

    void OKButton_Action();
    void CancelButton_Action();
    bool DontShowText_MouseDown(int x, int y);

    void Event_Open() override;

    bool DidCancel() const { return fCancelled; }

    bool fCancelled = false;

    // The design, for tests that check where each control sits.
    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    void Build(const std::string& message, std::optional<bool> dontShow, bool withCancel);
};
