/*
 * Gives the fuzz harnesses one scratch folder per process, made once under the system temporary
 * folder and deleted at exit, plus whole-file binary write and read helpers. A failed write aborts
 * the run through CVX_FUZZ_CHECK, while a read simply returns whatever the stream yields.
 */
#include "FuzzSupport.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace cvx::fuzz {

const std::filesystem::path& ScratchFolder() {
    // The static lambda runs once; mkdtemp fills in the XXXXXX of the pattern in place, and the
    // exit handler removes the folder with an error code so that exit never throws.
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "cvx-fuzz-XXXXXX").string();
        CVX_FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    CVX_FUZZ_CHECK(out.good());
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace cvx::fuzz
