#include "MediaSettingCheckPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>

namespace cvx::resgen {

namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 1000;
constexpr int kMargin = 40;

// A row of equal steps from `from` to `to`, `count` of them.
void DrawSteps(QPainter& g, const QRect& area, int count, const QColor& from, const QColor& to) {
    const double w = static_cast<double>(area.width()) / count;
    for (int i = 0; i < count; ++i) {
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        const QColor c = QColor::fromRgbF(static_cast<float>(from.redF() + t * (to.redF() - from.redF())),
                                          static_cast<float>(from.greenF() + t * (to.greenF() - from.greenF())),
                                          static_cast<float>(from.blueF() + t * (to.blueF() - from.blueF())));
        const QRectF cell(area.left() + i * w, area.top(), w + 0.5, area.height());
        g.fillRect(cell, c);
    }
    // The outline keeps the white end steps visible.
    g.setPen(QPen(QColor(128, 128, 128), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(area.adjusted(0, 0, -1, -1));
}

void DrawRamp(QPainter& g, const QRect& area, const QColor& from, const QColor& to) {
    QLinearGradient ramp(area.topLeft(), area.topRight());
    ramp.setColorAt(0.0, from);
    ramp.setColorAt(1.0, to);
    g.fillRect(area, ramp);
}

// Pairs of black lines getting thinner and closer: ink spread closes the
// gaps of the finest pairs on the wrong media setting. Returns where they end.
int DrawLinePairs(QPainter& g, const QRect& area) {
    g.fillRect(area, Qt::white);
    int x = area.left();
    for (const int width : {8, 6, 4, 3, 2, 1}) {
        for (int pair = 0; pair < 6 && x + 2 * width <= area.right(); ++pair) {
            g.fillRect(QRect(x, area.top(), width, area.height()), Qt::black);
            x += 2 * width;
        }
        x += 24;
    }
    return x;
}

// Large mid-gray patches: a cast in the grays is easiest to judge on them.
void DrawNeutralPatches(QPainter& g, const QRect& area) {
    const std::array<int, 3> levels = {64, 128, 192};
    const int gap = 16;
    const int w = (area.width() - 2 * gap) / 3;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int v = levels[i];
        g.fillRect(QRect(area.left() + static_cast<int>(i) * (w + gap), area.top(), w, area.height()),
                   QColor(v, v, v));
    }
}

}  // namespace

QImage DrawMediaSettingCheckPicture() {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);

    const int inner = kWidth - 2 * kMargin;
    int y = kMargin;
    const auto band = [&](int height) {
        const QRect area(kMargin, y, inner, height);
        y += height + 24;
        return area;
    };

    // Shadow steps 0 to 40 and highlight steps 215 to 255 of 255: blocked
    // or washed-out ends show on the wrong media.
    DrawSteps(g, band(110), 11, QColor(0, 0, 0), QColor(40, 40, 40));
    DrawSteps(g, band(110), 11, QColor(215, 215, 215), QColor(255, 255, 255));
    // The neutral ramp in 21 steps and smooth: casts and banding.
    DrawSteps(g, band(90), 21, QColor(0, 0, 0), QColor(255, 255, 255));
    DrawRamp(g, band(60), QColor(0, 0, 0), QColor(255, 255, 255));
    // Saturated ramps from white to each ink and primary.
    const std::array<QColor, 6> inks = {QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0),
                                        QColor(255, 0, 0),   QColor(0, 160, 0),   QColor(0, 0, 255)};
    const int rampHeight = 44;
    for (const QColor& ink : inks) {
        DrawRamp(g, QRect(kMargin, y, inner, rampHeight), Qt::white, ink);
        y += rampHeight + 6;
    }
    y += 18;
    const QRect bottom(kMargin, y, inner, kHeight - kMargin - y);
    const int pairsEnd = DrawLinePairs(g, bottom);
    DrawNeutralPatches(g, QRect(pairsEnd + 40, y, bottom.right() - pairsEnd - 40, bottom.height()));

    g.setPen(QPen(QColor(0, 0, 0), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRect(1, 1, kWidth - 2, kHeight - 2));
    g.end();
    return picture;
}

}  // namespace cvx::resgen
