/*
 * Implements CheckerEngine by resolving the engine library's two exports by name on every call and
 * forwarding the colour values. Reference outputs are passed as pointers, and the library's result
 * is returned unchanged.
 */
#include "EngineCheckerLibrary.h"

#include <filesystem>

#include "ZKSpectro.h"

namespace cvx::instrument {

std::string EngineCheckerLibrary::PathFrom(const std::string& executableFolder) {
    return (std::filesystem::path(executableFolder) / kRelativePath).lexically_normal().string();
}

// Finds the library relative to the running executable's folder, the path PathFrom builds.
EngineCheckerLibrary::EngineCheckerLibrary()
    : library_(PathFrom(cvx::fw::ExecutableFolder())) {}

std::int64_t EngineCheckerLibrary::InterpolatedEZRGB(std::int64_t r, std::int64_t g, std::int64_t b,
                                                     std::int64_t& r2, std::int64_t& g2,
                                                     std::int64_t& b2) {
    return library_.Function<ZK_Spectro_InterpolatedEZRGB_Fn>("ZK_Spectro_InterpolatedEZRGB")(
        r, g, b, &r2, &g2, &b2);
}

std::int64_t EngineCheckerLibrary::RGB2Lab(std::int64_t r, std::int64_t g, std::int64_t b, float& L,
                                           float& a, float& bb) {
    return library_.Function<ZK_Spectro_RGB2Lab_Fn>("ZK_Spectro_RGB2Lab")(r, g, b, &L, &a, &bb);
}

}  // namespace cvx::instrument
