#pragma once
// What a chart page asks of the chart window that owns it.

#include "TargetTypes.h"

namespace cvx::target {

class TargetOwner {
public:
    virtual ~TargetOwner() = default;
    // The window's chart kind (fTemplate, 0 to 16).
    virtual Integer ChartKind() const = 0;
    // True while the window is shown full size (fVisible).
    virtual bool IsShownFullSize() const = 0;
    // The print quadrant fixed when the window was made (fQuadrant).
    virtual Integer PrintQuadrant() const = 0;
};

}  // namespace cvx::target
