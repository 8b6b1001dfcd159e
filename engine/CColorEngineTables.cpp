// The colour engine's derived tables: the print simulation, the four-input
// table from two other engines, and the table between two colour-management
// set-ups.
#include <algorithm>
#include <cstring>

#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "EngineRounding.h"

// Converts table 1 cell by cell through RGBtoRGBPrime into table 2. Four-input kinds 3 and 4 are
// refused. The interpolation type is 0 during the pass and is restored afterwards unless it was 0
// or -1.
bool CColorEngine::RollPrintSimulationLut() {
  if (kind == 3 || kind == 4) return false;
  unsigned char* source = GetLutPtr(1);
  unsigned char* destination = GetLutPtr(2);
  if (!source || !destination) return false;

  const long remembered = interpolationType;
  SetInterpolationType(0);
  const long cells = resolution * resolution * resolution;
  for (long t = 0; t < cells; ++t) {
    const long at = t << cellShift;
    // Float cells keep their channels in elements 1 to 3, and those are truncated to bytes before
    // conversion.
    if (kind == 1) {
      const auto* in = reinterpret_cast<const float*>(source + at);
      const unsigned char bytes[3] = {cvx::TruncateToByte(in[1]), cvx::TruncateToByte(in[2]),
                                      cvx::TruncateToByte(in[3])};
      float out[3] = {0.0f, 0.0f, 0.0f};
      RGBtoRGBPrime(bytes, out);
      StoreLutValue(out, reinterpret_cast<float*>(destination + at));
    } else if (source[at] == 255) {
      // An empty source cell stays empty.
      StoreLutValue(255, 0, 0, 0, destination + at);
    } else {
      const unsigned char in[3] = {source[at + 1], source[at + 2], source[at + 3]};
      unsigned char out[3] = {0, 0, 0};
      RGBtoRGBPrime(in, out);
      StoreLutValue(out, destination + at);
    }
  }
  // The table's contents changed, so a new ID is issued.
  NewLutID();
  if (remembered != 0 && remembered != -1) SetInterpolationType(remembered);
  return true;
}

// Fills this four-input table: each grid CMYK goes through cmykEngine's CMYKtoRGBPrime, then
// through engine's Lab-to-RGB unless skipLab, then through rgbEngine, and back to Lab via engine
// unless rgbEngine is kind 1.
bool CColorEngine::ConvertToCMYK(CColorEngine* rgbEngine, CColorEngine* cmykEngine,
                                 CColorSyncEngine* engine, bool skipLab) {
  if (!rgbEngine || !cmykEngine || !engine) return false;
  auto fourInputs = [](const CColorEngine* e) { return e->kind == 3 || e->kind == 4; };
  if (!lut0 || !cmykEngine->lut0 || !rgbEngine->lut0) return false;
  // This table and cmykEngine must be kind 3 or 4, while rgbEngine must not be.
  if (!fourInputs(this) || !fourInputs(cmykEngine) || fourInputs(rgbEngine)) return false;

  rgbEngine->SetInterpolationType(0);
  cmykEngine->SetInterpolationType(0);
  const long n = resolution;
  for (long l = 0; l < n; ++l)
    for (long i = 0; i < n; ++i)
      for (long j = 0; j < n; ++j)
        for (long k = 0; k < n; ++k) {
          long C, M, Y, K;
          LutToFullCoord(i, j, k, l, coordShift, &C, &M, &Y, &K);
          const unsigned char cmyk[4] = {static_cast<unsigned char>(C),
                                         static_cast<unsigned char>(M),
                                         static_cast<unsigned char>(Y),
                                         static_cast<unsigned char>(K)};
          // Result starts as the inverse of C, M and Y, with its fourth byte 0.
          unsigned char result[4] = {static_cast<unsigned char>(255 - C),
                                     static_cast<unsigned char>(255 - M),
                                     static_cast<unsigned char>(255 - Y), 0};
          cmykEngine->CMYKtoRGBPrime(cmyk, result);
          unsigned char step[3];
          if (!skipLab) {
            // Each step reads from a copy in step, so no conversion gets the same array as both
            // input and output.
            std::memcpy(step, result, 3);
            engine->LabToRGB(step, result);
          }
          std::memcpy(step, result, 3);
          rgbEngine->RGBtoRGBPrime(step, result);
          if (rgbEngine->kind != 1) {
            std::memcpy(step, result, 3);
            engine->RGBToLab(step, result);
          }
          // Here l varies slowest and k fastest, matching the loop order; only the cell's first
          // three bytes are written.
          unsigned char* cell = lut0 + ((l * n * n * n + (i * n + j) * n + k) << cellShift);
          std::memcpy(cell, result, 3);
        }
  return true;
}

// Fills this byte table with each grid RGB taken to Lab by source and back to RGB by destination;
// t counts cells in loop order, with k fastest.
bool CColorEngine::ExtractFromCSProfile(CColorSyncEngine* source, CColorSyncEngine* destination) {
  // Meant for byte tables; a float table has no byte cells to fill.
  if (!lut0 || kind == 1 || !source || !destination) return false;
  // A new ID is issued before the cells are refilled.
  NewLutID();
  const long n = resolution;
  long t = 0;
  for (long i = 0; i < n; ++i)
    for (long j = 0; j < n; ++j)
      for (long k = 0; k < n; ++k, ++t) {
        long r, g, b;
        LutToFullCoord(i, j, k, coordShift, &r, &g, &b);
        float L = 0.0f, a = 0.0f, bb = 0.0f;
        source->RGBToLab(int64_t{r}, int64_t{g}, int64_t{b}, &L, &a, &bb);
        int64_t out[3] = {0, 0, 0};
        destination->LabToRGB(L, a, bb, &out[0], &out[1], &out[2]);
        StoreLutValue(out[0], out[1], out[2], lut0 + (t << cellShift));
      }
  return true;
}
