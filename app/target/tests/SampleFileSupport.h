#pragma once
// The sample measurement files staged with the program, read back as the
// data-file reader takes them: the chart kind each names and its readings.

#include <filesystem>
#include <fstream>
#include <vector>

#include "FakeDataFileHost.h"
#include "LabColor.h"
#include "MeasurementDataFile.h"
#include "TargetTypes.h"
#include "TextCatalogue.h"
#include "XMLInfo.h"

namespace cvx::target::testing {

struct SampleFile {
    Integer kind = -1;
    std::vector<cvx::profiling::LabColor> labs;
};

inline std::filesystem::path SampleFolder() {
    return std::filesystem::path(CVX_STAGE_DIR) / NVK_21_Strings::kXMLMainFolderName() /
           NVK_21_Strings::kXMLUserFolderName();
}

inline SampleFile ReadSample(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    cvx::datafiles::TextLineReader reader(in);
    cvx::datafiles::testing::FakeApplication app;
    cvx::datafiles::XMLInfo header(app);
    const std::int64_t count = header.ReadHeaderFromFile(reader, false);
    SampleFile sample;
    sample.kind = header.fTemplate;
    if (count > 0) sample.labs = cvx::datafiles::ReadPatchLines(header, reader, count).value_or(sample.labs);
    return sample;
}

}  // namespace cvx::target::testing
