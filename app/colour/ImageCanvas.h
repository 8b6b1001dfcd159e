#pragma once
// The image window's one content control: draws its window's source
// picture whole, scaled to the canvas's own size and offset by the scroll
// position, without colour conversion; scrolling shifts what is drawn.

#include "Controls.h"

namespace cvx::colour {

class ImageWindow;

class MyCanvas : public cvx::fw::Canvas {
public:
    using Canvas::Canvas;

    void HookInto(ImageWindow* window) { fOwner = window; }
    // Only with an owner: the picture's size, then the application's
    // picture scale.
    void SetNativeSize(int width, int height);
    // The canvas becomes the native size times the scale, truncated.
    void SetScaling(float scale);
    // The new drawing position (0 or negative); only with an owner.
    void ScrollMeTo(int x, int y);
    void Event_Open();

    int curLeft = 0;
    int curTop = 0;
    int nativeWidth = 0;
    int nativeHeight = 0;
    ImageWindow* fOwner = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

cvx::fw::Control* MakeImageCanvas(QWidget* parent);

}  // namespace cvx::colour
