/*
 * Setters that store an element's position, colour and rotation and copy each value onto the top
 * shape when one is attached; Release and EmptyGroupShape detach the page, the top shape and the
 * group's children.
 */
#include "TargetElement.h"

#include <numbers>

namespace cvx::target {

void TargetElement::SetPos(Integer x, Integer y) {
    // fDPIScaler starts at 0, so every position truncates to 0 until SetDPIScaler has been called.
    fXPos = Trunc(static_cast<double>(x) * fDPIScaler);
    fYPos = Trunc(static_cast<double>(y) * fDPIScaler);
    if (fObject2D) {
        fObject2D->X = static_cast<double>(fXPos);
        fObject2D->Y = static_cast<double>(fYPos);
    }
}

void TargetElement::SetColor(PackedColor c) {
    fColor = c;
    if (fObject2D) {
        fObject2D->BorderColor = c;
        fObject2D->FillColor = c;
    }
}

void TargetElement::SetRot(double degrees) {
    fRotation = degrees * std::numbers::pi / 180.0;
    if (fObject2D) fObject2D->Rotation = fRotation;
}

void TargetElement::Release() {
    fOwner = nullptr;
    fObject2D.reset();
}

void TargetElement::EmptyGroupShape(bool dropGroup) {
    if (!fGroupShape) return;
    const Integer count = fGroupShape->Count();
    // Index 0 is removed each pass, so each pass takes the current first child; the count is read
    // once beforehand.
    for (Integer i = 0; i < count; ++i) fGroupShape->Remove(0);
    if (dropGroup) fGroupShape.reset();
}

}  // namespace cvx::target
