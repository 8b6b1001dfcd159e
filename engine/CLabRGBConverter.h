// The two conversions of a colour-sync engine that a LUT store needs to turn
// its LUT Lab forward table into working RGB (CRebirthMan::BecomeRGB). The
// colour-sync engine, or a small adapter over it, implements this.
#pragma once

class CLabRGBConverter {
 public:
  virtual ~CLabRGBConverter() = default;

  // LUT Lab (L 0 to 255, a + 128, b + 128, as floats) to Lab (L 0 to 100,
  // a and b -128 to 127); round makes L a whole number.
  virtual void LutLabToLab(const float* lutLab, float* lab, bool round) = 0;
  // Lab to the three bytes of the RGB set-up's working RGB.
  virtual void LabToRGB(const float* lab, unsigned char* rgb) = 0;
};
