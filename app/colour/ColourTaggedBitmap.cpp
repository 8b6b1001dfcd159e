/*
 * Keeps a packed RGB copy of a picture and draws it as a QImage tagged with a colour space, so Qt
 * knows the space the pixels are in. Prepare must come before CopyRGB, because the copy only
 * accepts a picture of the size last prepared. Tagged and DrawTagged read the block and leave it
 * as it is.
 */
#include "ColourTaggedBitmap.h"

#include <QPainter>
#include <cstring>

namespace cvx::colour {

bool ColourTaggedBitmap::Prepare(int width, int height) {
    // The same size reuses the block and leaves its old pixels until the next copy.
    if (!fBlock.empty() && width == fWidth && height == fHeight) return false;
    fBlock.clear();
    fWidth = width;
    fHeight = height;
    // A zero or negative side leaves no block, so the later copy and drawing fail.
    if (width > 0 && height > 0)
        fBlock.assign(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height), 0);
    return true;
}

bool ColourTaggedBitmap::CopyRGB(const QImage& picture) {
    if (fBlock.empty() || picture.isNull() || picture.width() != fWidth || picture.height() != fHeight) return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(fWidth) * 3;
    for (int row = 0; row < fHeight; ++row)
        std::memcpy(fBlock.data() + rowBytes * static_cast<std::size_t>(row), rgb.constScanLine(row), rowBytes);
    return true;
}

QImage ColourTaggedBitmap::Tagged(const QColorSpace& space) const {
    if (fBlock.empty() || !space.isValid()) return {};
    // This QImage wraps the block without copying it, so it is valid only while the block stays as
    // it is.
    QImage image(fBlock.data(), fWidth, fHeight, fWidth * 3, QImage::Format_RGB888);
    image.setColorSpace(space);
    return image;
}

bool ColourTaggedBitmap::DrawTagged(QPainter* context, const QColorSpace& space) const {
    if (context == nullptr) return false;
    const QImage image = Tagged(space);
    if (image.isNull()) return false;
    context->drawImage(QRect(0, 0, fWidth, fHeight), image);
    return true;
}

void ColourTaggedBitmap::Drop() {
    fBlock.clear();
    // shrink_to_fit releases the memory, not just the contents.
    fBlock.shrink_to_fit();
    fWidth = 0;
    fHeight = 0;
}

}  // namespace cvx::colour
