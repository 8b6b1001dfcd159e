#pragma once
// Measurement data files for the reader tests: current files from the data
// files' own writer, and files of version 1.0.1 (decimal patch values) made
// from the stored 1.0.1 fixture's header.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeDataFileHost.h"
#include "LabColor.h"
#include "MeasurementDataFile.h"
#include "MeasurementLines.h"
#include "TestSupport.h"

namespace cvx::profiling::testing {

// Distinct measured values; none is the unmeasured (100, 0, 0).
inline std::vector<LabColor> DistinctPatches(std::int64_t count) {
    std::vector<LabColor> labs;
    for (std::int64_t i = 0; i < count; ++i)
        labs.emplace_back(1.0f + static_cast<float>(i % 97), static_cast<float>(i % 13) - 6.0f,
                          static_cast<float>(i / 97) - 5.0f);
    return labs;
}

inline std::string CurrentFileBytes(const std::vector<LabColor>& labs, std::int64_t templateNumber = 5) {
    cvx::datafiles::testing::FakeApplication writer;
    writer.templateNumber = templateNumber;
    cvx::datafiles::XMLInfo record(writer);
    return *cvx::datafiles::MakeMeasurementDataFile(record, labs, false);
}

// A version 1.0.1 file: the fixture's header with `labs.size()` patches,
// decimal values with `decimalPoint`.
inline std::string OlderFileBytes(const std::vector<LabColor>& labs, char decimalPoint = '.') {
    std::vector<std::string> lines = cvx::datafiles::testing::SplitLines(cvx::datafiles::testing::Fixture("v101.xml"));
    lines.resize(24);  // the header, up to the viewing-light sliders
    lines[3] = "<NumVals>" + std::to_string(labs.size()) + "</NumVals>";
    for (const LabColor& lab : labs) {
        std::string value = *cvx::datafiles::FormatDecimalPatchValue(lab);
        for (char& c : value)
            if (c == '.') c = decimalPoint;
        lines.push_back("<LabColor>" + value + "</LabColor>");
    }
    return cvx::datafiles::testing::JoinLines(lines);
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace cvx::profiling::testing
