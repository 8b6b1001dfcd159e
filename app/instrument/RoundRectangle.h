#pragma once
// A rectangle with rounded corners (16 by 16), filled and bordered in the
// colours of its design row; the test measurement window's option frames.

#include <QPainter>

#include "Framework.h"

class RoundRectangle : public cvx::fw::Rectangle {
public:
    using Rectangle::Rectangle;
    static cvx::fw::Control* Make(QWidget* parent) { return new RoundRectangle(parent); }

    int CornerWidth = 16;
    int CornerHeight = 16;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        auto colour = [](cvx::fw::Color c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); };
        g.setPen(QPen(colour(BorderColor), BorderWidth));
        g.setBrush(colour(FillColor));
        const qreal inset = BorderWidth / 2.0;
        g.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), CornerWidth / 2.0,
                          CornerHeight / 2.0);
    }
};
