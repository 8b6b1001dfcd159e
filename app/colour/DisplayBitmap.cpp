/*
 * Keeps a packed RGB copy of a picture and draws it after converting each row from sRGB to a
 * display profile with Little CMS. Prepare must come before CopyRGB, because the copy only accepts
 * a picture of the size last prepared. Matched builds its profile and transform on every call and
 * releases both on return, so a new display profile needs no extra step.
 */
#include "DisplayBitmap.h"

#include <QPainter>
#include <cstring>

#include "LcmsHandles.h"

namespace cvx::colour {

bool DisplayBitmap::Prepare(int width, int height) {
    // The same size reuses the block and leaves its old pixels until the next copy.
    if (!fBlock.empty() && width == fWidth && height == fHeight) return false;
    fBlock.clear();
    fWidth = width;
    fHeight = height;
    // A zero or negative side leaves no block, so the copy and the matching then fail.
    if (width > 0 && height > 0)
        fBlock.assign(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height), 0);
    return true;
}

bool DisplayBitmap::CopyRGB(const QImage& picture) {
    if (fBlock.empty() || picture.isNull() || picture.width() != fWidth || picture.height() != fHeight) return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(fWidth) * 3;
    for (int row = 0; row < fHeight; ++row)
        std::memcpy(fBlock.data() + rowBytes * static_cast<std::size_t>(row), rgb.constScanLine(row), rowBytes);
    return true;
}

QImage DisplayBitmap::Matched(cmsHPROFILE display) const {
    if (fBlock.empty() || display == nullptr) return {};
    const LcmsProfile sRGB(cmsCreate_sRGBProfile());
    const LcmsTransform transform(
        cmsCreateTransform(sRGB.get(), TYPE_RGB_8, display, TYPE_RGB_8, INTENT_PERCEPTUAL, 0));
    if (!transform) return {};
    QImage matched(fWidth, fHeight, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(fWidth) * 3;
    for (int row = 0; row < fHeight; ++row)
        cmsDoTransform(transform.get(), fBlock.data() + rowBytes * static_cast<std::size_t>(row),
                       matched.scanLine(row), static_cast<cmsUInt32Number>(fWidth));
    return matched;
}

bool DisplayBitmap::DrawMatched(QPainter* context, cmsHPROFILE display) const {
    if (context == nullptr) return false;
    const QImage image = Matched(display);
    if (image.isNull()) return false;
    context->drawImage(QRect(0, 0, fWidth, fHeight), image);
    return true;
}

void DisplayBitmap::Drop() {
    fBlock.clear();
    // shrink_to_fit releases the memory, not just the contents.
    fBlock.shrink_to_fit();
    fWidth = 0;
    fHeight = 0;
}

}  // namespace cvx::colour
