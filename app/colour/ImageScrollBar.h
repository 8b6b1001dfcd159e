#pragma once
// A scroll bar control for windows built from design data: a Qt scroll bar
// whose value changes raise the control's Change event, bound in the
// window's handler table like any other control event.

#include <QScrollBar>

#include "Controls.h"

namespace cvx::colour {

class ImageScrollBar : public cvx::fw::ControlOf<QScrollBar> {
public:
    explicit ImageScrollBar(QWidget* parent, Qt::Orientation orientation);
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    int Maximum() const { return maximum(); }
    void SetMaximum(int m) { setMaximum(m); }
    int PageStep() const { return pageStep(); }
    void SetPageStep(int s) { setPageStep(s); }
};

cvx::fw::Control* MakeVerticalScrollBar(QWidget* parent);
cvx::fw::Control* MakeHorizontalScrollBar(QWidget* parent);

}  // namespace cvx::colour
