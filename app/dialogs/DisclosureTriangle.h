#pragma once
// A disclosure triangle: a check box drawn as a small triangle that points
// right when closed and down when open. Value() is True when open; a click
// flips it and raises the Action event like any check box.

#include "Framework.h"

namespace cvx::dialogs {

class DisclosureTriangle : public cvx::fw::CheckBox {
public:
    using CheckBox::CheckBox;
    // The design factory.
    static cvx::fw::Control* Make(QWidget* parent) { return new DisclosureTriangle(parent); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace cvx::dialogs
