#pragma once
// The one thing the instrument windows need of the wizard: the instrument
// controller it holds (fJX3). The calibration window, the test measurement
// window and the second-model configuration dialog have no controller of
// their own; they call the wizard's through this interface.

namespace cvx::instrument {

class RB_JX3;

class InstrumentOwner {
public:
    virtual ~InstrumentOwner() = default;
    // The wizard's controller; null while it has none.
    virtual RB_JX3* JX3() = 0;
};

}  // namespace cvx::instrument
