#pragma once
// The one-line text prompt window as DoTextPrompt uses it: built with the
// prompt and the default text, run modally, then read and closed. The
// window class itself belongs to the small dialogs; the application is given
// a factory for it.

#include <functional>
#include <memory>
#include <string>

class TextPromptModal {
public:
    virtual ~TextPromptModal() = default;
    virtual void ShowModal() = 0;
    virtual bool DidCancel() const = 0;
    virtual std::string Reply() const = 0;
    virtual void Close() = 0;
};

using TextPromptFactory =
    std::function<std::unique_ptr<TextPromptModal>(const std::string& prompt, const std::string& defaultText)>;
