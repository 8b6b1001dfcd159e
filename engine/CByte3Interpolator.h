// Trilinear interpolation on a three-input grid of 4-byte or 16-byte cells.
#pragma once

#include "CByteInterpolator.h"

class CByte3Interpolator : private CByteInterpolator {
 public:
  using CByteInterpolator::AxisPosition;
  using CByteInterpolator::CByteInterpolator;
  using CByteInterpolator::InitInterp;
  using CByteInterpolator::Locate;

  // Byte table, three byte inputs: cell bytes 1 to 3.
  void InterpolatePixel(const unsigned char* in, unsigned char* out, float* fout) const override;
  // Byte table, three inputs 0 to below 256: cell bytes 1 to 3.
  void InterpolatePixel(const float* in, unsigned char* out, float* fout) const override;
  // Byte table, all four cell bytes (flag included), written in cell order
  // into the four bytes of out.
  void InterpolatePixel(const unsigned char* in, int* out, float* fout) const override;
  // Float table: cell values 1 to 3.
  void fInterpolatePixel(const unsigned char* in, unsigned char* out, float* fout) const override;
  void fInterpolatePixel(const float* in, unsigned char* out, float* fout) const override;
  // count pixels through the first form; src and dst may be the same pixels.
  void InterpolateScan(const unsigned char* src, unsigned char* dst, long count, long srcStep,
                       long dstStep) const override;

 private:
  template <typename Input>
  void ByteTable(const Input* in, long firstValue, long values, unsigned char* out,
                 float* fout) const;
  template <typename Input>
  void FloatTable(const Input* in, unsigned char* out, float* fout) const;
};
