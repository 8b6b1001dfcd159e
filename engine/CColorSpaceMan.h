// The colour-space manager: the RGB set-up (a working RGB profile and a Lab
// profile, both as ICC bytes), the two transforms between them, the rendering
// intent, the engine's colour encodings and the colour-science formulas.
//
// Encodings: Lab is three floats (L 0 to 100, a and b -128 to 127); byte Lab is
// L x 255/100, a + 128, b + 128 as bytes; LUT Lab is the same as unrounded floats;
// 16-bit Lab, RGB, CMYK and XYZ are the PCM records; working RGB is a colour of
// the set-up's RGB profile.
#pragma once

#include "CSInfoMan.h"
#include "PCM.h"

#include <cstdint>
#include <vector>

class CColorSpaceMan : public virtual CSInfoMan {
public:
    CColorSpaceMan();
    ~CColorSpaceMan() override;

    // --- Set-up ---------------------------------------------------------------
    // Copies both profiles and builds the transforms; true only when both exist.
    // A failed set-up leaves no conversions.
    bool UseRGBSetup(const uint8_t* rgbProfile, int64_t rgbLength, const uint8_t* labProfile,
                     int64_t labLength);
    // Takes ownership of rgbProfile (the system's sRGB when null) and closes it.
    bool SetupConversions(int64_t intent, bool* answerA = nullptr, bool* answerB = nullptr,
                          PCMProfileRef rgbProfile = nullptr, int64_t length = 0) override;
    void FreeConversions();
    // Rebuilds the conversions between the system's sRGB profile and the Lab profile.
    void SetRenderingIntent(int64_t intent);
    int64_t GetRenderingIntent() override { return fIntent; }
    void ModifyProfileHeader(PCMProfileRef profile, int64_t intent, bool* answerA = nullptr,
                             bool* answerB = nullptr) override;
    bool HasConversions() const { return fRGBToLab != nullptr && fLabToRGB != nullptr; }
    const std::vector<uint8_t>& RGBSetupProfile(bool lab) const override
    {
        return lab ? fLabProfile : fRGBProfile;
    }

    // --- Colour science -------------------------------------------------------
    // XYZ on the 0 to 100 scale of the white point field; no linear segment.
    void LabToXYZ(const float* lab, float* xyz) override;
    void XYZToLab(const float* xyz, float* lab, bool clip, bool normalised, double Xn, double Yn,
                  double Zn) override;
    void XYZToLab(const float* xyz, const float* referenceWhite, float* lab);
    static void YxyToXYZ(const float* Yxy, float* xyz);
    void YxyToLab(const float* Yxy, float* lab, double Xn, double Yn, double Zn);
    static void CalcDeltaE(const float* lab1, const float* lab2, float* deltaE);
    static void NormalizeLab(float blackL, float blackA, float blackB, float whiteL, float whiteA,
                             float whiteB, float* L, float* a, float* b, bool stretch,
                             bool neutralise, bool blackPoint);
    static void NormalizeMonitorLab(float blackL, float whiteA, float whiteB, float whiteL, float* L,
                                    float* a, float* b);

    // --- Encodings without transforms ----------------------------------------
    void RGBToCMRGB(int64_t r, int64_t g, int64_t b, PCMRGBColor* out) override;
    static void RGBToCMRGB(const float* rgb, PCMRGBColor* out);
    void CMRGBtoRGB(const PCMRGBColor& in, int64_t* r, int64_t* g, int64_t* b) override;
    void CMRGBtoRGB(const PCMRGBColor& in, float* rgb, bool round) override;
    void CMLabtoLab(const PCMLabColor& in, float* lab) override;
    static void CMLabtoByteLab(const PCMLabColor& in, uint8_t* byteLab);
    static void LabToCMLab(float L, float a, float b, PCMLabColor* out);
    static void CMXYZtoXYZ(const PCMXYZColor& in, float* xyz);
    static void CMCMYKtoCMYK(const PCMCMYKColor& in, int64_t* cmyk);
    void LabToByteLab(const float* lab, uint8_t* byteLab) override;
    static void LabToByteLab(float L, float a, float b, uint8_t* byteLab);
    static void ByteLabToLab(const uint8_t* byteLab, float* lab, bool round);
    static void ByteLabToLab(const uint8_t* byteLab, float* L, float* a, float* b, bool round);
    static void ByteLabToLab(const float* lutLab, float* lab, bool round);
    static void LutLabToLab(const float* lutLab, float* lab, bool round);
    static void LabToLutLab(const float* lab, float* lutLab, bool round);
    static void LutLabToByteLab(const float* lutLab, uint8_t* byteLab);
    static void NormLabToFloatLab(const uint8_t* byteLab, float* lab);
    static double ClipL(double v);
    static float ClipL(float v);
    static float ClipAB(float v);
    static double ClipAB(double v);
    static void Roundup(float* values, int count);
    // A 16-bit channel back to a byte: value / 256, plus 1 when bit 7 is set and
    // the byte is below 255.
    static uint8_t CMWordToByte(uint16_t v);

    // --- Conversions through the transforms ----------------------------------
    // A missing transform leaves the outputs unchanged (or cleared, where said).
    void RGBToLab(const uint8_t* rgb, uint8_t* byteLab) override;
    void RGBToLab(const uint16_t* rgbWords, int16_t* labWords) override;
    void RGBToLab(const float* rgb, PCMLabColor* lab) override;  // cleared first
    void RGBToLab(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb);  // cleared first
    void RGBToLab(const int64_t* rgb, float* lab);   // cleared first
    void RGBToLab(const uint8_t* rgb, float* lab);   // cleared first
    void LabToRGB(const uint8_t* byteLab, uint8_t* rgb) override;
    void LabToRGB(const uint8_t* byteLab, float* rgb, bool round) override;
    void LabToRGB(const int16_t* labWords, uint16_t* rgbWords) override;
    void LabToRGB(const float* lab, float* rgb) override;
    void LabToRGB(float L, float a, float b, int64_t* R, int64_t* G, int64_t* B);
    void LabToRGB(const float* lab, int64_t* rgb);
    void LabToRGB(const float* lab, uint8_t* rgb);
    void LabToCMYK(PCMTransformRef transform, const uint8_t* byteLab, uint8_t* cmyk) override;
    void RGBToLab(const uint8_t* rgb, uint8_t* byteLab, long count) override;
    void RGBToLab(const float* rgb, PCMLabColor* lab, long count) override;  // cleared first
    void LabToRGB(const uint8_t* byteLab, uint8_t* rgb, long count) override;

    // --- HSL --------------------------------------------------------------------
    void RGB2HSL(int64_t r, int64_t g, int64_t b, uint16_t* hsl) override;
    void RGB2HSL(int64_t r, int64_t g, int64_t b, float* hsl) override;
    void RGB2HSL(const uint8_t* rgb, float* hsl) override;
    void RGB2HSL(const uint8_t* rgb, uint16_t* hsl) override;
    void RGB2HSL(const uint8_t* rgb, int64_t* h, int64_t* s, int64_t* l) override;
    void HSL2RGB(const float* hsl, uint8_t* rgb) override;
    void HSL2RGB(int64_t h, int64_t s, int64_t l, uint8_t* rgb) override;
    void HSL2RGB(const float* hsl, int64_t* r, int64_t* g, int64_t* b);

    double WhiteX() const { return fWhite[0]; }
    double WhiteY() const { return fWhite[1]; }
    double WhiteZ() const { return fWhite[2]; }

private:
    // Float channels (0 to 1) of a byte triple, through the float table.
    void HSLFromBytes(int64_t r, int64_t g, int64_t b, float* hsl);
    // One colour through a transform; false leaves the colour as it was.
    static bool Match(PCMTransformRef transform, PCMColor* color, bool record);
    void ToLab16(const PCMRGBColor& rgb, PCMLabColor* lab, bool* ok);
    bool ToRGB16(const PCMLabColor& lab, PCMRGBColor* rgb, bool record);

    int64_t fIntent = 1;
    double fWhite[3] = {96.42, 100.0, 82.49};
    PCMTransformRef fRGBToLab = nullptr;
    PCMTransformRef fLabToRGB = nullptr;
    std::vector<uint8_t> fRGBProfile;
    std::vector<uint8_t> fLabProfile;
};
