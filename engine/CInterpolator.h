// The prime conversions of a colour engine: a colour through the table the
// store chose with SetInterpolationType. Each conversion first sets up its
// grid interpolator from the store's current table and resolution, so one
// engine must not convert from two threads at once.
#pragma once

#include "CByte3Interpolator.h"
#include "CByte4Interpolator.h"
#include "CInfoMan.h"

class CInterpolator : public virtual CInfoMan {
 public:
  CInterpolator() = default;
  ~CInterpolator() override = default;

  // Two-argument RGB forms: the float table for kind 1, else the byte table.
  void RGBtoRGBPrime(const unsigned char* in, unsigned char* out) override;
  void RGBtoRGBPrime(const unsigned char* in, float* out) override;
  void RGBtoRGBPrime(const float* in, unsigned char* out) override;
  void RGBtoRGBPrime(const float* in, float* out) override;
  void CMYKtoCMYKPrime(const unsigned char* in, unsigned char* out) override;
  void CMYKtoCMYKPrime(const unsigned char* in, float* out) override;
  void CMYKtoCMYKPrime(const float* in, unsigned char* out) override;
  void CMYKtoCMYKPrime(const float* in, float* out) override;
  // Four result bytes: the three RGB values, then cell byte 3.
  void CMYKtoRGBPrime(const unsigned char* in, unsigned char* out) override;
  // Byte table, three outputs (either result may be null).
  void RGBtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) override;
  void RGBtoRGBPrime(const float* in, unsigned char* out, float* fout) override;
  // Float table, three outputs.
  void fRGBtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) override;
  void fRGBtoRGBPrime(const float* in, unsigned char* out, float* fout) override;

  // Three inputs, four result bytes (all four cell bytes).
  void RGBtoCMYKPrime(const unsigned char* in, unsigned char* out);
  void CMYKtoCMYKPrime(const unsigned char* in, unsigned char* out, float* fout);
  void CMYKtoCMYKPrime(const float* in, unsigned char* out, float* fout);
  // Three bytes and three values.
  void CMYKtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout);
  // count pixels converted in place, the pointer advancing by the steps.
  void CorrectRGBScan(unsigned char* pixels, long count, long srcStep, long dstStep);
  void RGBtoRGBScan(const unsigned char* src, unsigned char* dst, long count, long srcStep,
                    long dstStep);

  CByte3Interpolator byte3Interpolator;
  CByte4Interpolator byte4Interpolator;

 private:
  const CByte3Interpolator& Byte3();
  const CByte3Interpolator& Float3();
  const CByte4Interpolator& Byte4();
};
