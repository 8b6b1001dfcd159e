#pragma once
// The application's binding of the engine library as a whole: at start-up it
// checks the library file, initialises the engine, reads its version (for
// the about box) and registers the alert and progress callbacks; when it is
// released it frees the callbacks and cleans the engine up. The profiling
// job binds the functions it needs itself.
//
// The application object makes exactly one, after the data-file header
// record and before the splash window, and releases it when it closes.

#include <cstdint>

namespace cvx::profiling {

class SpectroLib {
public:
    static constexpr std::int64_t kModuleNumber = 7;
    enum Location : std::int64_t { kLocConstructor = 1, kLocDestructor = 2 };
    static constexpr double kRequiredVersion = 3.0;

    // A missing or unusable library file shows kErrorMissingLibrary once and
    // ends the run (DoQuit unwinds the caller); so does a wrong version when
    // `checkVersion` is set. `quitting` is the application's fQuitting; it is
    // never written here.
    SpectroLib(bool checkVersion, const bool& quitting);
    ~SpectroLib();
    SpectroLib(const SpectroLib&) = delete;
    SpectroLib& operator=(const SpectroLib&) = delete;

    double GetVersion() const { return fLibVersion; }
    static double GetRequiredVersion() { return kRequiredVersion; }
    bool IsAlive() const { return fInitialized; }
    std::int64_t GetMaxProgress() const { return fMaxProgressSteps; }

private:
    bool fInitialized = false;
    double fLibVersion = 0.0;
    std::int64_t fMaxProgressSteps = 0;
    std::int64_t fMyModuleNumber = kModuleNumber;
};

}  // namespace cvx::profiling
