// Re-creates the store as an identity, an RGB or a checker table.
#include "CRebirthMan.h"

#include "CLabRGBConverter.h"
#include "LibSupport.h"

// Refused resolutions leave the current store untouched; only after the check are the blend tables
// and the old image released.
bool CRebirthMan::BecomeIdentity(long n, long newKind) {
  if (!ValidLutResolution(n)) return false;

  FreeBlendLuts();
  image = PMFreeIfPtr(image);
  Initialize();

  const long tableBytes = TableBytes(newKind, n);
  // The image is a header followed by TableCount(newKind) tables of tableBytes each, and table 0
  // starts right after the header.
  const long newImageSize = kLutHeaderSize + TableCount(newKind) * tableBytes;
  image = static_cast<unsigned char*>(PMNewPtr(newImageSize));
  if (!image) return false;

  lutSize = tableBytes;
  imageSize = newImageSize;
  // Each kind-1 cell is four floats (16 bytes) and every other cell is four bytes, so x <<
  // cellShift is the byte offset of cell x in any table.
  cellShift = newKind == 1 ? 4 : 2;
  header = reinterpret_cast<LutHeader*>(image);
  data = image + kLutHeaderSize;
  lut0 = data;

  kind = newKind;
  lutID = GetNextLutID();
  resolution = n;
  coordShift = ResToShift(n);
  header->kind = kind;
  header->lutID = lutID;
  header->resolution = resolution;
  header->coordShift = coordShift;
  header->blend = 100;

  // Only kinds 0 and 1 lay out three tables back to back.
  if (kind == 0 || kind == 1) {
    lut1 = lut0 + lutSize;
    lut2 = lut1 + lutSize;
  }

  long a, b, c, d;
  // Kinds 3 and 4 are a four-dimensional grid of n^4 byte cells, with k varying fastest and l
  // slowest.
  if (kind == 3 || kind == 4) {
    unsigned char* cell = lut0;
    for (long l = 0; l < n; ++l)
      for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
          for (long k = 0; k < n; ++k, cell += 4) {
            LutToFullCoord(i, j, k, l, coordShift, &a, &b, &c, &d);
            StoreLutValue(a, b, c, d, cell);
          }
  } else if (kind == 1) {
    auto* cell = reinterpret_cast<float*>(lut0);
    for (long i = 0; i < n; ++i)
      for (long j = 0; j < n; ++j)
        for (long k = 0; k < n; ++k, cell += 4) {
          LutToFullCoord(i, j, k, coordShift, &a, &b, &c);
          StoreLutValue(a, b, c, cell);
        }
  } else {
    unsigned char* cell = lut0;
    for (long i = 0; i < n; ++i)
      for (long j = 0; j < n; ++j)
        for (long k = 0; k < n; ++k, cell += 4) {
          LutToFullCoord(i, j, k, coordShift, &a, &b, &c);
          StoreLutValue(a, b, c, cell);
        }
  }

  // Tables 1 and 2 must hold the identity before the blend tables are allocated from them.
  if (kind == 0 || kind == 1) {
    PMBlockMove(lut0, lut1, lutSize);
    PMBlockMove(lut0, lut2, lutSize);
    AllocateBlendLuts();
    SetBlend(0);
  }
  return true;
}

bool CRebirthMan::BecomeRGB(CLabRGBConverter* converter) {
  // Only a float store (kind 1) holds LUT Lab to convert.
  if (!converter || kind != 1 || !lut0) return false;

  const long n = resolution;
  const long cells = n * n * n;
  // The Lab values are copied out because BecomeIdentity frees the image they live in.
  auto* lutLab = static_cast<float*>(PMNewPtr(cells * 3 * static_cast<long>(sizeof(float))));
  if (!lutLab) return false;

  const auto* source = reinterpret_cast<const float*>(lut0);
  for (long x = 0; x < cells; ++x) {
    // Channels 1 to 3 of each float cell hold Lab, and channel 0 is skipped.
    lutLab[3 * x + 0] = source[4 * x + 1];
    lutLab[3 * x + 1] = source[4 * x + 2];
    lutLab[3 * x + 2] = source[4 * x + 3];
  }

  // On failure the scratch copy is freed and the store stays as BecomeIdentity left it.
  if (!BecomeIdentity(n, 0)) {
    PMFreeIfPtr(lutLab);
    return false;
  }

  for (long x = 0; x < cells; ++x) {
    float lab[3];
    unsigned char rgb[3];
    converter->LutLabToLab(lutLab + 3 * x, lab, true);
    converter->LabToRGB(lab, rgb);
    // Both grids run i, j, k with k fastest, so cell x here is the same grid point as Lab entry x;
    // cellShift is now 2 (four-byte cells).
    StoreLutValue(rgb, lut0 + (x << cellShift));
  }

  PMFreeIfPtr(lutLab);
  return true;
}

bool CRebirthMan::BecomeColorChecker(const unsigned char* rgb) {
  if (kind == 1 || kind == 3 || kind == 4) return false;
  // Resolution 3 gives 3×3×3 = 27 cells, one per RGB triple.
  if (!data || !rgb || resolution != 3) return false;

  for (long x = 0; x < 27; ++x) StoreLutValue(rgb + 3 * x, lut0 + (x << cellShift));

  if (kind == 0) {
    PMBlockMove(lut0, lut1, lutSize);
    PMBlockMove(lut0, lut2, lutSize);
    AllocateBlendLuts();
    SetBlend(0);
  }
  SetInterpolationType(0);
  return true;
}
