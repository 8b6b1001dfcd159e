// Re-creates the store: as an identity table, as an RGB table from its LUT
// Lab content, or as the 3×3×3 checker table.
#pragma once

#include "CInfoMan.h"

class CLabRGBConverter;

class CRebirthMan : public virtual CInfoMan {
 public:
  ~CRebirthMan() override = default;

  // A new image of the kind whose table 0 maps every grid point to its own
  // coordinates (tables 1 and 2 copies of it, blending set to 0, for kinds
  // 0 and 1). Refused for a resolution outside 2 to 129; false when out of
  // memory (the store is then empty).
  bool BecomeIdentity(long resolution, long kind);
  // Turns a kind-1 store holding LUT Lab into a kind-0 store holding working
  // RGB bytes through the converter.
  bool BecomeRGB(CLabRGBConverter* converter);
  // Fills table 0 of a byte store of resolution 3 with 27 RGB triples in
  // cell order, then chooses table 0.
  bool BecomeColorChecker(const unsigned char* rgb);
};
