#pragma once
// What the chart model needs of the application and of the engine library.
// The application object fills these in; tests give fakes.

#include <exception>
#include <functional>
#include <string>

#include "RuntimeExceptions.h"
#include "TargetTypes.h"

namespace cvx::target {

// The engine's RGB-to-Lab conversion (ZK_Spectro_RGB2Lab): converts through
// the current profiling job and returns true, or writes nothing and returns
// false when there is no job or RGB set-up. It may throw
// a function-not-found error when the engine library or the function is
// missing.
using RGBToLabFunction = std::function<bool(Integer r, Integer g, Integer b, float* L, float* a, float* bb)>;

struct TargetServices {
    // The system beep (Corvex3PrintApp.DoBeep).
    std::function<void()> beep;
    // The coded error report (Corvex3PrintApp.HandleExceptionByCode): the
    // failure itself (the report names its kind), module 3 for the page
    // model, 15 for the chart window, and the location of the reporting
    // operation. The application quits after the report.
    std::function<void(std::exception_ptr error, int module, int location)> reportException;
    // Empty means the engine function cannot be resolved.
    RGBToLabFunction rgbToLab;

    void Beep() const {
        if (beep) beep();
    }
    void Report(std::exception_ptr error, int module, int location) const {
        if (reportException) reportException(error, module, location);
    }
};

// A required object (owner page, owner window, shape, picture) is missing;
// reported as the framework's nil-object error.
class TargetNilObjectError : public cvx::fw::NilObjectException {
public:
    explicit TargetNilObjectError(const std::string& what) : cvx::fw::NilObjectException("Nil object: " + what) {}
};

// A library function could not be resolved by name; reported as the
// framework's function-not-found error.
class TargetFunctionNotFound : public cvx::fw::FunctionNotFoundException {
public:
    explicit TargetFunctionNotFound(const std::string& name)
        : cvx::fw::FunctionNotFoundException("Function not found: " + name) {}
};

}  // namespace cvx::target
