/*
 * Builds a new measurement data file whose patches are the mean of two existing files.
 * AverageMeasurementFiles does every check it can before writing: both files exist, two data-only
 * jobs can be made, both files load, and both hold the same count of at least one patch. It also
 * checks that the output folder and name are usable. Only then does it average L, a and b patch by
 * patch with AverageValue and write the result under the application's header record. Each failure
 * returns its own negative code, so the caller can tell where the run stopped.
 */
#include "MeasurementAveraging.h"

#include <cmath>
#include <memory>
#include <vector>

#include "MeasurementDataFile.h"
#include "MeasurementJob.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "ToolDialog.h"

namespace cvx::tools {

namespace {

bool FileExists(const std::filesystem::path& file) {
    // Passing an error code keeps is_regular_file from throwing; an empty path, or one that cannot
    // be checked, counts as missing.
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

float AverageValue(float x1, float x2) {
    const float s = x1 + x2;
    const float h = static_cast<float>(static_cast<double>(s) / 2.0);
    // Rounding goes toward minus infinity. For example, -1.001 and -1.0 sum to -2.001 and halve to
    // -1.0005. Times 100 this is -100.05, floor gives -101, and the result is -1.01, not -1.00.
    return static_cast<float>(std::floor(static_cast<double>(h) * 100.0) / 100.0);
}

std::int64_t AverageMeasurementFiles(cvx::datafiles::DataFileApplication& app, const std::filesystem::path& first,
                                     const std::filesystem::path& second, const std::string& name,
                                     const std::filesystem::path& folder) {
    if (!FileExists(first)) return kAverageFirstFileMissing;
    if (!FileExists(second)) return kAverageSecondFileMissing;
    // The second file's job is made first, so the codes -3 and -4 tell which of the two jobs could
    // not be made.
    const std::unique_ptr<cvx::datafiles::MeasurementJob> secondJob = app.NewDataOnlyJob();
    if (!secondJob) return kAverageSecondJobNotMade;
    const std::unique_ptr<cvx::datafiles::MeasurementJob> firstJob = app.NewDataOnlyJob();
    if (!firstJob) return kAverageFirstJobNotMade;
    const std::string fileName = WithExtension(name, NVK_21_Strings::kExtensionXML());

    // The first file is read last, so the record holds its header.
    if (!secondJob->LoadMeasurementsFromFile(second)) return kAverageSecondNotLoaded;
    if (!firstJob->LoadMeasurementsFromFile(first)) return kAverageFirstNotLoaded;
    // The patch count comes from the second file, and the first file must match it.
    const std::int64_t n = secondJob->GetNumLabColors();
    if (n < 1) return kAverageNoPatches;
    if (firstJob->GetNumLabColors() != n) return kAverageCountsDiffer;
    // The name and folder are checked before anything is combined, so a bad name returns -9
    // without writing.
    if (folder.empty() || !IsPlainFileName(fileName)) return kAverageNotWritten;

    cvx::datafiles::DoRefreshAppDate(app);
    std::vector<cvx::datafiles::LabColor> values = firstJob->LabValues();
    const std::vector<cvx::datafiles::LabColor> others = secondJob->LabValues();
    // The value vectors are checked again against the reported count, so the indexed loop below
    // never reads past either one.
    if (values.size() != static_cast<std::size_t>(n) || others.size() != values.size()) return kAverageCountsDiffer;
    for (std::size_t j = 0; j < values.size(); ++j) {
        values[j].L = AverageValue(values[j].L, others[j].L);
        values[j].a = AverageValue(values[j].a, others[j].a);
        values[j].b = AverageValue(values[j].b, others[j].b);
    }
    // A true result from the writer is treated as failure.
    if (cvx::datafiles::WriteMeasurementDataFile(folder / fileName, app.HeaderRecord(), values, true)) {
        return kAverageNotWritten;
    }
    return kAverageWritten;
}

}  // namespace cvx::tools
