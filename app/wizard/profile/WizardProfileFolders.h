#pragma once
// The colour-profile folders of this run's folder tree, and the file names
// of the temporary profiles that proof views are built into.

#include <string_view>

#include "ProfileFolders.h"

namespace cvx::wizard {

cvx::colour::ProfileFolders RunProfileFolders();

// "TQTemp", six digits and ".icc": a temporary profile's file name.
bool IsTempProfileFileName(std::string_view name);

}  // namespace cvx::wizard
