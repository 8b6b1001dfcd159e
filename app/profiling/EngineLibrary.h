#pragma once
// Where the application finds its two run-time libraries, and their exported
// functions resolved by name at the moment of use. The engine lies at
// ../Frameworks/libCorvexPRINT.so and the driver at ../Frameworks/qvscdrv.so,
// relative to the executable's folder; tests point both elsewhere.
//
// A library is opened once and stays loaded for the rest of the run: the
// engine keeps its job and callbacks as library state. A name the library
// does not export, or a library that cannot be loaded, raises
// cvx::fw::FunctionNotFoundException.

#include <string>

#include "SharedLibrary.h"

namespace cvx::profiling {

inline constexpr const char* kEngineRelativePath = "../Frameworks/libCorvexPRINT.so";
inline constexpr const char* kDriverRelativePath = "../Frameworks/qvscdrv.so";

std::string EngineLibraryPath();
void SetEngineLibraryPath(const std::string& path);  // empty: back to the default
std::string DriverLibraryPath();
void SetDriverLibraryPath(const std::string& path);

const cvx::fw::SharedLibrary& LoadedLibrary(const std::string& path);

template <class Fn>
Fn EngineFunction(const char* name) {
    return LoadedLibrary(EngineLibraryPath()).Function<Fn>(name);
}

template <class Fn>
Fn DriverFunction(const char* name) {
    return LoadedLibrary(DriverLibraryPath()).Function<Fn>(name);
}

}  // namespace cvx::profiling
