#pragma once
// A horizontal separator: an etched line, dark over light, across the
// middle of its bounds.

#include "Framework.h"

namespace cvx::dialogs {

class Separator : public cvx::fw::Line {
public:
    using Line::Line;
    // The design factory.
    static cvx::fw::Control* Make(QWidget* parent) { return new Separator(parent); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace cvx::dialogs
