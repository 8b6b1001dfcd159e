/*
 * Keeps lines of text in one scrolling, read-only text viewer that grows with the window, with a
 * Clear button that empties it and a Separator button that adds a dashed line. AddText is the one
 * way text gets in: BlankLine and the Separator handler both go through it, and each call rebuilds
 * the whole text from the old text plus one new line.
 */
#include "LogWindow.h"

#include <QScrollBar>

using namespace cvx::fw;

namespace {

const WindowDesign kDesign = {.width = 400, .height = 600, .frame = FrameKind::Document,
                              .title = "CorvexPRINT Log", .resizable = true, .hasCloseButton = false,
                              .hasMinimizeButton = true, .hasMaximizeButton = true, .visible = true,
                              .minWidth = 64, .minHeight = 64, .maxWidth = 32000, .maxHeight = 32000};

// LogText is anchored on all four sides so it grows with the window; the buttons stay pinned to
// the bottom corners.
const ControlDesign kControls[] = {
    {.name = "LogText", .kind = ControlKind::TextViewer, .bounds = {20, 20, 360, 541}, .tabIndex = 0,
     .textColor = Rgb(0, 0, 0), .fillColor = Rgb(255, 255, 255), .multiline = true,
     .anchors = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom},
    {.name = "ClearButton", .kind = ControlKind::PushButton, .bounds = {298, 573, 82, 20}, .tabIndex = 1,
     .text = "Clear", .anchors = kAnchorRight | kAnchorBottom},
    {.name = "SeparatorButton", .kind = ControlKind::PushButton, .bounds = {20, 573, 89, 20}, .tabIndex = 2,
     .text = "Separator", .anchors = kAnchorLeft | kAnchorBottom},
};

const HandlerBinding<LogWindow> kHandlers[] = {
    CVX_HANDLER(LogWindow, ClearButton, MouseDown),
    CVX_HANDLER(LogWindow, SeparatorButton, MouseDown),
};

}  // namespace

std::span<const ControlDesign> LogWindow::ControlDesigns() { return kControls; }

LogWindow::LogWindow() { Create<LogWindow>(kDesign, kControls, kHandlers); }

int LogWindow::ScrollPosition() { return LogText().verticalScrollBar()->value(); }

void LogWindow::AddText(const std::string& text) {
    // The whole existing text is read back and set again with the new line at its end, so each
    // append costs time in proportion to everything already logged.
    LogText().setPlainText(LogText().toPlainText() + QString::fromStdString(text) + QLatin1Char('\n'));
    QScrollBar* bar = LogText().verticalScrollBar();
    // The scroll bar is moved on by a single step, not to the bottom.
    bar->setValue(bar->value() + 1);
}

// An empty string through AddText leaves just the line ending.
void LogWindow::BlankLine() { AddText({}); }

bool LogWindow::ClearButton_MouseDown(int, int) {
    LogText().setPlainText({});
    // Scrolls back to the top once the text is gone.
    LogText().verticalScrollBar()->setValue(0);
    return false;
}

bool LogWindow::SeparatorButton_MouseDown(int, int) {
    AddText("---------------");
    return false;
}
