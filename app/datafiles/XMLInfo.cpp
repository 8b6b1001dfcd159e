/*
 * XMLInfo is the header record of a measurement data file and writes and reads its lines, each a
 * single element "<name>value</name>". The constructor turns the known version texts into integers
 * once; the header writer uses them to choose its sections, the header reader to find where a
 * header ends. Measurement lines go out and come back one per call. The fingerprint is computed
 * from colours in memory into fCurrentChecksum, which the header writes, and recomputed from a
 * file's patch lines to compare with fSavedChecksum, which the header reader sets.
 */
#include "XMLInfo.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "DataFileVocabulary.h"
#include "MeasurementLines.h"
#include "NumberText.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::datafiles {
namespace {

// TruthText writes the True/False flags that the reader compares with "True"; FlagText writes the
// 0/1 indices that the reader takes as whole numbers.
const char* TruthText(bool on) { return on ? "True" : "False"; }
const char* FlagText(bool on) { return on ? "1" : "0"; }

// One fingerprint term: the whole part of |hundredths| / divisor, taken
// modulo 2^64 so that no value, however absurd, overflows.
std::uint64_t FingerprintTerm(double hundredths) {
    const double whole = std::trunc(std::fabs(hundredths) / XMLInfo::kFingerprintDivisor);
    // A double at or beyond 2^64 cannot be converted to uint64_t with defined behaviour, so the
    // whole part is first reduced modulo 2^64.
    return static_cast<std::uint64_t>(std::fmod(whole, 18446744073709551616.0));
}

std::int64_t FingerprintOf(std::uint64_t sum, std::int64_t factor) {
    // The product is taken in unsigned arithmetic, where it wraps modulo 2^64 instead of
    // overflowing, and only then converted to signed.
    return static_cast<std::int64_t>(sum * static_cast<std::uint64_t>(factor));
}

}  // namespace

XMLInfo::XMLInfo(DataFileApplication& app) : fApp(app) {
    fMyModuleNumber = kModuleNumber;
    fVersion100 = ConvertVersionToInteger(vocab::kXMLFirstVersion);
    fVersion101 = ConvertVersionToInteger(vocab::kXMLValVersion101);
    fVersion102 = ConvertVersionToInteger(vocab::kXMLValVersion102);
    fVersion103 = ConvertVersionToInteger(vocab::kXMLValVersion103);
    fVersionCurrent = ConvertVersionToInteger(vocab::kXMLValCurrentVersion);
    ResetToCurrentVersion();
    ClearChecksum();
    // Reference white defaults to L 100 and black to L 0, both with a and b at 0, until a 1.0.2
    // header is read.
    fRefWhiteLab = LabColor(100.0f, 0.0f, 0.0f);
    fRefBlackLab = LabColor(0.0f, 0.0f, 0.0f);
}

std::int64_t XMLInfo::ConvertVersionToInteger(std::string_view versionText) {
    std::int64_t parts[3] = {0, 0, 0};
    std::size_t start = 0;
    // `start <= size` lets a trailing dot, as in "1.", yield an empty last field that counts 0.
    for (int i = 0; i < 3 && start <= versionText.size(); ++i) {
        const std::size_t dot = versionText.find('.', start);
        const std::string_view field =
            versionText.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        parts[i] = ReadWholeNumber(field).value_or(0);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    std::int64_t result = 0;
    if (__builtin_mul_overflow(parts[0], 100, &result)) return 0;
    std::int64_t tens = 0;
    if (__builtin_mul_overflow(parts[1], 10, &tens) || __builtin_add_overflow(result, tens, &result) ||
        __builtin_add_overflow(result, parts[2], &result))
        return 0;
    return result;
}

// A value outside the sixteen named sliders falls back to the brightness field.
std::int64_t& XMLInfo::SliderField(AdjustmentSlider slider) {
    switch (slider) {
    case AdjustmentSlider::Brightness: return fBrightnessSlider;
    case AdjustmentSlider::Contrast: return fContrastSlider;
    case AdjustmentSlider::Saturation: return fSaturationSlider;
    case AdjustmentSlider::Red: return fRedSlider;
    case AdjustmentSlider::Green: return fGreenSlider;
    case AdjustmentSlider::Blue: return fBlueSlider;
    case AdjustmentSlider::ViewingLightBrightness: return fVLBSlider;
    case AdjustmentSlider::ViewingLightColorTemperature: return fVLTSlider;
    case AdjustmentSlider::RedShadowTint: return fRShadowSlider;
    case AdjustmentSlider::GreenShadowTint: return fGShadowSlider;
    case AdjustmentSlider::BlueShadowTint: return fBShadowSlider;
    case AdjustmentSlider::RedHighlightTint: return fRHighlightSlider;
    case AdjustmentSlider::GreenHighlightTint: return fGHighlightSlider;
    case AdjustmentSlider::BlueHighlightTint: return fBHighlightSlider;
    case AdjustmentSlider::ShadowDetail: return fShadowSlider;
    case AdjustmentSlider::HighlightDetail: return fHighlightSlider;
    }
    return fBrightnessSlider;
}

// The start tag may sit anywhere in the line, matched in any letter case, and the end tag is
// searched only after it. Only an absent start tag sets `missing`; a start tag without its end tag
// gives an empty value that is not missing. For "  <Name>42</NAME>" and name "Name" the result is
// "42".
std::string XMLInfo::GetXMLValue(std::string_view line, std::string_view name, bool& missing) {
    missing = false;
    const std::string startTag = MakeXMLStartTag(name);
    const std::size_t start = text::FindNoCase(line, startTag, 0);
    if (start == std::string_view::npos) {
        missing = true;
        return {};
    }
    const std::size_t valueStart = start + startTag.size();
    const std::size_t end = text::FindNoCase(line, MakeXMLEndTag(name), valueStart);
    if (end == std::string_view::npos) return {};
    return std::string(line.substr(valueStart, end - valueStart));
}

std::string XMLInfo::MakeXMLStartTag(std::string_view name) {
    std::string tag;
    tag.reserve(name.size() + 2);
    tag += '<';
    tag += name;
    tag += '>';
    return tag;
}

std::string XMLInfo::MakeXMLEndTag(std::string_view name) {
    std::string tag;
    tag.reserve(name.size() + 3);
    tag += "</";
    tag += name;
    tag += '>';
    return tag;
}

// Line breaks in the value become spaces so the element stays on one line for TextLineReader,
// which would otherwise split it.
std::string XMLInfo::MakeXMLString(std::string_view name, std::string_view value) {
    std::string line = MakeXMLStartTag(name);
    const std::size_t valueStart = line.size();
    line += value;
    for (std::size_t i = valueStart; i < line.size(); ++i)
        if (line[i] == '\r' || line[i] == '\n') line[i] = ' ';
    line += MakeXMLEndTag(name);
    return line;
}

std::string XMLInfo::FilledDescription() const {
    std::string description(vocab::kXMLValDescription);
    description = text::ReplaceAll(std::move(description), vocab::kAppNameSub, fApp.AppName());
    description = text::ReplaceAll(std::move(description), vocab::kAppVersionSub, fApp.VersionText());
    description = text::ReplaceAll(std::move(description), vocab::kCopyrightSub, NVK_21_Strings::kCopyright());
    return description;
}

// No wizard means HandleExceptionByCode and false. `fromRecord` picks the record over the live
// values for the printer texts, date, template, sliders, user, platform and reference colours;
// profile name, location, precision and show-edits come from the wizard and the application either
// way. The checksum line writes fCurrentChecksum, so ComputeChecksumFromArray must run first for
// it to match the patches.
bool XMLInfo::WriteHeaderToFile(std::ostream& out, std::int64_t numPatches, bool fromRecord) {
    try {
        DataFileWizard* wizard = fApp.Wizard();
        if (wizard == nullptr) throw std::logic_error("XMLInfo: no wizard window to write from");

        // The header is made whole first: a value that cannot be written
        // leaves the stream untouched.
        std::string header;
        auto line = [&header](std::string_view name, std::string_view value) {
            header += MakeXMLString(name, value);
            header += '\n';
        };
        header += vocab::kXMLHeader;
        header += '\n';
        line(vocab::kXMLTagCurrentVersion, vocab::kXMLValCurrentVersion);
        line(vocab::kXMLTagDescription, FilledDescription());
        line(vocab::kXMLTagNumVals, FormatWholeNumber(numPatches));

        // The sections are cut at 1.0.1 and 1.0.2, the same points where the header reader stops
        // for older files.
        if (fVersionCurrent >= fVersion101) {
            using Text = DataFileApplication::Text;
            auto text = [&](Text which, const std::string& recordValue) {
                return fromRecord ? recordValue : fApp.GetText(which);
            };
            line(vocab::kXMLTagPrinter, text(Text::DeviceName, fDeviceName));
            line(vocab::kXMLTagMediaType, text(Text::MediaType, fMediaType));
            line(vocab::kXMLTagColorant, text(Text::Colorant, fColorant));
            line(vocab::kXMLTagMediaSetting, text(Text::MediaSetting, fMediaSetting));
            line(vocab::kXMLTagDate, text(Text::Date, fDate));
            line(vocab::kXMLTagTarget, FormatWholeNumber(fromRecord ? fTemplate : fApp.Template()));
            line(vocab::kXMLTagProfileName, wizard->ProfileName());
            line(vocab::kXMLTagProfileGenerated, TruthText(false));
            line(vocab::kXMLTagProfileEdited, TruthText(false));
            line(vocab::kXMLTagProfileLocation, FlagText(fApp.OSXAllUsers()));
            line(vocab::kXMLTagPrecision, FlagText(fApp.HighPrecision()));
            line(vocab::kXMLTagShowEdits, TruthText(wizard->ShowEditsInPreview()));
            static constexpr std::string_view kSliderTags[] = {
                vocab::kXMLTagBrightnessSlider, vocab::kXMLTagContrastSlider,
                vocab::kXMLTagSaturationSlider, vocab::kXMLTagRedSlider,
                vocab::kXMLTagGreenSlider,      vocab::kXMLTagBlueSlider,
                vocab::kXMLTagViewingLightBrightnessSlider,
                vocab::kXMLTagViewingLightColorTemperatureSlider};
            // Tags are paired with kAdjustmentSliders by index, so both lists must keep the order
            // of the slider lines.
            for (std::size_t i = 0; i < kAdjustmentSliders.size(); ++i) {
                const AdjustmentSlider slider = kAdjustmentSliders[i];
                line(kSliderTags[i], FormatWholeNumber(fromRecord ? SliderField(slider)
                                                                  : wizard->SliderValue(slider)));
            }
        }
        if (fVersionCurrent >= fVersion102) {
            const auto white = FormatLabTriple(fromRecord ? fRefWhiteLab : wizard->RefWhiteLab());
            const auto black = FormatLabTriple(fromRecord ? fRefBlackLab : wizard->RefBlackLab());
            // A reference colour that cannot be formatted returns false with the stream still
            // untouched and no exception handling.
            if (!white || !black) return false;
            // No user text is kept; the serial is not known to the files.
            line(vocab::kXMLTagUser, fromRecord ? fUserName : std::string());
            line(vocab::kXMLTagPlatform, fromRecord ? fOSName : fApp.OSName());
            line(vocab::kXMLTagSerial, "");
            line(vocab::kXMLTagDriver, "");
            line(vocab::kXMLTagAlt, "");
            line(vocab::kXMLTagChecksum, FormatWholeNumber(fCurrentChecksum));
            line(vocab::kXMLTagRefWhite, *white);
            line(vocab::kXMLTagRefBlack, *black);
        }
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        return static_cast<bool>(out);
    } catch (const std::exception& e) {
        fApp.HandleExceptionByCode(e, kModuleNumber, kLocWriteHeader);
        return false;
    }
}

// Nothing is returned: a failed write shows only in the stream's state or through
// HandleExceptionByCode.
void XMLInfo::WriteMeasurementToFile(std::ostream& out, std::string_view content) {
    try {
        const std::string line = MakeXMLString(vocab::kXMLTagLabColor, content) + '\n';
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    } catch (const std::exception& e) {
        fApp.HandleExceptionByCode(e, kModuleNumber, kLocWriteMeasurement);
    }
}

std::string XMLInfo::ReadMeasurementFromFile(TextLineReader& in) {
    try {
        bool missing = false;
        // Consumes one line per call; a missing element and an empty one both give an empty
        // string.
        return GetXMLValue(in.ReadLine(), vocab::kXMLTagLabColor, missing);
    } catch (const std::exception& e) {
        fApp.HandleExceptionByCode(e, kModuleNumber, kLocReadMeasurement);
        return {};
    }
}

// Positions are 1-based indexes into `labs`. Each finite L, a and b adds one term; a non-finite
// component adds nothing. With `valuesInHundredths` the components are only rounded; otherwise
// ToHundredths converts them first.
void XMLInfo::ComputeChecksumFromArray(std::span<const LabColor> labs, bool valuesInHundredths) {
    fCurrentChecksum = 0;
    std::uint64_t sum = 0;
    for (const std::int64_t position : kFingerprintPositions) {
        // A list shorter than the subset adds nothing for the positions it lacks.
        if (position > static_cast<std::int64_t>(labs.size())) continue;
        const LabColor& lab = labs[static_cast<std::size_t>(position - 1)];
        for (const float component : {lab.L, lab.a, lab.b}) {
            if (!std::isfinite(component)) continue;
            // The value as the patch line writes it, so the file checks out.
            const double hundredths = valuesInHundredths ? std::round(static_cast<double>(component))
                                                         : *ToHundredths(component);
            sum += FingerprintTerm(hundredths);
        }
    }
    // The summed terms times the application's fingerprint factor, wrapped to 64 bits.
    fCurrentChecksum = FingerprintOf(sum, fApp.FingerprintFactor());
}

// A record with decimal values fails at once. Otherwise patch lines are read through `record` from
// `in` up to the last fingerprint position, consuming them, and any empty line fails;
// kFingerprintPositions must be ascending, as `next` advances only on a match. The sum is checked
// against this object's fSavedChecksum.
bool XMLInfo::CompareChecksumWithXML(XMLInfo& record, TextLineReader& in) {
    if (record.HasDecimalValues()) return false;
    std::uint64_t sum = 0;
    std::size_t next = 0;
    const std::int64_t last = kFingerprintPositions.back();
    for (std::int64_t patch = 1; patch <= last; ++patch) {
        const std::string value = record.ReadMeasurementFromFile(in);
        if (value.empty()) return false;
        if (patch != kFingerprintPositions[next]) continue;
        ++next;
        // Fields 1 to 3 of the tab-separated line give the three terms; a field the line lacks
        // counts 0, and one that does not read as a number fails the check.
        const std::vector<std::string_view> fields = SplitFields(value, '\t');
        for (std::size_t i = 1; i <= 3; ++i) {
            const std::optional<double> hundredths =
                i < fields.size() ? ReadNumber(fields[i]) : std::optional<double>(0.0);
            if (!hundredths) return false;
            sum += FingerprintTerm(*hundredths);
        }
    }
    return FingerprintOf(sum, fApp.FingerprintFactor()) == fSavedChecksum;
}

}  // namespace cvx::datafiles
