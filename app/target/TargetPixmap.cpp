/*
 * Wraps a PixmapShape as a page element. The constructor creates and registers the shape at a 10
 * by 10 default, SetShape scales page units by the DPI factor, and SetPixmap installs an opaque
 * picture whose whole area is the source rectangle.
 */
#include "TargetPixmap.h"

#include "TargetServices.h"

namespace cvx::target {

TargetPixmap::TargetPixmap() {
    fPixmapShape = std::make_shared<PixmapShape>();
    fHealthy = true;
    SetObject2DRef(fPixmapShape);
    fPixmapShape->Width = 10;
    fPixmapShape->Height = 10;
}

TargetPixmap::~TargetPixmap() {
    // Clears only the image; Shape() hands out shared owners, so the shape object itself can
    // outlive this element.
    if (fPixmapShape) fPixmapShape->Image = QImage();
}

PixmapShape& TargetPixmap::ShapeOrThrow() const {
    if (!fPixmapShape) throw TargetNilObjectError("picture shape");
    return *fPixmapShape;
}

void TargetPixmap::SetShape(Integer width, Integer height) {
    PixmapShape& shape = ShapeOrThrow();
    // Example: width 100 with fDPIScaler 1.5 gives a shape width of 150.
    shape.Width = static_cast<double>(width) * fDPIScaler;
    shape.Height = static_cast<double>(height) * fDPIScaler;
}

void TargetPixmap::SetPixmap(const QImage& picture) {
    if (picture.isNull()) throw TargetNilObjectError("picture");
    PixmapShape& shape = ShapeOrThrow();
    // No colour of the picture is drawn transparent.
    QImage opaque = picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    shape.Image = opaque;
    shape.SourceLeft = 0;
    shape.SourceTop = 0;
    // The source rectangle spans the whole picture, so all of it is scaled into Width by Height.
    shape.SourceWidth = picture.width();
    shape.SourceHeight = picture.height();
}

}  // namespace cvx::target
