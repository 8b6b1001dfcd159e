/*
 * Walks the framework's window list in its order and returns the first visible window that is
 * framed as a document, movable modal or modal dialog; it returns null when none is.
 */
#include "WindowRoles.h"

namespace cvx::core {

cvx::fw::Window* FirstVisibleWindow() {
    for (cvx::fw::Window* w : cvx::fw::Window::WindowList()) {
        auto frame = w->Frame();
        bool framed = frame == cvx::fw::FrameKind::Document || frame == cvx::fw::FrameKind::MovableModal ||
                      frame == cvx::fw::FrameKind::Modal;
        if (framed && w->isVisible()) return w;
    }
    return nullptr;
}

}  // namespace cvx::core
