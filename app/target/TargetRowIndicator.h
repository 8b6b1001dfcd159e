#pragma once
// The outline that marks the row being measured; invisible until shown.

#include "TargetElement.h"

namespace cvx::target {

class TargetRowIndicator : public TargetElement {
public:
    TargetRowIndicator();

    void Release() override;
    void DoShow(bool on);
    bool IsShown() const { return fShown; }
    // Size in page units; the outline is drawn half outside the marked area.
    void SetShape(Integer width, Integer height);

    std::shared_ptr<RectShape> Rect() const { return fRectShape; }

private:
    RectShape& RectOrThrow() const;

    PackedColor fBorderColor = 0;
    std::shared_ptr<RectShape> fRectShape;
    bool fShown = false;
};

}  // namespace cvx::target
