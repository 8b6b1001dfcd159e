#pragma once
// The application object as the profiling jobs see it: the default chart
// kind, the Lab-to-display conversion of the colour state and the data files'
// view with the header record.

#include "ProfilingHost.h"

namespace cvx::profiling {

class AppProfilingHost : public ProfilingHost {
public:
    std::int64_t DefaultTemplate() const override;
    bool MatchLabToRGB(float L, float a, float b, std::int64_t& red, std::int64_t& green, std::int64_t& blue,
                       std::int64_t kind) override;
    cvx::datafiles::DataFileApplication& DataFiles() override;
    const WizardAdjustmentSource* ProfilingMainDialog() override;
};

}  // namespace cvx::profiling
