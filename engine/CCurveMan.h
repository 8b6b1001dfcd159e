// The tone curves of a colour engine: the imported curve file, shadow and
// highlight detail, shadow and highlight tints, contrast and saturation, each
// built as a curve through a few points, sampled into a 256-entry table and
// looked up for every channel value of the forward LUT.
//
// Curve data (BuildCurvesFrom): 16-bit words in machine order: version, curve
// count c, then per curve a point count p (1 to 16) and p pairs (output,
// input), each 0 to 255. The first curve is the master; with c of 2 or more
// the next three are channels 1, 2 and 3. Point data (BuildPSCurveFrom): a
// point count (1 to 19), then pairs (input, output).
//
// Curve data may carry its length in words; -1 means the caller vouches for
// it. Data that claims more words than it has is refused.
#pragma once

#include <array>
#include <cstdint>

#include "CCurve.h"
#include "CInfoMan.h"

class CColorSyncEngine;

class CCurveMan : public virtual CInfoMan {
 public:
  ~CCurveMan() override = default;

  // Reads one curve at data into target (mirrored about the identity with
  // inverse). Null for a point count outside 1 to 16 or data running past
  // end (when end is given); otherwise the position after the curve.
  static const uint16_t* BuildCurve(const uint16_t* data, const uint16_t* end, CCurve* target,
                                    bool inverse);
  bool BuildCurvesFrom(const uint16_t* data, bool inverse, long words = -1);
  bool BuildPSCurveFrom(const uint16_t* points, long words = -1);
  // The adjustment builders refuse a value of 0 (false, nothing changed).
  bool BuildContrastCurveFrom(long contrast);
  bool BuildShadowCurveFrom(long shadow, bool halve);
  bool BuildHighlightCurveFrom(long highlight, bool halve);
  bool BuildHighlightTintCurvesFrom(long t1, long t2, long t3, bool halve);
  bool BuildShadowTintCurvesFrom(long t1, long t2, long t3, bool halve);
  // Refused also for abs(s) of 40 or more, where the curve's scale 1 - abs(s)/40
  // is zero or negative.
  bool BuildSatCurveFrom(long saturation);

  void DoCurvesLookupOn(unsigned char* rgb) const;
  void DoMasterLookupOn(unsigned char* rgb) const;
  // v 0 to 1 (limited to it) through the saturation table.
  void DoSatLookupOn(float* v) const;

  // Each expects a three-input byte LUT (false, unchanged, for any other and
  // when its builder refuses) and changes the three channels of every cell
  // of the forward LUT.
  bool ApplyPSCurveToForwardLut(const uint16_t* data, long words = -1);
  bool ApplyCurvesToForwardLut(const uint16_t* data, long words = -1);
  bool ApplyContrastToForwardLut(long contrast);
  bool ApplyShadowCurveToForwardLut(long shadow, bool halve);
  bool ApplyHighlightCurveToForwardLut(long highlight, bool halve);
  bool ApplyHighlightTintsToForwardLut(long t1, long t2, long t3, bool halve);
  bool ApplyShadowTintsToForwardLut(long t1, long t2, long t3, bool halve);
  bool ApplySaturationToForwardLut(CColorSyncEngine* engine, long saturation);

  CCurve channelCurve[3];
  CCurve masterCurve;
  CCurve satCurve;
  std::array<unsigned char, 256> channelTable[3] = {};
  std::array<unsigned char, 256> masterTable = {};
  std::array<unsigned char, 256> satTable = {};

 private:
  bool ForwardLutIsBytes() const;
  long ForwardCells() const { return resolution * resolution * resolution; }
  // Every cell's channels through the master table, then (withChannels)
  // through the channel tables.
  void LookUpForwardLut(bool master, bool withChannels);
};
