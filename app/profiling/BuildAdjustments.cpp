/*
 * Copies the wizard's advanced adjustments into one BuildAdjustments value, asking each control
 * once, in the order the header gives.
 */
#include "BuildAdjustments.h"

namespace cvx::profiling {

BuildAdjustments ReadBuildAdjustments(const WizardAdjustmentSource& wizard) {
    BuildAdjustments values;
    values.absoluteGrays = wizard.AbsoluteGraysBox();
    values.curvePointsNum = wizard.CurvePointsNum();
    values.shadow = wizard.ShadowSlider();
    values.highlight = wizard.HighlightSlider();
    values.shadowTintRed = wizard.RSTintSlider();
    values.shadowTintGreen = wizard.GSTintSlider();
    values.shadowTintBlue = wizard.BSTintSlider();
    values.highlightTintRed = wizard.RHTintSlider();
    values.highlightTintGreen = wizard.GHTintSlider();
    values.highlightTintBlue = wizard.BHTintSlider();
    // When no curves file is loaded, curveData stays an empty optional; otherwise the vector is
    // copied, so later changes in the wizard do not reach this value.
    if (const std::vector<std::uint8_t>* curve = wizard.CurveData()) values.curveData = *curve;
    return values;
}

}  // namespace cvx::profiling
