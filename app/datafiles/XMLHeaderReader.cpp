// XMLInfo::ReadHeaderFromFile: the header of a measurement data file, line by
// line in the fixed order of its version.

#include <optional>
#include <string>

#include "DataFileVocabulary.h"
#include "MeasurementLines.h"
#include "NumberText.h"
#include "TextCatalogue.h"
#include "TextMatching.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

// One basic slider line of the header: the slider, its element tag, and the function giving its
// name for the invalid-value message.
struct SliderLine {
    AdjustmentSlider slider;
    std::string_view tag;
    std::string (*name)(std::string_view);  // null: the wizard's label caption
};

// The order is the order of the slider lines in the file, the same order WriteHeaderToFile writes
// them; the reader takes them by position only.
constexpr SliderLine kSliderLines[] = {
    {AdjustmentSlider::Brightness, vocab::kXMLTagBrightnessSlider, NVK_21_Strings::kProfilingBrightness},
    {AdjustmentSlider::Contrast, vocab::kXMLTagContrastSlider, NVK_21_Strings::kProfilingContrast},
    {AdjustmentSlider::Saturation, vocab::kXMLTagSaturationSlider, NVK_21_Strings::kProfilingSaturation},
    {AdjustmentSlider::Red, vocab::kXMLTagRedSlider, NVK_21_Strings::kProfilingRed},
    {AdjustmentSlider::Green, vocab::kXMLTagGreenSlider, NVK_21_Strings::kProfilingGreen},
    {AdjustmentSlider::Blue, vocab::kXMLTagBlueSlider, NVK_21_Strings::kProfilingBlue},
    {AdjustmentSlider::ViewingLightBrightness, vocab::kXMLTagViewingLightBrightnessSlider, nullptr},
    {AdjustmentSlider::ViewingLightColorTemperature, vocab::kXMLTagViewingLightColorTemperatureSlider, nullptr},
};

}  // namespace

// Sets fHeaderFailed and shows kErrorParsingXML when ReadHeaderLines reports a failure; the
// returned count stands even then, so a file that breaks after its count line still gives that
// count. An exception goes to HandleExceptionByCode and gives 0 without setting fHeaderFailed.
std::int64_t XMLInfo::ReadHeaderFromFile(TextLineReader& in, bool applyValues) {
    fHeaderFailed = false;
    try {
        bool failed = false;
        const std::int64_t numVals = ReadHeaderLines(in, applyValues, failed);
        if (failed) {
            fHeaderFailed = true;
            fApp.Alert(NVK_21_Strings::kErrorParsingXML());
        }
        return numVals;
    } catch (const std::exception& e) {
        fApp.HandleExceptionByCode(e, kModuleNumber, kLocReadHeader);
        return 0;
    }
}

// Each element must be on the very next line, in the order of its version; one missing or
// unreadable line ends the read, and whatever was applied before it stays applied.
std::int64_t XMLInfo::ReadHeaderLines(TextLineReader& in, bool applyValues, bool& failed) {
    DataFileWizard* const wizard = fApp.Wizard();
    const bool applyToWizard = applyValues && wizard != nullptr;
    std::int64_t numVals = 0;
    // Every early return is a failure; only the three points where a version's header is complete
    // clear this.
    failed = true;

    // The next line's value of `name` into `field` (empty when the element is
    // missing); false when the element is missing, or empty where `nonEmpty`.
    auto take = [&in](std::string_view name, bool nonEmpty, std::string& field) {
        bool missing = false;
        field = GetXMLValue(in.ReadLine(), name, missing);
        // An element found with nothing between its tags passes only where `nonEmpty` is false.
        return !missing && !(nonEmpty && field.empty());
    };
    // A required, non-empty whole number (cut toward zero); a non-finite or
    // out-of-range number fails like an empty one.
    auto takeWhole = [&take](std::string_view name, std::string& text) -> std::optional<std::int64_t> {
        if (!take(name, true, text)) return std::nullopt;
        return ReadWholeNumber(text);
    };

    // The whole first line must match the header text, letters in any case; a leading space fails
    // it.
    if (!text::EqualsNoCase(in.ReadLine(), vocab::kXMLHeader)) return numVals;

    std::string value;
    if (!take(vocab::kXMLTagCurrentVersion, true, fXMLVersion)) return numVals;
    // For example "1.0.2" becomes 102; LegalVersion then decides whether reading goes on.
    fXMLVersionI = ConvertVersionToInteger(fXMLVersion);
    if (!LegalVersion(fXMLVersionI)) return numVals;
    // Zero until a checksum line is read, so headers older than 1.0.2 leave it at zero.
    fSavedChecksum = 0;
    const bool isVersion100 = fXMLVersionI == fVersion100;

    if (!take(vocab::kXMLTagDescription, false, fXMLDescription)) return numVals;

    const auto count = takeWhole(vocab::kXMLTagNumVals, value);
    if (!count) return numVals;
    fXMLNumPatches = *count;
    numVals = *count;
    // A 1.0.0 header ends with the count line.
    if (isVersion100) {
        failed = false;
        return numVals;
    }

    using Text = DataFileApplication::Text;
    const struct {
        std::string_view tag;
        std::string* field;
        Text appText;
    } printerLines[] = {
        {vocab::kXMLTagPrinter, &fDeviceName, Text::DeviceName},
        {vocab::kXMLTagMediaType, &fMediaType, Text::MediaType},
        {vocab::kXMLTagColorant, &fColorant, Text::Colorant},
        {vocab::kXMLTagMediaSetting, &fMediaSetting, Text::MediaSetting},
        {vocab::kXMLTagDate, &fDate, Text::Date},
    };
    for (const auto& printerLine : printerLines) {
        if (!take(printerLine.tag, false, *printerLine.field)) return numVals;
        // The application's texts take each value as soon as it is read, even with no wizard open.
        if (applyValues) fApp.SetText(printerLine.appText, *printerLine.field);
    }

    const auto templateNumber = takeWhole(vocab::kXMLTagTarget, value);
    if (!templateNumber) return numVals;
    fTemplate = *templateNumber;
    if (applyToWizard) {
        // A template the wizard refuses is only reported; the record still keeps the file's
        // number.
        if (wizard->GoodTemplate(fTemplate)) {
            fApp.SetTemplate(fTemplate);
        } else {
            fApp.Alert(text::ReplaceAll(NVK_21_Strings::kErrInvalidTemplate2(), "#1", FormatWholeNumber(fTemplate)));
        }
    }

    if (!take(vocab::kXMLTagProfileName, false, fProfileName)) return numVals;
    if (applyToWizard) wizard->SetProfileName(fProfileName);

    if (!take(vocab::kXMLTagProfileGenerated, false, value)) return numVals;
    if (!take(vocab::kXMLTagProfileEdited, false, value)) return numVals;

    // Location and precision go only into the record, never to the wizard or the application.
    const auto location = takeWhole(vocab::kXMLTagProfileLocation, value);
    if (!location) return numVals;
    fLocationIndex = *location;
    const auto precision = takeWhole(vocab::kXMLTagPrecision, value);
    if (!precision) return numVals;
    fPrecisionIndex = *precision;

    if (!take(vocab::kXMLTagShowEdits, true, value)) return numVals;
    // Any value other than "True", in whatever letter case, reads as false; an empty value fails
    // the header.
    fShowEditsInPreview = text::EqualsNoCase(value, "True");
    if (applyToWizard) {
        wizard->SetShowEditsInPreview(fShowEditsInPreview);
        wizard->ApplyShowEditsToBox();
    }

    for (const SliderLine& sliderLine : kSliderLines) {
        const auto sliderValue = takeWhole(sliderLine.tag, value);
        if (!sliderValue) return numVals;
        if (!applyToWizard) {
            // The record holds the file's values even when none is applied.
            SliderField(sliderLine.slider) = *sliderValue;
            continue;
        }
        // A value the wizard refuses leaves both its slider and the record's field as they were;
        // the message names the slider and quotes the file's text, and reading goes on.
        if (wizard->GoodSliderValue(sliderLine.slider, *sliderValue)) {
            wizard->SetSliderValue(sliderLine.slider, *sliderValue);
            SliderField(sliderLine.slider) = *sliderValue;
        } else {
            // The catalogue functions are given an empty view; the two viewing-light sliders take
            // their caption from the wizard.
            const std::string name = sliderLine.name != nullptr ? sliderLine.name({})
                                                                : wizard->ViewingLightCaption(sliderLine.slider);
            std::string message = text::ReplaceAll(NVK_21_Strings::kErrInvalidSliderValue(), "#1", name);
            fApp.Alert(text::ReplaceAll(std::move(message), "#2", value));
        }
    }

    // A 1.0.1 header ends after the eight slider lines.
    if (fXMLVersionI < fVersion102) {
        failed = false;
        return numVals;
    }

    if (!take(vocab::kXMLTagUser, false, fUserName)) return numVals;
    if (!take(vocab::kXMLTagPlatform, false, fOSName)) return numVals;
    // The serial, driver and alt lines, like the two profile lines above, must be present, but
    // their values are dropped.
    if (!take(vocab::kXMLTagSerial, false, value)) return numVals;
    if (!take(vocab::kXMLTagDriver, false, value)) return numVals;
    if (!take(vocab::kXMLTagAlt, false, value)) return numVals;

    {
        // Read without `take` so that fSavedChecksum is set from the line before the check: a
        // missing or unreadable checksum leaves it 0 and fails the header.
        bool missing = false;
        value = GetXMLValue(in.ReadLine(), vocab::kXMLTagChecksum, missing);
        const std::optional<std::int64_t> saved = ReadWholeNumber(value);
        fSavedChecksum = saved.value_or(0);
        if (missing || !saved) return numVals;
    }

    const struct {
        std::string_view tag;
        LabColor* field;
    } referenceLines[] = {{vocab::kXMLTagRefWhite, &fRefWhiteLab}, {vocab::kXMLTagRefBlack, &fRefBlackLab}};
    // White is stored before black is parsed, so an unreadable black line leaves the new white
    // value in the record.
    for (const auto& referenceLine : referenceLines) {
        if (!take(referenceLine.tag, false, value)) return numVals;
        const std::optional<LabColor> lab = ParseReferenceLab(value);
        if (!lab) return numVals;
        *referenceLine.field = *lab;
    }

    // Headers of version 1.0.2 and later are complete here.
    failed = false;
    return numVals;
}

}  // namespace cvx::datafiles
