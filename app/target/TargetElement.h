#pragma once
// The base of the drawable pieces of a chart page. An element wraps one or
// more shapes and keeps the state that decides how they look; the page
// appends the element's top shape to its own group.

#include <memory>

#include "ChartShapes.h"
#include "TargetTypes.h"

namespace cvx::target {

class Target;

class TargetElement {
public:
    TargetElement() = default;
    virtual ~TargetElement() = default;
    TargetElement(const TargetElement&) = delete;
    TargetElement& operator=(const TargetElement&) = delete;

    // Position in page units; stored in device units, truncated.
    virtual void SetPos(Integer x, Integer y);
    virtual void SetColor(PackedColor c);
    std::shared_ptr<Shape2D> GetObject2DRef() const { return fObject2D; }
    void SetObject2DRef(std::shared_ptr<Shape2D> shape) { fObject2D = std::move(shape); }
    virtual void SetDPIScaler(double scaler) { fDPIScaler = scaler; }
    virtual void SetRot(double degrees);
    virtual void SetOwner(Target* page) { fOwner = page; }
    // Forgets the page and the top shape.
    virtual void Release();
    void EmptyGroupShape(bool dropGroup);

    Integer XPos() const { return fXPos; }
    Integer YPos() const { return fYPos; }
    double Rotation() const { return fRotation; }
    PackedColor Color() const { return fColor; }
    double DPIScaler() const { return fDPIScaler; }
    bool Healthy() const { return fHealthy; }
    Integer GroupIndex() const { return fGroupIndex; }
    void SetGroupIndex(Integer index) { fGroupIndex = index; }
    Target* Owner() const { return fOwner; }
    bool IsDirty() const { return fIsDirty; }
    std::shared_ptr<Group2D> GroupShape() const { return fGroupShape; }
    Integer Width() const { return fWidth; }
    Integer Height() const { return fHeight; }

protected:
    Integer fXPos = 0;
    Integer fYPos = 0;
    double fRotation = 0;
    PackedColor fColor = 0;
    std::shared_ptr<Shape2D> fObject2D;
    double fDPIScaler = 0;
    bool fHealthy = false;
    Integer fGroupIndex = 0;
    Target* fOwner = nullptr;
    bool fIsDirty = false;
    std::shared_ptr<Group2D> fGroupShape;
    Integer fWidth = 0;
    Integer fHeight = 0;
};

}  // namespace cvx::target
