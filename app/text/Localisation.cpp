/*
 * Turns "key=text" localisation text into a key-to-text map and holds the single active
 * localisation the rest of the program reads. FromFile reads a whole file and passes it to
 * FromText, which keeps a line only when its key, its UTF-8 and its escapes pass the checks in the
 * anonymous namespace. FileForLocale and MessagesLocaleName choose the file from the environment.
 * SetActiveLocalisation and ActiveLocalisation share one function-local static.
 */
#include "Localisation.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace cvx::text {
namespace {

// Walks one sequence at a time: the lead byte fixes how many continuation bytes follow, and each
// must look like 10xxxxxx. Leads 0xC0, 0xC1 and those above 0xF4 are rejected, and so is a
// sequence cut off by the end of the string.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// A key needs at least one dot, so "Module.kName" passes and "kName" does not; a space before '='
// also makes the line malformed.
bool IsValidKey(std::string_view key) {
    if (key.empty() || key.find('.') == std::string_view::npos) return false;
    for (char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The language code names the help pages' folder: a plain, non-empty name,
// so that no localisation can point the help outside its folder.
constexpr std::string_view kLanguageKey = "NVK_21_Strings.kLanguage";
// No dot or slash is allowed, so "DEU" and "pt-BR" pass while "../x" fails.
bool IsLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The raw text a\tb becomes a, tab, b; a\x or a trailing backslash gives nullopt and the whole
// line is skipped.
std::optional<std::string> Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out.push_back(raw[i]);
            continue;
        }
        if (++i == raw.size()) return std::nullopt;
        switch (raw[i]) {
            case 'r': out.push_back('\r'); break;
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case '\\': out.push_back('\\'); break;
            default: return std::nullopt;
        }
    }
    return out;
}

// Built on first use, so ActiveLocalisation is empty (English) until SetActiveLocalisation runs.
Localisation& ActiveStorage() {
    static Localisation active;
    return active;
}

}  // namespace

Localisation Localisation::FromText(std::string_view text, int* skippedLines) {
    Localisation result;
    int skipped = 0;
    // Drops a leading byte-order mark so it does not become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Removes one '\r' so CRLF files parse like LF files.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        std::optional<std::string> value;
        if (eq != std::string_view::npos && IsValidKey(line.substr(0, eq)) &&
            IsValidUtf8(line.substr(eq + 1))) {
            value = Unescape(line.substr(eq + 1));
        }
        // Without '=' the value stays empty, so the key comparison never runs with eq as npos; a
        // language entry that is not a plain code also counts as skipped.
        if (!value || (line.substr(0, eq) == kLanguageKey && !IsLanguageCode(*value))) {
            ++skipped;
            continue;
        }
        // Set overwrites, so when a key appears twice the later line wins.
        result.Set(std::string(line.substr(0, eq)), std::move(*value));
    }
    if (skippedLines) *skippedLines = skipped;
    return result;
}

Localisation Localisation::FromFile(const std::filesystem::path& file, bool* ok, int* skippedLines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (ok) *ok = false;
        if (skippedLines) *skippedLines = 0;
        return {};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // ok is false only on a hard read error; whatever was read is still parsed.
    if (ok) *ok = !in.bad();
    return FromText(text, skippedLines);
}

std::filesystem::path Localisation::FileForLocale(const std::filesystem::path& folder,
                                                 std::string_view localeName) {
    // Only "ll" or "ll_CC" (two or three letters, a two-letter territory)
    // becomes part of a file name: the name comes from the environment.
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    const auto letters = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    };
    const std::size_t sep = localeName.find('_');
    const std::string_view language = localeName.substr(0, sep);
    const std::string_view territory = sep == std::string_view::npos ? std::string_view{} : localeName.substr(sep + 1);
    if (language.size() < 2 || language.size() > 3 || !letters(language)) return {};
    // "de_" or "de_DEU" have a separator without a two-letter territory and give an empty path.
    if (sep != std::string_view::npos && (territory.size() != 2 || !letters(territory))) return {};
    std::vector<std::string> names;
    // "de_DE" tries de_DE.txt first, then de.txt.
    if (!territory.empty()) names.push_back(std::string(localeName) + ".txt");
    names.push_back(std::string(language) + ".txt");
    for (const std::string& name : names) {
        std::error_code ec;
        const std::filesystem::path file = folder / name;
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::string Localisation::MessagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string is passed over like an unset one.
        if (value && *value) return value;
    }
    return {};
}

const std::string* Localisation::Find(std::string_view key) const {
    // std::less<> lets the string_view be compared without building a std::string.
    const auto it = fTexts.find(key);
    return it == fTexts.end() ? nullptr : &it->second;
}

void Localisation::Set(std::string key, std::string text) { fTexts[std::move(key)] = std::move(text); }

std::string Localisation::LanguageCode() const {
    const std::string* code = Find(kLanguageKey);
    // Entries read by FromText have passed IsLanguageCode; one added through Set has not.
    return code ? *code : std::string("ENU");
}

const Localisation& ActiveLocalisation() { return ActiveStorage(); }

// Move-assigns into the shared static, replacing every entry of the previous localisation.
void SetActiveLocalisation(Localisation localisation) { ActiveStorage() = std::move(localisation); }

}  // namespace cvx::text
