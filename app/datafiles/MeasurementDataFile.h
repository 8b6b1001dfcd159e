#pragma once
// Whole measurement data files: the writer (header, fingerprint, one patch
// line per measurement, written atomically) and the reader of the patch
// lines that follow a header.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "LabColor.h"
#include "TextLineReader.h"
#include "XMLInfo.h"

namespace cvx::datafiles {

// The bytes of a measurement data file of the current version for `labs`:
// computes the record's fingerprint, writes the header (record or live mode)
// and the patch lines. nullopt when a value cannot be written (a non-finite
// Lab value); the record's fingerprint is then left as it was.
std::optional<std::string> MakeMeasurementDataFile(XMLInfo& record, std::span<const LabColor> labs,
                                                   bool fromRecord);

// Writes `file` whole, replacing an older one atomically. Returns the error
// (std::errc::invalid_argument for values that cannot be written); the old
// file is untouched on any error.
std::error_code WriteMeasurementDataFile(const std::filesystem::path& file, XMLInfo& record,
                                         std::span<const LabColor> labs, bool fromRecord);

// Reads `numVals` patch lines after a header that `record` has just read,
// in the form its version calls for. nullopt when the count is below 1, when
// a line lacks its "LabColor" value (also at the end of the file) or holds
// a number that is not finite. The count only bounds the loop: nothing is
// allocated by it, so a huge count ends at the end of the file.
std::optional<std::vector<LabColor>> ReadPatchLines(XMLInfo& record, TextLineReader& in,
                                                    std::int64_t numVals);

}  // namespace cvx::datafiles
