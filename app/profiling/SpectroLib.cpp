/*
 * Binds the engine library at start-up and releases it at the end, each half run through Guarded
 * with this module's number and the constructor or destructor location. The constructor's steps
 * keep an order: check the library file, call Init, read the version only after Init succeeded,
 * check the version, then register the alert and progress callbacks. The destructor frees the
 * callbacks before it calls ZK_Spectro_Cleanup.
 */
#include "SpectroLib.h"

#include "Callbacks.h"
#include "AppHooks.h"
#include "Corvex3PrintApp.h"
#include "EngineLibrary.h"
#include <cstdio>

#include "TextCatalogue.h"
#include "ZKSpectro.h"

namespace cvx::profiling {
namespace {

// Replaces only the first occurrence; text without `what` comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The number as the pattern "#.00" shows it: two decimals, no integer part
// when it is zero.
std::string VersionText(double version) {
    char buffer[64];
    // Examples: 3.0 gives "3.00", 0.5 gives ".50" and -0.25 gives "-.25", while 10.5 keeps
    // "10.50".
    std::snprintf(buffer, sizeof buffer, "%.2f", version);
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

}  // namespace

SpectroLib::SpectroLib(bool checkVersion, const bool& /*quitting*/) {
    Guarded(fMyModuleNumber, kLocConstructor, [&] {
        const std::string path = EngineLibraryPath();
        // Any result other than Ok takes the missing-library alert.
        if (cvx::fw::CheckLibraryFile(path) != cvx::fw::LibraryCheck::Ok) {
            App().DoAlert(NVK_21_Strings::kErrorMissingLibrary(), false, false);
            App().DoQuit();
        }
        // When Init returns 0, fLibVersion stays 0.0. With checkVersion set, a refused Init
        // therefore also fails the check (0.0 against 3.0) and shows the version alert.
        fInitialized = EngineFunction<ZK_Spectro_Init_Fn>("ZK_Spectro_Init")() != 0;
        if (fInitialized) fLibVersion = EngineFunction<ZK_Spectro_GetVersion_Fn>("ZK_Spectro_GetVersion")();
        if (checkVersion && fLibVersion != kRequiredVersion) {
            std::string message = NVK_21_Strings::kErrorLibVersion();
            // Placeholders #1 to #4 are each filled once: the found version, then the required
            // version, the engine path and the library extension. #5 goes through ReplaceAll.
            message = ReplaceFirst(message, "#1", VersionText(fLibVersion));
            message = ReplaceFirst(message, "#2", VersionText(kRequiredVersion));
            message = ReplaceFirst(message, "#3", kEngineRelativePath);
            message = ReplaceFirst(message, "#4", NVK_21_Strings::kExtensionSHLB());
            message = cvx::core::ReplaceAll(message, "#5", NVK_21_Strings::k11SharedLibrary());
            App().DoAlert(message, false, false);
            App().DoQuit();
        }
        // Also when the engine refused the initialisation.
        Callbacks::DoSetupCallback(Callbacks::kAlert);
        // The progress registration's return value becomes the step count that GetMaxProgress
        // reports.
        fMaxProgressSteps = Callbacks::DoSetupCallback(Callbacks::kProgress);
    });
}

SpectroLib::~SpectroLib() {
    try {
        Guarded(fMyModuleNumber, kLocDestructor, [&] {
            // Without a successful Init nothing is freed and Cleanup is not called.
            if (!fInitialized) return;
            // All five callback kinds are freed, including the engine button and the two colour
            // converters, which this constructor does not register. Cleanup comes only after them.
            for (const std::int64_t kind : {Callbacks::kAlert, Callbacks::kEngineButton, Callbacks::kProgress,
                                            Callbacks::kRGBToLab, Callbacks::kLabToRGB}) {
                Callbacks::DoFreeCallback(kind);
            }
            EngineFunction<ZK_Spectro_Cleanup_Fn>("ZK_Spectro_Cleanup")();
        });
    } catch (...) {
        // The report ended the run; a destructor cannot unwind it further.
    }
}

}  // namespace cvx::profiling
