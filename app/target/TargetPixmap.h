#pragma once
// A picture on a chart page, drawn scaled into its shape.

#include "TargetElement.h"

namespace cvx::target {

class TargetPixmap : public TargetElement {
public:
    TargetPixmap();
    ~TargetPixmap() override;

    // Size in page units.
    void SetShape(Integer width, Integer height);
    // Fails before changing anything when the picture is null.
    void SetPixmap(const QImage& picture);

    std::shared_ptr<PixmapShape> Shape() const { return fPixmapShape; }

private:
    PixmapShape& ShapeOrThrow() const;

    std::shared_ptr<PixmapShape> fPixmapShape;
};

}  // namespace cvx::target
