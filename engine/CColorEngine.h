// The colour engine: one forward LUT (device RGB to measured colour) with all
// the managers that work on it, sharing one LUT store. The profile build keeps
// three (main, A2B0, A2B1), the checker one.
//
// Its own operations: the paper white and black, the normalisations of the
// LUT to them, the gammas and the gamma search, the print-simulation table,
// the four-input table from two other engines and the table between two
// colour-management set-ups.
//
// Rounding: a value said to be rounded has 0.5 added (in double precision)
// and is truncated; clamped means limited to 0 to 255. A channel whose two
// reference values coincide (white equal to black, mid equal to black or
// white) has no scale: that channel keeps its values.
#pragma once

#include "CBlendMan.h"
#include "CCurveMan.h"
#include "CImageExtractor.h"
#include "CInterpolator.h"
#include "CLoadMan.h"
#include "CRebirthMan.h"
#include "CTweakMan.h"

class CColorSyncEngine;

class CColorEngine : public CRebirthMan,
                     public CLoadMan,
                     public CTweakMan,
                     public CCurveMan,
                     public CBlendMan,
                     public CImageExtractor,
                     public CInterpolator {
 public:
  CColorEngine();
  ~CColorEngine() override;

  // The destination table (index 2) becomes the forward LUT applied to the
  // source table (index 1). Refused for four-input kinds or missing tables.
  bool RollPrintSimulationLut() override;

  using CRebirthMan::BecomeRGB;
  // BecomeRGB through the engine's LUT Lab decoding and Lab-to-RGB conversion.
  bool BecomeRGB(CColorSyncEngine* engine);

  // ---- Paper white and black, normalisation ----
  // XYZ (0 to 1) of the device-white and device-black cells of a byte LUT.
  bool GetMeasuredRefs(CColorSyncEngine* engine, double* white, double* black);
  // XYZ (0 to 1, D50) of the device-white and device-black cells of a float
  // LUT, from its unrounded Lab: the measured paper and black.
  bool GetMeasuredFloatRefs(double* white, double* black) const;
  // Float kind: every cell becomes ICC media-relative colorimetry, its XYZ
  // scaled by D50 / the given paper white, so that the paper is L* 100,
  // a* 0, b* 0. Refused for other kinds or a paper without lightness.
  bool NormalizeToMediaWhite(const double* paperWhite);
  bool NormalizeForwardLut(CColorSyncEngine* engine, bool stretch, bool neutralise, bool common,
                           bool threePoint);
  // Float kind: lightness from low..high to 0..255. Refused for low == high.
  bool NormalizeForwardLut(float low, float high);
  bool NormalizeRGBForwardLutNew();
  bool NormalizeForWhite(CColorSyncEngine* engine, bool neutral);
  bool NormalizeForPreview();
  bool FixBlackAndWhite(bool black, bool white);

  // ---- Gammas ----
  // ((v - offset) × scale / 255)^(1/gamma) × 255 / scale + offset, rounded.
  // A value below offset counts as offset and the result is clamped.
  static unsigned char ApplyGammaTo(double gamma, unsigned char* value, double offset,
                                    double scale);
  // The same unrounded, limited to 0 to 255.
  static void ApplyGammaTo(double gamma, double* value, double offset, double scale);
  // Refused (false, nothing changed) for a gamma that is not above 0.
  bool ApplyGammaToForwardLut(float gamma, bool channel1, bool channel2, bool channel3,
                              bool relative);
  // HSL lightness in percent of the probe raised to the gamma.
  static double GetLightnessForGamma(const unsigned char* probe, CColorSyncEngine* engine,
                                     double gamma);
  static double GetLightnessForGamma(double value, double gamma);
  static bool LightnessInTol(double value, double target, double tolerance);
  bool FindBestGamma(float target, CColorSyncEngine* engine, bool average, float* gamma);

  // ---- Component stretches (value in and out) ----
  static unsigned char StretchComponent(unsigned char* value, long offset, float scale,
                                        bool addBack);
  static unsigned char StretchComponent(unsigned char* value, const long* targetHigh,
                                        const long* targetLow, const long* sourceHigh,
                                        const long* sourceLow, const long* mid);
  static unsigned char ReverseStretchComponent(unsigned char* value, long offset, float scale);

  // ---- Tables from other engines ----
  bool ConvertToCMYK(CColorEngine* rgbEngine, CColorEngine* cmykEngine, CColorSyncEngine* engine,
                     bool skipLab);
  bool ExtractFromCSProfile(CColorSyncEngine* source, CColorSyncEngine* destination);

  // ---- Special cells ----
  long DeviceBlackCell() const { return 0; }
  long DeviceWhiteCell() const { return (resolution - 1) * (resolution * resolution + resolution + 1); }
  long MidGrayCell() const {
    const long m = (resolution - 1) / 2;
    return (m * resolution + m) * resolution + m;
  }

 private:
  bool ByteKind() const { return lut0 && kind != 1; }
  bool FloatKind() const { return lut0 && kind == 1; }
  long TableCells() const { return lutSize >> cellShift; }
  const unsigned char* ByteCell(long cell) const { return lut0 + (cell << cellShift); }
  float* FloatCell(long cell) const { return reinterpret_cast<float*>(lut0 + (cell << cellShift)); }
  void TwoPointStretch(bool common);
  void ThreePointStretch();
  bool NormalizeFloatLab(bool stretch, bool neutralise, bool blackPoint);
};
