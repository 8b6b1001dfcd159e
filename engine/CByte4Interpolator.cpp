// Quadrilinear interpolation on a four-input grid.
#include "CByte4Interpolator.h"

template <typename Input>
void CByte4Interpolator::Interpolate(const Input* in, long values, unsigned char* out,
                                     float* fout) const {
  // Same refusals as the three-input grid: no byte table or an unusable grid leaves the outputs
  // untouched.
  if (!byteLut || !UsableGrid()) return;
  const AxisPosition p0 = Locate(in[0]);
  const AxisPosition p1 = Locate(in[1]);
  const AxisPosition p2 = Locate(in[2]);
  const AxisPosition p3 = Locate(in[3]);
  const long n = resolution;
  // The fourth input is the slowest axis: each of its cells starts a block of n³ cells, 729 on a
  // 9-point grid.
  const long blockSize = planeSize * n;
  const unsigned char* base =
      byteLut + ((p3.cell * blockSize + p0.cell * planeSize + p1.cell * n + p2.cell) << 2);
  const float* table = floatTable;
  for (long v = 0; v < values; ++v) {
    const unsigned char* lowerBlock = base + v;
    // The block one step along the fourth axis, in bytes.
    const unsigned char* upperBlock = lowerBlock + (blockSize << 2);
    const float lower =
        Trilinear([&](long offset) { return table[lowerBlock[offset << 2]]; }, planeSize, n,
                  p0.fraction, p1.fraction, p2.fraction);
    const float upper =
        Trilinear([&](long offset) { return table[upperBlock[offset << 2]]; }, planeSize, n,
                  p0.fraction, p1.fraction, p2.fraction);
    // Two trilinear results, at the block below and the block above, joined along the fourth axis;
    // fraction 0.25 between 100 and 140 gives 110.
    const float value = (upper - lower) * p3.fraction + lower;
    if (out) out[v] = RoundToByte(value);
    if (fout) fout[v] = value;
  }
}

void CByte4Interpolator::InterpolatePixel(const unsigned char* in, unsigned char* out,
                                          float* fout) const {
  Interpolate(in, 4, out, fout);
}

void CByte4Interpolator::InterpolatePixel(const float* in, unsigned char* out,
                                          float* fout) const {
  Interpolate(in, 4, out, fout);
}

void CByte4Interpolator::InterpolatePixel(const unsigned char* in, int* out, float* fout) const {
  // Three values from cell byte 0, so only the first three bytes of out are written; the fourth
  // keeps what it held.
  Interpolate(in, 3, reinterpret_cast<unsigned char*>(out), fout);
}

void CByte4Interpolator::fInterpolatePixel(const unsigned char*, unsigned char*, float*) const {}

void CByte4Interpolator::fInterpolatePixel(const float*, unsigned char*, float*) const {}

void CByte4Interpolator::InterpolateScan(const unsigned char*, unsigned char*, long, long,
                                         long) const {}
