/*
 * Builds the name-prompt window from static design tables, wires its text field, OK and Cancel
 * handlers, and exposes the result through DidCancel and Reply. The constructor gets the field's
 * limit from the proposed name through NameLengthLimit, cuts the name to that limit, and sets it
 * with signals blocked. Each later text change works the limit out again, so adding or removing a
 * listed extension moves it between 255 and 251. OK stores the field's text and Cancel raises the
 * cancel flag; both only hide the window, and Event_Open clears both at each opening.
 * TextPromptRun wraps one window so that TextPromptWindowFactory can hand it out as a
 * TextPromptModal.
 */
#include "TextPromptWindowModal.h"

#include <array>
#include <memory>

#include <QSignalBlocker>

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using cvx::dialogs::NameField;

namespace {

// Locations passed to Guarded with fMyModuleNumber, one for each guarded method, so every guarded
// body is tagged with the method it runs in.
enum Location : int64_t {
    kLocConstructor = 1, kLocDidCancel = 2, kLocReply = 3, kLocOpen = 4,
    kLocCancel = 5, kLocOK = 6, kLocTextChange = 7,
};

constexpr int kLimitWithExtension = 255;
// Four below the extension limit, the same width as the four-character tail that NameLengthLimit
// compares.
constexpr int kLimitWithoutExtension = 251;

const WindowDesign kDesign = cvx::dialogs::DialogDesign(
    {.width = 527, .height = 153, .title = NVK_21_Strings::kEmptyString, .placement = Placement::ParentCentred});

// Makes the ProfileNameText entry a NameField; ProfileNameText() casts the control to NameField,
// so this factory must stay.
Control* MakeNameField(QWidget* parent) { return new NameField(parent); }

const ControlDesign kControls[] = {
    cvx::dialogs::LozengeCanvas("IconCanvas", 30, 26, 0),
    {.name = "PromptText", .kind = ControlKind::Label, .bounds = {123, 26, 375, 28}, .tabIndex = 1,
     .textColor = cvx::dialogs::kLabelColor, .align = Align::Left, .multiline = true,
     .transparent = true},
    {.name = "ProfileNameText", .kind = ControlKind::TextField, .bounds = {123, 67, 375, 22},
     .tabIndex = 2, .textColor = cvx::dialogs::kValueColor, .fillColor = Rgb(62, 62, 62),
     .align = Align::Left, .maxLength = 31, .factory = MakeNameField},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {345, 111, 99, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {217, 111, 99, 22},
     .tabIndex = 4, .text = NVK_21_Strings::kCancel},
};

// Bound by control name and event to the methods named ControlName_Event below.
const HandlerBinding<TextPromptWindowModal> kHandlers[] = {
    CVX_HANDLER(TextPromptWindowModal, ProfileNameText, TextChange),
    CVX_HANDLER(TextPromptWindowModal, OKButton, Action),
    CVX_HANDLER(TextPromptWindowModal, CancelButton, Action),
};

// Runs the window for DoTextPrompt, which knows it only by this interface.
class TextPromptRun final : public TextPromptModal {
public:
    // The window's constructor already shows it, so the window exists and is visible as soon as
    // this object is built.
    TextPromptRun(const std::string& prompt, const std::string& defaultText)
        : window_(std::make_unique<TextPromptWindowModal>(prompt, defaultText)) {}
    void ShowModal() override { window_->ShowModal(); }
    bool DidCancel() const override { return window_->DidCancel(); }
    std::string Reply() const override { return window_->Reply(); }
    void Close() override { window_->Close(); }

private:
    std::unique_ptr<TextPromptWindowModal> window_;
};

}  // namespace

namespace cvx::dialogs {

// Compares the last four characters against each extension, ignoring case, and returns the higher
// limit on the first match. A text shorter than four characters is compared whole, because
// right(4) returns all of it.
int NameLengthLimit(const QString& text) {
    const QString tail = text.right(4).toLower();
    using Constant = std::string (*)(std::string_view);
    // Each entry is a text constant that is called to get its extension.
    const std::array<Constant, 5> extensions = {
        NVK_21_Strings::kExtensionICC, NVK_21_Strings::kExtensionICM, NVK_21_Strings::kExtensionXML,
        NVK_21_Strings::kExtensionAmp, NVK_21_Strings::kExtensionTxt};
    for (Constant extension : extensions) {
        if (tail.compare(QString::fromStdString(extension({})), Qt::CaseInsensitive) == 0) {
            return kLimitWithExtension;
        }
    }
    return kLimitWithoutExtension;
}

void NameField::SetLimit(int limit) {
    limit_ = limit;
    ApplyLimit();
}

void NameField::ApplyLimit() {
    // Never below the current length, so a lower limit does not cut existing text. For example,
    // with limit 251 and 253 characters the bound is 253: the user can delete characters but
    // cannot add any.
    const int bound = std::max(limit_, static_cast<int>(text().size()));
    // Returns early so the cursor and selection are only touched when Qt's bound actually changes.
    if (maxLength() == bound) return;
    // Changing Qt's bound resets the cursor; the user's place is kept.
    const int cursor = cursorPosition();
    const int selected = selectionStart();
    const int selectedLength = selectionLength();
    setMaxLength(bound);
    // selectionStart is negative when nothing is selected; in that case only the cursor is put
    // back.
    if (selected >= 0) {
        setSelection(selected, selectedLength);
    } else {
        setCursorPosition(cursor);
    }
}

}  // namespace cvx::dialogs

const WindowDesign& TextPromptWindowModal::Design() { return kDesign; }
std::span<const ControlDesign> TextPromptWindowModal::ControlDesigns() { return kControls; }

TextPromptWindowModal::TextPromptWindowModal(const std::string& prompt, const std::string& defaultText) {
    fMyModuleNumber = 17;
    Guarded(fMyModuleNumber, kLocConstructor, [&] {
        Create<TextPromptWindowModal>(kDesign, kControls, kHandlers);
        QString name = QString::fromStdString(defaultText);
        const int limit = cvx::dialogs::NameLengthLimit(name);
        // Example: a 300-character name without an extension gets limit 251 and is cut to 251
        // characters before it reaches the field.
        if (limit < name.size()) name.truncate(limit);
        PromptText().SetText(prompt);
        NameField& field = ProfileNameText();
        // The limit is set before the text, so the bound already fits the cut name when setText
        // runs.
        field.SetLimit(limit);
        {
            // The proposed name keeps the limit found for it until the user
            // changes the text.
            const QSignalBlocker quiet(field);
            field.setText(name);
        }
        Show();
    });
}

void TextPromptWindowModal::Event_Open() {
    Guarded(fMyModuleNumber, kLocOpen, [&] {
        DialogFrame::Event_Open();
        // Reset at each opening so a window shown again does not report the previous answer.
        fCancelled = false;
        fReply.clear();
    });
}

void TextPromptWindowModal::ProfileNameText_TextChange() {
    Guarded(fMyModuleNumber, kLocTextChange, [&] {
        NameField& field = ProfileNameText();
        const int limit = cvx::dialogs::NameLengthLimit(field.text());
        // Sets the new limit when the rule changes. Otherwise it applies the same limit again so
        // the bound follows the text down: at limit 251, deleting from 253 to 252 characters
        // lowers the bound to 252.
        if (field.Limit() != limit) {
            field.SetLimit(limit);
        } else {
            field.ApplyLimit();
        }
    });
}

void TextPromptWindowModal::OKButton_Action() {
    Guarded(fMyModuleNumber, kLocOK, [&] {
        fCancelled = false;
        // Nothing is checked, so an empty field is answered as an empty reply.
        fReply = ProfileNameText().Text();
        Hide();
    });
}

void TextPromptWindowModal::CancelButton_Action() {
    Guarded(fMyModuleNumber, kLocCancel, [&] {
        fCancelled = true;
        Hide();
    });
}

// True only when Cancel was pressed since the last opening.
bool TextPromptWindowModal::DidCancel() {
    return Guarded(fMyModuleNumber, kLocDidCancel, [&] { return fCancelled; });
}

std::string TextPromptWindowModal::Reply() {
    return Guarded(fMyModuleNumber, kLocReply, [&] { return fReply; });
}

namespace cvx::dialogs {

TextPromptFactory TextPromptWindowFactory() {
    // Each call builds a new window, wrapped in its own TextPromptRun.
    return [](const std::string& prompt, const std::string& defaultText) -> std::unique_ptr<TextPromptModal> {
        return std::make_unique<TextPromptRun>(prompt, defaultText);
    };
}

}  // namespace cvx::dialogs
