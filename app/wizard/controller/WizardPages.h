/*
 * Numbers the thirteen pages 0 to 12 as 64-bit values, so they compare directly with fPage in the
 * step status bar's switch.
 */
#pragma once
// The wizard's page numbers (its fPage).

#include <cstdint>

namespace cvx::wizard {

enum WizardPage : std::int64_t {
    kWelcome = 0,
    kPrinterDescription = 1,
    kBeginProfiling = 2,
    kPrintTarget = 3,
    kCalibration = 4,
    kCreateMeasurementFile = 5,
    kSelectMeasurementFile = 6,
    kEdit = 7,
    kProofView = 8,
    kSaveProfile = 9,
    kProcessComplete = 10,
    kQualityCheck = 11,
    kMediaCheck = 12,
};

}  // namespace cvx::wizard
