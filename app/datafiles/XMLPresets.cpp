// XMLInfo's presets-file writer and reader: one element line per value in a
// fixed order, checked line by line.

#include <optional>
#include <stdexcept>
#include <string>

#include "DataFileVocabulary.h"
#include "NumberText.h"
#include "TextCatalogue.h"
#include "TextMatching.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

// Tags of the eight basic sliders, in kAdjustmentSliders order: entry i names the element for
// slider i in both the writer and the reader.
constexpr std::string_view kBasicSliderTags[] = {
    vocab::kXMLTagBrightnessSlider, vocab::kXMLTagContrastSlider,
    vocab::kXMLTagSaturationSlider, vocab::kXMLTagRedSlider,
    vocab::kXMLTagGreenSlider,      vocab::kXMLTagBlueSlider,
    vocab::kXMLTagViewingLightBrightnessSlider,
    vocab::kXMLTagViewingLightColorTemperatureSlider};

// Tags of the six tint sliders and the two detail sliders, paired by index with
// kTintAndDetailSliders.
constexpr std::string_view kTintAndDetailTags[] = {
    vocab::kXMLTagRShadowSlider,    vocab::kXMLTagGShadowSlider,    vocab::kXMLTagBShadowSlider,
    vocab::kXMLTagRHighlightSlider, vocab::kXMLTagGHighlightSlider, vocab::kXMLTagBHighlightSlider,
    vocab::kXMLTagShadowSlider,     vocab::kXMLTagHighlightSlider};

// These checks keep each tag table as long as its slider list, so the index loops below never run
// past either array.
static_assert(std::size(kBasicSliderTags) == kAdjustmentSliders.size());
static_assert(std::size(kTintAndDetailTags) == kTintAndDetailSliders.size());

// The spelling of a switch in a presets file; the reader counts only "True", in any letter case,
// as on.
const char* TruthText(bool on) { return on ? "True" : "False"; }

}  // namespace

// The whole text is built in memory and written with a single call, so a missing wizard stops the
// writer before any byte reaches `out`. Line count: header, version, description, 8 basic sliders,
// curve name, 8 tint and detail sliders and 2 switches make 22.
bool XMLInfo::WritePresetsToFile(std::ostream& out) {
    try {
        DataFileWizard* wizard = fApp.Wizard();
        // The throw is caught below and reported as [004:108], and the writer returns false.
        if (wizard == nullptr) throw std::logic_error("XMLInfo: no wizard window to write presets from");

        std::string lines;
        auto line = [&lines](std::string_view name, std::string_view value) {
            lines += MakeXMLString(name, value);
            lines += '\n';
        };
        lines += vocab::kXMLHeader;
        lines += '\n';
        line(vocab::kXMLTagPresetCurrentVersion, vocab::kXMLPresetVersion);
        std::string description(vocab::kXMLPresetDescription2);
        description = text::ReplaceAll(std::move(description), vocab::kAppNameSub, fApp.AppName());
        description = text::ReplaceAll(std::move(description), vocab::kCopyrightSub, NVK_21_Strings::kCopyright());
        line(vocab::kXMLTagDescription, description);
        for (std::size_t i = 0; i < kAdjustmentSliders.size(); ++i)
            line(kBasicSliderTags[i], FormatWholeNumber(SliderField(kAdjustmentSliders[i])));
        line(vocab::kXMLTagCurveFileName, fCurveFileName);
        for (std::size_t i = 0; i < kTintAndDetailSliders.size(); ++i)
            line(kTintAndDetailTags[i], FormatWholeNumber(SliderField(kTintAndDetailSliders[i])));
        // Both switches come from the wizard's live state, not from fShowEditsInPreview or
        // fAbsoluteGrays of this record.
        line(vocab::kXMLTagShowEdits, TruthText(wizard->ShowEditsInPreview()));
        line(vocab::kXMLTagAbsoluteGrays, TruthText(wizard->AbsoluteGrays()));

        out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
        // False when the stream has failed, including a failure from before this call, since the
        // stream state is only read here.
        return static_cast<bool>(out);
    } catch (const std::exception& e) {
        fApp.HandleExceptionByCode(e, kModuleNumber, kLocWritePresets);
        return false;
    }
}

bool XMLInfo::ReadPresetsFromFile(TextLineReader& in, bool alertOnFailure) {
    try {
        const bool read = ReadPresetLines(in);
        // Only an ordinary parse failure is alerted. An exception skips the alert and is reported
        // as [004:106].
        if (!read && alertOnFailure) fApp.Alert(NVK_21_Strings::kErrorParsingXML());
        return read;
    } catch (const std::exception& e) {
        fApp.HandleExceptionByCode(e, kModuleNumber, kLocReadPresets);
        return false;
    }
}

bool XMLInfo::ReadPresetLines(TextLineReader& in) {
    std::string value;
    // The next line's value of `name`; false when the element is missing,
    // or empty where `nonEmpty`.
    auto take = [&in](std::string_view name, bool nonEmpty, std::string& field) {
        bool missing = false;
        // Every call consumes exactly one line, even when it fails, so each element must sit on
        // its own line in the fixed order.
        field = GetXMLValue(in.ReadLine(), name, missing);
        return !missing && !(nonEmpty && field.empty());
    };
    // A required whole number, cut toward zero, stored at once.
    auto takeWhole = [&](std::string_view name, std::int64_t& field) {
        // Parses the shared `value` buffer. The target field changes only when both the element
        // and the number are good.
        if (!take(name, true, value)) return false;
        const std::optional<std::int64_t> number = ReadWholeNumber(value);
        if (!number) return false;
        field = *number;
        return true;
    };

    // The whole first line must equal the XML header, ignoring letter case; the version line comes
    // after it.
    if (!text::EqualsNoCase(in.ReadLine(), vocab::kXMLHeader)) return false;

    // The version line: the current form's element, else the older form's.
    const std::string versionLine = in.ReadLine();
    bool missing = false;
    std::string version = GetXMLValue(versionLine, vocab::kXMLTagPresetCurrentVersion, missing);
    bool olderForm = false;
    // The older form has the measurement file's CurrentVersion element in place of the presets
    // version element. An empty value counts as absent in both forms.
    if (missing || version.empty()) {
        version = GetXMLValue(versionLine, vocab::kXMLTagCurrentVersion, missing);
        if (missing || version.empty()) return false;
        olderForm = true;
    }
    // The version text and its number are stored before the legality test, so a rejected file
    // still leaves them set.
    fXMLPresetVersion = version;
    fXMLPresetVersionI = ConvertVersionToInteger(version);
    if (!LegalPresetVersion(fXMLPresetVersionI)) return false;
    // Clears any fingerprint a header read left in this record; a presets file carries none.
    fSavedChecksum = 0;
    fPresetOlderForm = olderForm;

    if (!take(vocab::kXMLTagDescription, false, fXMLDescription)) return false;
    // The older form has no basic sliders, so their fields keep whatever values they held before
    // this read.
    if (!olderForm) {
        for (std::size_t i = 0; i < kAdjustmentSliders.size(); ++i)
            if (!takeWhole(kBasicSliderTags[i], SliderField(kAdjustmentSliders[i]))) return false;
    }
    if (!take(vocab::kXMLTagCurveFileName, false, fCurveFileName)) return false;
    for (std::size_t i = 0; i < kTintAndDetailSliders.size(); ++i)
        if (!takeWhole(kTintAndDetailTags[i], SliderField(kTintAndDetailSliders[i]))) return false;

    // The switch value must not be empty, but any text other than "True" (any case) reads as off:
    // "yes" gives false.
    if (!take(vocab::kXMLTagShowEdits, true, value)) return false;
    fShowEditsInPreview = text::EqualsNoCase(value, "True");
    if (!take(vocab::kXMLTagAbsoluteGrays, true, value)) return false;
    fAbsoluteGrays = text::EqualsNoCase(value, "True");
    return true;
}

}  // namespace cvx::datafiles
