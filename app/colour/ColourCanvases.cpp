/*
 * Factories the control builder calls by class; each returns a new canvas made on parent.
 */
#include "ColourCanvases.h"

#include "CMAwareCanvas.h"
#include "ProofCanvas.h"

namespace cvx::colour {

cvx::fw::Control* MakeCMAwareCanvas(QWidget* parent) { return new CMAwareCanvas(parent); }
cvx::fw::Control* MakeProofCanvas(QWidget* parent) { return new ProofCanvas(parent); }

}  // namespace cvx::colour
