#pragma once
// A localisation of the text catalogue: a map from catalogue key
// ("Module.kName") to translated text, read from a UTF-8 file of
// "key=text" lines. Escapes in the text: \r, \n, \t and \\. Blank lines and
// lines starting with '#' are ignored; a malformed line is skipped, never
// fatal.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cvx::text {

class Localisation {
public:
    // Parses localisation text; `skippedLines`, when given, receives the
    // number of malformed lines that were left out.
    static Localisation FromText(std::string_view text, int* skippedLines = nullptr);
    // Reads a localisation file; a missing or unreadable file gives an empty
    // localisation (English) and returns false through `ok`.
    static Localisation FromFile(const std::filesystem::path& file, bool* ok = nullptr,
                                 int* skippedLines = nullptr);

    // The localisation file for a POSIX locale name ("de_DE.UTF-8",
    // "de_DE@euro", "de") in `folder`: "<language>_<territory>.txt", else
    // "<language>.txt"; empty when neither exists or the name is not a
    // plain locale name ("C", "POSIX", anything with a path in it).
    static std::filesystem::path FileForLocale(const std::filesystem::path& folder, std::string_view localeName);
    // The locale whose messages the user asked for: LC_ALL, LC_MESSAGES,
    // then LANG, the first one set and not empty.
    static std::string MessagesLocaleName();

    const std::string* Find(std::string_view key) const;
    void Set(std::string key, std::string text);
    std::size_t Size() const { return fTexts.size(); }

    // The localisation's language code: its own "NVK_21_Strings.kLanguage"
    // entry, else "ENU".
    std::string LanguageCode() const;

private:
    std::map<std::string, std::string, std::less<>> fTexts;
};

// The localisation the application runs in (English until one is set).
// Set once at start-up on the main thread.
const Localisation& ActiveLocalisation();
void SetActiveLocalisation(Localisation localisation);

}  // namespace cvx::text
