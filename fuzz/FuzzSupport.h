#pragma once
// Shared by the fuzz harnesses: a check that stops the run with a message
// (libFuzzer keeps the input as a crash) and a private scratch folder.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#define CVX_FUZZ_CHECK(condition)                                                              \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace cvx::fuzz {

// A folder of this process under the temporary folder, removed at exit.
const std::filesystem::path& ScratchFolder();

// Writes `bytes` to `file`, replacing it.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace cvx::fuzz
