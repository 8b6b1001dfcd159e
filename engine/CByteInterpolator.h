// Grid constants and cell lookup shared by the three-input and four-input
// interpolators. After InitInterp every interpolation is a const, pure
// function of its inputs and the table, so one initialised interpolator may
// serve several threads.
//
// All arithmetic is single precision in a fixed order (the engine is built
// without floating-point contraction), so results are reproducible to the bit.
#pragma once

class CByteInterpolator {
 public:
  CByteInterpolator() = default;
  CByteInterpolator(long n, const unsigned char* byteLut, const float* floatLut,
                    const float* floatTable);
  virtual ~CByteInterpolator() = default;

  // Stores the tables and computes the grid constants of an n-point grid;
  // returns n². A grid outside 2 to 129 points is kept as unusable (the
  // result is then 0): the interpolations do nothing.
  virtual long InitInterp(long n, const unsigned char* byteLut, const float* floatLut,
                          const float* floatTable);

  virtual void InterpolatePixel(const unsigned char* in, unsigned char* out,
                                float* fout) const = 0;
  virtual void InterpolatePixel(const float* in, unsigned char* out, float* fout) const = 0;
  virtual void InterpolatePixel(const unsigned char* in, int* out, float* fout) const = 0;
  virtual void fInterpolatePixel(const unsigned char* in, unsigned char* out,
                                 float* fout) const = 0;
  virtual void fInterpolatePixel(const float* in, unsigned char* out, float* fout) const = 0;
  virtual void InterpolateScan(const unsigned char* src, unsigned char* dst, long count,
                               long srcStep, long dstStep) const = 0;

  // Where an input falls along one axis: the cell index and the fraction
  // within the cell (the last cell is one value shorter, so 255 gives 1).
  struct AxisPosition {
    long cell;
    float fraction;
  };
  // (Defined here so that the interpolations, the engine's inner loops,
  // inline them.)
  AxisPosition Locate(unsigned char c) const {
    long cell = c >> shift;
    // Only grids not of the form 2^m + 1 reach past the last cell; keep them inside.
    if (cell > lastCell) cell = lastCell;
    const float remainder = floatTable[c - (cell << shift)];
    return {cell, Fraction(cell, remainder)};
  }
  // Inputs are expected in 0 to below 256; others are brought into that range.
  AxisPosition Locate(float c) const;

  // A value rounded to a byte: 0.5 added, truncated, limited to 0 to 255.
  static unsigned char RoundToByte(float value) {
    const float rounded = value + 0.5f;
    if (!(rounded > 0.0f)) return 0;
    if (rounded >= 255.0f) return 255;
    return static_cast<unsigned char>(rounded);
  }

  // Grid constants, as InitInterp computed them.
  const float* floatTable = nullptr;
  const unsigned char* byteLut = nullptr;
  const float* floatLut = nullptr;
  long resolution = 0;
  long lastCell = 0;      // n - 2
  long planeSize = 0;     // n²
  float step = 0.0f;      // 256 / (n - 1)
  float stepScale = 0.0f; // 1 / step
  float lastStepScale = 0.0f;  // 1 / (step - 1)
  long shift = 0;

 protected:
  bool UsableGrid() const;
  float Fraction(long cell, float remainder) const {
    return remainder * (cell >= lastCell ? lastStepScale : stepScale);
  }

  // One cell value over the eight corners of a cell, v(offset) giving the
  // corner offset cells away: along axis 0 (dn2 = n² cells), then axis 1
  // (dn = n cells), then axis 2 (the next cell), in exactly this order.
  template <typename Corner>
  static float Trilinear(Corner v, long dn2, long dn, float f0, float f1, float f2) {
    const float v000 = v(0), v100 = v(dn2), v010 = v(dn), v110 = v(dn2 + dn);
    const float v001 = v(1), v101 = v(dn2 + 1), v011 = v(dn + 1), v111 = v(dn2 + dn + 1);
    const float a00 = (v100 - v000) * f0 + v000;
    const float a10 = (v110 - v010) * f0 + v010;
    const float a01 = (v101 - v001) * f0 + v001;
    const float a11 = (v111 - v011) * f0 + v011;
    const float b0 = (a10 - a00) * f1 + a00;
    const float b1 = (a11 - a01) * f1 + a01;
    return (b1 - b0) * f2 + b0;
  }
};
