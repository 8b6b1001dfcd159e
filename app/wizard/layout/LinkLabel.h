#pragma once
// The wizard's link labels: light blue text that lights up white while the
// pointer is over it.

#include <QPalette>

#include "Framework.h"

namespace cvx::wizard {

inline void SetLinkLit(cvx::fw::Label& link, bool lit) {
    const QColor colour = lit ? QColor(255, 255, 255) : QColor(111, 205, 228);
    QPalette palette = link.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    link.setPalette(palette);
}

}  // namespace cvx::wizard
