#pragma once
// The colour swatch of the test measurement window: its whole area in the
// display colour of the last reading. The pixels are tagged with the colour
// space of the display that shows the window; without one the swatch is a
// plain fill.

#include <QColorSpace>
#include <QImage>
#include <cstdint>
#include <vector>

#include "Framework.h"

class TestMeasWindow;

class TestMeasRect : public cvx::fw::Canvas {
public:
    using Canvas::Canvas;

    static cvx::fw::Control* Make(QWidget* parent) { return new TestMeasRect(parent); }

    void SetFillColor(int red, int green, int blue);
    void SetOldFillColor(int red, int green, int blue);
    void SetDoubleProfileColor(int red, int green, int blue);
    void HookInto(TestMeasWindow* window) { fOwner = window; }
    // Draws the swatch as tagged pixels into `g`; false when the window has
    // no display colour space (the caller then fills plainly).
    bool DrawUsingBitmapContext(QPainter& g, int width, int height);

    cvx::fw::Color fFillColor = 0;
    cvx::fw::Color fOldFillColor = 0;
    cvx::fw::Color fDoubleProfileColor = 0;
    bool fInSquare = false;
    // The pixel buffer, kept while the swatch keeps its size.
    std::vector<std::uint8_t> fBitmapMB;
    int fBitmapMBWidth = 0;
    int fBitmapMBHeight = 0;
    TestMeasWindow* fOwner = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
