/*
 * Paints two one-pixel rows across the full width: dark just above the middle, light at it.
 */
#include "Separator.h"

#include <QPainter>

namespace cvx::dialogs {

void Separator::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int middle = height() / 2;
    g.fillRect(0, middle - 1, width(), 1, QColor(24, 24, 24));
    g.fillRect(0, middle, width(), 1, QColor(78, 78, 78));
}

}  // namespace cvx::dialogs
