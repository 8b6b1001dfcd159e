/*
 * Converts Lab values to and from the tab-separated text of patch lines and reference values.
 * Reading goes SplitFields, then FieldsToLab, which uses ReadNumber and LabComponent. Writing
 * rounds each component with ToHundredths and formats it with the NumberText patterns.
 */
#include "MeasurementLines.h"

#include <cfloat>
#include <cmath>

#include "NumberText.h"

namespace cvx::datafiles {
namespace {

// Fields `first` to `first + 2` of `fields` as a Lab value, each divided by
// `divisor`.
std::optional<LabColor> FieldsToLab(const std::vector<std::string_view>& fields, std::size_t first,
                                    double divisor) {
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t index = first + i;
        // A field beyond the end of the line leaves its component at 0, so "5000" alone reads as L
        // 50, a 0, b 0.
        if (index >= fields.size()) continue;
        const std::optional<double> number = ReadNumber(fields[index]);
        if (!number) return std::nullopt;
        // The range check comes after the division, so a hundredths value is judged as the
        // component it stands for.
        const std::optional<float> single = LabComponent(*number / divisor);
        if (!single) return std::nullopt;
        parts[i] = *single;
    }
    return LabColor(parts[0], parts[1], parts[2]);
}

// "-#####" writes no decimals and no forced digit, so zero formats as empty text and is written
// "0" instead; -1234 stays "-1234".
std::string HundredthsText(double hundredths) {
    const std::string text = FormatWithPattern(hundredths, "-#####");
    return text.empty() ? std::string("0") : text;
}

}  // namespace

std::optional<float> LabComponent(double value) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<double> ToHundredths(float component) {
    if (!std::isfinite(component)) return std::nullopt;
    // std::round rounds halves away from zero, so 95.37 becomes 9537 and -0.005 becomes about -1.
    const double hundredths = std::round(static_cast<double>(component) * 100.0);
    // The hundredths must still read back as a component once divided by 100, matching the check
    // the readers make.
    if (!LabComponent(hundredths / 100.0)) return std::nullopt;
    return hundredths;
}

std::optional<std::string> FormatLabTriple(const LabColor& lab) {
    const auto L = ToHundredths(lab.L), a = ToHundredths(lab.a), b = ToHundredths(lab.b);
    if (!L || !a || !b) return std::nullopt;
    return HundredthsText(*L) + '\t' + HundredthsText(*a) + '\t' + HundredthsText(*b);
}

std::optional<std::string> FormatIntegerPatchValue(std::int64_t patchNumber, const LabColor& lab) {
    std::optional<std::string> triple = FormatLabTriple(lab);
    if (!triple) return std::nullopt;
    return FormatWholeNumber(patchNumber) + '\t' + *triple;
}

std::optional<std::string> FormatDecimalPatchValue(const LabColor& lab) {
    if (!std::isfinite(lab.L) || !std::isfinite(lab.a) || !std::isfinite(lab.b)) return std::nullopt;
    return FormatWithPattern(lab.L, "###.00") + '\t' + FormatWithPattern(lab.a, "-###.00") + '\t' +
           FormatWithPattern(lab.b, "-###.00");
}

std::vector<std::string_view> SplitFields(std::string_view value, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = value.find(separator, start);
        // The last field runs to the end of the text, so an empty value gives one empty field and
        // "a\t" gives two.
        fields.push_back(value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

std::optional<LabColor> ParsePatchValue(std::string_view value, bool decimalForm) {
    const std::vector<std::string_view> fields = SplitFields(value, '\t');
    // In the integer form field 0 is the patch number, so the Lab fields start at index 1 and are
    // in hundredths.
    return decimalForm ? FieldsToLab(fields, 0, 1.0) : FieldsToLab(fields, 1, 100.0);
}

std::optional<LabColor> ParseReferenceLab(std::string_view value) {
    // Tabs become '@' so that both kinds of separator split the fields in one pass.
    std::string atSeparated(value);
    for (char& c : atSeparated)
        if (c == '\t') c = '@';
    return FieldsToLab(SplitFields(atSeparated, '@'), 0, 100.0);
}

}  // namespace cvx::datafiles
