#pragma once
// What the instrument controller needs of the rest of the application: the
// application object, the yes/no question, the engine's two checker
// functions, the measuring target window, the profiling jobs that feed the
// emulation, and the hand-over of the instrument's button to the main
// thread. The application implements them; tests give small fakes.

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "LabColor.h"

namespace cvx::instrument {

using cvx::datafiles::LabColor;

// The application object (Corvex3PrintApp) as the controller sees it.
class InstrumentApplication {
public:
    virtual ~InstrumentApplication() = default;

    // DoAlert(message, False, False).
    virtual void Alert(const std::string& message) = 0;
    // DoQuit. The application's quit unwinds its caller; a fake may return.
    virtual void Quit() = 0;
    virtual void PlaySound(int n) = 0;
    virtual void Beep() = 0;  // DoBeep
    // HandleExceptionByCode(error, module, location, True).
    virtual void HandleExceptionByCode(std::exception_ptr error, int module, int location) = 0;
    // fTorvaneConfigArray entries 0 to 4: the second model's saved
    // automatic-trigger values.
    virtual std::array<std::int64_t, 5> TorvaneConfig() const = 0;
    virtual bool PretendCalibrated() const = 0;  // fPretendCalibrated
    // DoMatchLabToRGBLCMS2(L, a, b, R, G, B, kind); false leaves R, G, B.
    virtual bool MatchLabToRGB(float L, float a, float b, int& R, int& G, int& B, int kind) = 0;
    // The current date and time in seconds; calibration times compare by
    // subtraction.
    virtual double NowSeconds() const = 0;
};

// The modal question (YesOrNoDialog: SetPrompt, SetNoYesButtons,
// GetResponse). True when the yes button was pressed.
class YesNoQuestion {
public:
    virtual ~YesNoQuestion() = default;
    virtual bool Ask(const std::string& prompt, const std::string& noCaption,
                     const std::string& yesCaption) = 0;
};

// The engine library's functions of the checker check. Either may throw the
// framework's FunctionNotFoundException when it cannot be resolved.
class CheckerEngine {
public:
    virtual ~CheckerEngine() = default;
    // ZK_Spectro_InterpolatedEZRGB: the display colour the checker expects
    // for a chart colour; writes nothing without a checker.
    virtual std::int64_t InterpolatedEZRGB(std::int64_t r, std::int64_t g, std::int64_t b,
                                           std::int64_t& r2, std::int64_t& g2, std::int64_t& b2) = 0;
    // ZK_Spectro_RGB2Lab: non-zero when converted; writes nothing otherwise.
    virtual std::int64_t RGB2Lab(std::int64_t r, std::int64_t g, std::int64_t b, float& L,
                                 float& a, float& bb) = 0;
};

// The target window that is measuring (fEZChecking, IsInEZCheckerPatches).
class CheckerWindow {
public:
    virtual ~CheckerWindow() = default;
    virtual bool EZChecking() const = 0;
    virtual bool IsInEZCheckerPatches() const = 0;
};

// A profiling job (Profiler) as the emulation reads it: the measured file's
// patches, and the conversion of a Lab value to a packed display colour.
class EmulationJob {
public:
    virtual ~EmulationJob() = default;
    virtual std::int64_t NumVals() const = 0;  // fNumVals
    // Copies entries 0 to NumVals() - 1 into the list's existing entries;
    // false (nothing copied) when the list is too short.
    virtual bool CopyLabArrayTo(std::vector<LabColor>& list) const = 0;
    // 0x00RRGGBB; false when the job cannot convert.
    virtual bool Lab2RGB(const LabColor& lab, std::uint32_t& colour) const = 0;
};

// Moves the instrument's button press from the driver's event thread to
// the main thread. ButtonPressed runs on the driver's thread: it only
// re-arms a one-shot timer whose action runs on the main thread, and never
// calls into the driver.
class InstrumentButtonHandOver {
public:
    virtual ~InstrumentButtonHandOver() = default;
    virtual void ButtonPressed(std::int32_t button) = 0;
};

}  // namespace cvx::instrument
