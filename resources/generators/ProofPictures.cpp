// Our proof pictures, painted: each single image stands for a kind of
// photograph a printer profile is judged by (saturated colours, skin tones,
// neutrals, gradients, shadow and highlight detail), with a fine grain so
// that smooth areas behave like photographs rather than flat artwork.
#include "ProofPictures.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>

#include <jpeglib.h>

namespace cvx::resgen {

namespace {

// Every painted picture is 640 by 480; the tiles and the large print are built from this size.
constexpr int kW = 640;
constexpr int kH = 480;

using Painter = std::function<void(QPainter&)>;

// A small deterministic generator: the pictures are the same at every build.
struct Grain {
    // The generator's whole state: set from the seed and advanced once for each number drawn.
    std::uint32_t state;
    int Next(int amplitude) {
        // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32 by the
        // language's rules, so the sequence is the same on every platform.
        state = state * 1664525u + 1013904223u;
        // Bits 16 and up are taken, then modulo 2·amplitude+1 less amplitude gives a value from
        // −amplitude to +amplitude: amplitude 3 gives one of the seven values −3 to 3.
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * amplitude + 1)) - amplitude;
    }
};

// A grey picture gets one number per pixel added to all three channels, so it stays neutral; a
// colour picture draws three numbers per pixel, one per channel. Each sum is clamped to 0–255.
// Scan lines are read as QRgb, so the image must have 32 bits per pixel, as Paint ensures.
void AddGrain(QImage& image, std::uint32_t seed, int amplitude, bool grey) {
    Grain g{seed};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = g.Next(amplitude);
            const QRgb c = line[x];
            const int r = qBound(0, qRed(c) + n, 255);
            const int gg = qBound(0, qGreen(c) + (grey ? n : g.Next(amplitude)), 255);
            const int b = qBound(0, qBlue(c) + (grey ? n : g.Next(amplitude)), 255);
            line[x] = qRgb(r, gg, b);
        }
    }
}

// Paints on black in RGB32, optionally turns the result grey, then adds grain of amplitude 3 from
// the given seed, so the same seed always gives the same picture.
QImage Paint(const Painter& paint, std::uint32_t seed, bool grey) {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        paint(p);
    }
    // Converting to Grayscale8 drops the colour; converting back to RGB32 restores the 32-bit
    // pixels AddGrain reads.
    if (grey) image = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    AddGrain(image, seed, 3, grey);
    return image;
}

// Stops are pairs of position (0 at top, 1 at bottom) and colour, for a gradient running straight
// down between the two y values.
QLinearGradient Vertical(double top, double bottom, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(0, top, 0, bottom);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// Fills the full width from the top down to height, shading from the top colour to the horizon
// colour.
void Sky(QPainter& p, const QColor& top, const QColor& horizon, double height) {
    p.fillRect(QRectF(0, 0, kW, height), Vertical(0, height, {{0, top}, {1, horizon}}));
}

// A rounded shape lit from the upper left: a radial gradient from a light to
// a dark tone of the colour.
void LitEllipse(QPainter& p, const QRectF& r, const QColor& colour) {
    // The highlight centre lies 35% across and 30% down the box, with a radius of three quarters
    // of its width, so the far side falls into the darkest tone.
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, r.width() * 0.75);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(0.55, colour);
    g.setColorAt(1, colour.darker(260));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
}

// A face: skin, hair, eyes and lips, lit from the upper left.
void Face(QPainter& p, const QRectF& r, const QColor& skin, const QColor& hair) {
    // Drawing order matters: the hair mass and neck go first so the face covers them, then the
    // hair cap, eyes and lips on top.
    p.setPen(Qt::NoPen);
    p.setBrush(hair.darker(130));
    p.drawEllipse(r.adjusted(-r.width() * 0.12, -r.height() * 0.1, r.width() * 0.12, r.height() * 0.05));
    p.setBrush(skin.darker(115));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.18, r.bottom() - r.height() * 0.1, r.width() * 0.36,
                      r.height() * 0.4));
    LitEllipse(p, r, skin);
    p.setBrush(hair);
    // Chord angles are in sixteenths of a degree: 0 to 180·16 is the upper half of the ellipse,
    // the hair over the forehead.
    p.drawChord(r.adjusted(-r.width() * 0.05, -r.height() * 0.08, r.width() * 0.05, -r.height() * 0.35), 0,
                180 * 16);
    const double eyeY = r.top() + r.height() * 0.45;
    // Eyes at 32% and 68% across, each a white then a round iris whose radius is taken from the
    // width on both axes.
    for (double ex : {0.32, 0.68}) {
        p.setBrush(QColor(245, 242, 238));
        p.drawEllipse(QPointF(r.left() + r.width() * ex, eyeY), r.width() * 0.08, r.height() * 0.035);
        p.setBrush(QColor(70, 48, 30));
        p.drawEllipse(QPointF(r.left() + r.width() * ex, eyeY), r.width() * 0.035, r.width() * 0.035);
    }
    p.setBrush(QColor(178, 80, 82));
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.76), r.width() * 0.13, r.height() * 0.04);
}

void Colors(QPainter& p) {
    // Bands of hue at full, medium and low saturation over a neutral ramp.
    for (int i = 0; i < 24; ++i) {
        // Hues step 15 degrees, 24 of them covering 0 to 345.
        const QColor c = QColor::fromHsv(i * 15, 255, 255);
        // Each band is a pixel wider than its 26.67-pixel step, so neighbours overlap and no black
        // shows between them under antialiasing. Down the image: full saturation darkening to y
        // 160, saturation 150 to y 280, 60 to y 380, then the grey ramp.
        p.fillRect(QRectF(i * kW / 24.0, 0, kW / 24.0 + 1, 160), Vertical(0, 160, {{0, c}, {1, c.darker(250)}}));
        p.fillRect(QRectF(i * kW / 24.0, 160, kW / 24.0 + 1, 120), QColor::fromHsv(i * 15, 150, 230));
        p.fillRect(QRectF(i * kW / 24.0, 280, kW / 24.0 + 1, 100), QColor::fromHsv(i * 15, 60, 200));
    }
    QLinearGradient ramp(0, 0, kW, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 380, kW, 100), ramp);
}

void Pottery(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, 330), Vertical(0, 330, {{0, QColor(60, 52, 46)}, {1, QColor(120, 104, 88)}}));
    p.fillRect(QRectF(0, 330, kW, 150), Vertical(330, 480, {{0, QColor(150, 118, 84)}, {1, QColor(70, 52, 36)}}));
    const QColor glazes[] = {QColor(176, 84, 40), QColor(38, 92, 130), QColor(196, 170, 120), QColor(90, 120, 60)};
    const QRectF bodies[] = {{40, 150, 150, 220}, {200, 110, 130, 270}, {340, 170, 160, 200}, {500, 140, 110, 230}};
    // Each vessel is a lit body, a darker neck 40% of its width rising 30 pixels above it, and a
    // small white highlight.
    for (int i = 0; i < 4; ++i) {
        const QRectF b = bodies[i];
        LitEllipse(p, b, glazes[i]);
        p.setBrush(glazes[i].darker(140));
        p.drawRect(QRectF(b.center().x() - b.width() * 0.2, b.top() - 30, b.width() * 0.4, 40));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QRectF(b.left() + b.width() * 0.25, b.top() + b.height() * 0.18, 10, 26));
    }
}

void CheckerChart(QPainter& p) {
    // Twenty-four patches of well-known colours on a dark card.
    static const QRgb kPatches[24] = {
        qRgb(115, 82, 68),  qRgb(194, 150, 130), qRgb(98, 122, 157),  qRgb(87, 108, 67),
        qRgb(133, 128, 177), qRgb(103, 189, 170), qRgb(214, 126, 44), qRgb(80, 91, 166),
        qRgb(193, 90, 99),  qRgb(94, 60, 108),   qRgb(157, 188, 64),  qRgb(224, 163, 46),
        qRgb(56, 61, 150),  qRgb(70, 148, 73),   qRgb(175, 54, 60),   qRgb(231, 199, 31),
        qRgb(187, 86, 149), qRgb(8, 133, 161),   qRgb(243, 243, 242), qRgb(200, 200, 200),
        qRgb(160, 160, 160), qRgb(122, 122, 121), qRgb(85, 85, 85),   qRgb(52, 52, 52)};
    p.fillRect(QRectF(0, 0, kW, kH), QColor(30, 30, 30));
    for (int i = 0; i < 24; ++i) {
        // Six columns by four rows: patch 13 lies in column 1, row 2, at x 128, y 242, each patch
        // 86 by 92 with 14-pixel gaps.
        const int col = i % 6;
        const int row = i / 6;
        p.fillRect(QRectF(28 + col * 100, 30 + row * 106, 86, 92), QColor(kPatches[i]));
    }
}

void Fabric(QPainter& p) {
    // Woven stripes: warp and weft in strong dyes, with the shading of folds.
    const QColor dyes[] = {QColor(160, 20, 40), QColor(230, 180, 20), QColor(20, 60, 140), QColor(10, 120, 80),
                           QColor(120, 30, 130)};
    // Warp threads 8 pixels wide, changing dye every 32 pixels and cycling through the five: x 40
    // takes dyes[1], x 160 dyes[0] again.
    for (int x = 0; x < kW; x += 8) p.fillRect(QRectF(x, 0, 8, kH), dyes[(x / 32) % 5]);
    // Weft bands 8 pixels tall every 16, their dye changing every 48 pixels and offset by two in
    // the list, laid semi-transparent over the warp.
    for (int y = 0; y < kH; y += 16) {
        QColor c = dyes[(y / 48 + 2) % 5];
        c.setAlpha(140);
        p.fillRect(QRectF(0, y, kW, 8), c);
    }
    // Five 140-pixel fold shadows darkening to their 70% point and catching a faint light at their
    // edge; the fifth runs past the 640-pixel width and is cut off.
    for (int fold = 0; fold < 5; ++fold) {
        QLinearGradient g(fold * 140, 0, fold * 140 + 140, 0);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(0.7, QColor(0, 0, 0, 110));
        g.setColorAt(1, QColor(255, 255, 255, 40));
        p.fillRect(QRectF(fold * 140, 0, 140, kH), g);
    }
}

void PortraitColor(QPainter& p) {
    QRadialGradient back(kW * 0.3, kH * 0.3, kW);
    back.setColorAt(0, QColor(110, 130, 150));
    back.setColorAt(1, QColor(30, 36, 48));
    p.fillRect(QRectF(0, 0, kW, kH), back);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 110));
    // The shoulders extend below the frame and are cut off at its edge.
    p.drawEllipse(QRectF(170, 360, 300, 260));
    Face(p, QRectF(230, 90, 180, 240), QColor(226, 172, 140), QColor(70, 44, 28));
}

void GirlWithOrchids(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), Vertical(0, kH, {{0, QColor(20, 60, 30)}, {1, QColor(8, 24, 12)}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 236, 228));
    p.drawEllipse(QRectF(150, 350, 340, 260));
    Face(p, QRectF(240, 80, 170, 230), QColor(240, 196, 168), QColor(190, 130, 70));
    // Orchids: five-petalled magenta and violet flowers.
    const QPointF centres[] = {{90, 120}, {130, 330}, {520, 150}, {560, 360}, {470, 420}};
    for (int i = 0; i < 5; ++i) {
        // Odd-numbered flowers are magenta, even ones violet.
        const QColor petal = i % 2 ? QColor(200, 40, 160) : QColor(150, 60, 200);
        for (int k = 0; k < 5; ++k) {
            // Each petal is turned 72 degrees further about the flower's centre; save and restore
            // keep the rotation and translation from reaching the next petal or flower.
            p.save();
            p.translate(centres[i]);
            p.rotate(k * 72);
            LitEllipse(p, QRectF(-18, -60, 36, 60), petal);
            p.restore();
        }
        p.setBrush(QColor(250, 230, 90));
        p.drawEllipse(centres[i], 9, 9);
    }
}

void Cuba(QPainter& p) {
    Sky(p, QColor(20, 80, 190), QColor(140, 190, 240), 200);
    const QColor walls[] = {QColor(240, 200, 60), QColor(60, 170, 170), QColor(230, 110, 130), QColor(120, 190, 90),
                            QColor(240, 140, 50)};
    // Five house fronts 128 wide fill the 640 width; odd ones start 40 pixels lower, so the
    // roofline steps.
    for (int i = 0; i < 5; ++i) {
        const double x = i * 128.0;
        const double top = 90 + (i % 2) * 40;
        p.fillRect(QRectF(x, top, 128, kH - top), walls[i]);
        // The right 28 pixels of each front are its shaded side.
        p.fillRect(QRectF(x + 100, top, 28, kH - top), walls[i].darker(140));
        for (int row = 0; row < 3; ++row) {
            // Three storeys of paired windows 90 pixels apart, one dark and one bright, setting
            // deep shadow beside near-white.
            p.fillRect(QRectF(x + 22, top + 30 + row * 90, 30, 55), QColor(40, 30, 30));
            p.fillRect(QRectF(x + 64, top + 30 + row * 90, 30, 55), QColor(250, 250, 245));
        }
    }
    // A car in the street.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 20, 30));
    p.drawRoundedRect(QRectF(200, 400, 240, 60), 20, 20);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QRectF(230, 440, 40, 40));
    p.drawEllipse(QRectF(370, 440, 40, 40));
}

void Reflections(QPainter& p) {
    Sky(p, QColor(250, 170, 90), QColor(255, 230, 180), 240);
    p.fillRect(QRectF(0, 160, kW, 80), QColor(40, 50, 70));
    // Twelve buildings 55 pixels apart, their tops spread by (i·37) mod 60 between y 120 and 179
    // and their tone rising with i.
    for (int i = 0; i < 12; ++i) p.fillRect(QRectF(i * 55, 120 + (i * 37) % 60, 40, 120), QColor(30 + i * 4, 40, 60));
    // The water mirrors the scene in stripes that ripple.
    for (int y = 240; y < kH; y += 4) {
        // Mirrors the row about the waterline at 240: y 240 reflects row 240 and takes the dark
        // skyline colour, y 330 reflects row 150 and takes the sky colour.
        const double src = 480 - y;
        const double shift = 8 * std::sin(y * 0.3);
        const QColor c = src < 160 ? QColor(200, 140, 90) : QColor(30, 40, 60);
        // Each 4-pixel strip is shifted sideways by up to 8 pixels along a sine of y and darkened
        // more with depth: darker(100) at y 240 leaves it unchanged, y 476 gives darker(178).
        p.fillRect(QRectF(shift, y, kW, 4), c.darker(100 + (y - 240) / 3));
    }
}

void StoneUrn(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), Vertical(0, kH, {{0, QColor(190, 188, 182)}, {1, QColor(90, 88, 84)}}));
    LitEllipse(p, QRectF(200, 140, 240, 220), QColor(150, 146, 138));
    p.setBrush(QColor(120, 117, 110));
    p.drawRect(QRectF(270, 350, 100, 60));
    p.setBrush(QColor(170, 166, 158));
    p.drawRect(QRectF(180, 120, 280, 30));
    p.drawRect(QRectF(240, 400, 160, 40));
    // Deep shadow detail on the left, bright highlight on the rim.
    p.fillRect(QRectF(0, 0, 120, kH), Vertical(0, kH, {{0, QColor(22, 21, 20)}, {1, QColor(8, 8, 8)}}));
    p.fillRect(QRectF(195, 120, 90, 6), QColor(246, 246, 244));
}

void AdobeChurch(QPainter& p) {
    Sky(p, QColor(30, 90, 200), QColor(150, 200, 245), 300);
    p.fillRect(QRectF(0, 380, kW, 100), QColor(190, 150, 100));
    QPainterPath church;
    // The wall outline: two arches, each a quadratic curve whose control point lies 40 pixels
    // above the 170 line, at the left and right, with the flat roof line between them.
    church.moveTo(120, 380);
    church.lineTo(120, 170);
    church.quadTo(180, 130, 240, 170);
    church.lineTo(400, 170);
    church.quadTo(460, 130, 520, 170);
    church.lineTo(520, 380);
    church.closeSubpath();
    p.setPen(Qt::NoPen);
    QLinearGradient adobe(120, 0, 520, 0);
    adobe.setColorAt(0, QColor(206, 140, 96));
    adobe.setColorAt(1, QColor(140, 88, 60));
    p.setBrush(adobe);
    p.drawPath(church);
    p.setBrush(QColor(70, 44, 30));
    // A corner radius of 28 on a 60-wide door rounds its corners almost into semicircles.
    p.drawRoundedRect(QRectF(290, 270, 60, 110), 28, 28);
    p.setBrush(QColor(245, 240, 230));
    // A cross: an upright 10 by 60 and a crossbar 40 by 8 above the left arch.
    p.drawRect(QRectF(175, 110, 10, 60));
    p.drawRect(QRectF(160, 125, 40, 8));
}

void Sunrise(QPainter& p) {
    Sky(p, QColor(40, 30, 90), QColor(255, 150, 40), 360);
    QRadialGradient sun(320, 350, 120);
    sun.setColorAt(0, QColor(255, 255, 220));
    sun.setColorAt(0.2, QColor(255, 220, 120));
    // The glow fades to full transparency at radius 120, so filling the whole frame with it only
    // lightens the sky around (320, 350).
    sun.setColorAt(1, QColor(255, 120, 30, 0));
    p.fillRect(QRectF(0, 0, kW, kH), sun);
    // The ground from y 360 covers the lower part of the sun, leaving it sitting on the horizon.
    p.fillRect(QRectF(0, 360, kW, 120), Vertical(360, 480, {{0, QColor(40, 24, 30)}, {1, QColor(6, 4, 6)}}));
}

void Landscape(QPainter& p) {
    Sky(p, QColor(60, 120, 210), QColor(210, 230, 250), 260);
    p.setPen(Qt::NoPen);
    const QColor greens[] = {QColor(110, 140, 100), QColor(70, 130, 50), QColor(40, 100, 30)};
    // Three hills, each 70 pixels lower than the last with its own phase of a 30-pixel sine, drawn
    // back to front so nearer, darker greens overlap farther ones.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        hill.moveTo(0, kH);
        for (int x = 0; x <= kW; x += 20)
            hill.lineTo(x, 220 + layer * 70 + 30 * std::sin(x * 0.012 + layer * 2.0));
        hill.lineTo(kW, kH);
        hill.closeSubpath();
        p.setBrush(greens[layer]);
        p.drawPath(hill);
    }
    p.setBrush(QColor(250, 250, 255));
    p.drawEllipse(QRectF(80, 50, 160, 40));
    p.drawEllipse(QRectF(130, 35, 120, 45));
}

void BWPortrait(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), Vertical(0, kH, {{0, QColor(70, 70, 70)}, {1, QColor(15, 15, 15)}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 25));
    p.drawEllipse(QRectF(160, 350, 320, 260));
    // The face tones are near grey, and the whole picture is turned grey anyway in Paint because
    // its entry is marked grey.
    Face(p, QRectF(230, 90, 180, 240), QColor(200, 190, 185), QColor(40, 40, 40));
}

void Infinity(QPainter& p) {
    // A corridor of frames receding to a bright vanishing point.
    for (int i = 0; i < 24; ++i) {
        // Each frame is 0.86 times the size of the one before and centred; the 24th is about 3% of
        // the full frame, some 20 by 15 pixels. Brightness rises 10 per step from 20 to 250, so
        // the smallest frames are the brightest.
        const double f = std::pow(0.86, i);
        const QRectF r(kW / 2 - kW / 2 * f, kH / 2 - kH / 2 * f, kW * f, kH * f);
        const int v = qBound(0, 20 + i * 10, 255);
        p.fillRect(r, QColor(v, v, v));
        // The inner part, set 4% in from each edge, at half the frame's tone leaves a lighter
        // border on every frame.
        p.fillRect(r.adjusted(r.width() * 0.04, r.height() * 0.04, -r.width() * 0.04, -r.height() * 0.04),
                   QColor(v / 2, v / 2, v / 2));
    }
}

void ScooterBW(QPainter& p) {
    p.fillRect(QRectF(0, 0, kW, kH), Vertical(0, kH, {{0, QColor(220, 220, 220)}, {1, QColor(120, 120, 120)}}));
    p.fillRect(QRectF(0, 380, kW, 100), QColor(80, 80, 80));
    p.setPen(Qt::NoPen);
    LitEllipse(p, QRectF(180, 220, 280, 150), QColor(140, 140, 140));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QRectF(150, 320, 110, 110));
    p.drawEllipse(QRectF(390, 320, 110, 110));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRectF(180, 350, 50, 50));
    p.drawEllipse(QRectF(420, 350, 50, 50));
    p.setBrush(QColor(50, 50, 50));
    p.drawRect(QRectF(420, 120, 14, 150));
    p.drawRect(QRectF(390, 115, 80, 12));
}

void BWTestImage(QPainter& p) {
    // A 21-step wedge, smooth ramps and near-black and near-white detail.
    for (int i = 0; i < 21; ++i) {
        // Integer steps: i 1 gives 12, i 10 gives 127, i 20 gives 255.
        const int v = i * 255 / 20;
        p.fillRect(QRectF(i * kW / 21.0, 0, kW / 21.0 + 1, 140), QColor(v, v, v));
    }
    QLinearGradient ramp(0, 0, kW, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 140, kW, 120), ramp);
    p.fillRect(QRectF(0, 260, kW / 2, 220), QColor(0, 0, 0));
    p.fillRect(QRectF(kW / 2, 260, kW / 2, 220), QColor(255, 255, 255));
    // Eight patches from 2 to 16 on the black half and from 253 down to 239 on the white half:
    // shadow and highlight detail that a profile may block up or wash out.
    for (int i = 1; i <= 8; ++i) {
        p.fillRect(QRectF(20 + (i - 1) * 36, 320, 30, 100), QColor(i * 2, i * 2, i * 2));
        const int w = 255 - i * 2;
        p.fillRect(QRectF(kW / 2 + 20 + (i - 1) * 36, 320, 30, 100), QColor(w, w, w));
    }
}

// One painted picture: its file name, the function that paints it and whether it is made grey.
struct Single {
    const char* file;
    void (*paint)(QPainter&);
    bool grey;
};

// The order matches the names' quadrant and position marks, so index q·4+k is picture k of
// quadrant q, as Quadrant and WriteProofPictures assume.
const Single kSingles[16] = {
    {"Colors(q1i1).jpg", Colors, false},          {"Pottery(q1i2).jpg", Pottery, false},
    {"CorvexCheckr(q1i3).jpg", CheckerChart, false}, {"Fabric(q1i4).jpg", Fabric, false},
    {"PortraitColor(q2i1).jpg", PortraitColor, false}, {"GirlWithOrchids(q2i2).jpg", GirlWithOrchids, false},
    {"Cuba(q2i3).jpg", Cuba, false},              {"Reflections(q2i4).jpg", Reflections, false},
    {"StoneUrn(q3i1).jpg", StoneUrn, false},      {"AdobeChurch(q3i2).jpg", AdobeChurch, false},
    {"Sunrise(q3i3).jpg", Sunrise, false},        {"Landscape(q3i4).jpg", Landscape, false},
    {"B&Wportrait(q4i1).jpg", BWPortrait, true},  {"Infinity(q4i2).jpg", Infinity, true},
    {"ScooterB&W(q4i3).jpg", ScooterBW, true},    {"B&WTestImage(q4i4).jpg", BWTestImage, true},
};

const char* const kQuadrants[4] = {"SaturatedColors(q1).jpg", "Skintones(q2).jpg", "Landscapes&Gradients(q3).jpg",
                                   "Black&White(q4).jpg"};
constexpr const char* kOverview = "Matrix(All).jpg";

// Four pictures in the quarters 1 top left, 2 top right, 3 bottom left,
// 4 bottom right, each at half size, with a thin dark seam between them.
QImage Tile(const QImage (&parts)[4]) {
    QImage tiled(kW, kH, QImage::Format_RGB32);
    tiled.fill(QColor(20, 20, 20));
    QPainter p(&tiled);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int q = 0; q < 4; ++q) {
        // Quarter q lies at column q mod 2 and row q / 2, inset by 2 pixels on each side, so
        // 4-pixel dark seams part neighbours and a 2-pixel border surrounds them; each 640 by 480
        // part is scaled into 316 by 236.
        const QRectF quarter((q % 2) * kW / 2.0, (q / 2) * kH / 2.0, kW / 2.0, kH / 2.0);
        p.drawImage(quarter.adjusted(2, 2, -2, -2), parts[q]);
    }
    return tiled;
}

QImage Single(int index) {
    const auto& s = kSingles[index];
    // The grain seed is a fixed base plus the index, so each picture has its own grain and gets
    // the same grain every time.
    return Paint(s.paint, 0x5eed0000u + static_cast<std::uint32_t>(index), s.grey);
}

QImage Quadrant(int q) {
    QImage parts[4];
    for (int k = 0; k < 4; ++k) parts[k] = Single(q * 4 + k);
    return Tile(parts);
}

// The overview tiles the four tiled quadrants, so each single appears at a quarter of its size;
// all sixteen singles are painted anew on each call.
QImage Overview() {
    QImage parts[4];
    for (int q = 0; q < 4; ++q) parts[q] = Quadrant(q);
    return Tile(parts);
}

}  // namespace

// The name is matched against the overview, the quadrants and the singles, in that order; a name
// matching none gives a null image.
QImage DrawProofPicture(const QString& fileName) {
    if (fileName == QLatin1String(kOverview)) return Overview();
    for (int q = 0; q < 4; ++q)
        if (fileName == QLatin1String(kQuadrants[q])) return Quadrant(q);
    for (int i = 0; i < 16; ++i)
        if (fileName == QLatin1String(kSingles[i].file)) return Single(i);
    return {};
}

bool WriteJpegWithProfile(const QImage& picture, const std::string& profile, const std::string& path,
                          int quality) {
    // RGB888 has three bytes per pixel in R, G, B order, matching input_components and JCS_RGB
    // below; a failed conversion returns false before any file is created.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return false;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // libjpeg requires the input colour space to be set before jpeg_set_defaults, which bases its
    // choices on it.
    jpeg_set_defaults(&info);
    // TRUE limits the quantization tables to baseline values.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Profile markers must be written after jpeg_start_compress and before the first scan line; an
    // empty profile writes none.
    if (!profile.empty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(profile.data()),
                               static_cast<unsigned int>(profile.size()));
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows, hence the const_cast on the image's read-only scan line;
        // one row is written per pass as next_scanline advances.
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The result is that of closing the file, so a failure while flushing the last bytes also
    // gives false.
    return std::fclose(out) == 0;
}

bool WriteProofPictures(const std::string& proofFolder, const std::string& appSuptFolder,
                        const std::string& profileFile) {
    QFile file(QString::fromStdString(profileFile));
    // The profile is read whole; an unopenable or empty file returns false before any picture is
    // written.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    const std::string profile(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (profile.empty()) return false;

    // Each single is painted once and reused for its quadrant and the overview, where
    // DrawProofPicture paints them again for each request.
    QImage singles[16];
    for (int i = 0; i < 16; ++i) singles[i] = Single(i);
    QImage quadrants[4];
    for (int q = 0; q < 4; ++q) {
        QImage parts[4];
        for (int k = 0; k < 4; ++k) parts[k] = singles[q * 4 + k];
        quadrants[q] = Tile(parts);
    }
    const std::string dir = proofFolder + "/";
    // Writing stops at the first failure with false; files already written stay in the folder.
    if (!WriteJpegWithProfile(Tile(quadrants), profile, dir + kOverview)) return false;
    for (int q = 0; q < 4; ++q)
        if (!WriteJpegWithProfile(quadrants[q], profile, dir + kQuadrants[q])) return false;
    for (int i = 0; i < 16; ++i)
        if (!WriteJpegWithProfile(singles[i], profile, dir + kSingles[i].file)) return false;
    // The large print test picture: the checker chart at twice the size.
    const QImage large = singles[2].scaled(kW * 2, kH * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The large picture goes to the support folder, not the proof folder, and its write decides
    // the result.
    return WriteJpegWithProfile(large, profile, appSuptFolder + "/PrPreCLarge.jpg");
}

}  // namespace cvx::resgen
