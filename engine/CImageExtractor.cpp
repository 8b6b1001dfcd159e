// Measured chart patches into the forward LUT.
#include "CImageExtractor.h"

#include <algorithm>

#include "CColorSyncEngine.h"
#include "LabColor.h"
#include "LibSupport.h"

namespace {

// A fixed seed makes the shuffle, and so the scatter order, the same on every setup.
constexpr long kScatterSeed = 57005;
// The five-level chart of 150 or 225 patches: the grid fills the first 125
// squares, the extra patches follow.
constexpr long kFiveLevelGrid = 125;
// The gray sets address a 33-point grid (grid step 8).
constexpr long kGrayGrid = 33;
constexpr long kRampEntries = 32;
constexpr long kFullGraySet = 224;

// Takes one byte out of a 0xRRGGBB value.
long Unpack(int64_t packed, int shift) { return static_cast<long>((packed >> shift) & 0xFF); }

}  // namespace

CImageExtractor::CImageExtractor() = default;

CImageExtractor::~CImageExtractor() {
  scatterTable = static_cast<int64_t*>(PMFreeIfPtr(scatterTable));
  scatterPositions = static_cast<int64_t*>(PMFreeIfPtr(scatterPositions));
}

// Every check comes before any allocation or member write, so a refusal keeps the previous setup.
bool CImageExtractor::SetupScannerCalImage(long n, long size, long insetPixels, long t, long r,
                                           long factor) {
  if (!ValidLutResolution(n) || t < 1 || r < 1 || size < 0 || insetPixels < 0) return false;
  // The extra-rows layout is the five-level chart's: its first five square
  // rows are exactly the first tile row.
  if (factor < 0 || (factor != 0 && n != 5)) return false;
  if (t > kMaxLutResolution || r > kMaxLutResolution) return false;

  // Every square the mapping can reach must lie in the n² × T × R entries
  // the caller provides. The last square of each tile is the furthest one.
  long furthest = 0;
  // The last square of a tile, at (n−1, n−1), has the largest offset in it, so only that square is
  // tested per tile.
  for (long i = 0; i < n; ++i)
    furthest = std::max(furthest, SquareOffset(n, t, factor, i, n - 1, n - 1));
  if (furthest >= n * n * t * r) return false;

  // The scatter table: a shuffled order of the n³ cells.
  const long cells = n * n * n;
  auto* order = static_cast<long*>(PMNewPtr(cells * static_cast<long>(sizeof(long))));
  auto* table = static_cast<int64_t*>(PMNewPtr(cells * static_cast<long>(sizeof(int64_t))));
  if (!order || !table) {
    PMFreeIfPtr(order);
    PMFreeIfPtr(table);
    return false;
  }
  for (long c = 0; c < cells; ++c) order[c] = c;
  SetOurRandSeed(kScatterSeed);
  // Makes 5·n³ random swaps. Each index is checked before swapping, so an index outside the array
  // is skipped.
  const long attempts = std::max(1L, 5 * cells);
  for (long a = 0; a < attempts; ++a) {
    const long x = GetRandIndex(cells);
    const long y = GetRandIndex(cells);
    if (x >= 0 && x < cells && y >= 0 && y < cells) std::swap(order[x], order[y]);
  }
  long c = 0;
  for (long i = 0; i < n; ++i)
    for (long j = 0; j < n; ++j)
      for (long k = 0; k < n; ++k, ++c) table[order[c]] = (i << 16) + (j << 8) + k;
  PMFreeIfPtr(order);

  // The old table is freed only once its replacement exists.
  PMFreeIfPtr(scatterTable);
  scatterTable = table;
  calSetup = true;
  calResolution = n;
  squareSize = size;
  inset = insetPixels;
  tilesPerRow = t;
  tileRows = r;
  extraRowsFactor = factor;
  // Image size in pixels: n squares per tile side, times the tile counts.
  calImageWidth = size * n * t;
  calImageHeight = size * n * r;
  return true;
}

// A tilesPerRow below 1 (before setup) is raised to 1, so SquareOffset never divides by 0.
long CImageExtractor::GetCalSquareArrayOffset(long i, long j, long k, long* offset) const {
  const long result = SquareOffset(calResolution, std::max(1L, tilesPerRow), extraRowsFactor, i, j, k);
  if (offset) *offset = result;
  return result;
}

// i selects the tile and j, k the row and column inside it. For example, n 5, t 5, i 7, j 2, k 3
// gives row 7 and column 13, so 7·25 + 13 = 188. With factor 2 the result is 125 + 13 + 2·5·2 =
// 158.
long CImageExtractor::SquareOffset(long n, long t, long factor, long i, long j, long k) {
  const long row = (i / t) * n + j;
  const long column = (i % t) * n + k;
  const long width = t * n;
  // With the extra-rows factor the first five square rows are W wide and
  // every later row n × factor wide.
  if (factor != 0 && row >= 5) return width * n + column + (row - 5) * n * factor;
  return row * width + column;
}

// Without scattering, t runs through the grid with k fastest and i slowest, so t = i·n² + j·n + k.
void CImageExtractor::SourceSquare(long t, bool scattered, long* i, long* j, long* k) const {
  if (scattered && scatterTable) {
    const int64_t packed = scatterTable[t];
    *i = Unpack(packed, 16);
    *j = Unpack(packed, 8);
    *k = Unpack(packed, 0);
    return;
  }
  const long n = calResolution;
  *k = t % n;
  *j = (t / n) % n;
  *i = t / (n * n);
}

// Walks the squares row by row, taking the next measurement for each one. With skipBlank, the
// bottom-right n × n block is treated as blank white and takes none, so fewer measurements are
// read. A 729-square chart never skips.
bool CImageExtractor::ConvertMeasurementsToRGB(const LabColor* measurements, int64_t* rgbArray,
                                               float* lutLab, long n, CColorSyncEngine* engine,
                                               bool skipBlank) {
  if (!calSetup || !measurements || !rgbArray || !engine || n != calResolution) return false;

  const long width = tilesPerRow * n;
  const long height = tileRows * n;
  const long squares = width * height;
  const bool straight = !skipBlank || squares == 729;

  long next = 0;
  for (long s = 0; s < squares; ++s) {
    const long row = s / width;
    const long column = s % width;
    if (!straight && row >= height - n && column >= width - n) {
      rgbArray[s] = 0xFFFFFF;
      if (lutLab) {
        const float white[3] = {100.0f, 0.0f, 0.0f};
        CColorSpaceMan::LabToLutLab(white, lutLab + 3 * s, false);
      }
      continue;
    }
    const LabColor& m = measurements[next++];
    const float lab[3] = {m.L, m.a, m.b};
    unsigned char rgb[3] = {0, 0, 0};
    engine->LabToRGB(lab, rgb);
    // Packs the converted colour as 0xRRGGBB, the form ConvertScanToFwdLut unpacks.
    rgbArray[s] = (int64_t{rgb[0]} << 16) | (int64_t{rgb[1]} << 8) | int64_t{rgb[2]};
    if (lutLab) CColorSpaceMan::LabToLutLab(lab, lutLab + 3 * s, false);
  }
  return true;
}

// Table 2 is refused; width and height are not used.
bool CImageExtractor::ConvertScanToFwdLut(long index, const unsigned char* chartImage,
                                          const int64_t* rgbArray, long /*width*/,
                                          long /*height*/, long rowBytes, bool scattered) {
  if (!calSetup || resolution != calResolution) return false;
  if (index == 2) return false;
  // Index 1 fills table 1 itself, never the blend table standing in for it.
  unsigned char* table = index == 1 ? lut1 : GetLutPtr(index);
  if (!table) return false;

  NewLutID();
  if (!rgbArray && !chartImage) return false;

  const long n = calResolution;
  const long cells = n * n * n;
  for (long t = 0; t < cells; ++t) {
    long i, j, k;
    SourceSquare(t, scattered, &i, &j, &k);
    int64_t value = 0;
    // A given RGB array takes precedence over the chart image.
    if (rgbArray) {
      value = rgbArray[GetCalSquareArrayOffset(i, j, k, nullptr)];
    } else {
      // The same tile mapping as SquareOffset without the extra-rows layout, read as three bytes
      // per pixel.
      const long x = ((i % tilesPerRow) * n + k) * squareSize;
      const long y = ((i / tilesPerRow) * n + j) * squareSize;
      AvgCalSquare(chartImage + y * rowBytes + x * 3, rowBytes, &value, 3);
    }
    StoreLutValue(Unpack(value, 16), Unpack(value, 8), Unpack(value, 0), table + (t << cellShift));
  }

  // After index 1 is filled, its cells (4 bytes each) are copied into table 2, then SetBlend(0) is
  // called.
  if (index == 1) {
    PMBlockMove(lut1, lut2, cells * 4);
    SetBlend(0);
  }
  RollPrintSimulationLut();
  return true;
}

// Kind 1 tables hold four floats per cell. The Lab for each cell is found at its square's offset,
// three floats per square.
bool CImageExtractor::ConvertMeasurementsToFwdLut(long index, const float* lutLab,
                                                  bool scattered) {
  if (!calSetup || resolution != calResolution || kind != 1 || !lutLab) return false;
  unsigned char* table = GetLutPtr(index);
  if (!table) return false;

  NewLutID();
  const long n = calResolution;
  const long cells = n * n * n;
  auto* cell = reinterpret_cast<float*>(table);
  for (long t = 0; t < cells; ++t, cell += 4) {
    long i, j, k;
    SourceSquare(t, scattered, &i, &j, &k);
    StoreLutValue(lutLab + 3 * GetCalSquareArrayOffset(i, j, k, nullptr), cell);
  }
  return true;
}

// Patches beyond the first 125 go to the cells listed in cellIndices. For example, 150 patches
// give 25 extras, read from Lab entries 125 to 149. Every index is checked before the first write.
bool CImageExtractor::IntegrateExtraMeasurements(const float* lutLab, long patchCount,
                                                 const uint64_t* cellIndices) {
  if (!cellIndices || !lutLab) return false;
  if (patchCount != 150 && patchCount != 225) return false;
  if (kind != 1 || !lut0) return false;

  const long extras = patchCount - kFiveLevelGrid;
  const auto cells = static_cast<uint64_t>(resolution * resolution * resolution);
  // A listed cell outside the grid would be written past the table.
  for (long t = 0; t < extras; ++t)
    if (cellIndices[t] >= cells) return false;

  auto* table = reinterpret_cast<float*>(lut0);
  for (long t = 0; t < extras; ++t)
    StoreLutValue(lutLab + 3 * (kFiveLevelGrid + t), table + 4 * cellIndices[t]);
  return true;
}

bool CImageExtractor::IntegrateExtraGrays(const LabColor* grays, long size,
                                          CColorSyncEngine* /*engine*/) {
  return IntegrateGrayLines(grays, size, 1);
}

bool CImageExtractor::IntegrateExtraGrays2(const LabColor* grays, long size,
                                           CColorSyncEngine* /*engine*/) {
  return IntegrateGrayLines(grays, size, 2);
}

// Entries 1 to 31 of the first 32 go on the diagonal (t, t, t); entry 0 is not used. A full set
// adds six groups of 32, each d steps off the diagonal along one or two axes. With d = 2 there are
// 31 cells per group, and t + d reaches 32, the grid's last point.
bool CImageExtractor::IntegrateGrayLines(const LabColor* grays, long size, long stepOff) {
  if (size == 0 || !grays || kind != 1 || !lut0) return false;
  // The sets are laid out for the 33-point grid; anything else would put the
  // cells elsewhere or read past a short set.
  if (resolution != kGrayGrid || (size != kRampEntries && size != kFullGraySet)) return false;

  auto* table = reinterpret_cast<float*>(lut0);
  const long n = kGrayGrid;
  auto put = [&](long entry, long i, long j, long k) {
    const float lab[3] = {grays[entry].L, grays[entry].a, grays[entry].b};
    float lutLab[3];
    CColorSpaceMan::LabToLutLab(lab, lutLab, false);
    StoreLutValue(lutLab, table + 4 * ((i * n + j) * n + k));
  };

  for (long t = 1; t < kRampEntries; ++t) put(t, t, t, t);
  if (size != kFullGraySet) return true;

  const long d = stepOff;
  const long count = kRampEntries + 1 - d;
  for (long t = 0; t < count; ++t) {
    const long first = d - 1 + t;
    put(1 * kRampEntries + first, t + d, t, t);
    put(2 * kRampEntries + first, t, t + d, t);
    put(3 * kRampEntries + first, t, t, t + d);
    put(4 * kRampEntries + first, t, t + d, t + d);
    put(5 * kRampEntries + first, t + d, t, t + d);
    put(6 * kRampEntries + first, t + d, t + d, t);
  }
  return true;
}

void CImageExtractor::SetRandSeed(unsigned long seed) { SetOurRandSeed(seed); }

// The inset is trimmed from every side: a 10-pixel square with an inset of 2 averages 6 × 6
// pixels. Four-byte pixels skip their first byte. Each mean is rounded and capped at 255.
void CImageExtractor::AvgCalSquare(const unsigned char* square, long rowBytes, int64_t* packed,
                                   long bytesPerPixel) const {
  const long edge = inset >= 1 ? inset : 0;
  const long side = squareSize - 2 * edge;
  const long step = bytesPerPixel == 4 ? 4 : 3;
  const long first = bytesPerPixel == 4 ? 1 : 0;
  // Pixels of one or two bytes would be read three bytes at a time, past the square.
  if (side <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) {
    *packed = 0;
    return;
  }
  double sum[3] = {0.0, 0.0, 0.0};
  for (long y = 0; y < side; ++y) {
    const unsigned char* pixel = square + (y + edge) * rowBytes + edge * step + first;
    for (long x = 0; x < side; ++x, pixel += step)
      for (int c = 0; c < 3; ++c) sum[c] += pixel[c];
  }
  const double count = static_cast<double>(side * side);
  int64_t mean[3];
  for (int c = 0; c < 3; ++c) mean[c] = std::min<int64_t>(255, static_cast<int64_t>(sum[c] / count + 0.5));
  *packed = (mean[0] << 16) + (mean[1] << 8) + mean[2];
}
