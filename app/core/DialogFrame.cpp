#include "DialogFrame.h"

#include <QPainter>

#include "Corvex3PrintApp.h"
#include "Globals422.h"

namespace cvx::dialogs::frame {

void BackgroundStep(cvx::fw::Window& window) {
    if (window.HasBackgroundColor()) window.SetHasBackgroundColor(false);
}

void PaintStep(cvx::fw::Window& window, QPainter& g) {
    g.fillRect(0, 0, window.width() + 1, window.height() + 1,
               QColor((kFrameColor >> 16) & 255, (kFrameColor >> 8) & 255, kFrameColor & 255));
}

void ActivationStep(cvx::fw::Window& window) {
    if (App().NeedsRefreshFix()) window.repaint();
}

bool KeyStep(cvx::fw::Window& window, const std::string& key) {
    return Globals422::ProcessKeyDown(window, key);
}

}  // namespace cvx::dialogs::frame
