#include "EngineLibrary.h"

#include <map>
#include <memory>

namespace cvx::profiling {
namespace {

std::string& EngineOverride() {
    static std::string path;
    return path;
}

std::string& DriverOverride() {
    static std::string path;
    return path;
}

}  // namespace

std::string EngineLibraryPath() {
    return EngineOverride().empty() ? cvx::fw::PathFromExecutable(kEngineRelativePath) : EngineOverride();
}

void SetEngineLibraryPath(const std::string& path) { EngineOverride() = path; }

std::string DriverLibraryPath() {
    return DriverOverride().empty() ? cvx::fw::PathFromExecutable(kDriverRelativePath) : DriverOverride();
}

void SetDriverLibraryPath(const std::string& path) { DriverOverride() = path; }

const cvx::fw::SharedLibrary& LoadedLibrary(const std::string& path) {
    // Main thread only. A library that failed to load is tried again at the
    // next use: its Symbol() raises FunctionNotFoundException meanwhile.
    static std::map<std::string, std::unique_ptr<cvx::fw::SharedLibrary>> loaded;
    std::unique_ptr<cvx::fw::SharedLibrary>& slot = loaded[path];
    if (!slot || !slot->IsLoaded()) slot = std::make_unique<cvx::fw::SharedLibrary>(path);
    return *slot;
}

}  // namespace cvx::profiling
