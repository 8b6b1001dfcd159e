#include "Callbacks.h"

#include <atomic>
#include <mutex>

#include "Corvex3PrintApp.h"
#include "EngineLibrary.h"
#include "InputBlocker.h"
#include "TextCatalogue.h"
#include "ZKSpectro.h"
#include "qvscdrv.h"

namespace cvx::profiling::Callbacks {
namespace {

bool gUserCancel = false;
ProgressTarget* gProgressTarget = nullptr;
std::int64_t gProgressSteps = 0;
std::function<std::shared_ptr<ButtonHandOver>()> gHandOverFactory;
// The hand-over in use. The driver's thread reads it under a short lock;
// std::atomic<std::shared_ptr> of this standard library is not seen as
// synchronised by the thread checker.
std::mutex gHandOverMutex;
std::shared_ptr<ButtonHandOver> gHandOver;

void StoreHandOver(std::shared_ptr<ButtonHandOver> handOver) {
    std::lock_guard<std::mutex> lock(gHandOverMutex);
    gHandOver.swap(handOver);  // the old one is released after the lock
}

std::shared_ptr<ButtonHandOver> LoadHandOver() {
    std::lock_guard<std::mutex> lock(gHandOverMutex);
    return gHandOver;
}

// Runs an engine callback's work. Nothing escapes into the engine: a failure
// is reported (which may end the run) and the callback answers False.
template <class F>
std::uint8_t AtEngineBoundary(std::int64_t location, F&& body) noexcept {
    try {
        return Guarded(kModuleNumber, location, body) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" std::uint8_t AlertEntry(std::int64_t code, const std::uint8_t* text, std::uint8_t withCancel) {
    return DoAlertCallback(code, text, withCancel);
}

extern "C" std::uint8_t ProgressEntry(const std::uint8_t* text, std::int64_t step, std::int64_t maxSteps) {
    return DoProgressCallback(text, step, maxSteps);
}

extern "C" void ButtonEntry(std::int32_t button) { DoMouseClickCallback(button); }

}  // namespace

std::string LengthPrefixedText(const std::uint8_t* block) {
    if (block == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(block) + 1, block[0]);
}

std::int64_t DoSetupCallback(std::int64_t kind) {
    return Guarded(kModuleNumber, kLocDoSetupCallback, [&]() -> std::int64_t {
        switch (kind) {
        case kAlert:
            return EngineFunction<ZK_Spectro_SetupAlertCallback_Fn>("ZK_Spectro_SetupAlertCallback")(&AlertEntry);
        case kProgress:
            gProgressSteps = EngineFunction<ZK_Spectro_SetupProgressCallback_Fn>("ZK_Spectro_SetupProgressCallback")(
                &ProgressEntry);
            return gProgressSteps;
        default:
            return 0;
        }
    });
}

void DoFreeCallback(std::int64_t kind) {
    Guarded(kModuleNumber, kLocDoFreeCallback, [&] {
        const char* name = nullptr;
        switch (kind) {
        case kAlert: name = "ZK_Spectro_FreeAlertCallback"; break;
        case kProgress: name = "ZK_Spectro_FreeProgressCallback"; break;
        case kEngineButton: name = "ZK_Spectro_FreeJX3MouseClickCallback"; break;
        default: return;
        }
        EngineFunction<ZK_Spectro_FreeCallback_Fn>(name)();
    });
}

std::uint8_t DoAlertCallback(std::int64_t code, const std::uint8_t* text, std::uint8_t withCancel) noexcept {
    return AtEngineBoundary(kLocDoAlertCallback, [&] {
        const std::string message = text != nullptr ? LengthPrefixedText(text) : NVK_21_Strings::kHuh();
        gUserCancel = App().DoAlert(message, false, withCancel != 0);
        return gUserCancel;
    });
}

std::uint8_t DoProgressCallback(const std::uint8_t* text, std::int64_t step, std::int64_t maxSteps) noexcept {
    return AtEngineBoundary(kLocDoProgressCallback, [&] {
        // Once the run is ending the engine's remaining steps show nothing
        // and run no events; the build's caller unwinds when it returns.
        if (text != nullptr && !App().fQuitting) {
            const std::string label = LengthPrefixedText(text);
            InputBlocker block;
            cvx::fw::Deref(gProgressTarget)
                .DoProgress(label, static_cast<std::uint64_t>(step), static_cast<std::uint64_t>(maxSteps));
        }
        return gUserCancel;
    });
}

void DoSetupJX3MouseClickCallback() {
    Guarded(kModuleNumber, kLocDoSetupJX3MouseClickCallback, [&] {
        DriverFunction<QVSC_SetButtonCallBack_t>("QVSC_SetButtonCallBack")(&ButtonEntry);
        if (!gHandOverFactory) throw cvx::fw::NilObjectException("no button hand-over");
        std::shared_ptr<ButtonHandOver> handOver = gHandOverFactory();
        cvx::fw::Deref(handOver);
        // Stored before it is ready: a press in between is dropped.
        StoreHandOver(handOver);
        handOver->MakeReady();
    });
}

void DoMouseClickCallback(std::int32_t) noexcept {
    // The driver's thread: no report can be shown from here, and nothing
    // below can fail.
    if (std::shared_ptr<ButtonHandOver> handOver = LoadHandOver()) handOver->HandPress();
}

bool UserCancel() { return gUserCancel; }

std::int64_t ProgressSteps() { return gProgressSteps; }

void SetProgressTarget(ProgressTarget* target) { gProgressTarget = target; }

void SetButtonHandOverFactory(std::function<std::shared_ptr<ButtonHandOver>()> factory) {
    gHandOverFactory = std::move(factory);
}

std::shared_ptr<ButtonHandOver> CurrentButtonHandOver() { return LoadHandOver(); }

void Reset() {
    StoreHandOver(nullptr);
    gProgressTarget = nullptr;
    gUserCancel = false;
}

}  // namespace cvx::profiling::Callbacks
