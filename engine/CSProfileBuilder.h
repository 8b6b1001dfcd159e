// The profile writer: the colour engines of a finished build into the bytes of
// an ICC version 2 RGB printer profile (header, six LUT tags, gamut, white and
// black points, copyright and description), assembled in one of our mutable
// profiles and serialised in tag creation order.
#pragma once

#include "CSInfoMan.h"
#include "PCM.h"

#include <cstdint>
#include <ctime>
#include <vector>

class CColorEngine;

// The lut8Type and lut16Type tag buffers as the writer fills them.
struct CMLut8Type {
    uint8_t* bytes;
};
struct CMLut16Type {
    uint8_t* bytes;
};

class CSProfileBuilder : public virtual CSInfoMan {
public:
    CSProfileBuilder();
    ~CSProfileBuilder() override;

    // Blend levels of the inverse tags (0 colorimetric alone, 100 perceptual alone).
    static constexpr long kPerceptualLevel = 50;
    static constexpr long kColorimetricLevel = 100;
    static constexpr long kSaturationLevel = 0;

    // 0 with the profile's size and bytes (PMNewPtr memory, the caller's to free);
    // otherwise the failing step's code, the size 0 and the bytes untouched.
    // inverseEngine1, when given, is the inverted media-relative table that
    // B2A1 is written from (else the main engine). The CMYK engine, the second
    // inverse engine, the second description, the device flag, the intent
    // strength, the CMYK flag and the gamut flag describe forms of profile this
    // system never builds and have no effect.
    int32_t MakeColorSyncProfile(CColorEngine* mainEngine, CColorEngine* a2b0Engine,
                                 CColorEngine* a2b1Engine, const double* whitePoint,
                                 const double* blackPoint, CColorEngine* cmykEngine,
                                 CColorEngine* inverseEngine1, CColorEngine* inverseEngine2,
                                 long* sizeOut, uint8_t** bytesOut, const char* description,
                                 const char* unicodeDescription, bool rgbDevice,
                                 long intentStrength, bool cmyk, bool withGamut, bool outputOnly,
                                 bool lut16, bool intentSwitch);
    void FillInHeader(ProfileHeader* header, bool outputOnly);
    int32_t Make3DLut(CColorEngine* engine, PCMProfileRef profile, uint32_t tag, bool lut16);
    int32_t MakeGamutTag(CColorEngine* mainEngine, PCMProfileRef profile);
    int32_t MakeXYZTag(PCMProfileRef profile, uint32_t tag, double X, double Y, double Z);
    int32_t MakeCopyRightTag(PCMProfileRef profile);
    int32_t MakeProfileDescriptionTag(PCMProfileRef profile, const char* description);

    static uint8_t* InitLut8(CMLut8Type* lut, long inputs, long outputs, long gridPoints);
    static uint8_t* InitLut16(CMLut16Type* lut, long inputs, long outputs, long gridPoints);
    static void Finish3DLut(uint8_t* position, long outputs, bool lut16);
    static long Get3DLutSize(long inputs, long outputs, long clutBytes, long* size, bool lut16);
    int32_t CopyHorsesToCSLut(CColorEngine* engine, long lutIndex, PCMProfileRef profile,
                              uint32_t tag, bool lut16);

    // The local time the header's date is taken from; tests fix it.
    using Clock = std::tm (*)();
    static void SetClock(Clock clock);
    static std::tm LocalNow();

    // The copyright text of every profile.
    static const char* CopyrightText();

private:
    // The Lab colours that the grid points of an inverse tag stand for: the
    // 8-bit form's grid, the 16-bit form's (the version 2 words), or the
    // 16-bit form's media-relative one, whose lightness table puts L 100 on
    // the last grid point.
    enum class LabGrid { kBytes, kWords, kWhiteWords };
    static LabGrid InverseGrid(bool lut16, bool mediaRelative);
    // Make3DLut with the inverse tags' working RGB of the Lab grid, shared by
    // the B2A tags of one profile and grid (null: computed here). A
    // media-relative inverse tag (B2A1) in the 16-bit form has the grid on
    // which the media white, Lab (100, 0, 0), is a grid point: the one that
    // is device white.
    int32_t Make3DLut(CColorEngine* engine, PCMProfileRef profile, uint32_t tag, bool lut16,
                      const float* labGridRGB, bool mediaRelative);
    // A 3-in, 3-out LUT of n points a side in buffer, headers and input tables
    // written; the grid's first byte, or null when the memory is not there.
    static uint8_t* New3DLut(std::vector<uint8_t>* buffer, long n, bool lut16);
    // The working RGB (unrounded, 0 to 255) of the n³ Lab colours that the
    // grid points of an inverse tag stand for, in grid order.
    std::vector<float> LabGridRGB(long n, LabGrid grid);
    // The same, kept from the last build with the same RGB set-up and grid
    // (one of each grid).
    const std::vector<float>& CachedLabGridRGB(long n, LabGrid grid);
    static Clock sClock;
};
