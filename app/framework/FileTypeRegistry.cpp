/*
 * Keeps a program-wide list of registered file types and answers questions about it: the type for
 * a name, the extensions a filter offers, whether a file name matches, and the Qt dialog form of a
 * filter. A filter is a semicolon list of type names; each type's Extensions field is a semicolon
 * list of extensions. Both are read by Split, and extensions are compared in lower case against
 * ExtensionOf a file name.
 */
#include "FileTypeRegistry.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace cvx::fw {

namespace {
std::deque<FileType>& Registry() {
    // A deque, because push_back keeps earlier elements where they are. That keeps the addresses
    // returned by RegisterFileType valid.
    static std::deque<FileType> types;
    return types;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop runs to start == size so a trailing part is read too; it ends when start passes the
    // end. Only spaces are trimmed, and empty parts are dropped: "a; ;b;" gives {"a", "b"}.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

// The file name's extension with its full stop, in lower case; empty when
// the name has none.
std::string ExtensionOf(std::string_view fileName) {
    size_t slash = fileName.find_last_of('/');
    // Everything up to the last slash is removed so a dot in a folder name is not taken:
    // "dir.v2/readme" has no extension. A name such as ".profile" gives ".profile".
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    return Lower(fileName.substr(dot));
}
}  // namespace

std::vector<std::string> FileType::ExtensionList() const { return Split(Extensions, ';'); }

const FileType* RegisterFileType(const FileType& type) {
    Registry().push_back(type);
    return &Registry().back();
}

const FileType* FindFileType(std::string_view name) {
    // The newest registration of a name wins.
    for (auto it = Registry().rbegin(); it != Registry().rend(); ++it) {
        if (it->Name == name) return &*it;
    }
    return nullptr;
}

std::vector<std::string> FilterExtensions(std::string_view filter) {
    std::vector<std::string> out;
    for (const std::string& name : Split(filter, ';')) {
        const FileType* type = FindFileType(name);
        if (type == nullptr) continue;
        // Each extension is added once, in the order the filter first names it, even when two
        // types share an extension.
        for (const std::string& ext : type->ExtensionList()) {
            std::string lower = Lower(ext);
            if (std::find(out.begin(), out.end(), lower) == out.end()) out.push_back(lower);
        }
    }
    return out;
}

bool FilterMatches(std::string_view filter, std::string_view fileName) {
    std::string ext = ExtensionOf(fileName);
    // A file name with no extension matches no filter.
    if (ext.empty()) return false;
    std::vector<std::string> exts = FilterExtensions(filter);
    return std::find(exts.begin(), exts.end(), ext) != exts.end();
}

std::string FileTypeNameOf(std::string_view fileName) {
    std::string ext = ExtensionOf(fileName);
    if (ext.empty()) return {};
    // The search runs from the oldest registration, so with shared extensions the first type
    // registered wins. FindFileType does the opposite and prefers the newest.
    for (const FileType& type : Registry()) {
        for (const std::string& e : type.ExtensionList()) {
            if (Lower(e) == ext) return type.Name;
        }
    }
    return {};
}

QString QtNameFilter(std::string_view filter) {
    std::vector<std::string> exts = FilterExtensions(filter);
    if (exts.empty()) return {};
    QString patterns;
    for (const std::string& ext : exts) {
        if (!patterns.isEmpty()) patterns += QLatin1Char(' ');
        patterns += QLatin1Char('*');
        for (char c : ext) {
            unsigned char u = static_cast<unsigned char>(c);
            if (std::isalpha(u)) {
                // Every letter becomes a two-case class, so ".Tif" gives "*.[tT][iI][fF]". Other
                // characters are copied as they are.
                patterns += QLatin1Char('[') + QChar(std::tolower(u)) + QChar(std::toupper(u)) +
                            QLatin1Char(']');
            } else {
                patterns += QChar(u);
            }
        }
    }
    // The label lists every name in the filter, including names that added no extensions.
    QString names;
    for (const std::string& name : Split(filter, ';')) {
        if (!names.isEmpty()) names += QLatin1Char(' ');
        names += QString::fromStdString(name);
    }
    return names + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}  // namespace cvx::fw
