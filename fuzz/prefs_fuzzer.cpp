// The binary preferences file as start-up reads it: the version word, then
// the fields of that version over the default settings. Settings read from
// a file that read completely are written as the application writes them,
// and that file must read back completely to the same bytes.
#include <span>

#include "AppSettings.h"
#include "FuzzSupport.h"
#include "PrefsFile.h"

namespace {

using cvx::core::PrefsFile;
using cvx::core::PrefsReader;

// Start-up's read: the version, then the fields of the versions it knows.
std::optional<PrefsFile::ReadStatus> Read(std::span<const std::uint8_t> bytes, cvx::core::AppSettings& settings) {
    PrefsReader in(bytes);
    std::uint16_t version = 0;
    if (!in.U16(version) || version < PrefsFile::kOldestReadVersion || version > PrefsFile::kWrittenVersion)
        return std::nullopt;
    return PrefsFile::PrefsRead(in, version, settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cvx::core::AppSettings settings;
    settings.SetDefaults();
    const std::optional<PrefsFile::ReadStatus> status = Read({data, size}, settings);
    if (!status || *status == PrefsFile::ReadStatus::BadSetupBlock) return 0;

    // A truncated file is rewritten from what was read, a complete one on the
    // next change of a setting: either way it must read back.
    const std::optional<std::vector<std::uint8_t>> written = PrefsFile::Encode(settings);
    CVX_FUZZ_CHECK(written.has_value());
    cvx::core::AppSettings again;
    again.SetDefaults();
    CVX_FUZZ_CHECK(Read(*written, again) == PrefsFile::ReadStatus::Complete);
    CVX_FUZZ_CHECK(PrefsFile::Encode(again) == written);
    return 0;
}
