// Lets a colour-sync engine serve the LUT store where it turns its LUT Lab
// forward table into working RGB (CRebirthMan::BecomeRGB).
#pragma once

#include "CColorSyncEngine.h"
#include "CLabRGBConverter.h"

class CColorSyncLabRGB final : public CLabRGBConverter {
 public:
  explicit CColorSyncLabRGB(CColorSyncEngine& engine) : fEngine(engine) {}

  void LutLabToLab(const float* lutLab, float* lab, bool round) override {
    CColorSpaceMan::LutLabToLab(lutLab, lab, round);
  }
  void LabToRGB(const float* lab, unsigned char* rgb) override { fEngine.LabToRGB(lab, rgb); }

 private:
  CColorSyncEngine& fEngine;
};
