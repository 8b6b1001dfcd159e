/*
 * Implements the dark-frame steps and wires DialogFrame's open, activate and paint events to them;
 * DontShowDialog keeps its state in fDontShowChecked, set on setup and read back from the box only
 * when an answer hides the window.
 */
#include "DialogFrame.h"

#include <QPainter>

#include "Corvex3PrintApp.h"
#include "Globals422.h"

namespace cvx::dialogs {

namespace frame {

void BackgroundStep(cvx::fw::Window& window) {
    if (window.HasBackgroundColor()) window.SetHasBackgroundColor(false);
}

void PaintStep(cvx::fw::Window& window, QPainter& g) {
    // The channels are taken from bits 16–23, 8–15 and 0–7 of kFrameColor, and the asked area is
    // ignored.
    g.fillRect(0, 0, window.width() + 1, window.height() + 1,
               QColor((kFrameColor >> 16) & 255, (kFrameColor >> 8) & 255, kFrameColor & 255));
}

void ActivationStep(cvx::fw::Window& window) {
    if (App().NeedsRefreshFix()) window.repaint();
}

bool KeyStep(cvx::fw::Window& window, const std::string& key) {
    return Globals422::ProcessKeyDown(window, key);
}

}  // namespace frame

void DialogFrame::Event_Open() { frame::BackgroundStep(*this); }
void DialogFrame::Event_Activate() { frame::ActivationStep(*this); }
void DialogFrame::Event_Paint(QPainter& g, const QRect&) { frame::PaintStep(*this, g); }

void DontShowDialog::SetUpBox(std::optional<bool> initial) {
    // Without a state the pair is hidden and the noted state is false.
    if (!initial) {
        fDontShowChecked = false;
        DontShowBox().SetVisible(false);
        DontShowText().SetVisible(false);
        return;
    }
    DontShowBox().SetValue(*initial);
    DontShowBox().SetVisible(true);
    DontShowText().SetVisible(true);
    fDontShowChecked = *initial;
}

void DontShowDialog::FlipBox() { DontShowBox().SetValue(!DontShowBox().Value()); }

void DontShowDialog::HideNoting() {
    fDontShowChecked = DontShowBox().Value();
    Hide();
}

}  // namespace cvx::dialogs
