// The profiling job's reader of measurement data files: the chart layout
// from the patch count, the patch values, the reference white and black, and
// the conversion of files of an older version.
#include <fstream>

#include "AppHooks.h"
#include "Corvex3PrintApp.h"
#include "MeasurementLines.h"
#include "NumberText.h"
#include "OlderFileConversion.h"
#include "Profiler.h"
#include "TextCatalogue.h"
#include "TextLineReader.h"
#include "XMLInfo.h"

namespace cvx::profiling {
namespace {

// One chart layout: the patch count it matches, the levels per channel and the planes across and
// down, then the patch index of each reference colour, in the order SetLayout copies them.
struct Layout {
    std::int64_t count;
    std::int64_t resolution, across, down;
    std::int64_t black, white, gray, blue, green, cyan, red, magenta, yellow;
};

// The fixed layouts; the 9-level ones are computed from the position lists.
constexpr Layout kFixedLayouts[] = {
    {224, 0, 1, 1, 0, 33, 16, -1, -1, -1, -1, -1, -1},
    {238, 0, 1, 1, 0, 33, 16, -1, -1, -1, -1, -1, -1},
    {125, 5, 3, 2, 0, 124, 42, 4, 60, 64, 80, 84, 140},
    {150, 5, 3, 2, 0, 144, 42, 4, 60, 64, 80, 84, 140},
    {225, 5, 3, 3, 0, 144, 42, 4, 60, 64, 80, 84, 140},
    {463, 5, 3, 3, 0, 144, 42, 4, 60, 64, 80, 84, 140},
    {240, 5, 3, 3, 10, 109, 152, 14, 50, 54, 65, 69, 105},
    {480, 5, 3, 3, 10, 109, 152, 14, 50, 54, 65, 69, 105},
};

}  // namespace

// Takes the layout from the patch count: first a fixed table entry, else one of the four 9-level
// counts. fResolution is cleared first, so an unknown count gives false with fResolution 0 and the
// other indices left from the previous load.
bool Profiler::SetLayout(std::int64_t n) {
    fResolution = 0;
    for (const Layout& layout : kFixedLayouts) {
        if (layout.count != n) continue;
        fResolution = layout.resolution;
        fPlanesAcross = layout.across;
        fPlanesDown = layout.down;
        fBlackIndex = layout.black;
        fWhiteIndex = layout.white;
        fGray50Index = layout.gray;
        fBlueIndex = layout.blue;
        fGreenIndex = layout.green;
        fCyanIndex = layout.cyan;
        fRedIndex = layout.red;
        fMagentaIndex = layout.magenta;
        fYellowIndex = layout.yellow;
        return true;
    }
    // For 729 and 967 the offset e is 0; for 756 and 996 it is 27. For example, 756 gives blue 35,
    // green 99, cyan 107, red 675 and magenta 683, while 729 gives blue 8, green 216, cyan 224,
    // red 504 and magenta 512.
    if (n != 729 && n != 967 && n != 756 && n != 996) return false;
    const bool checker = n == 756 || n == 996;
    const std::int64_t e = checker ? 27 : 0;
    fResolution = 9;
    fPlanesAcross = 3;
    fPlanesDown = 3;
    fBlackIndex = fBlackPositionIndices[0] + e;
    fWhiteIndex = fWhitePositionIndices[0] + e;
    fGray50Index = fGrayPositionIndices[0] + e;
    fBlueIndex = e + 8;
    fGreenIndex = checker ? e + 72 : 216;
    fRedIndex = checker ? e + 648 : 504;
    fCyanIndex = fGreenIndex + 8;
    fMagentaIndex = fRedIndex + 8;
    // Yellow is always eight below white, whatever white's position list gives.
    fYellowIndex = fWhiteIndex - 8;
    return true;
}

// A file that cannot be opened returns false here with no alert and leaves the job's state as it
// was.
bool Profiler::LoadMeasurementsFromFile(const std::filesystem::path& file, bool ignoredFlag, bool applyHeader) {
    return Guarded(fMyModuleNumber, kLocLoadMeasurementsFromFile, [&] {
        {
            std::ifstream probe(file, std::ios::binary);
            if (!probe) return false;
        }
        fHasAllMeasurements = false;
        fFirstEmptySlot = -1;
        cvx::datafiles::DataFileApplication& files = fHost.DataFiles();
        // Cleared so that the check below only sees a header failure from this load.
        files.HeaderRecord().fHeaderFailed = false;
        const bool result = LoadMeasurementsFromXML(file, ignoredFlag, applyHeader);
        if (!result) {
            // A faulty header has been told by the header reader already.
            if (!files.HeaderRecord().fHeaderFailed) {
                files.Alert(cvx::core::ReplaceAll(NVK_21_Strings::kErrReadingMeasurementFile(), "#1",
                                                  file.filename().string()));
            }
            return false;
        }
        const cvx::datafiles::XMLInfo& record = files.HeaderRecord();
        // Only a file read in decimal form whose record does not write decimal values is
        // converted.
        if (record.HasDecimalValues() && !record.WriteDecimalValues()) ConvertOlderFile(file);
        return true;
    });
}

// Reads the header, then exactly n patch lines. Any unreadable line stops the read with false,
// keeping the patches read so far and fNumVals at n.
bool Profiler::LoadMeasurementsFromXML(const std::filesystem::path& file, bool, bool applyHeader) {
    return Guarded(fMyModuleNumber, kLocLoadMeasurementsFromXML, [&] {
        bool sawEmpty = false;
        fFirstEmptySlot = -1;
        fNumVals = 0;
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        cvx::datafiles::TextLineReader reader(in);
        cvx::datafiles::XMLInfo& record = fHost.DataFiles().HeaderRecord();

        // The header reader gives the patch count. A count below 1 stops the read, and fNumVals
        // keeps that value.
        fNumVals = record.ReadHeaderFromFile(reader, applyHeader);
        if (fNumVals < 1) return false;
        const std::int64_t n = fNumVals;
        fXMLTemplate = record.fTemplate;
        fMeasDeviceName = NVK_21_Strings::kPrefsSpectro();

        fEZColors = n == 240 || n == 480 || n == 756 || n == 996;
        fHasGrays = n == 463 || n == 480 || n == 996;
        fHas75Extra = n == 225 || fHasGrays || fEZColors;
        fHas25Extra = fHas75Extra || n == 150 || fEZColors;
        if (n > 480) fHas75Extra = fHas25Extra = false;
        fHas125 = fHas75Extra || fHas25Extra || n == 125 || (fEZColors && n <= 480);
        if (fHas125) SetExtraPatches(fHas25Extra, fHas75Extra, fHasGrays, fEZColors);

        // Only the known counts are read: nothing is allocated by any other.
        if (!SetLayout(n)) return false;

        // Every entry is a fresh object, so earlier references into the list no longer reach the
        // job's patches.
        fLabArray.clear();
        fLabArray.reserve(static_cast<std::size_t>(n));
        for (std::int64_t i = 0; i < n; ++i) fLabArray.push_back(NewLab());
        // Patch colours start white and stay white for a job that is not engine bound.
        fColorList.assign(static_cast<std::size_t>(n), PackRGB(255, 255, 255));

        const bool decimalForm = record.HasDecimalValues();
        // A slot that fails to convert keeps the colour of the slot before it.
        PackedColor color = 0;  // black until the first conversion
        for (std::int64_t i = 0; i < n; ++i) {
            const std::string value = record.ReadMeasurementFromFile(reader);
            if (value.empty()) return false;
            // The format's own reading, so that its range rule is the writers' too.
            const std::optional<LabColor> read = cvx::datafiles::ParsePatchValue(value, decimalForm);
            if (!read) return false;  // not a finite number of that range: a damaged file
            const float L = read->L, a = read->a, b = read->b;
            if (i == fWhiteIndex) {
                fMeasWhiteLab->Assign(L, a, b);
            } else if (i == fBlackIndex) {
                fMeasBlackLab->Assign(L, a, b);
            }
            LabColor& lab = *fLabArray[static_cast<std::size_t>(i)];
            lab.Assign(L, a, b);
            // A value of exactly (100, 0, 0) counts as an unmeasured slot. Only the first such
            // index is kept.
            if (L == 100.0f && a == 0.0f && b == 0.0f) {
                sawEmpty = true;
                if (fFirstEmptySlot < 0) fFirstEmptySlot = i;
            }
            if (fInitialized) {
                Lab2RGB(lab, color);
                fColorList[static_cast<std::size_t>(i)] = color;
            }
        }
        // After a full read, the reference white and black are reset to the measured ones,
        // replacing any set by a build.
        fRefWhiteLab->Assign(fMeasWhiteLab->L, fMeasWhiteLab->a, fMeasWhiteLab->b);
        fRefBlackLab->Assign(fMeasBlackLab->L, fMeasBlackLab->a, fMeasBlackLab->b);
        // True only when no slot held the empty value.
        fHasAllMeasurements = !sawEmpty;
        return true;
    });
}

// Warns about the older format first, then writes the current values over the file. A write
// failure is announced with the error's numeric value in place of "#1".
void Profiler::ConvertOlderFile(const std::filesystem::path& file) {
    cvx::datafiles::DataFileApplication& files = fHost.DataFiles();
    files.Alert(cvx::core::ReplaceAll(NVK_21_Strings::kWarningOlderXMLFormat(), NVK_21_Strings::kAppNameSub(),
                                      NVK_21_Strings::kAppName()));
    const std::vector<LabColor> values = LabValues();
    // Only the first fNumVals values of LabValues go to the converter.
    const std::span<const LabColor> patches(values.data(), static_cast<std::size_t>(fNumVals));
    const std::error_code error =
        cvx::datafiles::ConvertOlderDataFile(file, files, patches, *fRefWhiteLab, *fRefBlackLab);
    if (error) {
        const std::string message = cvx::core::ReplaceAll(NVK_21_Strings::kErrCouldnWriteMeasFile(),
                                                          NVK_21_Strings::kAppNameSub(), files.AppName());
        files.Alert(cvx::core::ReplaceAll(message, "#1", std::to_string(error.value())));
    }
}

}  // namespace cvx::profiling
