// The Lab picker's number texts. Every whitespace-separated word of the input
// is taken twice: as the Single a caller hands the picker (a data file may
// hold any finite one) and as a field's text read back as a number. Each
// value's L, a and b texts must be whole numbers within the field's range
// that fit the field and read back as the value clamped to that range and
// rounded.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "LabPicker.h"

namespace {

using cvx::tools::LabPicker;

struct FieldRule {
    std::string_view control;
    float low, high;
    std::string (*format)(float);
};

constexpr FieldRule kFields[] = {
    {"LEdit", 0.0f, 100.0f, &LabPicker::FormatL},
    {"aEdit", -128.0f, 127.0f, &LabPicker::FormatAB},
    {"lbEdit", -128.0f, 127.0f, &LabPicker::FormatAB},
};

std::size_t MaxLength(std::string_view control) {
    for (const cvx::fw::ControlDesign& design : LabPicker::ControlDesigns())
        if (design.name == control) return static_cast<std::size_t>(design.maxLength);
    std::abort();
}

void CheckTexts(float value) {
    for (const FieldRule& field : kFields) {
        const std::string text = field.format(value);
        CVX_FUZZ_CHECK(!text.empty() && text.size() <= MaxLength(field.control));
        const std::size_t first = text[0] == '-' && field.low < 0.0f ? 1 : 0;
        CVX_FUZZ_CHECK(first < text.size());
        CVX_FUZZ_CHECK(std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }));
        const float shown = LabPicker::ReadNumber(text);
        const float expected = std::isnan(value) ? 0.0f : std::clamp(value, field.low, field.high);
        CVX_FUZZ_CHECK(std::fabs(shown - expected) <= 0.5f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = cvx::fuzz::AsText(data, size);
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t start = input.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(input.find_first_of(" \t\r\n", start), input.size());
        const std::string word(input.substr(start, end - start));
        CheckTexts(std::strtof(word.c_str(), nullptr));
        CheckTexts(LabPicker::ReadNumber(word));
        at = end;
    }
    return 0;
}
