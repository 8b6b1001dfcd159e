// Trilinear interpolation on a three-input grid.
#include "CByte3Interpolator.h"

template <typename Input>
void CByte3Interpolator::ByteTable(const Input* in, long firstValue, long values,
                                   unsigned char* out, float* fout) const {
  // Does nothing without a byte table or on a grid InitInterp marked unusable; the outputs are
  // then untouched.
  if (!byteLut || !UsableGrid()) return;
  // Locate picks its byte or float overload from Input, so one template serves both input types.
  const AxisPosition p0 = Locate(in[0]);
  const AxisPosition p1 = Locate(in[1]);
  const AxisPosition p2 = Locate(in[2]);
  const long n = resolution;
  // Axis 0 is the slowest: cells (1, 2, 3) of a 17-point grid are 289 + 34 + 3 = 326 cells in, and
  // the shift by 2 turns cells into bytes, four per cell.
  const unsigned char* base = byteLut + ((p0.cell * planeSize + p1.cell * n + p2.cell) << 2);
  const float* table = floatTable;
  for (long v = 0; v < values; ++v) {
    // firstValue skips the cell's leading bytes: 1 for the three colour bytes, 0 when the flag
    // byte is wanted too. Corner offsets are in cells, so the lambda shifts them to bytes as well.
    const unsigned char* channel = base + firstValue + v;
    const float value = Trilinear([&](long offset) { return table[channel[offset << 2]]; },
                                  planeSize, n, p0.fraction, p1.fraction, p2.fraction);
    // Either output may be null; out gets the rounded byte, fout the unrounded value.
    if (out) out[v] = RoundToByte(value);
    if (fout) fout[v] = value;
  }
}

template <typename Input>
void CByte3Interpolator::FloatTable(const Input* in, unsigned char* out, float* fout) const {
  if (!floatLut || !UsableGrid()) return;
  const AxisPosition p0 = Locate(in[0]);
  const AxisPosition p1 = Locate(in[1]);
  const AxisPosition p2 = Locate(in[2]);
  const long n = resolution;
  const float* base = floatLut + ((p0.cell * planeSize + p1.cell * n + p2.cell) << 2);
  for (long v = 0; v < 3; ++v) {
    // Float cells hold four floats; values 1 to 3 skip value 0, and need no byte-to-float lookup.
    const float* channel = base + 1 + v;
    const float value = Trilinear([&](long offset) { return channel[offset << 2]; }, planeSize,
                                  n, p0.fraction, p1.fraction, p2.fraction);
    if (out) out[v] = RoundToByte(value);
    if (fout) fout[v] = value;
  }
}

void CByte3Interpolator::InterpolatePixel(const unsigned char* in, unsigned char* out,
                                          float* fout) const {
  ByteTable(in, 1, 3, out, fout);
}

void CByte3Interpolator::InterpolatePixel(const float* in, unsigned char* out,
                                          float* fout) const {
  ByteTable(in, 1, 3, out, fout);
}

void CByte3Interpolator::InterpolatePixel(const unsigned char* in, int* out, float* fout) const {
  ByteTable(in, 0, 4, reinterpret_cast<unsigned char*>(out), fout);
}

void CByte3Interpolator::fInterpolatePixel(const unsigned char* in, unsigned char* out,
                                           float* fout) const {
  FloatTable(in, out, fout);
}

void CByte3Interpolator::fInterpolatePixel(const float* in, unsigned char* out,
                                           float* fout) const {
  FloatTable(in, out, fout);
}

void CByte3Interpolator::InterpolateScan(const unsigned char* src, unsigned char* dst,
                                         long count, long srcStep, long dstStep) const {
  for (long x = 0; x < count; ++x) {
    // Read the pixel before writing, so a scan may convert in place.
    const unsigned char pixel[3] = {src[0], src[1], src[2]};
    ByteTable(pixel, 1, 3, dst, nullptr);
    src += srcStep;
    dst += dstStep;
  }
}
