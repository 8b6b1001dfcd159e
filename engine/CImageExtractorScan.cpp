// Scanned chart images: corner marks, rotation-corrected square averages,
// turning a square array, calibration squares, gray strips and the scatter
// picture.
#include "CImageExtractor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CColorSyncEngine.h"
#include "LibSupport.h"

namespace {

// A pixel is dark below this HSL lightness.
constexpr float kDarkLightness = 0.65f;
// Squares smaller than this many pixels are flagged as too small to read well.
constexpr double kSmallSquare = 45.0;
// Part of a square left out at each edge of the sampling window.
constexpr double kWindowInset = 0.3;
// Random draws for a free scatter position before taking the next free one.
constexpr int kScatterDraws = 64;

bool PixelSizeOk(long bytesPerPixel) { return bytesPerPixel == 3 || bytesPerPixel == 4; }

// An image whose rows hold their pixels; every read stays within
// height × rowBytes bytes.
bool ImageOk(const unsigned char* image, long width, long height, long rowBytes,
             long bytesPerPixel) {
  return image && width >= 1 && height >= 1 && PixelSizeOk(bytesPerPixel) &&
         rowBytes >= width * bytesPerPixel;
}

// The red byte of pixel (x, y).
const unsigned char* RGBAt(const unsigned char* image, long x, long y, long rowBytes,
                           long bytesPerPixel) {
  // Skipping the first byte of a 4-byte pixel lets callers read rgb[0] to rgb[2] as red, green,
  // blue for both sizes; for example (2, 1) at 4 bytes with rowBytes 400 is byte 400 + 8 + 1 =
  // 409.
  return image + y * rowBytes + x * bytesPerPixel + (bytesPerPixel == 4 ? 1 : 0);
}

// With channels of 0 to 255 this is 0x00RRGGBB; for example (1, 2, 3) packs to 0x010203.
int64_t Pack(int64_t r, int64_t g, int64_t b) { return (r << 16) + (g << 8) + b; }

// 30 bits of the library's own sequence, so a seed fixes every draw.
long SeededIndex(long range) {
  const long r = (xrand() << 15) | xrand();
  // The remainder keeps the result within 0 to range − 1; range must be at least 1, as
  // SetupScatter checks for its width and height.
  return r % range;
}

}  // namespace

// ---- Corner marks ----------------------------------------------------------

float CImageExtractor::GetLightnessOf(const unsigned char* rgb, CColorSyncEngine* engine) {
  // RGB2HSL fills hue, saturation and lightness in that order; only the third is returned.
  float hsl[3] = {0.0f, 0.0f, 0.0f};
  engine->RGB2HSL(int64_t{rgb[0]}, int64_t{rgb[1]}, int64_t{rgb[2]}, hsl);
  return hsl[2];
}

long CImageExtractor::FluffLightnessTest(const unsigned char* rgb, long step,
                                         CColorSyncEngine* engine) {
  // The pixel tested is the one step bytes away, not rgb itself, so step must land on another
  // pixel's red byte, as FindCorner's inStep does.
  return GetLightnessOf(rgb + step, engine) < kDarkLightness ? 0 : 1;
}

bool CImageExtractor::FindCorner(const unsigned char* image, long width, long height,
                                 long rowBytes, long bytesPerPixel, long* x, long* y,
                                 long* counter, CColorSyncEngine* engine, bool fromRight,
                                 bool fromBottom) {
  // Both outputs are cleared before any check, so a refused or failed search reports 0, 0 instead
  // of leaving earlier values.
  if (x) *x = 0;
  if (y) *y = 0;
  if (!x || !y || !engine || !ImageOk(image, width, height, rowBytes, bytesPerPixel))
    return false;

  // Walks run toward the image edge the sweep started from (up for the top
  // corners), sideways away from the corner; the inward test looks one pixel
  // further from that edge.
  const long dx = fromRight ? -1 : 1;
  const long dy = fromBottom ? 1 : -1;
  // Sweep s covers the diagonal of pixels at distance s from the image corner (x + y = s for the
  // top left), starting on the corner's column and walking toward the corner's row.
  const long startX = fromRight ? width - 1 : 0;
  // Byte offset from a pixel's red byte to its inward neighbour, the pixel ix and iy locate below;
  // for the top left with 4 bytes per pixel and rowBytes 400 it is 400 + 4 = 404, one row down and
  // one column right.
  const long inStep = -dy * rowBytes + dx * bytesPerPixel;
  // There are height sweeps, so for the top left only pixels with x + y below height are ever
  // looked at.
  for (long s = 0; s < height; ++s) {
    const long startY = fromBottom ? height - 1 - s : s;
    // A sweep longer than the image is wide stops at the far column.
    const long steps = std::min(s + 1, width);
    for (long p = 0; p < steps; ++p) {
      const long px = startX + dx * p;
      const long py = startY + dy * p;
      const unsigned char* rgb = RGBAt(image, px, py, rowBytes, bytesPerPixel);
      // Light pixels are paper; only dark ones can start a corner.
      if (GetLightnessOf(rgb, engine) >= kDarkLightness) continue;
      const long ix = px + dx;
      const long iy = py - dy;
      // A dark pixel whose inward neighbour would fall off the image counts as a speck rather than
      // being read past the edge.
      const bool inside = ix >= 0 && ix < width && iy >= 0 && iy < height;
      // Two dark pixels in a row along the diagonal make the corner; as sweeps move outward from
      // the image corner, the pair nearest it wins.
      if (inside && FluffLightnessTest(rgb, inStep, engine) == 0) {
        *x = px;
        *y = py;
        return true;
      }
      // counter is only ever added to, so one tally passed to several searches ends up holding
      // their total.
      if (counter) ++*counter;
    }
  }
  return false;
}

bool CImageExtractor::FindTopLeftCorner(const unsigned char* image, long width, long height,
                                        long rowBytes, long bytesPerPixel, long* x, long* y,
                                        long* counter, CColorSyncEngine* engine) const {
  // Sweeps start in column 0 and walk up and to the right.
  return FindCorner(image, width, height, rowBytes, bytesPerPixel, x, y, counter, engine, false,
                    false);
}

bool CImageExtractor::FindTopRightCorner(const unsigned char* image, long width, long height,
                                         long rowBytes, long bytesPerPixel, long* x, long* y,
                                         long* counter, CColorSyncEngine* engine) const {
  // Sweeps start in the last column and walk up and to the left.
  return FindCorner(image, width, height, rowBytes, bytesPerPixel, x, y, counter, engine, true,
                    false);
}

bool CImageExtractor::FindLowerLeftCorner(const unsigned char* image, long width, long height,
                                          long rowBytes, long bytesPerPixel, long* x, long* y,
                                          long* counter, CColorSyncEngine* engine) const {
  // Sweeps start in column 0, from the bottom row upward, each walking down and to the right.
  return FindCorner(image, width, height, rowBytes, bytesPerPixel, x, y, counter, engine, false,
                    true);
}

bool CImageExtractor::FindLowerRightCorner(const unsigned char* image, long width, long height,
                                           long rowBytes, long bytesPerPixel, long* x, long* y,
                                           long* counter, CColorSyncEngine* engine) const {
  // Sweeps start in the last column, from the bottom row upward, each walking down and to the
  // left.
  return FindCorner(image, width, height, rowBytes, bytesPerPixel, x, y, counter, engine, true,
                    true);
}

// ---- Rotated squares -------------------------------------------------------

bool CImageExtractor::AvgRotSquare(double x0, double y0, double originX, double originY,
                                   double cosine, double sine, double size, double insetPixels,
                                   std::vector<const unsigned char*>& visited,
                                   const unsigned char* image, long width, long height,
                                   long rowBytes, long bytesPerPixel, int64_t* packed) {
  if (packed) *packed = 0;
  if (!packed || !ImageOk(image, width, height, rowBytes, bytesPerPixel)) return false;
  const double w = size - 2.0 * insetPixels;
  // An inset of more than half the size, or a NaN or infinite window, gives nothing to average.
  if (!std::isfinite(w) || w < 0.0) return false;

  // Samples fall at whole-pixel steps from the window's start; w = 20.4 gives offsets 0 to 20, 21
  // each way, 441 in all.
  const long samples = static_cast<long>(std::floor(w)) + 1;
  int64_t sum[3] = {0, 0, 0};
  long count = 0;
  for (long b = 0; b < samples; ++b) {
    const double v = y0 + static_cast<double>(b);
    for (long a = 0; a < samples; ++a) {
      const double u = x0 + static_cast<double>(a);
      // Chart point (u, v) is turned by the top edge's angle and moved to the top-left mark; with
      // cosine 1 and sine 0 it is just pixel (u + originX, v + originY), rounded.
      const double fx = std::round(u * cosine - v * sine + originX);
      const double fy = std::round(u * sine + v * cosine + originY);
      // Written so that a NaN fails too.
      if (!(fx >= 0.0 && fx < static_cast<double>(width) && fy >= 0.0 &&
            fy < static_cast<double>(height)))
        return false;
      // Any sample off the image has already refused the whole square, so a partial square is
      // never averaged.
      const unsigned char* rgb =
          RGBAt(image, static_cast<long>(fx), static_cast<long>(fy), rowBytes, bytesPerPixel);
      // Rounding can send two samples of a turned window to one pixel; this search counts each
      // pixel once. Pixels the caller leaves in visited are skipped as well, so it must be cleared
      // between squares.
      if (std::find(visited.begin(), visited.end(), rgb) != visited.end()) continue;
      visited.push_back(rgb);
      for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
      ++count;
    }
  }
  // Reached only when visited already held every sampled pixel. Means are truncated below: a red
  // sum of 1001 over 4 pixels gives 250.
  if (count == 0) return false;
  *packed = Pack(sum[0] / count, sum[1] / count, sum[2] / count);
  return true;
}

// resolution must equal the set-up's n. With T = 3 and R = 2, for example, the scan's 9n² squares
// would exceed the 6n² the array holds, so that chart is refused.
bool CImageExtractor::SquareChartReady() const {
  // The scan takes the chart as N × N squares; the caller's array holds
  // n² × T × R of them, which is fewer when R < T.
  return calSetup && resolution == calResolution && tileRows >= tilesPerRow;
}

bool CImageExtractor::ConvertChartScanToArray(const unsigned char* image, int64_t* rgbArray,
                                              bool* tooSmall, long width, long height,
                                              long rowBytes, long bytesPerPixel,
                                              CColorSyncEngine* engine) {
  // Cleared first, so a refusal never leaves it set.
  if (tooSmall) *tooSmall = false;
  if (!SquareChartReady() || !rgbArray || !engine) return false;
  if (!ImageOk(image, width, height, rowBytes, bytesPerPixel)) return false;

  long counter = 0;
  long tlx, tly, trx, try_, llx, lly, lrx, lry;
  // All four marks must be found; the first failure ends the call with rgbArray untouched.
  if (!FindTopLeftCorner(image, width, height, rowBytes, bytesPerPixel, &tlx, &tly, &counter,
                         engine) ||
      !FindTopRightCorner(image, width, height, rowBytes, bytesPerPixel, &trx, &try_, &counter,
                          engine) ||
      !FindLowerLeftCorner(image, width, height, rowBytes, bytesPerPixel, &llx, &lly, &counter,
                           engine) ||
      !FindLowerRightCorner(image, width, height, rowBytes, bytesPerPixel, &lrx, &lry, &counter,
                            engine))
    return false;

  // N squares along each side: T tiles of n.
  const long squares = tilesPerRow * calResolution;
  // Top edge from the top-left mark to the top-right one; its length gives the square width and
  // its direction the chart's angle.
  const double hx = static_cast<double>(trx - tlx);
  const double hy = static_cast<double>(try_ - tly);
  const double horizontal = std::hypot(hx, hy);
  const double vertical =
      std::hypot(static_cast<double>(llx - tlx), static_cast<double>(lly - tly));
  // Corners that coincide give no edge to measure the squares or the angle by.
  if (horizontal < 1.0 || vertical < 1.0) return false;
  // For example, a top edge of 1350 pixels across N = 27 squares gives 50 pixels per square, above
  // the 45-pixel mark.
  const double sh = horizontal / static_cast<double>(squares);
  const double sv = vertical / static_cast<double>(squares);
  if (tooSmall && (sh < kSmallSquare || sv < kSmallSquare)) *tooSmall = true;

  // A top-right mark 1350 right of and 27 below the top-left one gives cosine near 0.9998 and sine
  // near 0.02.
  const double cosine = hx / horizontal;
  const double sine = hy / horizontal;
  // Each window starts 0.3 of a square in and spans the middle 0.4; with 50-pixel squares it runs
  // from 15 to 35, 21 samples per side.
  const double edge = kWindowInset * sh;

  std::vector<const unsigned char*> visited;
  const auto side = static_cast<size_t>(std::max(sh, sv));
  try {
    // reserve may throw for a huge size; the refusal then comes before rgbArray is written.
    visited.reserve(side * side);
  } catch (const std::exception&) {
    return false;
  }

  for (long r = 0; r < squares; ++r) {
    for (long c = 0; c < squares; ++c) {
      visited.clear();
      int64_t packed = 0;
      // Square (r, c)'s window starts c × sh + edge across and r × sv + edge down, in chart
      // coordinates before the turn.
      AvgRotSquare(static_cast<double>(c) * sh + edge, static_cast<double>(r) * sv + edge,
                   static_cast<double>(tlx), static_cast<double>(tly), cosine, sine, sh, edge,
                   visited, image, width, height, rowBytes, bytesPerPixel, &packed);
      // AvgRotSquare's result is not checked: a square it refuses keeps the 0 it set. Entries are
      // row-major, r × N + c.
      rgbArray[r * squares + c] = packed;
    }
  }
  return true;
}

// ---- Turning the square array ----------------------------------------------

bool CImageExtractor::FixRotation(int64_t* rgbArray, long rotation) {
  if (!SquareChartReady() || !rgbArray) return false;
  // Codes 0, 1, 2 and unknown ones need no work array; only 1 and 2 change anything.
  if (rotation < 3 || rotation > 7) {
    if (rotation == 1) FlipArrayHorizontal(rgbArray);
    if (rotation == 2) FlipArrayVertical(rgbArray);
    return true;
  }

  const long squares = tilesPerRow * calResolution;
  // N² entries for the quarter turns, freed before returning.
  auto* work =
      static_cast<int64_t*>(PMNewPtr(squares * squares * static_cast<long>(sizeof(int64_t))));
  if (!work) return false;
  // Code 4 is two quarter turns, 7 is three, and 3, 5 and 6 one each; 5 and 6 then flip the turned
  // array.
  const int turns = rotation == 4 ? 2 : rotation == 7 ? 3 : 1;
  for (int q = 0; q < turns; ++q) RotateArray90ccw(rgbArray, work);
  if (rotation == 5) FlipArrayHorizontal(rgbArray);
  if (rotation == 6) FlipArrayVertical(rgbArray);
  PMFreeIfPtr(work);
  return true;
}

// The flips work on the N × N array the scan fills, as the quarter turns do:
// the chart's R × n rows may be more than the N the array holds. They mirror
// fully, also for an even count.
void CImageExtractor::FlipArrayHorizontal(int64_t* rgbArray) const {
  if (!rgbArray) return;
  const long n = tilesPerRow * calResolution;
  // Each row is reversed in place, so column c trades with N − 1 − c.
  for (long r = 0; r < n; ++r) std::reverse(rgbArray + r * n, rgbArray + (r + 1) * n);
}

void CImageExtractor::FlipArrayVertical(int64_t* rgbArray) const {
  if (!rgbArray) return;
  const long n = tilesPerRow * calResolution;
  // Row r swaps with row N − 1 − r over the top half; with odd N the middle row stays, being its
  // own mirror.
  for (long r = 0; r < n / 2; ++r)
    std::swap_ranges(rgbArray + r * n, rgbArray + (r + 1) * n, rgbArray + (n - 1 - r) * n);
}

void CImageExtractor::RotateArray90ccw(int64_t* rgbArray, int64_t* work) const {
  if (!rgbArray || !work) return;
  const long n = tilesPerRow * calResolution;
  for (long r = 0; r < n; ++r)
    for (long c = 0; c < n; ++c) work[(n - 1 - c) * n + r] = rgbArray[r * n + c];
  std::copy(work, work + n * n, rgbArray);
}

// ---- Calibration squares and gray strips -----------------------------------

unsigned char* CImageExtractor::GetCalSquarePtr(long i, long j, long k, unsigned char* image,
                                                long rowBytes, long bytesPerPixel) const {
  if (!image || tilesPerRow < 1) return nullptr;
  // Tile i sits at tile column i % T and tile row i / T, with (j, k) the square's row and column
  // in it; T = 3, n = 9, i = 4, j = 2, k = 5 and 40-pixel squares give x = 560, y = 440.
  const long x = ((i % tilesPerRow) * calResolution + k) * squareSize;
  const long y = ((i / tilesPerRow) * calResolution + j) * squareSize;
  // The pixel's first byte, with no skip for 4-byte pixels, unlike RGBAt.
  return image + y * rowBytes + x * bytesPerPixel;
}

unsigned char* CImageExtractor::GetArraySquarePtr(long row, long column, unsigned char* image,
                                                  long bytesPerPixel, long rowBytes) const {
  if (!image) return nullptr;
  // row and column count squares across the whole chart; bytesPerPixel comes before rowBytes here,
  // the reverse of GetCalSquarePtr.
  return image + row * squareSize * rowBytes + column * squareSize * bytesPerPixel;
}

void CImageExtractor::FillCalSquare(unsigned char* square, long rowBytes, int64_t value) const {
  if (!square) return;
  // The low 32 bits go out top byte first, so 0x00RRGGBB puts 0 in the skipped byte and red,
  // green, blue after it; each pixel is taken as 4 bytes.
  const auto word = static_cast<uint32_t>(value);
  for (long y = 0; y < squareSize; ++y) {
    unsigned char* pixel = square + y * rowBytes;
    for (long x = 0; x < squareSize; ++x, pixel += 4) {
      pixel[0] = static_cast<unsigned char>(word >> 24);
      pixel[1] = static_cast<unsigned char>(word >> 16);
      pixel[2] = static_cast<unsigned char>(word >> 8);
      pixel[3] = static_cast<unsigned char>(word);
    }
  }
}

bool CImageExtractor::AvgGraySquare(long idx, const unsigned char* stripStart, long squareWidth,
                                    long squareHeight, long insetX, long insetY, long rowBytes,
                                    long bytesPerPixel, unsigned char* rgb) {
  if (!stripStart || !rgb || idx < 0 || !PixelSizeOk(bytesPerPixel)) return false;
  // Insets below 1 count as none.
  const long ix = insetX >= 1 ? insetX : 0;
  const long iy = insetY >= 1 ? insetY : 0;
  const long columns = squareWidth - 2 * ix;
  const long rows = squareHeight - 2 * iy;
  if (columns < 1 || rows < 1) return false;

  // Square idx starts idx × squareWidth pixels along the strip; stripStart is expected at a red
  // byte, as GetAveragedScannerGrays supplies it.
  const unsigned char* first = stripStart + (idx * squareWidth + ix) * bytesPerPixel + iy * rowBytes;
  int64_t sum[3] = {0, 0, 0};
  for (long y = 0; y < rows; ++y) {
    const unsigned char* pixel = first + y * rowBytes;
    for (long x = 0; x < columns; ++x, pixel += bytesPerPixel)
      for (int c = 0; c < 3; ++c) sum[c] += pixel[c];
  }
  const double count = static_cast<double>(rows * columns);
  for (int c = 0; c < 3; ++c)
    rgb[c] = static_cast<unsigned char>(static_cast<double>(sum[c]) / count + 0.5);
  return true;
}

bool CImageExtractor::GetAveragedScannerGrays(unsigned char* out, const unsigned char* image,
                                              long count, long x0, long squareWidth,
                                              long squareHeight, long insetX, long insetY,
                                              long bytesPerPixel, long rowBytes) {
  if (!out || !image || count < 0 || x0 < 0 || !PixelSizeOk(bytesPerPixel)) return false;
  // The strip starts at column x0 of the image's first row, moved onto the red byte for 4-byte
  // pixels.
  const unsigned char* strip = image + x0 * bytesPerPixel + (bytesPerPixel == 4 ? 1 : 0);
  // The first failing square ends the call; squares before it are already in out.
  for (long idx = 0; idx < count; ++idx)
    if (!AvgGraySquare(idx, strip, squareWidth, squareHeight, insetX, insetY, rowBytes,
                       bytesPerPixel, out + 3 * idx))
      return false;
  return true;
}

// ---- Scatter picture -------------------------------------------------------

bool CImageExtractor::SetupScatter(long width, long height, long scatterKind) {
  // The old table goes first, so a refusal leaves no positions and SetCalPixel and GetCalPixel
  // refuse until the next success.
  scatterPositions = static_cast<int64_t*>(PMFreeIfPtr(scatterPositions));
  scatterCount = 0;
  scatterWidth = 0;
  scatterHeight = 0;
  if (width < 1 || height < 1) return false;

  const long n = calResolution;
  // The picture readers and writers here pass bytes per pixel as the kind, so a 4-byte picture
  // draws n⁴ positions and a 3-byte one n³; for n = 9, 6561 or 729.
  const long count = scatterKind == 4 ? n * n * n * n : n * n * n;
  const long pixels = width * height;
  // Every position needs a pixel of its own.
  if (count > pixels) return false;

  auto* positions = static_cast<int64_t*>(PMNewPtr(2 * count * static_cast<long>(sizeof(int64_t))));
  auto* taken = static_cast<unsigned char*>(PMNewPtr(pixels));
  if (!positions || !taken) {
    PMFreeIfPtr(positions);
    PMFreeIfPtr(taken);
    return false;
  }
  scatterWidth = width;
  scatterHeight = height;
  // The seed is the pixel count and is set before any draw, so set-ups for the same width × height
  // draw the same positions in the same order.
  SetOurRandSeed(static_cast<unsigned long>(pixels));
  std::fill(taken, taken + pixels, 0);
  scatterSum = 0;

  for (long t = 0; t < count; ++t) {
    // x is drawn before y in every try; a reader finds a writer's pixels only by repeating the
    // exact draws.
    long x = SeededIndex(width);
    long y = SeededIndex(height);
    // A crowded picture takes the next free pixel after a few misses, so the
    // search always ends.
    for (int d = 1; taken[y * width + x] && d < kScatterDraws; ++d) {
      x = SeededIndex(width);
      y = SeededIndex(height);
    }
    long at = y * width + x;
    while (taken[at]) at = (at + 1) % pixels;
    taken[at] = 1;
    x = at % width;
    y = at / width;
    scatterSum += x + y;
    positions[2 * t] = x;
    positions[2 * t + 1] = y;
  }
  PMFreeIfPtr(taken);
  scatterPositions = positions;
  scatterCount = count;
  return true;
}

bool CImageExtractor::AddCalImageToPtr(long index, unsigned char* image, long width, long height,
                                       long rowBytes, long bytesPerPixel) {
  // The LUT grid must match the set-up's n, whose cell count sizes the draw below.
  if (!calSetup || resolution != calResolution) return false;
  const unsigned char* table = GetLutPtr(index);
  if (!table || !ImageOk(image, width, height, rowBytes, bytesPerPixel)) return false;
  const long n = calResolution;
  const bool fourInput = kind == 3 || kind == 4;
  const long cells = fourInput ? n * n * n * n : n * n * n;
  // Four-input cells need the n⁴ positions of a four-byte picture.
  if (fourInput && bytesPerPixel != 4) return false;
  // Drawn with bytes per pixel as the kind, as ConvertScatterLogoImageToLut draws for its picture,
  // so the reader finds each cell where it is written here.
  if (!SetupScatter(width, height, bytesPerPixel)) return false;

  for (long t = 0; t < cells; ++t) {
    const long x = scatterPositions[2 * t];
    const long y = scatterPositions[2 * t + 1];
    if (x >= width || y >= height) continue;
    const unsigned char* cell = table + (t << cellShift);
    unsigned char* pixel = image + y * rowBytes + x * bytesPerPixel;
    // A 4-byte pixel takes all four cell bytes; a 3-byte one drops the first, which the reader
    // restores as 0.
    if (bytesPerPixel == 4)
      std::copy(cell, cell + 4, pixel);
    else
      std::copy(cell + 1, cell + 4, pixel);
  }
  return true;
}

bool CImageExtractor::SetCalPixel(long t, long width, long height, int64_t value,
                                  unsigned char* image, long rowBytes, long bytesPerPixel) const {
  if (!ImageOk(image, width, height, rowBytes, bytesPerPixel)) return false;
  // t indexes the positions of the last SetupScatter; width and height should be the ones it drew
  // for, as only the passed values are checked.
  if (!scatterPositions || t < 0 || t >= scatterCount) return false;
  const long x = scatterPositions[2 * t];
  const long y = scatterPositions[2 * t + 1];
  if (x >= width || y >= height) return false;
  unsigned char* pixel = image + y * rowBytes + x * bytesPerPixel;
  // As in FillCalSquare: top byte first in 4 bytes, only the low three bytes in a 3-byte pixel, so
  // 0x00RRGGBB comes out as red, green, blue.
  const auto word = static_cast<uint32_t>(value);
  if (bytesPerPixel == 4) {
    pixel[0] = static_cast<unsigned char>(word >> 24);
    pixel[1] = static_cast<unsigned char>(word >> 16);
    pixel[2] = static_cast<unsigned char>(word >> 8);
    pixel[3] = static_cast<unsigned char>(word);
  } else {
    pixel[0] = static_cast<unsigned char>(word >> 16);
    pixel[1] = static_cast<unsigned char>(word >> 8);
    pixel[2] = static_cast<unsigned char>(word);
  }
  return true;
}

bool CImageExtractor::GetCalPixel(long t, long width, long height, int64_t* value,
                                  const unsigned char* image, long rowBytes,
                                  long bytesPerPixel) const {
  if (!value || !ImageOk(image, width, height, rowBytes, bytesPerPixel)) return false;
  if (!scatterPositions || t < 0 || t >= scatterCount) return false;
  const long x = scatterPositions[2 * t];
  const long y = scatterPositions[2 * t + 1];
  if (x >= width || y >= height) return false;
  const unsigned char* pixel = image + y * rowBytes + x * bytesPerPixel;
  if (bytesPerPixel == 4) {
    // The bytes become one word, top byte first, read as a signed 32-bit value, so a first byte of
    // 0x80 or more gives a negative result.
    const uint32_t word = (uint32_t{pixel[0]} << 24) | (uint32_t{pixel[1]} << 16) |
                          (uint32_t{pixel[2]} << 8) | uint32_t{pixel[3]};
    *value = static_cast<int32_t>(word);
  } else {
    *value = Pack(pixel[0], pixel[1], pixel[2]);
  }
  return true;
}

bool CImageExtractor::ConvertScatterLogoImageToLut(long index, const unsigned char* image,
                                                   long width, long height, long rowBytes,
                                                   bool threeInput) {
  if (!calSetup || resolution != calResolution) return false;
  // Index 2 is never read into; index 1 is filled directly in lut1 and copied to lut2 below.
  if (index == 2) return false;
  unsigned char* table = index == 1 ? lut1 : GetLutPtr(index);
  if (!table) return false;
  // n⁴ four-byte cells only fit a four-input table.
  const bool fourInput = kind == 3 || kind == 4;
  // Four-byte pixels carry n⁴ cells, which only a four-input table holds; a three-input read is
  // allowed for any kind.
  if (!threeInput && !fourInput) return false;

  NewLutID();
  const long bytesPerPixel = threeInput ? 3 : 4;
  if (!ImageOk(image, width, height, rowBytes, bytesPerPixel)) return false;
  // The pixel size is the kind, matching AddCalImageToPtr for a picture of the same size.
  if (!SetupScatter(width, height, threeInput ? 3 : 4)) return false;

  const long n = calResolution;
  const long cells = threeInput ? n * n * n : n * n * n * n;
  // A first cell outside the picture has nothing to repeat: it reads black.
  unsigned char previous[4] = {0, 0, 0, 0};
  for (long t = 0; t < cells; ++t) {
    const long x = scatterPositions[2 * t];
    const long y = scatterPositions[2 * t + 1];
    // A cell whose position falls outside the picture repeats the cell before it.
    if (x < width && y < height) {
      const unsigned char* pixel = image + y * rowBytes + x * bytesPerPixel;
      if (threeInput) {
        // A 3-byte pixel becomes cell bytes 0, red, green, blue, undoing the writer's dropped
        // first byte.
        previous[0] = 0;
        std::copy(pixel, pixel + 3, previous + 1);
      } else {
        std::copy(pixel, pixel + 4, previous);
      }
    }
    std::copy(previous, previous + 4, table + (t << cellShift));
  }

  if (index == 1) {
    // n³ four-byte cells of lut1 go to lut2.
    PMBlockMove(lut1, lut2, n * n * n * 4);
    SetBlend(0);
  }
  RollPrintSimulationLut();
  return true;
}
