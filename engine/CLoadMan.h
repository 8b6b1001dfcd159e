// Loads a copy of another LUT image into the store.
#pragma once

#include "CInfoMan.h"

class CLoadMan : public virtual CInfoMan {
 public:
  ~CLoadMan() override = default;

  // Copies the image (header first: a bad kind or a grid resolution outside
  // 2 to 129 is refused and the store stays as it was). Loading the image
  // the store already holds (same kind and identifier) changes nothing.
  // The copy gets a fresh identifier. The caller guarantees the image is as
  // long as its header says. Null empties the store.
  bool LoadLutPtr(const unsigned char* image) override;
};
