// Tone curves and the adjustments built from them.
#include "CCurveMan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CColorSyncEngine.h"

namespace {

// Point limits per file curve and per point-list curve.
constexpr long kMaxCurvePoints = 16;
constexpr long kMaxPSPoints = 19;
constexpr double kByteScale = 1.0 / 255.0;

// Words are read as signed 16-bit, so 0xFFFF is −1. A count read that way falls below 1 and is
// refused.
double Word(const uint16_t* p) { return static_cast<double>(static_cast<int16_t>(*p)); }
long Count(const uint16_t* p) { return static_cast<int16_t>(*p); }

// Pins the curve to the identity at each given input.
void AddIdentityPoints(CCurve& curve, std::initializer_list<double> inputs) {
  for (double x : inputs) curve.AddPoint({x, x});
}

}  // namespace

// Needs 1 + 2p words from data, so p = 2 needs 5. The output comes first in each pair. inverse
// mirrors it about the identity, y' = 2x − y: output 64 at input 128 becomes 192/255.
const uint16_t* CCurveMan::BuildCurve(const uint16_t* data, const uint16_t* end, CCurve* target,
                                      bool inverse) {
  if (!data || !target || (end && data >= end)) return nullptr;
  const long p = Count(data);
  if (p < 1 || p > kMaxCurvePoints) return nullptr;
  if (end && end - data < 1 + 2 * p) return nullptr;
  const uint16_t* pair = data + 1;
  for (long q = 0; q < p; ++q, pair += 2) {
    const double x = Word(pair + 1) * kByteScale;
    double y = Word(pair) * kByteScale;
    if (inverse) y = 2.0 * x - y;
    target->AddPoint({y, x});
  }
  return pair;
}

// Clears the master and all channel curves before parsing, so a refused file leaves them empty.
// Word 0 (the version) is not read here; word 1 is the curve count. With a count below 2 only the
// master is built.
bool CCurveMan::BuildCurvesFrom(const uint16_t* data, bool inverse, long words) {
  if (!data || (words >= 0 && words < 2)) return false;
  const uint16_t* end = words >= 0 ? data + words : nullptr;
  masterCurve.Clear();
  for (CCurve& c : channelCurve) c.Clear();

  const long curves = Count(data + 1);
  const uint16_t* at = BuildCurve(data + 2, end, &masterCurve, inverse);
  if (!at) return false;
  if (curves >= 2) {
    for (CCurve& c : channelCurve) {
      at = BuildCurve(at, end, &c, inverse);
      if (!at) return false;
    }
  }
  const bool master = masterCurve.MakeLut(masterTable.data());
  if (curves < 2) return master;
  bool channels = true;
  // MakeLut is called before the &&, so every channel table is rebuilt even after an earlier one
  // fails.
  for (int c = 0; c < 3; ++c)
    channels = channelCurve[c].MakeLut(channelTable[c].data()) && channels;
  return master && channels;
}

// The pairs are input first, the reverse of the curve file, hence the swapped Word calls in the
// point.
bool CCurveMan::BuildPSCurveFrom(const uint16_t* pointData, long words) {
  if (!pointData || (words >= 0 && words < 1)) return false;
  const long p = Count(pointData);
  if (p < 1 || p > kMaxPSPoints) return false;
  if (words >= 0 && words < 1 + 2 * p) return false;
  masterCurve.Clear();
  const uint16_t* pair = pointData + 1;
  for (long q = 0; q < p; ++q, pair += 2)
    masterCurve.AddPoint({Word(pair + 1) * kByteScale, Word(pair) * kByteScale});
  return masterCurve.MakeLut(masterTable.data());
}

// Keeps 0, 0.5 and 1 on the identity and moves the quarter points by c/255. For example, c = 32
// puts output 0.3755 at input 0.25 and 0.6245 at 0.75.
bool CCurveMan::BuildContrastCurveFrom(long c) {
  if (c == 0) return false;
  masterCurve.Clear();
  AddIdentityPoints(masterCurve, {0.0, 0.5, 1.0});
  masterCurve.AddPoint({0.25 + c / 255.0, 0.25});
  masterCurve.AddPoint({0.75 - c / 255.0, 0.75});
  return masterCurve.MakeLut(masterTable.data());
}

// Only the 0.125 point moves. For example, s = 51 lowers its output by 0.2, or by 0.1 with halve,
// giving 0.025. A result below 0 is limited when the table is made.
bool CCurveMan::BuildShadowCurveFrom(long s, bool halve) {
  if (s == 0) return false;
  const double d = halve ? s / 510.0 : s / 255.0;
  masterCurve.Clear();
  masterCurve.AddPoint(gZeroDPoint);
  masterCurve.AddPoint({0.125 - d, 0.125});
  AddIdentityPoints(masterCurve, {0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0});
  return masterCurve.MakeLut(masterTable.data());
}

// Only the 0.875 point moves, up by h/255 (or h/510 with halve); MakeLut limits any overshoot to
// 1.
bool CCurveMan::BuildHighlightCurveFrom(long h, bool halve) {
  if (h == 0) return false;
  const double d = halve ? h / 510.0 : h / 255.0;
  masterCurve.Clear();
  masterCurve.AddPoint(gZeroDPoint);
  AddIdentityPoints(masterCurve, {0.125, 0.25, 0.375, 0.5, 0.625, 0.75});
  masterCurve.AddPoint({0.875 + d, 0.875});
  masterCurve.AddPoint(g255DPoint);
  return masterCurve.MakeLut(masterTable.data());
}

// A tint of 1 to 31 makes the channel a line reaching full scale early. For example, 31 reaches 1
// at input 1 − 31/255 ≈ 0.878, and later inputs are limited to 255. Any other tint keeps the
// channel at identity.
bool CCurveMan::BuildHighlightTintCurvesFrom(long t1, long t2, long t3, bool halve) {
  const long tints[3] = {t1, t2, t3};
  bool made = true;
  for (int c = 0; c < 3; ++c) {
    CCurve& curve = channelCurve[c];
    curve.Clear();
    curve.AddPoint(gZeroDPoint);
    const long t = tints[c];
    if (t >= 1 && t <= 31) {
      // The channel reaches full scale at input 255 - t'.
      curve.AddPoint({1.0, 1.0 - (halve ? t / 510.0 : t / 255.0)});
    } else {
      curve.AddPoint(g255DPoint);
    }
    made = curve.MakeLut(channelTable[c].data()) && made;
  }
  return made;
}

// Three points per channel: the two ends and 0.2 lowered by the tint. A tint of 0 gives identity.
// No range check is made here.
bool CCurveMan::BuildShadowTintCurvesFrom(long t1, long t2, long t3, bool halve) {
  const long tints[3] = {t1, t2, t3};
  bool made = true;
  for (int c = 0; c < 3; ++c) {
    CCurve& curve = channelCurve[c];
    curve.Clear();
    curve.AddPoint(g255DPoint);
    curve.AddPoint(gZeroDPoint);
    const double t = halve ? tints[c] / 510.0 : tints[c] / 255.0;
    curve.AddPoint({0.2 - t, 0.2});
    made = curve.MakeLut(channelTable[c].data()) && made;
  }
  return made;
}

// The curve is a line of slope 1/k for positive s and k for negative s. For example, s = 20 gives
// k = 0.5, which doubles saturation up to the limit of 1, while s = −20 halves it.
bool CCurveMan::BuildSatCurveFrom(long s) {
  if (s == 0) return false;
  const double k = 1.0 - std::labs(s) / 40.0;
  // A scale of zero or below has no curve: the table would divide by it.
  if (!(k > 0.0)) return false;
  satCurve.Clear();
  satCurve.AddPoint(gZeroDPoint);
  if (s > 0) satCurve.AddPoint({1.0, k});
  else satCurve.AddPoint({k, 1.0});
  return satCurve.MakeLut(satTable.data());
}

void CCurveMan::DoCurvesLookupOn(unsigned char* rgb) const {
  for (int c = 0; c < 3; ++c) rgb[c] = channelTable[c][rgb[c]];
}

void CCurveMan::DoMasterLookupOn(unsigned char* rgb) const {
  for (int c = 0; c < 3; ++c) rgb[c] = masterTable[rgb[c]];
}

// Truncates v·255 to an index, sending negatives to 0 and anything above 1 to 255.
void CCurveMan::DoSatLookupOn(float* v) const {
  const float scaled = *v * 255.0f;
  const long index = scaled > 0.0f ? std::min(255L, static_cast<long>(scaled)) : 0;
  *v = static_cast<float>(satTable[static_cast<size_t>(index)]) / 255.0f;
}

// Kinds 0, 2 and 5 are the ones treated as byte LUTs here, and table 0 must exist.
bool CCurveMan::ForwardLutIsBytes() const {
  return lut0 && (kind == 0 || kind == 2 || kind == 5);
}

// Each cell is four bytes with channels at offsets 1 to 3; byte 0 is left as is. The master table
// applies before the channel tables.
void CCurveMan::LookUpForwardLut(bool master, bool withChannels) {
  const long cells = ForwardCells();
  unsigned char* cell = lut0;
  for (long t = 0; t < cells; ++t, cell += 4) {
    if (master) DoMasterLookupOn(cell + 1);
    if (withChannels) DoCurvesLookupOn(cell + 1);
  }
}

// Only version 4 or 5 and a curve count of 1 or 5 are taken. With 5, the master and three channel
// curves are read and the channel tables are applied.
bool CCurveMan::ApplyPSCurveToForwardLut(const uint16_t* data, long words) {
  if (!ForwardLutIsBytes() || !data || (words >= 0 && words < 2)) return false;
  const long version = Count(data);
  const long curves = Count(data + 1);
  if ((version != 4 && version != 5) || (curves != 1 && curves != 5)) return false;
  // The file's curves are mirrored about the identity before they apply.
  if (!BuildCurvesFrom(data, true, words)) return false;
  LookUpForwardLut(true, curves == 5);
  return true;
}

// No version check here. The channel tables apply whenever the file's count is 2 or more.
bool CCurveMan::ApplyCurvesToForwardLut(const uint16_t* data, long words) {
  if (!ForwardLutIsBytes() || !data || (words >= 0 && words < 2)) return false;
  if (!BuildCurvesFrom(data, false, words)) return false;
  LookUpForwardLut(true, Count(data + 1) >= 2);
  return true;
}

bool CCurveMan::ApplyContrastToForwardLut(long contrast) {
  if (!ForwardLutIsBytes() || !BuildContrastCurveFrom(contrast)) return false;
  LookUpForwardLut(true, false);
  return true;
}

bool CCurveMan::ApplyShadowCurveToForwardLut(long shadow, bool halve) {
  if (!ForwardLutIsBytes() || !BuildShadowCurveFrom(shadow, halve)) return false;
  LookUpForwardLut(true, false);
  return true;
}

bool CCurveMan::ApplyHighlightCurveToForwardLut(long highlight, bool halve) {
  if (!ForwardLutIsBytes() || !BuildHighlightCurveFrom(highlight, halve)) return false;
  LookUpForwardLut(true, false);
  return true;
}

bool CCurveMan::ApplyHighlightTintsToForwardLut(long t1, long t2, long t3, bool halve) {
  if (!ForwardLutIsBytes() || !BuildHighlightTintCurvesFrom(t1, t2, t3, halve)) return false;
  LookUpForwardLut(false, true);
  return true;
}

bool CCurveMan::ApplyShadowTintsToForwardLut(long t1, long t2, long t3, bool halve) {
  if (!ForwardLutIsBytes() || !BuildShadowTintCurvesFrom(t1, t2, t3, halve)) return false;
  LookUpForwardLut(false, true);
  return true;
}

// Each cell goes RGB → HSL, through the saturation table and back. Only saturation changes, and it
// is capped at 1.
bool CCurveMan::ApplySaturationToForwardLut(CColorSyncEngine* engine, long saturation) {
  if (!engine || !ForwardLutIsBytes() || !BuildSatCurveFrom(saturation)) return false;
  const long cells = ForwardCells();
  unsigned char* cell = lut0;
  for (long t = 0; t < cells; ++t, cell += 4) {
    float hsl[3];
    engine->RGB2HSL(cell + 1, hsl);
    DoSatLookupOn(&hsl[1]);
    hsl[1] = std::min(hsl[1], 1.0f);
    engine->HSL2RGB(hsl, cell + 1);
  }
  return true;
}
