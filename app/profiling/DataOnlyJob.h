#pragma once
// A profiling job with its engine left out, as the opening and merging of
// measurement files use it: it reads a file through the job's own reader
// (chart layout by patch count, older files converted in place).

#include <memory>

#include "MeasurementJob.h"
#include "Profiler.h"

namespace cvx::profiling {

class DataOnlyJob : public cvx::datafiles::MeasurementJob {
public:
    explicit DataOnlyJob(ProfilingHost& host) : fJob(host, true) {}

    // LoadMeasurementsFromFile(file, False, False): the header fills the
    // application's record without reaching the application or the wizard.
    bool LoadMeasurementsFromFile(const std::filesystem::path& file) override {
        return fJob.LoadMeasurementsFromFile(file, false, false);
    }
    std::int64_t GetNumLabColors() const override { return fJob.GetNumLabColors(); }
    std::vector<LabColor> LabValues() const override { return fJob.LabValues(); }

    Profiler& Job() { return fJob; }

private:
    Profiler fJob;
};

}  // namespace cvx::profiling
