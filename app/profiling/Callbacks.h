#pragma once
// The callback bridge: the functions through which the engine library and
// the instrument driver call back into the application.
//
// - The engine's alert callback shows an engine message in the alert window.
// - The engine's progress callback advances the wizard's progress window
//   during a profile build. While the wizard lets pending events run there,
//   user input to the application is blocked (InputBlocker), so no menu,
//   button or second build re-enters the engine in the middle of a build.
// - The driver's button callback hands a press of the instrument's button
//   from the driver's event thread to the main thread (ButtonHandOver).
//
// No C++ exception crosses back into a library: an engine callback that
// fails is reported in the coded form (module 8) and answers False; when the
// report ends the run, the code that called the engine unwinds once the call
// has returned (cvx::fw::UnwindIfQuitting). So does a quit (SIGTERM) that
// arrives among the events a progress report lets run: the engine has no
// way to stop a build, so its remaining reports do nothing and the profile
// it returns is never written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ButtonHandOver.h"

namespace cvx::profiling {

// The wizard window's progress display, as the progress callback sees it.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    // ProfilingMainDialog.DoProgress: lets pending events run and advances
    // an open progress window by one step.
    virtual void DoProgress(const std::string& text, std::uint64_t step, std::uint64_t maxSteps) = 0;
};

namespace Callbacks {

inline constexpr std::int64_t kModuleNumber = 8;
enum Location : std::int64_t {
    kLocDoAlertCallback = 1,
    kLocDoFreeCallback = 2,
    kLocDoMouseClickCallback = 3,
    kLocDoProgressCallback = 4,
    kLocDoSetupCallback = 5,
    kLocDoSetupJX3MouseClickCallback = 6,
};

// Callback kinds of DoSetupCallback and DoFreeCallback.
enum Kind : std::int64_t {
    kAlert = 0,
    kProgress = 1,
    kRGBToLab = 2,  // nothing to register or free
    kLabToRGB = 3,  // nothing to register or free
    kEngineButton = 4,  // freed only; the application never registers it
};

// Registers the engine callback of `kind`: the engine's answer (alert: 0, or
// -1 when one is registered already; progress: the build's step count, or
// -1). Other kinds, and a handled failure, give 0.
std::int64_t DoSetupCallback(std::int64_t kind);
// The step count of one build that the engine gave when the progress
// callback was last registered (0 before that).
std::int64_t ProgressSteps();
// Frees the engine callback of `kind` (alert, progress, engine button).
void DoFreeCallback(std::int64_t kind);

// The callbacks as the engine calls them. Texts are length-prefixed.
std::uint8_t DoAlertCallback(std::int64_t code, const std::uint8_t* text, std::uint8_t withCancel) noexcept;
std::uint8_t DoProgressCallback(const std::uint8_t* text, std::int64_t step, std::int64_t maxSteps) noexcept;

// Registers the button callback with the driver's global connection and
// makes a new hand-over (from the factory) ready; it replaces the last one.
// The driver's answer is not looked at: without an open connection no press
// arrives.
void DoSetupJX3MouseClickCallback();
// What the driver calls on its event thread for every button report.
void DoMouseClickCallback(std::int32_t button) noexcept;

// fUserCancel: the answer of the last engine alert.
bool UserCancel();
// The wizard window while it exists; null otherwise.
void SetProgressTarget(ProgressTarget* target);
// Makes the button hand-over (the application's 1 ms instrument-button timer).
void SetButtonHandOverFactory(std::function<std::shared_ptr<ButtonHandOver>()> factory);
// The hand-over in use (fMouseButtonTimer); null before the first set-up.
std::shared_ptr<ButtonHandOver> CurrentButtonHandOver();
// Drops the hand-over and the progress target (shutdown and tests).
void Reset();

// The text of a length-prefixed block: one length byte, then the characters.
std::string LengthPrefixedText(const std::uint8_t* block);

}  // namespace Callbacks
}  // namespace cvx::profiling
