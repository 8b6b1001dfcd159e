// Quadrilinear interpolation on a four-input grid of 4-byte cells: the
// fourth input selects a block of n³ cells.
#pragma once

#include "CByteInterpolator.h"

class CByte4Interpolator : private CByteInterpolator {
 public:
  using CByteInterpolator::AxisPosition;
  using CByteInterpolator::CByteInterpolator;
  using CByteInterpolator::InitInterp;
  using CByteInterpolator::Locate;

  // Four byte inputs: all four cell bytes, rounded and limited.
  void InterpolatePixel(const unsigned char* in, unsigned char* out, float* fout) const override;
  // Four inputs 0 to below 256: all four cell bytes, rounded and limited.
  void InterpolatePixel(const float* in, unsigned char* out, float* fout) const override;
  // Four byte inputs: cell bytes 0 to 2 into the first three bytes of out.
  void InterpolatePixel(const unsigned char* in, int* out, float* fout) const override;
  // Not offered on four-input grids: they leave their results untouched.
  void fInterpolatePixel(const unsigned char* in, unsigned char* out, float* fout) const override;
  void fInterpolatePixel(const float* in, unsigned char* out, float* fout) const override;
  void InterpolateScan(const unsigned char* src, unsigned char* dst, long count, long srcStep,
                       long dstStep) const override;

 private:
  template <typename Input>
  void Interpolate(const Input* in, long values, unsigned char* out, float* fout) const;
};
