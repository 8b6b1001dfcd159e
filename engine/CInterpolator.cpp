// The prime conversions of a colour engine.
#include "CInterpolator.h"

// The shared byte3Interpolator is set up again on every call from the current resolution and
// currentLut, so a SetInterpolationType or a load between conversions takes effect at the next
// one.
const CByte3Interpolator& CInterpolator::Byte3() {
  byte3Interpolator.InitInterp(resolution, currentLut, nullptr, floatTable);
  return byte3Interpolator;
}

// Uses the same interpolator object as Byte3 but hands it the table as floats and no byte table. A
// Byte3 call and a Float3 call therefore each undo the other's set-up.
const CByte3Interpolator& CInterpolator::Float3() {
  byte3Interpolator.InitInterp(resolution, nullptr, reinterpret_cast<const float*>(currentLut),
                               floatTable);
  return byte3Interpolator;
}

// Four-input tables go through a separate interpolator, set up the same way from currentLut.
const CByte4Interpolator& CInterpolator::Byte4() {
  byte4Interpolator.InitInterp(resolution, currentLut, nullptr, floatTable);
  return byte4Interpolator;
}

void CInterpolator::RGBtoRGBPrime(const unsigned char* in, unsigned char* out) {
  // Kind 1 tables have 16-byte float cells, so they need the float path; the null argument leaves
  // the float result unwritten.
  if (kind == 1) fRGBtoRGBPrime(in, out, nullptr);
  else RGBtoRGBPrime(in, out, nullptr);
}

void CInterpolator::RGBtoRGBPrime(const unsigned char* in, float* out) {
  // A null byte pointer means only the float result is written.
  if (kind == 1) fRGBtoRGBPrime(in, nullptr, out);
  else RGBtoRGBPrime(in, nullptr, out);
}

void CInterpolator::RGBtoRGBPrime(const float* in, unsigned char* out) {
  if (kind == 1) fRGBtoRGBPrime(in, out, nullptr);
  else RGBtoRGBPrime(in, out, nullptr);
}

void CInterpolator::RGBtoRGBPrime(const float* in, float* out) {
  if (kind == 1) fRGBtoRGBPrime(in, nullptr, out);
  else RGBtoRGBPrime(in, nullptr, out);
}

// Always reads the table as bytes, whatever the kind; only the two-argument forms choose the path
// by kind.
void CInterpolator::RGBtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) {
  Byte3().InterpolatePixel(in, out, fout);
}

void CInterpolator::RGBtoRGBPrime(const float* in, unsigned char* out, float* fout) {
  Byte3().InterpolatePixel(in, out, fout);
}

// fInterpolatePixel reads the float cells that Float3 passed in.
void CInterpolator::fRGBtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) {
  Float3().fInterpolatePixel(in, out, fout);
}

void CInterpolator::fRGBtoRGBPrime(const float* in, unsigned char* out, float* fout) {
  Float3().fInterpolatePixel(in, out, fout);
}

void CInterpolator::RGBtoCMYKPrime(const unsigned char* in, unsigned char* out) {
  // The int* cast selects a different InterpolatePixel overload from the byte-pointer one that the
  // other conversions use.
  Byte3().InterpolatePixel(in, reinterpret_cast<int*>(out), nullptr);
}

void CInterpolator::CMYKtoCMYKPrime(const unsigned char* in, unsigned char* out) {
  Byte4().InterpolatePixel(in, out, nullptr);
}

void CInterpolator::CMYKtoCMYKPrime(const unsigned char* in, unsigned char* out, float* fout) {
  Byte4().InterpolatePixel(in, out, fout);
}

void CInterpolator::CMYKtoCMYKPrime(const unsigned char* in, float* out) {
  // A bare nullptr would match several pointer overloads equally well; the cast chooses the
  // byte-result overload.
  Byte4().InterpolatePixel(in, static_cast<unsigned char*>(nullptr), out);
}

void CInterpolator::CMYKtoCMYKPrime(const float* in, unsigned char* out) {
  Byte4().InterpolatePixel(in, out, nullptr);
}

void CInterpolator::CMYKtoCMYKPrime(const float* in, unsigned char* out, float* fout) {
  Byte4().InterpolatePixel(in, out, fout);
}

void CInterpolator::CMYKtoCMYKPrime(const float* in, float* out) {
  Byte4().InterpolatePixel(in, nullptr, out);
}

void CInterpolator::CMYKtoRGBPrime(const unsigned char* in, unsigned char* out) {
  // Makes the same call as the two-argument CMYKtoCMYKPrime; the results differ only through the
  // table that currentLut points at.
  Byte4().InterpolatePixel(in, out, nullptr);
}

void CInterpolator::CMYKtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) {
  Byte4().InterpolatePixel(in, reinterpret_cast<int*>(out), fout);
}

void CInterpolator::CorrectRGBScan(unsigned char* pixels, long count, long srcStep,
                                   long dstStep) {
  // Passing the same buffer as source and destination makes the conversion work in place, with
  // srcStep and dstStep moving the read and write positions.
  Byte3().InterpolateScan(pixels, pixels, count, srcStep, dstStep);
}

void CInterpolator::RGBtoRGBScan(const unsigned char* src, unsigned char* dst, long count,
                                 long srcStep, long dstStep) {
  Byte3().InterpolateScan(src, dst, count, srcStep, dstStep);
}
