#pragma once
// What the profiling job needs of the application object beyond the
// application core (alerts, the coded error report and the quit come through
// App()): the default chart kind, the Lab-to-display transform and the
// measurement data files' services with the header record fXMLInfo, and
// the wizard window's adjustment controls that the profile build reads. The
// application implements it; tests use a fake.

#include <cstdint>

#include "BuildAdjustments.h"
#include "DataFileHost.h"

namespace cvx::profiling {

class ProfilingHost {
public:
    virtual ~ProfilingHost() = default;

    virtual std::int64_t DefaultTemplate() const = 0;  // fDefaultTemplate
    // DoMatchLabToRGBLCMS2(L, a, b, red, green, blue, kind): false, and
    // nothing written, when the transform is missing or fails.
    virtual bool MatchLabToRGB(float L, float a, float b, std::int64_t& red, std::int64_t& green,
                               std::int64_t& blue, std::int64_t kind) = 0;
    // The data files' view of the application; its HeaderRecord() is fXMLInfo.
    virtual cvx::datafiles::DataFileApplication& DataFiles() = 0;
    // The wizard window (fProfilingMainDialog) as the profile build reads
    // it; null when there is none.
    virtual const WizardAdjustmentSource* ProfilingMainDialog() = 0;
};

}  // namespace cvx::profiling
