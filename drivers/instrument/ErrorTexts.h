// Texts of the driver's result codes: the English defaults, optionally
// replaced or extended by the language file "qvscdrv.err" that lies beside
// the driver library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace qvsc {

struct DefaultErrorText {
  uint32_t code;  // stored sign-extended to 64 bits
  const wchar_t* text;
};

extern const DefaultErrorText deferrors[];
extern const size_t deferrorsCount;

using ErrorMap = std::map<uint64_t, std::wstring>;

inline constexpr const char* kLanguageFileName = "qvscdrv.err";
// Longest text taken from one line, in wide characters, from the '=' on.
inline constexpr size_t kMaxLineChars = 1023;

// Loads the defaults and the language file once per process; safe when two
// connections open at the same time.
void ReadLanguageFile2();

// Adds the entries of a language file's bytes to the map (the parsing rules
// in ErrorTexts.cpp). Reads nothing outside [data, data + size).
void ParseLanguageFile(const char* data, size_t size, ErrorMap& map);

// The folder of the module that holds this code (the driver library).
std::string ModuleFolder();

// Copies the code's text (empty when unknown or not yet loaded) into buffer,
// zero-filled and always terminated within size. Returns the code.
uint64_t GetErrorMessage(uint64_t code, wchar_t* buffer, uint32_t size);

}  // namespace qvsc
