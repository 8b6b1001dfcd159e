// Grid constants and cell lookup shared by the grid interpolators.
#include "CByteInterpolator.h"

#include <cmath>

#include "LutHeader.h"

CByteInterpolator::CByteInterpolator(long n, const unsigned char* byteTable,
                                     const float* floatTableLut, const float* byteToFloat) {
  InitInterp(n, byteTable, floatTableLut, byteToFloat);
}

long CByteInterpolator::InitInterp(long n, const unsigned char* byteTable,
                                   const float* floatTableLut, const float* byteToFloat) {
  // The engines set up the same grid before every pixel: nothing to redo.
  if (resolution == n && byteLut == byteTable && floatLut == floatTableLut &&
      floatTable == byteToFloat && ValidLutResolution(n))
    return planeSize;
  byteLut = byteTable;
  floatLut = floatTableLut;
  floatTable = byteToFloat;
  resolution = n;
  if (!ValidLutResolution(n)) {
    // 1 / (n - 1) would divide by zero, and finer grids than the byte range
    // would send inputs past the last cell.
    planeSize = 0;
    lastCell = 0;
    step = stepScale = lastStepScale = 0.0f;
    shift = 0;
    return planeSize;
  }
  planeSize = n * n;
  lastCell = n - 2;
  step = 256.0f / (static_cast<float>(n) - 1.0f);
  stepScale = 1.0f / step;
  lastStepScale = 1.0f / (step - 1.0f);
  long q = static_cast<long>(step);
  shift = 0;
  while (q > 1) {
    q >>= 1;
    ++shift;
  }
  return planeSize;
}

bool CByteInterpolator::UsableGrid() const {
  return floatTable && ValidLutResolution(resolution);
}

CByteInterpolator::AxisPosition CByteInterpolator::Locate(float c) const {
  static const float kLargestInput = std::nextafter(256.0f, 0.0f);
  if (!(c >= 0.0f)) c = 0.0f;  // also catches NaN
  if (c > kLargestInput) c = kLargestInput;
  long cell = static_cast<long>(c) >> shift;
  if (cell > lastCell) cell = lastCell;
  const float remainder = c - floatTable[cell << shift];
  return {cell, Fraction(cell, remainder)};
}
