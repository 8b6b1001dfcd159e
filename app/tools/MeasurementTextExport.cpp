/*
 * Turns a measurement file into a tab-separated text file. ExportMeasurementValues checks that the
 * source exists, loads it into the caller's job and requires at least one patch. It then builds
 * the whole text in memory, one ExportLine per patch, and writes it in one go. The ExportChoice
 * flags decide whether each line carries Lab values or a density, and whether it starts with its
 * position.
 */
#include "MeasurementTextExport.h"

#include "AtomicFile.h"
#include "ColourState.h"
#include "NumberText.h"
#include "TextCatalogue.h"
#include "ToolDialog.h"

namespace cvx::tools {

std::string ExportLine(const cvx::datafiles::LabColor& lab, std::int64_t position, ExportChoice choice) {
    using cvx::datafiles::FormatWithPattern;
    std::string line;
    // The position is the loop index, so the first patch is numbered 0.
    if (choice.lineNumbers) line = cvx::datafiles::FormatWholeNumber(position) + "\t";
    if (choice.density) {
        // In density mode only L is used: it is converted to density, and a and b are left out.
        return line + FormatWithPattern(cvx::colour::ColourState::LToDensity(static_cast<double>(lab.L)), "-###.00");
    }
    // L uses a pattern without a minus sign, while a and b keep theirs, since a and b can be
    // negative.
    return line + FormatWithPattern(lab.L, "###.00") + "\t" + FormatWithPattern(lab.a, "-###.00") + "\t" +
           FormatWithPattern(lab.b, "-###.00");
}

std::int64_t ExportMeasurementValues(cvx::datafiles::MeasurementJob& job, const std::filesystem::path& file,
                                     const std::filesystem::path& exportFolder, const std::string& name,
                                     ExportChoice choice) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return kExportFileMissing;
    const std::string fileName = WithExtension(name, NVK_21_Strings::kExtensionTxt());
    if (!job.LoadMeasurementsFromFile(file)) return kExportNotRead;
    const std::int64_t n = job.GetNumLabColors();
    if (n < 1) return kExportNoPatches;
    if (exportFolder.empty() || !IsPlainFileName(fileName)) return kExportNotWritten;

    const std::vector<cvx::datafiles::LabColor> values = job.LabValues();
    std::string text;
    // The loop stops at the reported count or at the vector's end, whichever comes first.
    for (std::int64_t i = 0; i < n && static_cast<std::size_t>(i) < values.size(); ++i) {
        text += ExportLine(values[static_cast<std::size_t>(i)], i, choice);
        text += '\n';
    }
    // As with averaging, a true result from the writer means the export was not written.
    if (cvx::datafiles::WriteFileAtomically(exportFolder / fileName, text)) return kExportNotWritten;
    return kExportWritten;
}

}  // namespace cvx::tools
