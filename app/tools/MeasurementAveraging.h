#pragma once
// The averaging of two measurement data files of equal patch count into a
// new file of the measurement-file folder: patch by patch, each value the
// mean cut to hundredths toward minus infinity, under the first file's
// header.

#include <cstdint>
#include <filesystem>
#include <string>

#include "DataFileHost.h"
#include "LabColor.h"

namespace cvx::tools {

enum AverageCode : std::int64_t {
    kAverageWritten = 0,
    kAverageFirstFileMissing = -1,
    kAverageSecondFileMissing = -2,
    kAverageSecondJobNotMade = -3,
    kAverageFirstJobNotMade = -4,
    kAverageSecondNotLoaded = -5,
    kAverageFirstNotLoaded = -6,
    kAverageNoPatches = -7,
    kAverageCountsDiffer = -8,
    kAverageNotWritten = -9,
};

// The mean of two 32-bit values: summed in 32 bits, halved, then cut to
// hundredths toward minus infinity in double precision.
float AverageValue(float x1, float x2);

// Writes `name` (".xml" appended when it does not end so) into `folder`
// from `first` and `second`. The file is written whole beside any older
// file of that name and then replaces it, so a failure leaves the older
// file as it was. The application's header record ends with the first
// file's header.
std::int64_t AverageMeasurementFiles(cvx::datafiles::DataFileApplication& app, const std::filesystem::path& first,
                                     const std::filesystem::path& second, const std::string& name,
                                     const std::filesystem::path& folder);

}  // namespace cvx::tools
