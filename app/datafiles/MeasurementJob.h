#pragma once
// A profiling job that holds data only, as the opening and merging commands
// use it: the patches of one measurement data file, loaded through the
// application's header record. The profiling front end makes them; the
// application hands them out through DataFileApplication::NewDataOnlyJob.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "LabColor.h"

namespace cvx::datafiles {

class MeasurementJob {
public:
    virtual ~MeasurementJob() = default;

    // Reads `file`'s header into the application's record and its patch
    // lines into the job. A file that cannot be read is announced and gives
    // false; a file in the older decimal form is announced and rewritten in
    // the current form in its place.
    virtual bool LoadMeasurementsFromFile(const std::filesystem::path& file) = 0;
    virtual std::int64_t GetNumLabColors() const = 0;
    // The measured values, in the file's order.
    virtual std::vector<LabColor> LabValues() const = 0;
};

}  // namespace cvx::datafiles
