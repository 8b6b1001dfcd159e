// The build steps of the profiling job: forward LUTs from the measurements, the
// adjustments, the inverse LUTs and the profile.
#include "CProfiler.h"

#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "LibSupport.h"
#include "ZKSpectroGlobals.h"

#include <cstring>
#include <new>

namespace {

void Progress(char label, int64_t step)
{
    const uint8_t text[2] = {1, uint8_t(label)};
    ZK_Spectro_ProgressCallback(text, step, 4);
}

bool GraySize(int64_t size) { return size == 32 || size == 224; }

}  // namespace

int64_t CProfiler::DoMakeProfile()
{
    fStatus = true;
    Progress('1', 1);
    FreeProfiling(false);
    try {
        fMainEngine = new CColorEngine();
        fA2B1Engine = new CColorEngine();
        fA2B0Engine = new CColorEngine();
        fColorSync = new CColorSyncEngine();
    } catch (const std::bad_alloc&) {
        return kLutFailed;
    }

    // Every later step converts through the RGB set-up: without a working one
    // there is nothing to build from.
    const ProfilerParms& p = *fParms;
    if (p.rgbProfile1 == nullptr ||
        !fColorSync->UseRGBSetup(p.rgbProfile1, p.rgbLength1, p.rgbProfile2, p.rgbLength2))
        return kRGBSetupFailed;
    fHasRGBSetup = true;

    if (int64_t code = BuildForwardLuts(); code != 0)
        return code;
    if (int64_t code = ApplyAdjustments(); code != 0)
        return code;
    if (!fColorSync->MakeHorsesLut(fMainEngine))
        return kInverseFailed;
    if (int64_t code = MakeRelativeInverse(); code != 0)
        return code;
    return WriteProfile();
}

// Steps 4 to 16: the square arrays, the main LUT from the measurements and the
// A2B0 and A2B1 companions at the final resolution.
int64_t CProfiler::BuildForwardLuts()
{
    const ProfilerParms& p = *fParms;
    fGridResolution = p.gridResolution;
    fTilesPerRow = p.tilesPerRow;
    fTileRows = p.tileRows;
    const int64_t n = fGridResolution;
    const long squares = long(n * n * fTilesPerRow * fTileRows);
    fRGBArray = static_cast<int64_t*>(PMNewPtr(squares * 8));
    fLutLabArray = static_cast<float*>(PMNewPtr(squares * 36));
    if (fRGBArray == nullptr || fLutLabArray == nullptr)
        return kNoMemory;

    if (!fMainEngine->BecomeIdentity(long(n), 0) || !fA2B0Engine->BecomeIdentity(long(n), 1))
        return kLutFailed;
    const bool extraRows = n == 5 && fPatchCount >= 126;
    const long factor = extraRows ? 2 : 0;
    fMainEngine->SetupScannerCalImage(long(n), long(fSquareSize), long(fInset), long(fTilesPerRow),
                                      long(fTileRows), factor);
    fA2B0Engine->SetupScannerCalImage(long(n), long(fSquareSize), long(fInset), long(fTilesPerRow),
                                      long(fTileRows), factor);
    const bool skipBlank = n == 5 ? fPatchCount < 126 : true;

    NormalizeProMeasurements(fMeasurements, p.graySet1Size, p.graySet1, p.graySet2Size,
                             p.graySet2, fColorSync);
    if (!fMainEngine->ConvertMeasurementsToRGB(fMeasurements, fRGBArray, fLutLabArray, long(n),
                                               fColorSync, skipBlank))
        return kScanFailed;
    if (!fMainEngine->ConvertScanToFwdLut(0, nullptr, fRGBArray, 0, 0, 0, false))
        return kScanFailed;

    // The paper white and black are read from the measurements below, not
    // from this table's 8-bit working RGB.

    if (!fMainEngine->BecomeIdentity(long(n), 1) ||
        !fMainEngine->ConvertMeasurementsToFwdLut(0, fLutLabArray, false))
        return kLutFailed;
    if (extraRows) {
        if (!fMainEngine->AdjustResolutionTo(9))
            return kResolutionFailed;
        if (!fMainEngine->IntegrateExtraMeasurements(fLutLabArray, long(fPatchCount), fExtraCells))
            return kLutFailed;
    }
    if (GraySize(p.graySet1Size) || GraySize(p.graySet2Size)) {
        if (!fMainEngine->AdjustResolutionTo(long(fFinalResolution)))
            return kResolutionFailed;
        if (GraySize(p.graySet1Size) &&
            !fMainEngine->IntegrateExtraGrays(p.graySet1, long(p.graySet1Size), fColorSync))
            return kLutFailed;
        if (GraySize(p.graySet2Size) &&
            !fMainEngine->IntegrateExtraGrays2(p.graySet2, long(p.graySet2Size), fColorSync))
            return kLutFailed;
    }

    // The media white and black points are the measured colours themselves;
    // A2B1 holds the measurements relative to that paper (ICC media-relative
    // colorimetry), so that a colour engine's absolute intent, which scales
    // by the white point, gives the measurements back.
    if (!fMainEngine->GetMeasuredFloatRefs(fPaperWhite, fPaperBlack))
        return kLutFailed;
    const bool neutral = p.absoluteGrays == 0;
    if (!fA2B1Engine->LoadLutPtr(fMainEngine->image) ||
        !fA2B1Engine->NormalizeToMediaWhite(fPaperWhite) ||
        !fMainEngine->NormalizeForwardLut(nullptr, true, neutral, false, true) ||
        !fMainEngine->BecomeRGB(fColorSync) || !fA2B0Engine->LoadLutPtr(fMainEngine->image))
        return kLutFailed;
    if (!fA2B1Engine->AdjustResolutionTo(long(fFinalResolution)) ||
        !fA2B0Engine->AdjustResolutionTo(long(fFinalResolution)))
        return kResolutionFailed;
    return 0;
}

// Steps 17 and 18: the adjustments on the main engine and, unless only the
// output direction takes them, on the A2B1 and A2B0 engines.
int64_t CProfiler::ApplyAdjustments()
{
    const long resolution = long(fFinalResolution);
    if (!ApplySlidersTo(fMainEngine, &fStatus, resolution, false, false, false))
        return kAdjustmentFailed;
    if (fParms->outputOnly != 0)
        return 0;
    CColorEngine* companions[2] = {fA2B1Engine, fA2B0Engine};
    for (CColorEngine* engine : companions) {
        // The adjustments work on working RGB: a companion still in LUT Lab
        // that cannot become RGB cannot take them.
        if (engine->kind == 1 && !engine->BecomeRGB(fColorSync))
            return kAdjustmentFailed;
        if (!ApplySlidersTo(engine, &fStatus, resolution, engine == fA2B1Engine, false, false))
            return kAdjustmentFailed;
    }
    return 0;
}

// B2A1 is the inverse of A2B1 itself: a colour engine hands the colorimetric
// tags media-relative Lab, whose black is the paper's black, not L* 0. The
// A2B1 table (with the adjustments, which the output direction always takes)
// is inverted like the main one.
int64_t CProfiler::MakeRelativeInverse()
{
    try {
        fRelativeEngine = new CColorEngine();
    } catch (const std::bad_alloc&) {
        return kLutFailed;
    }
    if (!fRelativeEngine->LoadLutPtr(fA2B1Engine->image))
        return kLutFailed;
    if (fRelativeEngine->kind == 1) {
        if (!fRelativeEngine->BecomeRGB(fColorSync))
            return kLutFailed;
        if (!ApplySlidersTo(fRelativeEngine, &fStatus, long(fFinalResolution), true, false, false))
            return kAdjustmentFailed;
    }
    if (!fColorSync->MakeHorsesLut(fRelativeEngine, false))
        return kInverseFailed;
    return 0;
}

int64_t CProfiler::WriteProfile()
{
    const ProfilerParms& p = *fParms;
    char description[256] = {};
    if (p.description != nullptr)
        std::memcpy(description, p.description + 1, p.description[0]);
    Progress('4', 4);
    long size = 0;
    uint8_t* bytes = nullptr;
    const int32_t code = fColorSync->MakeColorSyncProfile(
        fMainEngine, fA2B0Engine, fA2B1Engine, fPaperWhite, fPaperBlack, nullptr,
        fRelativeEngine, nullptr, &size, &bytes, description, nullptr, true, -1, false, true,
        p.outputOnly != 0, p.lut16 != 0, p.intentSwitch != 0);
    if (code != 0) {
        fParms->resultBytes = nullptr;
        fParms->resultSize = 0;
        return code;
    }
    fParms->resultBytes = bytes;
    fParms->resultSize = size;
    FreeProfiling(true);
    return 0;
}

bool CProfiler::ApplySlidersTo(CColorEngine* engine, bool* status, int64_t resolution,
                               bool relative, bool black, bool white)
{
    const ProfilerParms& p = *fParms;
    auto step = [&](auto&& operation) {
        if (*status)
            *status = operation();
    };
    if (p.toneCurve != nullptr)
        step([&] { return engine->ApplyPSCurveToForwardLut(p.toneCurve); });
    if (p.shadowDetail != 0)
        step([&] { return engine->ApplyShadowCurveToForwardLut(long(p.shadowDetail), true); });
    if (p.highlightDetail != 0)
        step([&] { return engine->ApplyHighlightCurveToForwardLut(long(p.highlightDetail), true); });
    const int64_t* ht = p.highlightTints;
    if (ht[0] != 0 || ht[1] != 0 || ht[2] != 0)
        step([&] {
            return engine->ApplyHighlightTintsToForwardLut(long(ht[0]), long(ht[1]), long(ht[2]),
                                                           true);
        });
    const int64_t* st = p.shadowTints;
    if (st[0] != 0 || st[1] != 0 || st[2] != 0)
        step([&] {
            return engine->ApplyShadowTintsToForwardLut(long(st[0]), long(st[1]), long(st[2]), true);
        });
    struct GammaStep {
        float gamma;
        bool c1, c2, c3;
    };
    const GammaStep gammas[6] = {
        {fBrightnessGamma, true, true, true},    {fLightBrightnessGamma, true, true, true},
        {fBalanceGamma[0], true, false, false},  {fBalanceGamma[1], false, true, false},
        {fBalanceGamma[2], false, false, true},  {fLightTemperatureGamma, true, false, false},
    };
    for (const GammaStep& g : gammas)
        if (g.gamma != 1.0f)
            step([&] { return engine->ApplyGammaToForwardLut(g.gamma, g.c1, g.c2, g.c3, relative); });
    if (fContrast != 0)
        step([&] { return engine->ApplyContrastToForwardLut(long(fContrast)); });
    if (fSaturation != 0)
        step([&] { return engine->ApplySaturationToForwardLut(fColorSync, long(fSaturation)); });
    step([&] {
        engine->SetBlend(0);
        engine->AdjustResolutionTo(long(resolution));
        engine->SetInterpolationType(0);
        return true;
    });
    if (black || white)
        step([&] { return engine->FixBlackAndWhite(black, white); });
    return *status;
}
