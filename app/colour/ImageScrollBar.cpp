/*
 * Makes the image window's scroll bars, each ranged 0 to 100 with page step 20 until the window
 * resizes it, and raises the control's Change handler after each value change.
 */
#include "ImageScrollBar.h"

#include "Application.h"

namespace cvx::colour {

ImageScrollBar::ImageScrollBar(QWidget* parent, Qt::Orientation orientation) : ControlOf(parent) {
    setOrientation(orientation);
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(20);
    setTracking(true);  // live scrolling
    // With tracking on, valueChanged also fires while the thumb is dragged; the handler goes
    // through cvx::fw::Dispatch and is skipped while onChange is unset.
    QObject::connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (onChange) cvx::fw::Dispatch([this] { onChange(); });
    });
}

cvx::fw::Control* MakeVerticalScrollBar(QWidget* parent) { return new ImageScrollBar(parent, Qt::Vertical); }
cvx::fw::Control* MakeHorizontalScrollBar(QWidget* parent) { return new ImageScrollBar(parent, Qt::Horizontal); }

}  // namespace cvx::colour
