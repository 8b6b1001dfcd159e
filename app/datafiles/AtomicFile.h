#pragma once
// Replaces a file as a whole: the bytes go to a temporary file beside it,
// which is flushed to disk and then renamed over the old one. A failure at
// any step leaves the old file as it was and removes the temporary file.

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace cvx::datafiles {

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Copies `source` over `target` the same way. A source that already is the
// target is left as it is.
std::error_code CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace cvx::datafiles
