#pragma once
// A profiling job that holds data only: the patches of one measurement data
// file, loaded through the application's header record. The opening and
// merging commands load their files with it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "DataFileHost.h"
#include "LabColor.h"

namespace cvx::datafiles {

class MeasurementJob {
public:
    explicit MeasurementJob(DataFileApplication& app) : fApp(app) {}

    // Reads `file`'s header into the application's record and its patch
    // lines into the job. A file that cannot be read is announced
    // (kErrReadingMeasurementFile) and gives false. A file in the older
    // decimal form is announced and rewritten in the current form in its
    // place (atomically); a failed rewrite is announced and loses nothing.
    bool LoadMeasurementsFromFile(const std::filesystem::path& file);

    std::int64_t GetNumLabColors() const { return fNumVals; }

    std::int64_t fNumVals = 0;
    std::vector<LabColor> fLabArray;

private:
    DataFileApplication& fApp;
};

}  // namespace cvx::datafiles
