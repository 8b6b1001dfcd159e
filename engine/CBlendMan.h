// Mixes the two secondary tables (colorimetric and perceptual) of the store
// into blend table A.
#pragma once

#include "CInfoMan.h"

class CBlendMan : public virtual CInfoMan {
 public:
  ~CBlendMan() override = default;

  // Blend table A = table 1 × (1 - b/100) + table 2 × b/100, every cell
  // component (flag included), then the print-simulation table. Refused
  // for b outside 0 to 100, kinds above 1, or missing tables. Keeps the
  // chosen interpolation table index.
  bool SetBlend(long blendPercent) override;
  // Blend table A alone, for a reader of table A that never looks at the
  // print-simulation table; the same refusals.
  bool MixBlendTables(long blendPercent);
  // Releases any earlier blend tables, then allocates both (one table's
  // size each, content undefined until SetBlend). True when both exist.
  bool AllocateBlendLuts() override;
  // Releases both blend tables if AllocateBlendLuts allocated them.
  void FreeBlendLuts() override;

  bool blendLutsAllocated = false;
};
