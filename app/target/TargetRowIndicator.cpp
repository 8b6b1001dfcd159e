/*
 * Keeps a red-bordered rectangle that marks a row. It starts with border and fill off; DoShow
 * switches only the border strength, and SetShape records the scaled size and enlarges the
 * rectangle by half the scaled border width.
 */
#include "TargetRowIndicator.h"

#include "TargetServices.h"

namespace cvx::target {

TargetRowIndicator::TargetRowIndicator() {
    fRectShape = std::make_shared<RectShape>();
    fBorderColor = MakeColor(255, 0, 0);
    fShown = false;
    fHealthy = true;
    SetObject2DRef(fRectShape);
    fRectShape->Width = 10;
    fRectShape->Height = 10;
    fRectShape->FillColor = MakeColor(255, 255, 255);
    fRectShape->BorderColor = fBorderColor;
    // Border and Fill both 0 leave the rectangle invisible until DoShow(true).
    fRectShape->Border = 0;
    fRectShape->Fill = 0;
}

RectShape& TargetRowIndicator::RectOrThrow() const {
    if (!fRectShape) throw TargetNilObjectError("row marker rectangle");
    return *fRectShape;
}

void TargetRowIndicator::Release() {
    TargetElement::Release();
    EmptyGroupShape(true);
}

void TargetRowIndicator::DoShow(bool on) {
    // Strength 100 shows the red outline and 0 hides it; the fill stays off either way.
    RectOrThrow().Border = on ? 100 : 0;
    fShown = on;
}

void TargetRowIndicator::SetShape(Integer width, Integer height) {
    const double s = fDPIScaler;
    const double w = static_cast<double>(width) * s;
    const double h = static_cast<double>(height) * s;
    // fWidth and fHeight keep the truncated scaled size of the marked area, without the border
    // allowance.
    fWidth = Trunc(w);
    fHeight = Trunc(h);
    // Example: fDPIScaler 1.5 gives border 9; b / 2 is integer division, 4, so width 100 becomes
    // 150 + 4 = 154.
    const Integer b = Trunc(6 * s);
    RectShape& rect = RectOrThrow();
    rect.BorderWidth = static_cast<double>(b);
    rect.Width = w + static_cast<double>(b / 2);
    rect.Height = h + static_cast<double>(b / 2);
}

}  // namespace cvx::target
