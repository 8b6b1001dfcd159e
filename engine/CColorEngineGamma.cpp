// The colour engine's gammas, gamma search and component stretches.
#include <algorithm>
#include <cmath>

#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "EngineRounding.h"

namespace {

// FindBestGamma tries gammas between these bounds, kGammaStep apart, and takes the first whose
// lightness lies within kTolerance of the target.
constexpr double kFirstGamma = 0.2;
constexpr double kLastGamma = 2.5;
constexpr double kGammaStep = 0.005;
constexpr double kTolerance = 0.5;

// ((v - offset) × scale / 255)^(1/gamma) × 255 / scale + offset. Below the
// offset the base would be negative (no real power): it counts as 0.
double Gamma(double gamma, double v, double offset, double scale) {
  // With gamma 2, offset 20 and scale 1.275 (white at 220), v = 120 gives base 0.5, root 0.707,
  // and 0.707 × 255 / 1.275 + 20 ≈ 161.4; 20 and 220 map to themselves.
  double base = (v - offset) * scale / 255.0;
  // The negated test also sends a NaN base to 0.
  if (!(base > 0.0)) base = 0.0;
  return std::pow(base, 1.0 / gamma) * 255.0 / scale + offset;
}

}  // namespace

// Writes the rounded byte back and returns it, so ApplyGammaToForwardLut can fill its per-channel
// tables with one call each.
unsigned char CColorEngine::ApplyGammaTo(double gamma, unsigned char* value, double offset,
                                         double scale) {
  *value = cvx::RoundToByte(Gamma(gamma, *value, offset, scale));
  return *value;
}

void CColorEngine::ApplyGammaTo(double gamma, double* value, double offset, double scale) {
  const double v = Gamma(gamma, *value, offset, scale);
  *value = v > 0.0 ? std::min(v, 255.0) : 0.0;
}

bool CColorEngine::ApplyGammaToForwardLut(float gamma, bool channel1, bool channel2,
                                          bool channel3, bool relative) {
  if (!lut0) return false;
  // A gamma that is zero, negative or NaN fails this negated test.
  if (!(gamma > 0.0f)) return false;
  const double g = gamma;
  const long cells = TableCells();

  // Kind 1 cells hold floats and only element 1 is curved; other kinds are byte cells with their
  // channels at bytes 1 to 3.
  if (kind == 1) {
    double offset = 0.0, scale = 1.0;
    // Relative mode curves only the span between device black and device white, and both of those
    // stay fixed.
    if (relative) {
      offset = FloatCell(DeviceBlackCell())[1];
      const double white = FloatCell(DeviceWhiteCell())[1];
      if (white == offset) return true;  // no range: lightness stays
      scale = 255.0 / (white - offset);
    }
    for (long t = 0; t < cells; ++t) {
      float* cell = FloatCell(t);
      double v = cell[1];
      ApplyGammaTo(g, &v, offset, scale);
      cell[1] = static_cast<float>(v);
    }
    return true;
  }

  const bool flags[3] = {channel1, channel2, channel3};
  bool apply[3];
  double offset[3], scale[3];
  for (int c = 0; c < 3; ++c) {
    apply[c] = flags[c];
    offset[c] = 0.0;
    scale[c] = 1.0;
    if (relative) {
      offset[c] = ByteCell(DeviceBlackCell())[c + 1];
      const double white = ByteCell(DeviceWhiteCell())[c + 1];
      if (white == offset[c]) apply[c] = false;  // no range: the channel stays
      else scale[c] = 255.0 / (white - offset[c]);
    }
  }
  // The new value depends on the old byte alone: one table per channel.
  unsigned char table[3][256];
  // Rows of skipped channels stay unset but are never read, because the same apply test guards the
  // lookup below.
  for (int c = 0; c < 3; ++c) {
    if (!apply[c]) continue;
    for (int v = 0; v < 256; ++v) {
      unsigned char value = static_cast<unsigned char>(v);
      table[c][v] = ApplyGammaTo(g, &value, offset[c], scale[c]);
    }
  }
  for (long t = 0; t < cells; ++t) {
    unsigned char* cell = lut0 + (t << cellShift);
    for (int c = 0; c < 3; ++c)
      if (apply[c]) cell[c + 1] = table[c][cell[c + 1]];
  }
  return true;
}

// Applies the gamma to each probe channel with half-up rounding, then returns the engine's third
// HSL component times 100.
double CColorEngine::GetLightnessForGamma(const unsigned char* probe, CColorSyncEngine* engine,
                                          double gamma) {
  int64_t c[3];
  for (int i = 0; i < 3; ++i)
    c[i] = static_cast<int64_t>(255.0 * std::pow(probe[i] / 255.0, 1.0 / gamma) + 0.5);
  float hsl[3] = {0.0f, 0.0f, 0.0f};
  engine->RGB2HSL(c[0], c[1], c[2], hsl);
  return static_cast<double>(hsl[2]) * 100.0;
}

double CColorEngine::GetLightnessForGamma(double value, double gamma) {
  return 255.0 * std::pow(value / 255.0, 1.0 / gamma);
}

bool CColorEngine::LightnessInTol(double value, double target, double tolerance) {
  return target - tolerance <= value && value <= target + tolerance;
}

bool CColorEngine::FindBestGamma(float target, CColorSyncEngine* engine, bool average,
                                 float* gamma) {
  if (!lut0 || !gamma) return false;
  const double goal = target;

  if (kind == 1) {
    const float x = FloatCell(MidGrayCell())[1] / 255.0f;
    if (255.0f * x == target) {
      *gamma = 1.0f;
      return true;
    }
    // Values below 255 darken when 1/g exceeds 1, so a probe brighter than the target walks down
    // from gamma 1, otherwise up; probe 127.5 with target 100 stops near 0.74.
    const bool lower = 255.0f * x > target;
    for (double g = 1.0; lower ? g >= kFirstGamma : g <= kLastGamma;
         g += lower ? -kGammaStep : kGammaStep) {
      if (LightnessInTol(255.0 * std::pow(static_cast<double>(x), 1.0 / g), goal, kTolerance)) {
        *gamma = static_cast<float>(g);
        return true;
      }
    }
    return false;
  }

  if (!engine) return false;
  unsigned char probe[3];
  // The probe is each channel's truncated mean over all cells, or else the mid-gray cell's
  // channels.
  if (average) {
    const long cells = resolution * resolution * resolution;
    double sum[3] = {0.0, 0.0, 0.0};
    for (long t = 0; t < cells; ++t)
      for (int c = 0; c < 3; ++c) sum[c] += ByteCell(t)[c + 1];
    for (int c = 0; c < 3; ++c) probe[c] = cvx::ClampToByte(std::trunc(sum[c] / cells));
  } else {
    const unsigned char* mid = ByteCell(MidGrayCell());
    for (int c = 0; c < 3; ++c) probe[c] = mid[c + 1];
  }
  // This path scans the whole range upward from 0.2; when nothing fits, *gamma is left unchanged.
  for (double g = kFirstGamma; g <= kLastGamma; g += kGammaStep) {
    if (LightnessInTol(GetLightnessForGamma(probe, engine, g), goal, kTolerance)) {
      *gamma = static_cast<float>(g);
      return true;
    }
  }
  return false;
}

unsigned char CColorEngine::StretchComponent(unsigned char* value, long offset, float scale,
                                             bool addBack) {
  // Value 100, offset 20 and scale 1.5 give 120, or 140 with addBack, before the result is clamped
  // to a byte.
  const float v = static_cast<float>(*value - offset) * scale;
  *value = cvx::ClampToByte(cvx::Rounded(v) + (addBack ? static_cast<double>(offset) : 0.0));
  return *value;
}

// Maps [mid, sourceHigh] onto [mid, targetHigh] and [sourceLow, mid] onto [targetLow, mid],
// keeping mid fixed; an empty source span returns the value unchanged. With mid 128, sourceHigh
// 200 and targetHigh 255, value 164 gives 191.5, truncated to 191.
unsigned char CColorEngine::StretchComponent(unsigned char* value, const long* targetHigh,
                                             const long* targetLow, const long* sourceHigh,
                                             const long* sourceLow, const long* mid) {
  const long v = *value;
  const long m = *mid;
  float f;
  if (v >= m) {
    if (*sourceHigh == m) return *value;
    f = static_cast<float>(*targetHigh - m) * static_cast<float>(v - m) /
            static_cast<float>(*sourceHigh - m) +
        static_cast<float>(m);
  } else {
    if (m == *sourceLow) return *value;
    f = static_cast<float>(m - *targetLow) * static_cast<float>(v - *sourceLow) /
            static_cast<float>(m - *sourceLow) +
        static_cast<float>(*targetLow);
  }
  *value = cvx::TruncateToByte(f);
  return *value;
}

// With the reciprocal scale this undoes a stretch done without addBack: 120, scale 1/1.5 and
// offset 20 give 100.
unsigned char CColorEngine::ReverseStretchComponent(unsigned char* value, long offset,
                                                    float scale) {
  *value = cvx::RoundToByte(static_cast<float>(*value) * scale + static_cast<float>(offset));
  return *value;
}
