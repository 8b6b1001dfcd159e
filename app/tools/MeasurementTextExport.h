#pragma once
// The text export of a measurement file's values: one tab-separated line a
// patch in the export folder, Lab values or the optical density of L, two
// decimals, optionally after the patch's position counted from 0.

#include <cstdint>
#include <filesystem>
#include <string>

#include "LabColor.h"
#include "MeasurementJob.h"

namespace cvx::tools {

enum ExportCode : std::int64_t {
    kExportWritten = 0,
    kExportFileMissing = -1,
    kExportNotRead = -2,
    kExportNoPatches = -3,
    kExportNotWritten = -4,
};

struct ExportChoice {
    bool density = false;
    bool lineNumbers = false;
};

// One line of the export, without its line ending. The density of an L of
// 0 or below is the largest finite density the display colour state gives.
std::string ExportLine(const cvx::datafiles::LabColor& lab, std::int64_t position, ExportChoice choice);

// Reads `file` into `job` and writes the export `name` (".txt" appended when
// it does not end so) into `exportFolder`. The export is written whole
// beside an older file of that name, which it then replaces.
std::int64_t ExportMeasurementValues(cvx::datafiles::MeasurementJob& job, const std::filesystem::path& file,
                                     const std::filesystem::path& exportFolder, const std::string& name,
                                     ExportChoice choice);

}  // namespace cvx::tools
