/*
 * Paints the check box as a filled triangle inset 4 pixels on each side, in the colour packed into
 * kValueColor as red, green and blue bytes.
 */
#include "DisclosureTriangle.h"

#include <QPainter>
#include <QPolygonF>

#include "DialogFrame.h"

namespace cvx::dialogs {

void DisclosureTriangle::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor((kValueColor >> 16) & 255, (kValueColor >> 8) & 255, kValueColor & 255));
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    QPolygonF triangle;
    // Checked points down, with its apex at bottom centre; unchecked points right, with its apex
    // at middle right.
    if (isChecked()) {
        triangle << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom());
    } else {
        triangle << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
    }
    g.drawPolygon(triangle);
}

}  // namespace cvx::dialogs
