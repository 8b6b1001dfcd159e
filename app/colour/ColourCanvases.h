#pragma once
// The two colour canvases the wizard's design tables make by class: the
// colour-managed canvas and the proof preview canvas. The control builder
// calls these factories for rows that name them.

class QWidget;

namespace cvx::fw {
class Control;
}

namespace cvx::colour {

cvx::fw::Control* MakeCMAwareCanvas(QWidget* parent);
cvx::fw::Control* MakeProofCanvas(QWidget* parent);

}  // namespace cvx::colour
