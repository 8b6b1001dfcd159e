#pragma once
// The printer the sample measurement files are read from: the profile-build
// tests' printer, with its saturated colours darkened the way ink on glossy
// paper prints them (cyan near L 57, green 53, blue 26, red 46, magenta 50,
// yellow 87). The darkening grows with chroma and lightness, most around
// cyan and least around yellow, so grays, white and black keep their
// readings and every reading still lies in the strip-reading charts' checker
// windows.

#include <cmath>
#include <numbers>

#include "BuildTestSupport.h"

namespace cvx::samples {

class SamplePrinter {
public:
    cvx::profiling::LabColor Measure(const cvx::profiling::testing::DeviceRGB& rgb) const {
        const cvx::profiling::LabColor lab = fModel.Measure(rgb);
        const double chroma = std::hypot(lab.a, lab.b);
        const double hue = std::atan2(lab.b, lab.a);
        const double strength = 0.20 + 0.64 * Near(hue, 186.0, 4) - 0.17 * Near(hue, 100.0, 10);
        const double L = lab.L - strength * chroma * lab.L / 100.0;
        return cvx::profiling::LabColor(static_cast<float>(L), lab.a, lab.b);
    }

private:
    // 1 at the hue of `degrees`, falling smoothly to 0 opposite it.
    static double Near(double hue, double degrees, int power) {
        return std::pow((1.0 + std::cos(hue - degrees * std::numbers::pi / 180.0)) / 2.0, power);
    }

    cvx::profiling::testing::PrinterModel fModel;
};

}  // namespace cvx::samples
