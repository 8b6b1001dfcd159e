#pragma once
// The value forms of measurement data files: Lab triples (hundredths), the
// integer and decimal forms of patch lines, and their reading.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LabColor.h"

namespace cvx::datafiles {

// The one range rule of the format, for every reader and writer: a Lab
// component is a finite single-precision value. It is checked on the value
// itself, so on a component written in hundredths after the division.
std::optional<float> LabComponent(double value);

// A component in whole hundredths as the files write it (rounded half away
// from zero); nullopt when it is not finite or its hundredths would not read
// back as a component.
std::optional<double> ToHundredths(float component);

// "L<tab>a<tab>b" in hundredths, each with its sign (a negative L keeps its
// minus too); zero is written "0". nullopt for a non-finite component.
std::optional<std::string> FormatLabTriple(const LabColor& lab);

// Integer form: patch number ("####"), then the Lab triple.
std::optional<std::string> FormatIntegerPatchValue(std::int64_t patchNumber, const LabColor& lab);

// Decimal form of the older versions: "###.00" for L, "-###.00" for a and b.
std::optional<std::string> FormatDecimalPatchValue(const LabColor& lab);

// The fields of a value split at tabs.
std::vector<std::string_view> SplitFields(std::string_view value, char separator);

// A patch line's value back to Lab: fields 1 to 3 as decimals, or fields 2
// to 4 in hundredths. Missing or empty fields are 0; nullopt when a field is
// not finite or falls outside the single-precision range.
std::optional<LabColor> ParsePatchValue(std::string_view value, bool decimalForm);

// A "RefWhite" or "RefBlack" value: tabs and at signs separate the fields,
// fields 1 to 3 in hundredths, missing ones 0.
std::optional<LabColor> ParseReferenceLab(std::string_view value);

}  // namespace cvx::datafiles
