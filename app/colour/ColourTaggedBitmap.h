#pragma once
// Colour-tagged bitmap drawing: a picture copied into a block of packed
// 8-bit RGB (3 bytes a pixel, rows of 3 x width bytes from the top, no
// padding), wrapped as a bitmap tagged with the display's colour space and
// drawn into a paint. The block is kept while the size stays the same.
//
// The tag says the pixels are already in the display's own space, so they
// reach the screen as they are; the X11 desktop draws untagged pictures the
// same way, which is why the plain drawing is the fallback for every failed
// step.

#include <QColorSpace>
#include <QImage>
#include <vector>

class QPainter;

namespace cvx::colour {

class ColourTaggedBitmap {
public:
    // Keeps the block when it was made for this size, else makes a new one;
    // true when a new block was made.
    bool Prepare(int width, int height);
    // Copies the picture's pixels into the block from offset 0; false when
    // there is no block or the picture is null or of another size.
    bool CopyRGB(const QImage& picture);
    // Draws the block, tagged with the colour space, into the painter in
    // (0, 0, width, height); false when there is no painter or block, or the
    // colour space is not valid (no tagged bitmap is made).
    bool DrawTagged(QPainter* context, const QColorSpace& space) const;
    // The tagged bitmap over the block; null when it cannot be made.
    QImage Tagged(const QColorSpace& space) const;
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
