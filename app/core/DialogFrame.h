#pragma once
// The dark frame that every small dialog shares: its colours, the four
// steps each window wires to its own events, and the 64 x 64 lozenge canvas
// at the window's top left.

#include <QRect>
#include <string>
#include <string_view>

#include "Framework.h"

class QPainter;

namespace cvx::dialogs {

inline constexpr cvx::fw::Color kFrameColor = cvx::fw::Rgb(47, 47, 47);
inline constexpr cvx::fw::Color kLabelColor = cvx::fw::Rgb(154, 154, 154);
inline constexpr cvx::fw::Color kValueColor = cvx::fw::Rgb(220, 220, 220);

// The lozenge canvas row of a design table (shows "CorvexPrintLozenge").
constexpr cvx::fw::ControlDesign LozengeCanvas(std::string_view name, int left = 30, int top = 26,
                                               int tabIndex = 0) {
    return {.name = name, .kind = cvx::fw::ControlKind::Canvas, .bounds = {left, top, 64, 64},
            .tabIndex = tabIndex, .picture = "CorvexPrintLozenge", .transparent = true,
            .takesFocus = false};
}

namespace frame {

// First step of each window's open handler: the stored background colour
// never shows; the paint step draws the background instead.
void BackgroundStep(cvx::fw::Window& window);
// Fills the whole window, one pixel beyond its right and bottom edges,
// whatever area was asked for.
void PaintStep(cvx::fw::Window& window, QPainter& g);
// Repaints the whole window on the systems that need it.
void ActivationStep(cvx::fw::Window& window);
// Return and Enter push the default button, Escape the cancel button.
bool KeyStep(cvx::fw::Window& window, const std::string& key);

}  // namespace frame
}  // namespace cvx::dialogs
