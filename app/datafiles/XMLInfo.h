#pragma once
// The header record of a measurement data file, and the one way the system
// writes and reads such files: the header writer (record and live mode), the
// header reader, single patch lines, element lines, version tests and the
// fingerprint.

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "DataFileHost.h"
#include "LabColor.h"
#include "TextLineReader.h"

namespace cvx::datafiles {

class XMLInfo {
public:
    // Module number of the record's error reports, and their locations.
    static constexpr int kModuleNumber = 4;
    enum Location { kLocGetXMLValue = 2, kLocReadHeader = 6, kLocReadMeasurement = 7,
                    kLocWriteHeader = 8, kLocWriteMeasurement = 9, kLocReadPresets = 106,
                    kLocWritePresets = 108 };

    explicit XMLInfo(DataFileApplication& app);

    // Kept for the class table; they do nothing.
    void CopyToApp() {}
    void GetFromApp() {}

    // Writes header lines 1 to 32 with "NumVals" `numPatches`. With
    // `fromRecord` the printer description, date, template, sliders, User,
    // Platform and reference colours come from this record, else from the
    // application and the wizard. Returns false and writes nothing when a
    // value cannot be written (a non-finite reference colour) or the wizard
    // it needs is missing (reported as [004:008]).
    bool WriteHeaderToFile(std::ostream& out, std::int64_t numPatches, bool fromRecord);

    // Reads a header from the start of a data file and returns its "NumVals"
    // value as it stands (0 when the read failed before that line). The
    // value may be zero, negative or huge: callers bound it before they
    // allocate or loop by it. With `applyValues` the values also go to the
    // application and the wizard.
    std::int64_t ReadHeaderFromFile(TextLineReader& in, bool applyValues);
    // The last ReadHeaderFromFile found the header faulty and has told the
    // user so: its callers add no message of their own for it.
    bool fHeaderFailed = false;

    // One "LabColor" line with `content` as its value.
    void WriteMeasurementToFile(std::ostream& out, std::string_view content);
    // The "LabColor" value of the next line; empty when it has none.
    std::string ReadMeasurementFromFile(TextLineReader& in);

    bool HasDecimalValues() const { return fXMLVersionI <= fVersion101; }
    static std::int64_t ConvertVersionToInteger(std::string_view versionText);
    bool LegalVersion(std::int64_t number) const {
        return number == fVersion100 || number == fVersion101 || number == fVersion102;
    }
    void ResetToCurrentVersion() { fXMLVersionI = fVersionCurrent; }
    bool IsVersion100() const { return fXMLVersionI == fVersion100; }
    bool IsVersion101() const { return fXMLVersionI == fVersion101; }
    bool WriteDecimalValues() const { return fVersionCurrent <= fVersion101; }

    // The fingerprint of `labs` into fCurrentChecksum, computed from the
    // values as the patch lines write them (rounded to hundredths), so that
    // a file written with it passes its own check.
    void ComputeChecksumFromArray(std::span<const LabColor> labs, bool valuesInHundredths);
    void ClearChecksum() { fCurrentChecksum = 0; }
    // Recomputes the fingerprint from the patch lines `record` reads from
    // `in` and compares it with this record's fSavedChecksum.
    bool CompareChecksumWithXML(XMLInfo& record, TextLineReader& in);

    // Element lines. GetXMLValue finds `name`'s opening tag anywhere in the
    // line, ignoring letter case, and returns the text up to the first
    // closing tag after it; `missing` tells that the opening tag is absent.
    // A line whose closing tag is absent gives an empty value: a cut line
    // never yields a partial value.
    static std::string GetXMLValue(std::string_view line, std::string_view name, bool& missing);
    static std::string MakeXMLStartTag(std::string_view name);
    static std::string MakeXMLEndTag(std::string_view name);
    // Line breaks in `value` become blanks: a value must stay on its line.
    static std::string MakeXMLString(std::string_view name, std::string_view value);

    // The fingerprint's patch positions (from 1) and divisor.
    static constexpr std::array<std::int64_t, 12> kFingerprintPositions = {1,  9,  17, 28, 39, 50,
                                                                          61, 72, 83, 97, 111, 125};
    static constexpr double kFingerprintDivisor = 100.0;

    // Fields (names of the format; "not used" fields carry no behaviour).
    std::string fXMLDeviceName, fXMLMediaType, fXMLColorant, fXMLMediaSetting, fXMLDate;  // not used
    std::int64_t fTemplate = 0;
    std::int64_t fXMLNumPatches = 0;
    bool fProfileGenerated = false;  // not used
    bool fProfileEdited = false;     // not used
    std::int64_t fLocationCode = 0;  // not used
    bool fShowEdits = false;         // not used
    std::string fXMLDescription;
    std::string fXMLVersion;
    std::string fDeviceName, fMediaType, fColorant, fMediaSetting, fDate;
    bool fShowEditsInPreview = false;
    std::int64_t fLocationIndex = 0;
    std::int64_t fPrecisionIndex = 0;
    std::string fProfileName;
    int fMyModuleNumber = kModuleNumber;
    std::int64_t fVersion100 = 100;
    std::int64_t fVersion101 = 101;
    std::int64_t fVersion102 = 102;
    std::int64_t fXMLVersionI = 102;
    std::int64_t fVersionCurrent = 102;
    std::int64_t fVersion103 = 103;
    std::int64_t fCurrentChecksum = 0;
    std::int64_t fSavedChecksum = 0;
    std::int64_t fBrightnessSlider = 0, fContrastSlider = 0, fSaturationSlider = 0;
    std::int64_t fRedSlider = 0, fGreenSlider = 0, fBlueSlider = 0;
    std::int64_t fVLBSlider = 0, fVLTSlider = 0;
    std::string fUserName;
    std::string fOSName;
    LabColor fRefWhiteLab{100.0f, 0.0f, 0.0f};
    LabColor fRefBlackLab{0.0f, 0.0f, 0.0f};
    // Presets-file fields.
    std::int64_t fShadowSlider = 0, fHighlightSlider = 0;
    std::int64_t fRShadowSlider = 0, fGShadowSlider = 0, fBShadowSlider = 0;
    std::int64_t fRHighlightSlider = 0, fGHighlightSlider = 0, fBHighlightSlider = 0;
    std::string fCurveFileName;
    bool fAbsoluteGrays = false;
    std::string fXMLPresetVersion;
    std::int64_t fXMLPresetVersionI = 0;

    // Presets files (PresetsFile.h puts them to use). The writer writes the
    // 22 lines of version 1.0.1 from this record and the wizard's two
    // switches; false when there is no wizard or the stream failed. The
    // reader takes version 1.0.1 and 1.0.2 in the current form and the older
    // form without the basic sliders; it checks presence, not ranges. It
    // returns false at the first line that fails, after kErrorParsingXML
    // when `alertOnFailure`; fields read before that line keep their values.
    bool WritePresetsToFile(std::ostream& out);
    bool ReadPresetsFromFile(TextLineReader& in, bool alertOnFailure);
    bool LegalPresetVersion(std::int64_t version) const {
        return version == fVersion101 || version == fVersion102;
    }
    // The last presets file read was in the older form (no basic sliders).
    bool fPresetOlderForm = false;

    // The record's field for one of the adjustment sliders.
    std::int64_t& SliderField(AdjustmentSlider slider);
    std::int64_t SliderField(AdjustmentSlider slider) const {
        return const_cast<XMLInfo*>(this)->SliderField(slider);
    }

private:
    std::string FilledDescription() const;
    std::int64_t ReadHeaderLines(TextLineReader& in, bool applyValues, bool& failed);
    bool ReadPresetLines(TextLineReader& in);

    DataFileApplication& fApp;
};

// A file's patch count, kept with the file in the measurement-file lists.
struct XMLPopupItem {
    std::filesystem::path fFolderItem;  // the file
    std::int64_t fNumColors = -1;
};

}  // namespace cvx::datafiles
