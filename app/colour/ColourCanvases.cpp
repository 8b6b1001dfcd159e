#include "ColourCanvases.h"

#include "Controls.h"

namespace cvx::colour {

// Plain canvases until the colour-managed and proof canvases exist.
cvx::fw::Control* MakeCMAwareCanvas(QWidget* parent) { return new cvx::fw::Canvas(parent); }
cvx::fw::Control* MakeProofCanvas(QWidget* parent) { return new cvx::fw::Canvas(parent); }

}  // namespace cvx::colour
