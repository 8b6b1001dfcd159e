// The inverse-LUT builder: inverts the forward LUT of a colour engine (device
// RGB to working RGB) into the colorimetric inverse LUT (table 1) and the
// perceptual inverse LUT (table 2), both working RGB to device RGB.
//
// Inverse cells are four bytes: half the search distance (0 for an exact hit,
// 254 after a perceptual replacement), then device R, G, B. Device colours in
// the tables are packed R × 65536 + G × 256 + B.
#pragma once

#include "CByte3Interpolator.h"
#include "CSInfoMan.h"

#include <cstdint>
#include <vector>

class CColorEngine;

class CLutBuilder : public virtual CSInfoMan {
public:
    CLutBuilder();
    ~CLutBuilder() override;

    // Both inverse LUTs of the engine's store; false (nothing built) without a
    // LUT image.
    // With report clear the pass sends no progress (a second inversion
    // within the same build step).
    bool MakeHorsesLut(CColorEngine* engine, bool report = true);
    void DoCube();
    void SearchBestRGB(const uint8_t* target, int64_t* device, int64_t* distance);
    static int64_t GetRGBDistance(int64_t d1, int64_t d2, int64_t d3);
    static int64_t RGBBytesToInt(int64_t r, int64_t g, int64_t b, int64_t* packed = nullptr);

    bool MakePerceptualLut();
    bool AllocatePerceptualArrays();
    void FreePerceptualArrays();
    void ProcessFacePoints();
    void ProcessFaceRGB(int64_t r, int64_t g, int64_t b);
    bool ReplaceLutValue(long i, long j, long k, uint8_t* cell);
    void TestValue(int16_t hue, int16_t lightness, int16_t unused1 = 0, int16_t unused2 = 0);
    static int64_t GetHueLightnessOffset(int16_t hue, int16_t lightness);
    static void WrapTo360(int64_t* angle);
    static void WrapTo360(int16_t* angle);
    void ClipSaturationColors();
    void ClipPerceptualBlackAndWhite();
    void SearchBestHSL(long i, long j, long k, uint8_t* cell);
    bool GetRotation(const int64_t* colors, const long* whiteList, const long* blackList,
                     long size1, long size2, long size3, int64_t* rotation, bool* agree);

    // Hue by lightness tables: 360 × 256 entries.
    static constexpr long kHueLightnessEntries = 360 * 256;
    static constexpr int64_t kOutOfGamutThreshold = 5;

    // ---- Fields ----
    CColorEngine* fEngine = nullptr;
    int64_t fResolution = 0;
    int64_t fShift = 0;
    int64_t fThreshold = kOutOfGamutThreshold;
    int16_t* fSaturation = nullptr;  // -1 for empty
    int64_t* fDeviceColor = nullptr;
    int16_t fCurrentSaturation = 0;
    int64_t fBestDifference = 9999;
    int64_t fBestColor = 0;
    uint8_t fMode = 0;  // 0 face-point replacement, 1 hue search
    bool fReport = true;

private:
    // The engine's forward function: three device bytes to working RGB bytes.
    void Forward(const uint8_t* device, uint8_t* out) const;
    uint8_t* Cell(uint8_t* table, long i, long j, long k) const;
    void GridCoord(long i, long j, long k, uint8_t* c) const;
    // The ring search over new border positions only; see ReplaceLutValue.
    void TestRing(int16_t h, int16_t l, int16_t r);

    CByte3Interpolator fForward;
    bool fForwardFloat = false;
};
