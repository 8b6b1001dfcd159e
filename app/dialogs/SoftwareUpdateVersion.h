#pragma once
// The versions of the update check: the fields of an offered version
// ("6.0.2.3.0": major, minor, bug, stage, non-release), the test whether it
// is to be offered to the running version, and the two version lines of the
// result dialogs ("Latest Version: 6.0.2", "Installed Version: 2.4b3").

#include <cstdint>
#include <string>

namespace cvx::fw {
class Application;
}

namespace cvx::dialogs::update {

// The running application's version fields; stage 0 development, 1 alpha,
// 2 beta, 3 final.
struct RunningVersion {
    int64_t major = 0;
    int64_t minor = 0;
    int64_t bug = 0;
    int64_t stage = 3;
    int64_t nonRelease = 0;
};
RunningVersion RunningVersionOf(const cvx::fw::Application& app);

// Field k (from 1) of a version split at "."; empty when there are fewer.
std::string VersionField(const std::string& version, int k);
// The decimal number at the start of a field (leading blanks skipped); 0
// when the field does not start with one.
double VersionNumber(const std::string& field);

// True when nothing is to be offered; `newer` is set when the running
// version is ahead of the offered one. A missing version reads as 0.0.0.
bool CheckVersion(const std::string& version, const RunningVersion& running, bool& newer);

// "Latest Version: " with the offered fields as they are written.
std::string XMLVersionToString(const std::string& version);
// "Installed Version: " with the running version in the same shape.
std::string InstalledVersionText(const RunningVersion& running);

// The title of the update windows: the Help menu item's text less its last
// three characters (its ellipsis).
std::string UpdateWindowTitle();

}  // namespace cvx::dialogs::update
