#pragma once
// The Tools menu's instrument commands: Calibrate (the calibration window
// when the wizard's instrument is alive), Measure (the test measurement
// window) and ConfigureWJ (the second model's configuration dialog). Each
// window is shown modally and closed once it has hidden itself.

namespace cvx::instrument {

class InstrumentOwner;

// The wizard's side of the instrument windows; null without a wizard or
// when the wizard holds no instrument connection.
InstrumentOwner* WizardInstrumentOwner();

void DoToolsFullCalibrate();
void DoToolsMeasure();
void DoToolsConfigureWJ();

}  // namespace cvx::instrument
