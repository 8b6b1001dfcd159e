#pragma once
// The file-name rules that clean every name the system saves under, and the
// three-letter extension helpers they rely on.
//
// On this system a name is one entry of its folder: besides the colon it
// loses every "/" and NUL, "." and ".." are refused (the name becomes
// empty), and the whole name is kept within the file system's 255 bytes by
// cutting the base name at a UTF-8 character boundary; the extension stays.

#include <cstddef>
#include <string>
#include <string_view>

namespace cvx::datafiles {

// The longest file name the file system takes, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// Removes every occurrence of `character` from `name`; true when there was one.
bool DoFixNameForChar(std::string& name, std::string_view character);

// Cleans `name` in place by the file-name rules. True when a character was
// removed, the name was cut, or it was refused (then it is empty). A single
// leading full stop is removed silently.
bool DoStripIllegalChars(std::string& name);

// Removes the full stops a cleaned name still begins with ("..name" keeps
// one): the file would be hidden, and no list of the program would show it.
// True when there was one.
bool DoStripLeadingFullStops(std::string& name);

// What cleaning a complete file name did.
struct NameCleaning {
    bool removed = false;    // characters went (or the name was refused): the user is told
    bool shortened = false;  // the base name was cut to the folder's limit
    bool Changed() const { return removed || shortened; }
};

// Cleans a complete file name (its extension typed or just added) by the
// file-name rules and removes every leading full stop. The base name is
// judged on its own: when nothing of it is left ("...", ":", "/."), the name
// is refused (becomes empty) instead of turning into its bare extension
// ("...xml" must not become the file "xml").
NameCleaning DoCleanFileName(std::string& name);

// True when the fourth character from the end is a full stop (for a name of
// fewer than four characters: when its first character is one).
bool HasExtension(std::string_view name);

// The extension ("." and three characters) of a name that has one, else empty.
std::string_view ExtensionOf(std::string_view name);

// `name` without its last four characters when it has an extension.
std::string GetFileNameNoExtension(std::string_view name);

}  // namespace cvx::datafiles
