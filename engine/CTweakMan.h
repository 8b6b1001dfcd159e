// Resamples the store to another grid resolution.
#pragma once

#include "CInfoMan.h"

class CTweakMan : public virtual CInfoMan {
 public:
  ~CTweakMan() override = default;

  // Resamples every table onto an m-point grid and reloads the store from
  // the result; the blend percentage and the chosen table come back as they
  // were. Refused without an image, for four-input kinds and for m outside
  // 2 to 129; the store is unchanged then and when out of memory.
  bool AdjustResolutionTo(long m) override;

  // Writes the header and the current tables, sampled on an m-point grid,
  // into destination, which holds 40 + tables × m^3 cells.
  void Resize(unsigned char* destination, long m);

 private:
  // Samples the table chosen by SetInterpolationType into m^3 cells.
  void SampleTable(unsigned char* table, long m, long shift);
  // Whether a table of the store holds the identity of its grid (flag 0).
  bool IsIdentity(const unsigned char* table) const;
  void WriteIdentity(unsigned char* table, long m, long shift) const;
};
