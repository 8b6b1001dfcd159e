#pragma once
// Colour-managed drawing for the display: a picture copied into a block of
// packed 8-bit RGB (3 bytes a pixel, rows of 3 x width bytes from the top,
// no padding), converted from sRGB to the profile of the display that shows
// the wizard, and drawn into a paint. The block is kept while the size stays
// the same. The X11 desktop manages no colour itself, so the conversion
// stands in for the system's matching of a bitmap tagged with the display's
// colour space.

#include <lcms2.h>

#include <QImage>
#include <vector>

class QPainter;

namespace cvx::colour {

class DisplayBitmap {
public:
    // Keeps the block when it was made for this size, else makes a new one;
    // true when a new block was made.
    bool Prepare(int width, int height);
    // Copies the picture's pixels into the block from offset 0; false when
    // there is no block or the picture is null or of another size.
    bool CopyRGB(const QImage& picture);
    // The block converted from sRGB to the display profile; null when there
    // is no block or profile, or no transform can be made.
    QImage Matched(cmsHPROFILE display) const;
    // Draws the matched block into the painter in (0, 0, width, height);
    // false when there is no painter or nothing could be matched.
    bool DrawMatched(QPainter* context, cmsHPROFILE display) const;
    void Drop();

    bool HasBlock() const { return !fBlock.empty(); }
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    const std::vector<unsigned char>& Block() const { return fBlock; }

private:
    std::vector<unsigned char> fBlock;
    int fWidth = 0;
    int fHeight = 0;
};

}  // namespace cvx::colour
