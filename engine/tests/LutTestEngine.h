// A colour engine made of the store's managers, for tests. The print
// simulation step only counts its calls.
#pragma once

#include <cstring>

#include "CBlendMan.h"
#include "CInterpolator.h"
#include "CLoadMan.h"
#include "CRebirthMan.h"
#include "CTweakMan.h"

class LutTestEngine : public CRebirthMan,
                      public CLoadMan,
                      public CTweakMan,
                      public CBlendMan,
                      public CInterpolator {
 public:
  bool RollPrintSimulationLut() override {
    ++rollCount;
    return true;
  }

  // Byte cell of grid point (i, j, k) in a table.
  unsigned char* Cell(unsigned char* table, long i, long j, long k) const {
    return table + (((i * resolution + j) * resolution + k) << cellShift);
  }
  float* FloatCell(unsigned char* table, long i, long j, long k) const {
    return reinterpret_cast<float*>(Cell(table, i, j, k));
  }

  int rollCount = 0;
};
