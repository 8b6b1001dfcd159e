#pragma once
// Whether an existing profile file can be replaced, found without touching
// it: the new profile is renamed over the old one, so its folder must take
// new files, and no other program may hold a write lock on the old file.

#include <filesystem>

namespace cvx::wizard {

enum class ProfileReplace { Possible, FolderLocked, NotAFile, InUse };

ProfileReplace CanReplaceProfile(const std::filesystem::path& file);

}  // namespace cvx::wizard
