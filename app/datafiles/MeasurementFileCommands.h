#pragma once
// Opening and merging measurement data files that reach the application:
// files handed over by the system (collected by the documents timer) and the
// file chosen with the File menu's open command. One file is checked, copied
// into the measurement-file folder and chosen on the wizard's file page; two
// are taken as a colours file and a grays file and merged into a new file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFileHost.h"

namespace cvx::datafiles {

// Codes of the merge: 0 written, else the step where it stopped.
enum MergeCode : int {
    kMergeWritten = 0,
    kMergeFirstFileMissing = -1,
    kMergeSecondFileMissing = -2,
    kMergeColoursJobNotMade = -3,
    kMergeGraysJobNotMade = -4,
    // DoMerge: the grays file did not load; DoMergeXMLFiles: the first file.
    kMergeGraysNotLoaded = -5,
    // DoMerge: the colours file did not load; DoMergeXMLFiles: the second.
    kMergeColoursNotLoaded = -6,
    kMergeNoGrays = -7,
    // A colours file of a count no merged chart kind fits, or the name
    // prompt cancelled.
    kMergeColoursRefused = -8,
    kMergeNotWritten = -9,
};

// Patch counts of the merge.
inline constexpr std::int64_t kMergeGraysCount = 238;
inline constexpr std::int64_t kMergeSmallColoursCount = 225;  // chart kind 8
inline constexpr std::int64_t kMergeLargeColoursCount = 729;  // chart kind 9
inline constexpr std::int64_t kMergeSmallChartKind = 8;
inline constexpr std::int64_t kMergeLargeChartKind = 9;

class MeasurementFileCommands {
public:
    explicit MeasurementFileCommands(DataFileApplication& app) : fApp(app) {}

    // The documents timer's action with the files handed over together: one
    // is opened, two are merged, more are refused together
    // (kVQErrTooManyFilesToOpen). The list is empty afterwards.
    void DoOpenDocuments(const std::vector<std::filesystem::path>& documents);
    // The File menu's open command with the chosen file.
    void DoFileOpen(const std::filesystem::path& file);

    // Opens fOpenDocuments[0]; always false. Empties the list on every way out.
    bool DoOpenXMLFile();
    // Merges fOpenDocuments[0] and [1]: the merge's code, or the negative
    // code of the step where it stopped. The wizard is switched to the
    // merged file only when it was written.
    int DoMergeXMLFiles();
    // Writes the merged file `name` (".xml" appended when missing) into the
    // measurement-file folder: the colours patches, then the 238 grays, with
    // the colours file's header and chart kind 8 (225 colours) or 9 (729).
    // The file is written whole before it replaces one of that name.
    int DoMerge(const std::filesystem::path& colours, const std::filesystem::path& grays,
                const std::string& name);
    // The wizard goes to its file page with `name` (no extension) chosen.
    void SwitchToMeasurementFile(const std::string& name);
    void ResetOpenDocuments();

    // "TQTemp" and six digits drawn from a generator seeded with the time.
    static std::string DoAssignTempProfileName();
    static std::string FormatTempProfileName(std::uint32_t draw);

    // The name DoMerge writes for `name`.
    static std::string MergeFileName(const std::string& name);

    std::array<std::filesystem::path, 3> fOpenDocuments;
    int fOpenDocumentsCount = 0;

private:
    DataFileApplication& fApp;
};

}  // namespace cvx::datafiles
