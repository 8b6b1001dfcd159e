#pragma once
// What the chart model needs of the application and of the engine library.
// The application object fills these in; tests give fakes.

#include <functional>
#include <stdexcept>
#include <string>

#include "TargetTypes.h"

namespace cvx::target {

// The engine's RGB-to-Lab conversion (ZK_Spectro_RGB2Lab): converts through
// the current profiling job and returns true, or writes nothing and returns
// false when there is no job or RGB set-up. It may throw
// TargetFunctionNotFound when the engine library or the function is missing.
using RGBToLabFunction = std::function<bool(Integer r, Integer g, Integer b, float* L, float* a, float* bb)>;

struct TargetServices {
    // The system beep (Corvex3PrintApp.DoBeep).
    std::function<void()> beep;
    // The coded error report (Corvex3PrintApp.HandleExceptionByCode): module
    // 3 for the page model, 15 for the chart window, and the location of the
    // reporting operation. The application quits after the report.
    std::function<void(int module, int location, const std::string& what)> reportException;
    // Empty means the engine function cannot be resolved.
    RGBToLabFunction rgbToLab;

    void Beep() const {
        if (beep) beep();
    }
    void Report(int module, int location, const std::string& what) const {
        if (reportException) reportException(module, location, what);
    }
};

// A required object (owner page, owner window, shape, picture) is missing.
class TargetNilObjectError : public std::runtime_error {
public:
    explicit TargetNilObjectError(const std::string& what) : std::runtime_error("Nil object: " + what) {}
};

// A library function could not be resolved by name.
class TargetFunctionNotFound : public std::runtime_error {
public:
    explicit TargetFunctionNotFound(const std::string& name)
        : std::runtime_error("Function not found: " + name) {}
};

}  // namespace cvx::target
