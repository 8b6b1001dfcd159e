#pragma once
// The first-run request for a page setup: it explains why one is needed,
// shows the two orientations (landscape recommended) and records which
// button was pressed. It does not run the page setup itself.

#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"

class InitialPageSetupDialog : public cvx::dialogs::DialogFrame {
public:
    // With cancelAllowed the Cancel button shows and Return presses
    // "Perform Page Setup..."; without it only a click on that button ends it.
    InitialPageSetupDialog(const std::string& message, bool cancelAllowed);

    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, AlertText)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(Canvas, Canvas1)
    CVX_CONTROL(Canvas, Canvas2)
    CVX_CONTROL(PushButton, CancelButton)
    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(Label, StaticText2)

    void OKButton_Action();
    void CancelButton_Action();
    void Event_Open() override;

    bool DidCancel() const { return fCancelled; }

    bool fCancelled = false;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};

namespace cvx::settingsui {
// The application's first-run request (DoOutputSetup with no stored set-up
// string): `message` (the warning as the application words it), no Cancel,
// run modally until the user presses "Perform Page Setup...". The caller
// then runs the system's page setup.
void ShowInitialPageSetupRequest(const std::string& message);
}  // namespace cvx::settingsui
