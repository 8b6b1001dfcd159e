#pragma once
// Letter-case-blind matching of the ASCII words of the file formats, and
// plain replacement of placeholders.

#include <string>
#include <string_view>

namespace cvx::datafiles::text {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsNoCase(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (Lower(x[i]) != Lower(y[i])) return false;
    return true;
}

// Position of `needle` in `haystack` from `from` on; npos when absent.
inline std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (from > haystack.size() || needle.size() > haystack.size() - from) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i)
        if (EqualsNoCase(haystack.substr(i, needle.size()), needle)) return i;
    return std::string_view::npos;
}

// Every occurrence of `token` replaced; the replacement is not searched again.
inline std::string ReplaceAll(std::string text, std::string_view token, std::string_view replacement) {
    if (token.empty()) return text;
    std::size_t pos = 0;
    while ((pos = text.find(token, pos)) != std::string::npos) {
        text.replace(pos, token.size(), replacement);
        pos += replacement.size();
    }
    return text;
}

// The first occurrence of `token` replaced, if there is one.
inline std::string ReplaceFirst(std::string text, std::string_view token, std::string_view replacement) {
    const std::size_t pos = token.empty() ? std::string::npos : text.find(token);
    if (pos != std::string::npos) text.replace(pos, token.size(), replacement);
    return text;
}

}  // namespace cvx::datafiles::text
