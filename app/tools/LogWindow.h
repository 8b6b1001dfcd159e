#pragma once
// A window that collects lines of text, with Clear and Separator buttons.
// No command opens it; the application writes no log.

#include <span>
#include <string>

#include "Framework.h"

class LogWindow : public cvx::fw::Window {
public:
    LogWindow();

    CVX_CONTROL(TextViewer, LogText)
    CVX_CONTROL(PushButton, ClearButton)
    CVX_CONTROL(PushButton, SeparatorButton)

    // Appends the text and a line ending; the scroll position moves on by one.
    void AddText(const std::string& text);
    void BlankLine();

    bool ClearButton_MouseDown(int x, int y);
    bool SeparatorButton_MouseDown(int x, int y);

    // The text area's scroll position.
    int ScrollPosition();

    static std::span<const cvx::fw::ControlDesign> ControlDesigns();
};
