#include "FileNameRules.h"

namespace cvx::datafiles {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the `count`-th UTF-8 character from the end; npos when the
// text has fewer characters. A stray continuation byte belongs to the
// character before it.
std::size_t OffsetOfCharFromEnd(std::string_view text, std::size_t count) {
    std::size_t at = text.size();
    for (std::size_t found = 0; found < count; ++found) {
        if (at == 0) return std::string_view::npos;
        --at;
        while (at > 0 && IsContinuationByte(text[at])) --at;
    }
    return at;
}

// The characters a folder entry cannot hold, and one leading full stop
// (silently); "." and ".." are refused. True when a character went or the
// name was refused.
bool RemoveIllegalChars(std::string& name) {
    bool changed = DoFixNameForChar(name, ":");
    // A name is one entry of its folder: no separator, no NUL.
    changed = DoFixNameForChar(name, "/") || changed;
    changed = DoFixNameForChar(name, std::string_view("\0", 1)) || changed;

    const bool wasEmpty = name.empty();
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
    // What is left of "." and ".." names a folder, not a file.
    if ((name.empty() && !wasEmpty) || name == "." || name == "..") {
        name.clear();
        return true;
    }
    return changed;
}

// Keeps the name within the file system's limit by cutting its base name at
// a character boundary; the extension stays. True when it was cut.
bool CutToFolderLimit(std::string& name) {
    if (name.size() <= kMaxFileNameBytes) return false;
    const std::string extension(ExtensionOf(name));
    std::size_t cut = kMaxFileNameBytes - extension.size();
    while (cut > 0 && IsContinuationByte(name[cut])) --cut;
    name = name.substr(0, cut) + extension;
    return true;
}

}  // namespace

bool DoFixNameForChar(std::string& name, std::string_view character) {
    if (character.empty()) return false;
    bool found = false;
    for (std::size_t at = name.find(character); at != std::string::npos; at = name.find(character, at)) {
        name.erase(at, character.size());
        found = true;
    }
    return found;
}

bool DoStripIllegalChars(std::string& name) {
    const bool removed = RemoveIllegalChars(name);
    return CutToFolderLimit(name) || removed;
}

bool DoStripLeadingFullStops(std::string& name) {
    const std::size_t count = name.find_first_not_of('.');
    const std::size_t stops = count == std::string::npos ? name.size() : count;
    name.erase(0, stops);
    return stops > 0;
}

NameCleaning DoCleanFileName(std::string& name) {
    NameCleaning result;
    std::string base = GetFileNameNoExtension(name);
    RemoveIllegalChars(base);
    DoStripLeadingFullStops(base);
    if (base.empty()) {
        result.removed = !name.empty();
        name.clear();
        return result;
    }
    result.removed = RemoveIllegalChars(name);
    result.removed = DoStripLeadingFullStops(name) || result.removed;
    result.shortened = CutToFolderLimit(name);
    return result;
}

bool HasExtension(std::string_view name) {
    const std::size_t at = OffsetOfCharFromEnd(name, 4);
    if (at == std::string_view::npos) return !name.empty() && name.front() == '.';
    return name[at] == '.';
}

std::string_view ExtensionOf(std::string_view name) {
    const std::size_t at = OffsetOfCharFromEnd(name, 4);
    if (at == std::string_view::npos || name[at] != '.') return {};
    return name.substr(at);
}

std::string GetFileNameNoExtension(std::string_view name) {
    return std::string(name.substr(0, name.size() - ExtensionOf(name).size()));
}

}  // namespace cvx::datafiles
