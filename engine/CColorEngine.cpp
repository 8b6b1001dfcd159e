// The colour engine: paper white and black, and the normalisations of the
// forward LUT to them.
#include "CColorEngine.h"

#include <algorithm>
#include <cmath>

#include "CColorSyncEngine.h"
#include "CColorSyncLabRGB.h"
#include "EngineRounding.h"

#include <lcms2.h>

CColorEngine::CColorEngine() = default;
CColorEngine::~CColorEngine() = default;

bool CColorEngine::BecomeRGB(CColorSyncEngine* engine) {
  if (!engine) return false;
  // The converter wraps the given engine and lives only for this call.
  CColorSyncLabRGB converter(*engine);
  return CRebirthMan::BecomeRGB(&converter);
}

bool CColorEngine::GetMeasuredRefs(CColorSyncEngine* engine, double* white, double* black) {
  if (!ByteKind() || !engine || !white || !black) return false;
  // Cell 0 is device black; device white is the last cell, all three axes at n - 1.
  const long cells[2] = {DeviceWhiteCell(), DeviceBlackCell()};
  double* outputs[2] = {white, black};
  for (int r = 0; r < 2; ++r) {
    const unsigned char* cell = ByteCell(cells[r]);
    const int64_t rgb[3] = {cell[1], cell[2], cell[3]};
    float lab[3];
    float xyz[3];
    engine->RGBToLab(rgb, lab);
    engine->LabToXYZ(lab, xyz);
    // The division by 100 brings the engine's XYZ to the 0 to 1 scale the outputs use.
    for (int c = 0; c < 3; ++c) outputs[r][c] = static_cast<double>(xyz[c]) / 100.0;
  }
  return true;
}

bool CColorEngine::GetMeasuredFloatRefs(double* white, double* black) const {
  if (!FloatKind() || !white || !black) return false;
  const long cells[2] = {DeviceWhiteCell(), DeviceBlackCell()};
  double* outputs[2] = {white, black};
  for (int r = 0; r < 2; ++r) {
    float lab[3];
    // Value 0 of a cell is skipped; values 1 to 3 decode to Lab, then to XYZ against D50.
    CColorSpaceMan::LutLabToLab(FloatCell(cells[r]) + 1, lab, false);
    const cmsCIELab in = {lab[0], lab[1], lab[2]};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &in);
    outputs[r][0] = xyz.X;
    outputs[r][1] = xyz.Y;
    outputs[r][2] = xyz.Z;
  }
  return true;
}

bool CColorEngine::NormalizeToMediaWhite(const double* paperWhite) {
  if (!FloatKind() || !paperWhite) return false;
  // Written as a negated test so that a NaN component is refused along with zero and negative
  // ones.
  if (!(paperWhite[0] > 0.0 && paperWhite[1] > 0.0 && paperWhite[2] > 0.0)) return false;
  const cmsCIEXYZ* d50 = cmsD50_XYZ();
  // A paper Y of 0.9 against D50 Y of 1.0 scales every Y by about 1.11, so the paper itself lands
  // on Y 1 and L* 100.
  const double scale[3] = {d50->X / paperWhite[0], d50->Y / paperWhite[1],
                           d50->Z / paperWhite[2]};
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    float* cell = FloatCell(t);
    float lab[3];
    CColorSpaceMan::LutLabToLab(cell + 1, lab, false);
    const cmsCIELab in = {lab[0], lab[1], lab[2]};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(d50, &xyz, &in);
    xyz.X *= scale[0];
    xyz.Y *= scale[1];
    xyz.Z *= scale[2];
    cmsCIELab out;
    cmsXYZ2Lab(d50, &out, &xyz);
    const float relative[3] = {static_cast<float>(out.L), static_cast<float>(out.a),
                               static_cast<float>(out.b)};
    CColorSpaceMan::LabToLutLab(relative, cell + 1, false);
  }
  return true;
}

void CColorEngine::TwoPointStretch(bool common) {
  const unsigned char* blackCell = ByteCell(DeviceBlackCell());
  const unsigned char* whiteCell = ByteCell(DeviceWhiteCell());
  float offset[3], scale[3];
  bool usable[3];
  // Common: one offset and scale for all channels, from the darkest black component and the
  // brightest white one, so channels keep their ratios; black (10, 12, 8) and white (240, 250,
  // 245) give 8 and 255 / 242.
  if (common) {
    const long low = std::min({blackCell[1], blackCell[2], blackCell[3]});
    const long high = std::max({whiteCell[1], whiteCell[2], whiteCell[3]});
    for (int c = 0; c < 3; ++c) {
      usable[c] = high != low;
      offset[c] = static_cast<float>(low);
      scale[c] = usable[c] ? 255.0f / static_cast<float>(high - low) : 1.0f;
    }
  } else {
    // Per channel: each black maps to 0 and each white to 255; black 10 and white 240 send 125 to
    // 115 × 255 / 230 = 127.5 before rounding.
    for (int c = 0; c < 3; ++c) {
      const long b = blackCell[c + 1];
      const long w = whiteCell[c + 1];
      usable[c] = w != b;
      offset[c] = static_cast<float>(b);
      scale[c] = usable[c] ? 255.0f / static_cast<float>(w - b) : 1.0f;
    }
  }
  // Offsets and scales are taken before the loop because it rewrites the black and white cells
  // themselves.
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    unsigned char* cell = lut0 + (t << cellShift);
    for (int c = 0; c < 3; ++c) {
      if (!usable[c]) continue;
      const float v = (static_cast<float>(cell[c + 1]) - offset[c]) * scale[c];
      cell[c + 1] = cvx::RoundToByte(v);
    }
  }
}

void CColorEngine::ThreePointStretch() {
  // Read once up front, since the loop below also rewrites these three reference cells.
  long b[3], m[3], w[3];
  for (int c = 0; c < 3; ++c) {
    b[c] = ByteCell(DeviceBlackCell())[c + 1];
    m[c] = ByteCell(MidGrayCell())[c + 1];
    w[c] = ByteCell(DeviceWhiteCell())[c + 1];
  }
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    unsigned char* cell = lut0 + (t << cellShift);
    for (int c = 0; c < 3; ++c) {
      const long v = cell[c + 1];
      float f;
      // Below mid, black..mid maps to 0..mid; from mid up, mid..white maps to mid..255, so mid
      // gray stays put. With black 10, mid 120 and white 240, 65 gives 60 and 180 gives 187.5
      // before TruncateToByte.
      if (v < m[c]) {
        if (m[c] == b[c]) continue;
        f = static_cast<float>(v - b[c]) * static_cast<float>(m[c]) /
            static_cast<float>(m[c] - b[c]);
      } else {
        if (w[c] == m[c]) continue;
        f = static_cast<float>(v - m[c]) * static_cast<float>(255 - m[c]) /
                static_cast<float>(w[c] - m[c]) +
            static_cast<float>(m[c]);
      }
      cell[c + 1] = cvx::TruncateToByte(f);
    }
  }
}

bool CColorEngine::NormalizeFloatLab(bool stretch, bool neutralise, bool blackPoint) {
  float black[3], white[3];
  CColorSpaceMan::LutLabToLab(FloatCell(DeviceBlackCell()) + 1, black, false);
  CColorSpaceMan::LutLabToLab(FloatCell(DeviceWhiteCell()) + 1, white, false);
  // A white as dark as the black gives no lightness range to stretch over.
  if (white[0] == black[0]) stretch = false;
  // Black and white are decoded before the loop because it also normalises their cells.
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    float* cell = FloatCell(t);
    float lab[3];
    CColorSpaceMan::LutLabToLab(cell + 1, lab, false);
    CColorSpaceMan::NormalizeLab(black[0], black[1], black[2], white[0], white[1], white[2],
                                 &lab[0], &lab[1], &lab[2], stretch, neutralise, blackPoint);
    CColorSpaceMan::LabToLutLab(lab, cell + 1, false);
  }
  return true;
}

bool CColorEngine::NormalizeForwardLut(CColorSyncEngine* /*engine*/, bool stretch,
                                       bool neutralise, bool common, bool threePoint) {
  if (!lut0) return false;
  // Float kind goes through Lab normalisation with the black point on; the byte kinds choose a
  // three-point or two-point stretch.
  if (kind == 1) return NormalizeFloatLab(stretch, neutralise, true);
  if (threePoint) ThreePointStretch();
  else TwoPointStretch(common);
  return true;
}

bool CColorEngine::NormalizeForwardLut(float low, float high) {
  if (!FloatKind() || low == high) return false;
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    float* cell = FloatCell(t);
    // Only value 1 changes; low 20 and high 230 send 125 to 127.5, and anything below low (or NaN)
    // becomes 0.
    const float v = (cell[1] - low) * 255.0f / (high - low);
    cell[1] = v > 0.0f ? std::min(v, 255.0f) : 0.0f;
  }
  return true;
}

bool CColorEngine::NormalizeRGBForwardLutNew() {
  if (!ByteKind()) return false;
  ThreePointStretch();
  return true;
}

bool CColorEngine::NormalizeForWhite(CColorSyncEngine* engine, bool neutral) {
  if (!lut0) return false;
  if (kind == 1) {
    if (!engine) return false;
    // Float kind requires an engine but stretches without black-point handling.
    return NormalizeFloatLab(true, neutral, false);
  }
  long b[3], w[3];
  for (int c = 0; c < 3; ++c) {
    b[c] = ByteCell(DeviceBlackCell())[c + 1];
    w[c] = ByteCell(DeviceWhiteCell())[c + 1];
  }
  float scale[3];
  bool usable[3];
  if (neutral) {
    for (int c = 0; c < 3; ++c) {
      usable[c] = w[c] != b[c];
      // Black stays fixed and white moves to 255: black 10 and white 200 give scale 245 / 190, so
      // 200 becomes 190 × 1.289 + 10 = 255.
      scale[c] = usable[c] ? static_cast<float>(255 - b[c]) / static_cast<float>(w[c] - b[c]) : 1.0f;
    }
  } else {
    // The brightest channel sets the one scale; on a tie the earlier wins.
    int x = 0;
    for (int c = 1; c < 3; ++c)
      if (w[c] > w[x]) x = c;
    // No range on the deciding channel: nothing is changed, and the call still succeeds.
    if (w[x] == b[x]) return true;
    const float s = static_cast<float>(255 - b[x]) / static_cast<float>(w[x] - b[x]);
    for (int c = 0; c < 3; ++c) {
      usable[c] = true;
      scale[c] = s;
    }
  }
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    unsigned char* cell = lut0 + (t << cellShift);
    for (int c = 0; c < 3; ++c) {
      if (!usable[c]) continue;
      const float v = static_cast<float>(cell[c + 1] - b[c]) * scale[c];
      // Rounded first, then black added back and the sum clamped.
      cell[c + 1] = cvx::ClampToByte(cvx::Rounded(v) + static_cast<double>(b[c]));
    }
  }
  return true;
}

bool CColorEngine::NormalizeForPreview() {
  if (!ByteKind()) return false;
  const unsigned char* blackCell = ByteCell(DeviceBlackCell());
  const unsigned char* whiteCell = ByteCell(DeviceWhiteCell());
  // Captured before TwoPointStretch rewrites the black and white cells.
  const long low = std::min({blackCell[1], blackCell[2], blackCell[3]});
  const long high = std::max({whiteCell[1], whiteCell[2], whiteCell[3]});
  TwoPointStretch(false);
  // Each channel, stretched to 0..255, is squeezed back into low..high: with low 8 and high 250, 0
  // becomes 8 and 255 becomes 250.
  const float k = static_cast<float>(high - low) / 255.0f;
  const long cells = TableCells();
  for (long t = 0; t < cells; ++t) {
    unsigned char* cell = lut0 + (t << cellShift);
    for (int c = 1; c <= 3; ++c)
      cell[c] = cvx::RoundToByte(static_cast<float>(cell[c]) * k + static_cast<float>(low));
  }
  return true;
}

bool CColorEngine::FixBlackAndWhite(bool black, bool white) {
  if (!ByteKind()) return false;
  if (black) {
    // Only values 1 to 3 are set; the flag byte 0 keeps its value.
    unsigned char* cell = lut0 + (DeviceBlackCell() << cellShift);
    cell[1] = cell[2] = cell[3] = 0;
  }
  if (white) {
    unsigned char* cell = lut0 + (DeviceWhiteCell() << cellShift);
    cell[1] = cell[2] = cell[3] = 255;
  }
  return true;
}
