#pragma once
// The dark frame that every small dialog shares: its colours and window
// design, the 64 x 64 lozenge canvas at the window's top left, the steps
// each window runs on its own events, and DialogFrame, the base class that
// wires those steps for the dialogs drawn on the dark frame.

#include <QRect>
#include <optional>
#include <string>
#include <string_view>

#include "Framework.h"

class QPainter;

namespace cvx::dialogs {

inline constexpr cvx::fw::Color kFrameColor = cvx::fw::Rgb(47, 47, 47);
inline constexpr cvx::fw::Color kLabelColor = cvx::fw::Rgb(154, 154, 154);
inline constexpr cvx::fw::Color kValueColor = cvx::fw::Rgb(220, 220, 220);

// What sets one dark dialog apart from the others.
struct DialogLook {
    int width = 0;
    int height = 0;
    cvx::fw::Text title{};
    cvx::fw::Placement placement = cvx::fw::Placement::MainScreenCentred;
    cvx::fw::FrameKind frame = cvx::fw::FrameKind::MovableModal;
    bool visible = false;
};

// The window design of a dark dialog: fixed size, no title-bar buttons, the
// frame colour stored as its background.
constexpr cvx::fw::WindowDesign DialogDesign(const DialogLook& look) {
    return {.width = look.width,
            .height = look.height,
            .frame = look.frame,
            .title = look.title,
            .resizable = false,
            .hasCloseButton = false,
            .hasMinimizeButton = false,
            .hasMaximizeButton = false,
            .visible = look.visible,
            .hasBackgroundColor = true,
            .backgroundColor = kFrameColor,
            .placement = look.placement};
}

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

// A dialog on the dark frame: opening runs the background step, activation
// and painting their steps. A window that does more on opening overrides
// Event_Open and calls this class's first.
class DialogFrame : public cvx::fw::Window {
public:
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Paint(QPainter& g, const QRect& area) override;
};

// A dark dialog that may offer "Don't show this again": the box
// `DontShowBox` and the words `DontShowText` beside it, which flip the box
// when clicked. The state is noted when an answer button hides the window.
class DontShowDialog : public DialogFrame {
public:
    CVX_CONTROL(CheckBox, DontShowBox)
    CVX_CONTROL(Label, DontShowText)

    bool DontShow() const { return fDontShowChecked; }
    bool fDontShowChecked = false;

protected:
    // Shows the pair with the box ticked as given, or hides it without a
    // state.
    void SetUpBox(std::optional<bool> initial);
    void FlipBox();
    // An answer button's last step: notes the box's state, then hides the
    // window (which ends a modal run).
    void HideNoting();
};

}  // namespace cvx::dialogs
