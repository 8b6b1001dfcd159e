// The profiling job: one at a time, created by the engine interface and kept
// across builds. A build takes one ProfilerParms record, normalises the
// measured patches to the target paper white and black, fills a forward LUT
// from them, derives the A2B0 and A2B1 companions, applies the adjustments,
// inverts the main LUT and has the writer produce the profile bytes.
#pragma once

#include "LabColor.h"
#include "ProfilerParms.h"

#include <cstdint>

class CColorEngine;
class CColorSyncEngine;

class CProfiler {
public:
    // Step codes of DoMakeProfile.
    static constexpr int64_t kLutFailed = -1000;
    static constexpr int64_t kNoMemory = -1110;
    static constexpr int64_t kRGBSetupFailed = -1120;
    static constexpr int64_t kScanFailed = -1160;
    static constexpr int64_t kResolutionFailed = -1200;
    static constexpr int64_t kAdjustmentFailed = -1210;
    static constexpr int64_t kInverseFailed = -1220;

    CProfiler();
    virtual ~CProfiler();
    CProfiler(const CProfiler&) = delete;
    CProfiler& operator=(const CProfiler&) = delete;

    void SetDefaultParms();
    // Releases the build's engines and arrays; with reset, the defaults come back.
    void FreeProfiling(bool reset);
    // Whether colour management is available: always.
    bool CheckCMS() const { return true; }
    // True when the record can be built from: measurements given, a patch count,
    // grid and chart layout that fit together (125 patches on a five-level grid
    // with one blank tile, 150 or 225 with their extra cell list, 729 on a
    // nine-level grid, or any layout of those grids that consumes exactly the
    // patches given). Refusing changes nothing.
    bool InitProfilingFrom(ProfilerParms* record);
    // 0 or a step code; the caller frees the working state afterwards.
    int64_t DoMakeProfile();
    bool ApplySlidersTo(CColorEngine* engine, bool* status, int64_t resolution, bool relative,
                        bool black, bool white);
    void NormalizeProMeasurements(LabColor* measurements, int64_t graySet1Size,
                                  LabColor* graySet1, int64_t graySet2Size, LabColor* graySet2,
                                  CColorSyncEngine* unused);
    // Maps the measured white and black onto the target ones; a measured white
    // as dark as the measured black gives no lightness scale. Source and
    // destination may be the same. The build sets all three flags, which this
    // form assumes.
    static void NormalizeLab(const LabColor* source, LabColor* destination,
                             const LabColor* targetWhite, const LabColor* targetBlack,
                             const LabColor* measuredWhite, const LabColor* measuredBlack,
                             bool stretch, bool neutralise, bool blackPoint);
    bool GetPaperRefs(CColorEngine* engine, CColorSyncEngine* colorSync, bool read);
    static double SliderToGamma(int64_t step, float gamma, float low, float high, float divisor);
    static int64_t SliderToSaturation(int64_t a, int64_t b) { return b - a; }
    bool NormalizeRGBLabNew(const LabColor* source, LabColor* destination, const LabColor* ref1,
                            const LabColor* ref2, const LabColor* ref3, const LabColor* ref4,
                            const LabColor* ref5, CColorEngine* engine,
                            CColorSyncEngine* colorSync);
    static void FreeProfilePtr(void* p);

    // The viewing-light sliders as the record's steps.
    static int64_t LightBrightnessStep(int64_t slider);
    static int64_t LightTemperatureStep(int64_t slider);

    // ---- Fields ----
    ProfilerParms* fParms = nullptr;
    float fBrightnessGamma = 1.0f;
    int64_t fContrast = 0;
    int64_t fSaturation = 0;
    float fBalanceGamma[3] = {1.0f, 1.0f, 1.0f};
    float fLightBrightnessGamma = 1.0f;
    float fLightTemperatureGamma = 1.0f;
    // Brightness, contrast, saturation and the three balance offsets.
    int64_t fStepOffsets[6] = {0, 0, 0, 0, 0, 0};
    bool fStatus = true;
    double fPaperWhite[3] = {0.9642, 1.0, 0.8249};
    double fPaperBlack[3] = {0.0, 0.0, 0.0};
    int64_t fGridResolution = 9;
    int64_t fTilesPerRow = 3;
    int64_t fTileRows = 3;
    int64_t fFinalResolution = 33;
    int64_t fSquareSize = 60;
    int64_t fInset = 20;
    bool fHasRGBSetup = false;
    CColorEngine* fMainEngine = nullptr;
    CColorEngine* fA2B0Engine = nullptr;
    CColorEngine* fA2B1Engine = nullptr;
    // The A2B1 table in working RGB, inverted for B2A1 (media-relative Lab in).
    CColorEngine* fRelativeEngine = nullptr;
    CColorSyncEngine* fColorSync = nullptr;
    int64_t* fRGBArray = nullptr;
    LabColor* fMeasurements = nullptr;
    float* fLutLabArray = nullptr;
    const uint64_t* fExtraCells = nullptr;
    int64_t fPatchCount = 0;

private:
    int64_t BuildForwardLuts();
    int64_t ApplyAdjustments();
    int64_t MakeRelativeInverse();
    int64_t WriteProfile();
};
