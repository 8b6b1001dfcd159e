#pragma once
// The one-line name prompt: a prompt, a field holding the proposed name, OK
// and Cancel. No key presses a button and nothing is checked: OK answers
// whatever the field holds. The field's character limit is 255 while its
// text ends in one of the five file extensions, else 251.

#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "TextPromptModal.h"

namespace cvx::dialogs {

// A text field whose limit only bounds typing: lowering it below the text's
// length keeps the text (Qt's own limit would cut it).
class NameField : public cvx::fw::TextField {
public:
    using TextField::TextField;
    int Limit() const { return limit_; }
    void SetLimit(int limit);
    // Keeps the field's typing bound at the limit or the current length.
    void ApplyLimit();

private:
    int limit_ = 0;
};

// The length rule applied to a text: 255 or 251.
int NameLengthLimit(const QString& text);

}  // namespace cvx::dialogs

class TextPromptWindowModal : public cvx::dialogs::DialogFrame {
public:
    TextPromptWindowModal(const std::string& prompt, const std::string& defaultText);

    CVX_CONTROL(Canvas, IconCanvas)
    CVX_CONTROL(Label, PromptText)
    cvx::dialogs::NameField& ProfileNameText() { return ControlAs<cvx::dialogs::NameField>("ProfileNameText"); }
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PushButton, CancelButton)

    void ProfileNameText_TextChange();
    void OKButton_Action();
    void CancelButton_Action();
    void Event_Open() override;

    bool DidCancel();
    std::string Reply();

    bool fCancelled = false;
    std::string fReply;
    int64_t fMyModuleNumber = 17;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};

namespace cvx::dialogs {
// The application's DoTextPrompt runs this window through the factory.
TextPromptFactory TextPromptWindowFactory();
}  // namespace cvx::dialogs
