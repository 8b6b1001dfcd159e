#pragma once
// Fakes and helpers shared by the chart model tests.

#include <string>
#include <vector>

#include "RuntimeExceptions.h"
#include "TargetOwner.h"
#include "TargetServices.h"

namespace cvx::target::testing {

// The engine's RGB-to-Lab conversion as sRGB to CIELAB (D50) through
// Little CMS.
RGBToLabFunction SRGBToLab();

// A conversion that answers a fixed L for every colour.
RGBToLabFunction FixedLightness(float L);

struct ReportedFailure {
    int module;
    int location;
    std::string what;
    cvx::fw::ExceptionKind kind;
};

// Services that record beeps and failure reports.
struct RecordingServices {
    int beeps = 0;
    std::vector<ReportedFailure> failures;
    TargetServices Make(RGBToLabFunction rgbToLab);
};

struct FakeOwner : TargetOwner {
    Integer kind = 2;
    bool shown = false;
    Integer quadrant = 0;
    Integer ChartKind() const override { return kind; }
    bool IsShownFullSize() const override { return shown; }
    Integer PrintQuadrant() const override { return quadrant; }
};

}  // namespace cvx::target::testing
