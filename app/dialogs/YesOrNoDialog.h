#pragma once
// The shared yes/no question: a prompt, a no button on the left and a yes
// button on the right with captions of the caller's choice, and optionally a
// "Don't show this again" box. GetResponse runs it modally; the buttons only
// hide it, and the caller releases it.

#include <optional>
#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"

class YesOrNoDialog : public cvx::dialogs::DontShowDialog {
public:
    // The plain form: no box; DontShow gives False.
    YesOrNoDialog();
    // The form with the box, which starts in the given state.
    explicit YesOrNoDialog(bool dontShowInitial);

    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PushButton, CancelButton)
    CVX_CONTROL(Label, PromptText)
    CVX_CONTROL(Canvas, AlertCanvas)

    void OKButton_Action();
    void CancelButton_Action();
    bool DontShowText_MouseDown(int x, int y);
    void Event_Open() override;

    // Runs the window modally; True for the yes button, False for no.
    bool GetResponse();
    void SetPrompt(const std::string& prompt);
    // noCaption goes on the left button, yesCaption on the right one.
    void SetNoYesButtons(const std::string& noCaption, const std::string& yesCaption);

    bool fResponse = false;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    void Build(std::optional<bool> dontShow);
};
