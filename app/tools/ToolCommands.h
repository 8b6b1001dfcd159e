#pragma once
// The Tools menu's Average, Merge, Export and Delete commands: each creates
// its dialog, runs it modally and closes it.

#include <string>

namespace cvx::tools {

// Runs the tool of the menu item; false for an item that is not one of
// the four.
bool RunToolsCommand(const std::string& itemName);

}  // namespace cvx::tools
