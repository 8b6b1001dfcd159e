// The shared virtual base of the colour-sync engine's parts: the conversion
// interface that the colour-space manager implements and the LUT builder and the
// profile writer call.
#pragma once

#include "PCM.h"

#include <cstdint>
#include <vector>

// Code of the last colour-management call and of each profile-writer step.
extern "C" __attribute__((visibility("default"))) int32_t gErr;

class CSInfoMan {
public:
    CSInfoMan();
    virtual ~CSInfoMan();
    CSInfoMan(const CSInfoMan&) = delete;
    CSInfoMan& operator=(const CSInfoMan&) = delete;

    // The conversion interface, in table order.
    virtual bool SetupConversions(int64_t intent, bool* answerA = nullptr, bool* answerB = nullptr,
                                  PCMProfileRef rgbProfile = nullptr, int64_t length = 0) = 0;
    virtual int64_t GetRenderingIntent() = 0;
    virtual void XYZToLab(const float* xyz, float* lab, bool clip, bool normalised, double Xn,
                          double Yn, double Zn) = 0;
    virtual void LabToByteLab(const float* lab, uint8_t* byteLab) = 0;
    virtual void RGBToCMRGB(int64_t r, int64_t g, int64_t b, PCMRGBColor* out) = 0;
    virtual void CMRGBtoRGB(const PCMRGBColor& in, int64_t* r, int64_t* g, int64_t* b) = 0;
    virtual void CMRGBtoRGB(const PCMRGBColor& in, float* rgb, bool round) = 0;
    virtual void CMLabtoLab(const PCMLabColor& in, float* lab) = 0;
    virtual void RGBToLab(const uint8_t* rgb, uint8_t* byteLab) = 0;
    virtual void RGBToLab(const uint16_t* rgbWords, int16_t* labWords) = 0;
    virtual void RGBToLab(const float* rgb, PCMLabColor* lab) = 0;
    virtual void LabToXYZ(const float* lab, float* xyz) = 0;
    virtual void LabToRGB(const float* lab, float* rgb) = 0;
    virtual void LabToRGB(const uint8_t* byteLab, uint8_t* rgb) = 0;
    virtual void LabToRGB(const int16_t* labWords, uint16_t* rgbWords) = 0;
    virtual void LabToRGB(const uint8_t* byteLab, float* rgb, bool round) = 0;
    virtual void LabToCMYK(PCMTransformRef transform, const uint8_t* byteLab, uint8_t* cmyk) = 0;
    virtual void RGB2HSL(int64_t r, int64_t g, int64_t b, uint16_t* hsl) = 0;
    virtual void RGB2HSL(int64_t r, int64_t g, int64_t b, float* hsl) = 0;
    virtual void RGB2HSL(const uint8_t* rgb, uint16_t* hsl) = 0;
    virtual void RGB2HSL(const uint8_t* rgb, float* hsl) = 0;
    virtual void RGB2HSL(const uint8_t* rgb, int64_t* h, int64_t* s, int64_t* l) = 0;
    virtual void HSL2RGB(int64_t h, int64_t s, int64_t l, uint8_t* rgb) = 0;
    virtual void HSL2RGB(const float* hsl, uint8_t* rgb) = 0;
    // Many colours at once, each exactly as its one-colour form above gives it
    // (three bytes or values per colour); one colour-management call for all.
    virtual void RGBToLab(const uint8_t* rgb, uint8_t* byteLab, long count) = 0;
    virtual void RGBToLab(const float* rgb, PCMLabColor* lab, long count) = 0;
    virtual void LabToRGB(const uint8_t* byteLab, uint8_t* rgb, long count) = 0;
    virtual void ModifyProfileHeader(PCMProfileRef profile, int64_t intent, bool* answerA = nullptr,
                                     bool* answerB = nullptr) = 0;
    // The RGB set-up's working-space and Lab profile bytes (empty without a
    // set-up): two set-ups with the same bytes convert alike.
    virtual const std::vector<uint8_t>& RGBSetupProfile(bool lab) const = 0;

    // Grid index to byte coordinate: index << shift, at most 255.
    static void LutToFullCoord(int64_t i, int64_t j, int64_t k, int64_t shift, int64_t* c1,
                               int64_t* c2, int64_t* c3);
    static void LutToFullCoord(int64_t i, int64_t j, int64_t k, int64_t l, int64_t shift,
                               int64_t* c1, int64_t* c2, int64_t* c3, int64_t* c4);
    static float fmax(float a, float b, float c);
    static float fmin(float a, float b, float c);

    bool IsReady() const { return fReady == 1; }

protected:
    uint8_t fReady = 1;
    // Channel byte to float, 0.0 to 255.0.
    const float* fFloatLut = nullptr;

private:
    static float sFloatLut[256];
    static bool sFloatLutFilled;
};
