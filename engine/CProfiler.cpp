// The profiling job: defaults, the parameter record, the slider maps and the
// normalisation of the measured patches. The build steps are in
// CProfilerBuild.cpp.
#include "CProfiler.h"

#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "LibSupport.h"

#include <algorithm>
#include <utility>

namespace {

// Added to the brightness step in InitProfilingFrom, so a record step of 0 becomes Gamma(-4, 1/40,
// 1/80) = 1 + 4/40 = 1.1 rather than 1.0.
constexpr int64_t kBrightnessOffset = -4;
// Caps tiles per row and tile rows so that n × n × tiles stays small and well inside int64 range
// before any product is taken.
constexpr int64_t kMaxTiles = 1024;

// Negative steps raise the gamma above 1 by `below` per step, positive steps lower it by `above`
// per step. For example, v = 8 with above = 1/80 gives 0.9. Nothing clamps the result, so v = 80
// with that rate gives 0.
float Gamma(int64_t v, double below, double above)
{
    double g = 1.0;
    if (v < 0)
        g = 1.0 + double(-v) * below;
    else if (v > 0)
        g = 1.0 - double(v) * above;
    return float(g);
}

// Exact float equality, used only to skip normalisation when the measured references already are
// the targets.
bool SameLab(const LabColor& x, const LabColor& y)
{
    return x.L == y.L && x.a == y.a && x.b == y.b;
}

// Whether the patch count, grid and chart layout fit together, so that every
// square array offset, every patch read and the reference patches (black 0,
// white 124 or 728) lie where the build expects them.
bool LayoutFits(int64_t count, int64_t n, int64_t tilesPerRow, int64_t tileRows)
{
    if (n != 5 && n != 9)
        return false;
    if (tilesPerRow < 1 || tileRows < 1 || tilesPerRow > kMaxTiles || tileRows > kMaxTiles)
        return false;
    const int64_t tiles = tilesPerRow * tileRows;
    const int64_t squares = n * n * tiles;
    // For example, 150 patches need 3 × 2 tiles (5 × 5 × 6 = 150), and 225 patches need 3 × 3
    // tiles.
    if (n == 5 && count >= 126) {
        // The five-level grid in the first 125 entries (three tiles to a row,
        // extra-rows layout), the extra patches after it.
        return (count == 150 || count == 225) && tilesPerRow == 3 && squares == count;
    }
    const bool skipBlank = n == 5 ? count < 126 : true;
    // A layout is straight when no tile is skipped, or when the nine-level grid fills exactly 729
    // squares. Otherwise one tile's n × n squares are left out: with n = 5 and 3 × 2 tiles, 150
    // squares less 25 gives the 125 patches.
    const bool straight = !skipBlank || squares == 729;
    const int64_t usableTiles = straight ? tiles : tiles - 1;
    const int64_t consumed = straight ? squares : squares - n * n;
    // At least n tiles must remain after the skipped one, and the patch count must match the
    // squares actually read.
    return usableTiles >= n && count == consumed;
}

}  // namespace

CProfiler::CProfiler() { SetDefaultParms(); }

// Releases the engines and arrays and restores the defaults, so the object can be destroyed after
// a failed build without extra cleanup.
CProfiler::~CProfiler() { FreeProfiling(true); }

// Only drops the pointers to the record's measurements and extra cells; it frees neither of them.
void CProfiler::SetDefaultParms()
{
    fBrightnessGamma = 1.0f;
    fContrast = 0;
    fSaturation = 0;
    std::fill_n(fBalanceGamma, 3, 1.0f);
    fLightBrightnessGamma = 1.0f;
    fLightTemperatureGamma = 1.0f;
    std::fill_n(fStepOffsets, 6, int64_t(0));
    fGridResolution = 9;
    fTilesPerRow = 3;
    fTileRows = 3;
    fFinalResolution = 33;
    fSquareSize = 60;
    fInset = 20;
    fHasRGBSetup = false;
    fMeasurements = nullptr;
    fExtraCells = nullptr;
    fPatchCount = 0;
}

void CProfiler::FreeProfiling(bool reset)
{
    // std::exchange nulls each pointer as it is deleted, so calling this again (DoMakeProfile,
    // then the destructor) deletes nothing twice.
    delete std::exchange(fMainEngine, nullptr);
    delete std::exchange(fA2B0Engine, nullptr);
    delete std::exchange(fA2B1Engine, nullptr);
    delete std::exchange(fRelativeEngine, nullptr);
    delete std::exchange(fColorSync, nullptr);
    fRGBArray = static_cast<int64_t*>(PMFreeIfPtr(fRGBArray));
    fLutLabArray = static_cast<float*>(PMFreeIfPtr(fLutLabArray));
    // DoMakeProfile passes false here, which keeps the gammas, contrast and saturation that
    // InitProfilingFrom derived.
    if (reset)
        SetDefaultParms();
}

bool CProfiler::InitProfilingFrom(ProfilerParms* record)
{
    // All checks come before any field is written, so a refused record leaves the job exactly as
    // it was.
    if (record == nullptr || record->measurements == nullptr)
        return false;
    const int64_t count = record->patchCount;
    if ((count == 225 || count == 150) && record->extraCells == nullptr)
        return false;
    if (!LayoutFits(count, record->gridResolution, record->tilesPerRow, record->tileRows))
        return false;

    fParms = record;
    fPatchCount = count;
    fMeasurements = record->measurements;
    if (count == 225 || count == 150)
        fExtraCells = record->extraCells;
    // The result is cleared up front, so a build that fails leaves no stale bytes in the record.
    record->resultBytes = nullptr;
    record->resultSize = 0;
    fStepOffsets[0] = kBrightnessOffset;

    fBrightnessGamma = Gamma(fStepOffsets[0] + record->brightnessStep, 1.0 / 40.0, 1.0 / 80.0);
    for (int c = 0; c < 3; ++c)
        fBalanceGamma[c] = Gamma(fStepOffsets[3 + c] + record->balanceSteps[c], 0.5 / 80.0,
                                 0.3333333134651184 / 80.0);
    fLightBrightnessGamma = Gamma(record->lightBrightnessStep, 1.0 / 20.0, 0.5 / 20.0);
    fLightTemperatureGamma = Gamma(record->lightTemperatureStep, 1.0 / 20.0, 0.5 / 20.0);
    fContrast = fStepOffsets[1] + record->contrastStep;
    // The saturation step is subtracted, so a record step of 5 with a zero offset gives -5.
    fSaturation = fStepOffsets[2] - record->saturationStep;
    return true;
}

int64_t CProfiler::LightBrightnessStep(int64_t slider)
{
    // The result is truncated toward zero: slider 20 becomes 30, then -9.9, then -4.95, and
    // finally -4.
    const float scaled = float(double(float(slider)) * 30.0 / 20.0);
    const float shifted = float(double(scaled) * -0.33);
    return int64_t(shifted * 0.5f);
}

int64_t CProfiler::LightTemperatureStep(int64_t slider)
{
    // Slider 20 becomes 40, then 13.2, then 3.3, and finally 3.
    const float scaled = float(double(float(slider)) * 40.0 / 20.0);
    const float shifted = float(double(scaled) * 0.33);
    return int64_t(shifted * 0.25f);
}

void CProfiler::NormalizeLab(const LabColor* source, LabColor* destination,
                             const LabColor* targetWhite, const LabColor* targetBlack,
                             const LabColor* measuredWhite, const LabColor* measuredBlack, bool,
                             bool, bool)
{
    // The source is copied first, so writing the destination cannot disturb the inputs when both
    // point to the same colour.
    const LabColor in = *source;
    const float range = measuredWhite->L - measuredBlack->L;
    float factor = 1.0f;
    if (range != 0.0f)
        factor = measuredWhite->L > 100.0f ? range / 100.0f : 100.0f / range;
    // Lightness is rescaled to 0–100 between the measured black and white. With white 95 and black
    // 5, the factor is 100/90, so L 50 gives t = 50. The a and b offsets are then blended from the
    // white offset (weight t) and the black offset (weight 100 − t).
    const float t = std::clamp((in.L - measuredBlack->L) * factor, 0.0f, 100.0f);
    const float da = (t * (measuredWhite->a - targetWhite->a) +
                      (100.0f - t) * (measuredBlack->a - targetBlack->a)) / 100.0f;
    const float db = (t * (measuredWhite->b - targetWhite->b) +
                      (100.0f - t) * (measuredBlack->b - targetBlack->b)) / 100.0f;
    destination->a = in.a - da;
    destination->b = in.b - db;
    destination->L = t * (targetWhite->L - targetBlack->L) / 100.0f + targetBlack->L;
}

void CProfiler::NormalizeProMeasurements(LabColor* measurements, int64_t graySet1Size,
                                         LabColor* graySet1, int64_t graySet2Size,
                                         LabColor* graySet2, CColorSyncEngine*)
{
    const int64_t n = fGridResolution;
    // This is the number of leading patches scanned and normalised: 124 on a five-level grid, 224
    // when 151 or more patches carry extras, and 728 on a nine-level grid.
    int64_t count = n == 5 && fPatchCount >= 151 ? 224 : 124;
    if (n >= 6)
        count = 728;
    LabColor* measuredWhite = &measurements[n >= 6 ? 728 : 124];
    LabColor* measuredBlack = &measurements[0];

    float lowest = 999.0f;
    for (int64_t x = 0; x < count; ++x)
        lowest = std::min(lowest, measurements[x].L);
    // If the black reference is not the darkest patch, it is pulled to 0.1 below the darkest,
    // never below 0. For example, a lowest L of 2.3 makes the black 2.2.
    if (measurements[0].L > lowest)
        measurements[0].L = std::max(0.0f, lowest - 0.1f);

    const LabColor& targetWhite = fParms->targetWhite;
    const LabColor& targetBlack = fParms->targetBlack;
    if (SameLab(targetWhite, *measuredWhite) && SameLab(targetBlack, *measuredBlack))
        return;
    // The references change as they are normalised: work from copies.
    const LabColor white = *measuredWhite, black = *measuredBlack;
    auto normalize = [&](LabColor* patches, int64_t size) {
        for (int64_t x = 0; x < size; ++x)
            NormalizeLab(&patches[x], &patches[x], &targetWhite, &targetBlack, &white, &black,
                         true, true, true);
    };
    normalize(measurements, count);
    // Gray sets are only taken at sizes 32 or 224, the same sizes the build integrates.
    if (graySet1 != nullptr && (graySet1Size == 32 || graySet1Size == 224))
        normalize(graySet1, graySet1Size);
    if (graySet2 != nullptr && (graySet2Size == 32 || graySet2Size == 224))
        normalize(graySet2, graySet2Size);
}

bool CProfiler::GetPaperRefs(CColorEngine* engine, CColorSyncEngine* colorSync, bool read)
{
    // The D50 white and a zero black are written before the checks, so callers get these defaults
    // even when the function returns false.
    fPaperWhite[0] = 0.9642;
    fPaperWhite[1] = 1.0;
    fPaperWhite[2] = 0.8249;
    std::fill_n(fPaperBlack, 3, 0.0);
    if (!read || engine == nullptr || colorSync == nullptr)
        return false;
    engine->GetMeasuredRefs(colorSync, fPaperWhite, fPaperBlack);
    return true;
}

double CProfiler::SliderToGamma(int64_t step, float gamma, float low, float high, float divisor)
{
    // A negative step moves the gamma toward `high` and a positive step toward `low`, by
    // step/divisor of the gap. With gamma 1, low 0.5, high 2 and divisor 10, step −5 gives 1.5 and
    // step 5 gives 0.75.
    const double g = gamma;
    if (step == 0)
        return g;
    if (step < 0)
        return g + (double(high) - g) * double(-step) / double(divisor);
    return g - (g - double(low)) * double(step) / double(divisor);
}

bool CProfiler::NormalizeRGBLabNew(const LabColor* source, LabColor* destination,
                                   const LabColor* ref1, const LabColor* ref2,
                                   const LabColor* ref3, const LabColor* ref4,
                                   const LabColor* ref5, CColorEngine* engine,
                                   CColorSyncEngine* colorSync)
{
    if (source == nullptr || destination == nullptr || ref1 == nullptr || ref2 == nullptr ||
        ref3 == nullptr || ref4 == nullptr || ref5 == nullptr || engine == nullptr ||
        colorSync == nullptr)
        return false;
    // References: target high, target low, source high, source low, mid.
    const LabColor* refs[5] = {ref1, ref2, ref3, ref4, ref5};
    int64_t rgb[5][3];
    // All five references and the source go to RGB through colorSync. Each channel is then
    // stretched independently and converted back to Lab.
    for (int r = 0; r < 5; ++r)
        colorSync->LabToRGB(refs[r]->L, refs[r]->a, refs[r]->b, &rgb[r][0], &rgb[r][1],
                            &rgb[r][2]);
    int64_t value[3] = {0, 0, 0};
    colorSync->LabToRGB(source->L, source->a, source->b, &value[0], &value[1], &value[2]);
    for (int c = 0; c < 3; ++c) {
        // The channel value is narrowed to a byte here, so StretchComponent sees only its low
        // eight bits.
        unsigned char v = static_cast<unsigned char>(value[c]);
        const long th = rgb[0][c], tl = rgb[1][c], sh = rgb[2][c], sl = rgb[3][c], mid = rgb[4][c];
        value[c] = CColorEngine::StretchComponent(&v, &th, &tl, &sh, &sl, &mid);
    }
    float lab[3];
    colorSync->RGBToLab(value, lab);
    *destination = {lab[0], lab[1], lab[2]};
    return true;
}

// Static wrapper that discards PMFreeIfPtr's result.
void CProfiler::FreeProfilePtr(void* p) { PMFreeIfPtr(p); }
