#pragma once
// Switches the C library's locale to de_DE.UTF-8, whose decimal mark is a
// comma, compiling the locale into a private folder when the system has not
// generated it (that needs no superuser). False when it is not to be had.
// The caller puts the "C" locale back.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace cvx::datafiles::testing {

inline bool UseGermanCLocale(const std::filesystem::path& folder) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() +
                                "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.UTF-8")) return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace cvx::datafiles::testing
