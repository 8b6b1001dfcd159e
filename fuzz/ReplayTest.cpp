// Replays a harness's seeds and every reproducer kept from its fuzzing
// through the harness's entry point, as regression inputs. A fault stops
// the program (a failed check aborts; the sanitizer builds report the rest).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t Replay(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> files = FilesIn(folder);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = cvx::fuzz::ReadBytes(file);
        std::fprintf(stderr, "replaying %s\n", file.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return files.size();
}

// The suite is named after the harness, so that each program's test has a
// name of its own in CTest.
TEST(CVX_FUZZ_SUITE, EverySeedAndReproducerRuns) {
    EXPECT_GT(Replay(CVX_FUZZ_CORPUS), 0u) << "no seeds in " << CVX_FUZZ_CORPUS;
    Replay(CVX_FUZZ_REPRODUCERS);
}

}  // namespace
