#pragma once
// The desktop's own opener of files and folders.

#include <memory>

#include "FolderTree.h"

namespace cvx::core {

// Hands each item to the desktop's launcher (xdg-open, no shell involved) and
// tells its report once the launcher has ended: a launcher that fails, crashes
// or cannot be started counts as not opened. A launcher that stays (one that
// runs the browser it started) ends with the run, without a report.
std::unique_ptr<FolderOpener> MakeDesktopFolderOpener();

}  // namespace cvx::core
