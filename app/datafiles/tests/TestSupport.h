#pragma once
// Fixture files and small helpers shared by the data-file tests.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cvx::datafiles::testing {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(CVX_DATAFILES_FIXTURES) / name;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

// Lines of a text with line-feed ends, and back.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const auto& line : lines) text += line + end;
    return text;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cvx-datafiles-XXXXXX").string();
        fPath = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(fPath, ignored);
    }
    const std::filesystem::path& Path() const { return fPath; }

private:
    std::filesystem::path fPath;
};

}  // namespace cvx::datafiles::testing
