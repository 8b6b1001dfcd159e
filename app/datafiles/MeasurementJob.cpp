/*
 * Loads one measurement data file into the job: the header goes into the application's shared
 * header record and the patch lines into fLabArray and fNumVals. A file in the decimal form that
 * the record does not keep writing is announced and rewritten in its place from the values just
 * read.
 */
#include "MeasurementJob.h"

#include <fstream>

#include "MeasurementDataFile.h"
#include "TextCatalogue.h"
#include "TextLineReader.h"
#include "TextMatching.h"
#include "XMLInfo.h"

namespace cvx::datafiles {

bool MeasurementJob::LoadMeasurementsFromFile(const std::filesystem::path& file) {
    XMLInfo& record = fApp.HeaderRecord();
    std::optional<std::vector<LabColor>> labs;
    {
        // The stream lives only in this block, so it is closed before the same file may be
        // rewritten below.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            TextLineReader reader(in);
            const std::int64_t count = record.ReadHeaderFromFile(reader, false);
            labs = ReadPatchLines(record, reader, count);
        }
    }
    // labs stays empty both when the file does not open and when its patch lines fail to read, so
    // both cases give the same alert naming the file.
    if (!labs) {
        fApp.Alert(text::ReplaceAll(NVK_21_Strings::kErrReadingMeasurementFile(), "#1", file.filename().string()));
        return false;
    }
    fLabArray = std::move(*labs);
    fNumVals = static_cast<std::int64_t>(fLabArray.size());

    if (record.HasDecimalValues() && !record.WriteDecimalValues()) {
        fApp.Alert(text::ReplaceAll(NVK_21_Strings::kWarningOlderXMLFormat(), "{appname}", fApp.AppName()));
        const std::error_code error = WriteMeasurementDataFile(file, record, fLabArray, false);
        if (error) {
            std::string message =
                text::ReplaceAll(NVK_21_Strings::kErrCouldnWriteMeasFile(), "{appname}", fApp.AppName());
            fApp.Alert(text::ReplaceAll(std::move(message), "#1", std::to_string(error.value())));
        }
    }
    // The load counts as done even when the rewrite failed; that failure is only announced.
    return true;
}

}  // namespace cvx::datafiles
