#pragma once
// The advanced adjustments that a profile build reads from the wizard
// window at the moment of the build: the absolute-grays box, the shadow and
// highlight detail sliders, the six tint sliders and the loaded tone curve.
// The build asks the wizard through WizardAdjustmentSource, one value at a
// time in a fixed order, so that it always takes what the wizard shows.

#include <cstdint>
#include <optional>
#include <vector>

namespace cvx::profiling {

// The values as the wizard holds them.
struct BuildAdjustments {
    bool absoluteGrays = true;        // AbsoluteGraysBox
    std::int64_t curvePointsNum = 0;  // fCurvePointsNum: the curves file's number of curves, 0 without one
    std::int64_t shadow = 0;          // ShadowSlider, -20 to 20
    std::int64_t highlight = 0;       // HighlightSlider, -20 to 20
    std::int64_t shadowTintRed = 0;   // RSTintSlider, GSTintSlider, BSTintSlider: -20 to 20
    std::int64_t shadowTintGreen = 0;
    std::int64_t shadowTintBlue = 0;
    std::int64_t highlightTintRed = 0;  // RHTintSlider, GHTintSlider, BHTintSlider: 0 to 20
    std::int64_t highlightTintGreen = 0;
    std::int64_t highlightTintBlue = 0;
    // fCurveData: the curves file as 16-bit words in the machine's byte
    // order (plus spare bytes); none until a curves file is loaded.
    std::optional<std::vector<std::uint8_t>> curveData;
};

// The wizard window's controls as the build reads them.
class WizardAdjustmentSource {
public:
    virtual ~WizardAdjustmentSource() = default;
    virtual bool AbsoluteGraysBox() const = 0;
    virtual std::int64_t CurvePointsNum() const = 0;
    virtual std::int64_t ShadowSlider() const = 0;
    virtual std::int64_t HighlightSlider() const = 0;
    virtual std::int64_t RSTintSlider() const = 0;
    virtual std::int64_t GSTintSlider() const = 0;
    virtual std::int64_t BSTintSlider() const = 0;
    virtual std::int64_t RHTintSlider() const = 0;
    virtual std::int64_t GHTintSlider() const = 0;
    virtual std::int64_t BHTintSlider() const = 0;
    // Null when no curves file is loaded.
    virtual const std::vector<std::uint8_t>* CurveData() const = 0;
};

// Reads the values in the build's order: absolute grays, curve count,
// shadow, highlight, the shadow tints, the highlight tints, the curve data.
BuildAdjustments ReadBuildAdjustments(const WizardAdjustmentSource& wizard);

}  // namespace cvx::profiling
