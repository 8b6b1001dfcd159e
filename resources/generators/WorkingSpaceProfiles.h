#pragma once
#include <string>

namespace cvx::resgen {
// Writes Lab.icc, "Adobe RGB (1998).icc", RGB.icc and Vantel-RGB.icc.
bool WriteWorkingSpaceProfiles(const std::string& defsFolder);
}
