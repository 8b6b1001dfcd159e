/*
 * Builds and writes the bytes of a whole measurement data file, and reads back the patch lines
 * after a header. Making a file formats every Lab value first. Only then does it compute the
 * record's fingerprint, write the header and write one line per value. Writing a file wraps that
 * result in an atomic replace. Reading relies on a header that the same record has just read.
 */
#include "MeasurementDataFile.h"

#include <cmath>
#include <sstream>

#include "AtomicFile.h"
#include "MeasurementLines.h"

namespace cvx::datafiles {

std::optional<std::string> MakeMeasurementDataFile(XMLInfo& record, std::span<const LabColor> labs,
                                                   bool fromRecord) {
    // Every value is checked before anything is computed or written.
    std::vector<std::string> contents;
    // Reserving for all values up front means the loop below never reallocates.
    contents.reserve(labs.size());
    for (std::size_t i = 0; i < labs.size(); ++i) {
        // The record's version picks the line form: a decimal value, or an integer value numbered
        // from 1.
        std::optional<std::string> content =
            record.WriteDecimalValues() ? FormatDecimalPatchValue(labs[i])
                                        : FormatIntegerPatchValue(static_cast<std::int64_t>(i) + 1, labs[i]);
        // Returning here, before the checksum, keeps the record's fingerprint as it was when any
        // value fails.
        if (!content) return std::nullopt;
        contents.push_back(std::move(*content));
    }
    record.ComputeChecksumFromArray(labs, false);

    std::ostringstream out;
    // A header that cannot be written drops the whole file.
    if (!record.WriteHeaderToFile(out, static_cast<std::int64_t>(labs.size()), fromRecord)) return std::nullopt;
    for (const std::string& content : contents) record.WriteMeasurementToFile(out, content);
    return std::move(out).str();
}

std::error_code WriteMeasurementDataFile(const std::filesystem::path& file, XMLInfo& record,
                                         std::span<const LabColor> labs, bool fromRecord) {
    const std::optional<std::string> bytes = MakeMeasurementDataFile(record, labs, fromRecord);
    // Values that cannot be formatted are reported as invalid_argument, and no file is touched.
    if (!bytes) return std::make_error_code(std::errc::invalid_argument);
    return WriteFileAtomically(file, *bytes);
}

std::optional<std::vector<LabColor>> ReadPatchLines(XMLInfo& record, TextLineReader& in,
                                                    std::int64_t numVals) {
    if (numVals < 1) return std::nullopt;
    const bool decimalForm = record.HasDecimalValues();
    std::vector<LabColor> labs;
    for (std::int64_t patch = 0; patch < numVals; ++patch) {
        const std::string value = record.ReadMeasurementFromFile(in);
        // An empty value means the line had no LabColor, or the file ended early.
        if (value.empty()) return std::nullopt;
        const std::optional<LabColor> lab = ParsePatchValue(value, decimalForm);
        if (!lab) return std::nullopt;
        // The vector grows one line at a time, so memory follows the lines actually read and not
        // numVals.
        labs.push_back(*lab);
    }
    return labs;
}

}  // namespace cvx::datafiles
