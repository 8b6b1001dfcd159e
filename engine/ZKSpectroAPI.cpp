// Exported ZK_Spectro_ functions of the engine library.
#include "ZKSpectro.h"

#include "APIGuard.h"
#include "CColorSyncEngine.h"
#include "CProfiler.h"
#include "LibSupport.h"
#include "ZKJX3Globals.h"
#include "ZKSpectroGlobals.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// First registration wins.
template <typename Proc>
int64_t Register(Proc& slot, Proc proc, int64_t success)
{
    // A slot that is already set keeps its proc, so a second registration gets kStatusFailed until
    // the matching ZK_Spectro_Free...Callback clears it. Registering nullptr into an empty slot
    // succeeds and leaves the slot empty, so the next registration also succeeds.
    if (slot != nullptr)
        return kStatusFailed;
    slot = proc;
    // success differs per slot: 0 for most of them, and ZK_SPECTRO_PROGRESS_STEPS for the progress
    // slot.
    return success;
}

// Both the engine and a successful UseRGBSetup are needed. gHasConversions is cleared by every
// UseRGBSetup call and by FreeProfiling, so a failed set-up or a freed job turns the conversions
// off.
bool ConversionsReady() { return gCSEngine != nullptr && gHasConversions != 0; }

}  // namespace

extern "C" {

ZK_API double ZK_Spectro_GetVersion(void) { return 3.0; }

ZK_API int64_t ZK_Spectro_Init(void)
{
    // Only the first call in a process sets the flag. Nothing clears it, ZK_Spectro_Cleanup
    // included, so every later call gets kFalse.
    if (gZK_Spectro_Initialized != 0)
        return kFalse;
    gZK_Spectro_Initialized = 1;
    // Starts with no build result, so the first BuildProfile's PMFreeIfPtr has nothing to release.
    gProfilerParms.resultBytes = nullptr;
    return kTrue;
}

ZK_API void ZK_Spectro_Cleanup(void) {}

ZK_API int64_t ZK_Spectro_SetupAlertCallback(ZK_AlertCallbackProc proc)
{
    return Register(fAlertCallbackProc, proc, 0);
}

ZK_API int64_t ZK_Spectro_SetupProgressCallback(ZK_ProgressCallbackProc proc)
{
    return Register(fProgressCallbackProc, proc, ZK_SPECTRO_PROGRESS_STEPS);
}

ZK_API int64_t ZK_Spectro_SetupColorCallback(ZK_ColorCallbackProc proc)
{
    return Register(fColorCallbackProc, proc, 0);
}

ZK_API int64_t ZK_Spectro_SetupRGBtoLabCallback(ZK_RGBtoLabCallbackProc proc)
{
    return Register(fRGBtoLabCallbackProc, proc, 0);
}

ZK_API int64_t ZK_Spectro_SetupLabToRGBCallback(ZK_LabToRGBCallbackProc proc)
{
    return Register(fLabToRGBCallbackProc, proc, 0);
}

ZK_API int64_t ZK_Spectro_SetupLRC(ZK_LRCProc proc) { return Register(fLRCProc, proc, 0); }

ZK_API int64_t ZK_Spectro_SetupJX3MouseClickCallback(ZK_JX3MouseClickCallbackProc proc)
{
    // Unlike Register, this keeps the first callback without reporting a refusal, and it registers
    // the forwarder again on every call. Its result comes from the transport, not from a slot
    // status.
    if (fJX3MouseClickCallbackProc == nullptr)
        fJX3MouseClickCallbackProc = proc;
    // The transport is handed ZK_JX3_MouseCallback rather than proc, so clearing the slot later
    // stops the presses without touching the transport.
    return RegisterJX3ButtonForwarder(&ZK_JX3_MouseCallback);
}

ZK_API void ZK_JX3_MouseCallback(int32_t button)
{
    // Presses that arrive after ZK_Spectro_FreeJX3MouseClickCallback are dropped here.
    if (fJX3MouseClickCallbackProc != nullptr)
        fJX3MouseClickCallbackProc(button);
}

// Clearing a slot lets the next Setup call register again; until then the slot's dispatcher
// returns 0.
ZK_API void ZK_Spectro_FreeAlertCallback(void) { fAlertCallbackProc = nullptr; }
ZK_API void ZK_Spectro_FreeProgressCallback(void) { fProgressCallbackProc = nullptr; }
ZK_API void ZK_Spectro_FreeColorCallback(void) { fColorCallbackProc = nullptr; }
ZK_API void ZK_Spectro_FreeRGBtoLabCallback(void) { fRGBtoLabCallbackProc = nullptr; }
ZK_API void ZK_Spectro_FreeLabToRGBCallback(void) { fLabToRGBCallbackProc = nullptr; }
ZK_API void ZK_Spectro_FreeLRCCallback(void) { fLRCProc = nullptr; }
ZK_API void ZK_Spectro_FreeJX3MouseClickCallback(void) { fJX3MouseClickCallbackProc = nullptr; }

ZK_API int64_t ZK_Spectro_InitProfiling(uint8_t* hasCMS)
{
    *hasCMS = 0;
    // *hasCMS is zeroed first, so a refused call reports 0. If either object is left from an
    // earlier call, the call is refused; ZK_Spectro_FreeProfiling must run first.
    if (gSpectroProfiler != nullptr || gCSEngine != nullptr)
        return kFalse;
    return Guarded(kFalse, [&] {
        // Both objects stay owned by unique_ptr until CheckCMS has returned. A throw before the
        // releases therefore destroys both and leaves both globals null.
        auto job = std::make_unique<CProfiler>();
        auto engine = std::make_unique<CColorSyncEngine>();
        *hasCMS = job->CheckCMS() ? 1 : 0;
        gSpectroProfiler = job.release();
        gCSEngine = engine.release();
        return kTrue;
    });
}

ZK_API int64_t ZK_Spectro_UseRGBSetup(const uint8_t* profile1, int64_t length1,
                                      const uint8_t* profile2, int64_t length2)
{
    // Cleared before the engine check, so a call without an engine also leaves the conversions
    // off.
    gHasConversions = 0;
    if (gCSEngine == nullptr)
        return kFalse;
    return Guarded(kFalse, [&] {
        // The flag records the engine's answer. For example, a rejected profile pair gives 0, and
        // RGB2Lab, Lab2RGB and XYZ2RGB then return kFalse without writing their outputs.
        gHasConversions = gCSEngine->UseRGBSetup(profile1, length1, profile2, length2) ? 1 : 0;
        return int64_t(gHasConversions);
    });
}

ZK_API int64_t ZK_Spectro_RGB2Lab(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb)
{
    if (!ConversionsReady())
        return kFalse;
    return Guarded(kFalse, [&] {
        gCSEngine->RGBToLab(r, g, b, L, a, bb);
        return kTrue;
    });
}

ZK_API int64_t ZK_Spectro_Lab2RGB(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb)
{
    if (!ConversionsReady())
        return kFalse;
    return Guarded(kFalse, [&] {
        gCSEngine->LabToRGB(L, a, b, r, g, bb);
        return kTrue;
    });
}

ZK_API int64_t ZK_Spectro_XYZ2RGB(float X, float Y, float Z, int64_t* r, int64_t* g, int64_t* b,
                                  uint8_t d50)
{
    if (!ConversionsReady())
        return kFalse;
    return Guarded(kFalse, [&] {
        const float xyz[3] = {X, Y, Z};
        float lab[3];
        // The reference white on the 0 to 100 scale is chosen by d50: 96.421/100/82.524 when it is
        // non-zero, else 94.809/100/107.307.
        if (d50 != 0)
            gCSEngine->XYZToLab(xyz, lab, true, false, 96.421, 100.0, 82.524);
        else
            gCSEngine->XYZToLab(xyz, lab, true, false, 94.809, 100.0, 107.307);
        // The Lab computed from the chosen white goes through the same Lab-to-RGB path as
        // ZK_Spectro_Lab2RGB.
        gCSEngine->LabToRGB(lab[0], lab[1], lab[2], r, g, b);
        return kTrue;
    });
}

ZK_API int64_t ZK_Spectro_BuildProfile(
    int64_t brightness, int64_t contrast, int64_t saturation, int64_t balance1, int64_t balance2,
    int64_t balance3, int64_t lightBrightness, int64_t lightTemperature, uint8_t outputOnly,
    uint8_t lut16, const uint8_t* description, int64_t, int64_t, const uint8_t* rgbProfile1,
    int64_t rgbLength1, const uint8_t* rgbProfile2, int64_t rgbLength2,
    ZK_LabColor* measurements, int64_t patchCount, int64_t gridResolution, int64_t tilesPerRow,
    int64_t tileRows, const ZK_LabColor* targetWhite, const ZK_LabColor* targetBlack, int64_t,
    const uint64_t* extraCells, int64_t graySet1Size, ZK_LabColor* graySet1,
    int64_t graySet2Size, ZK_LabColor* graySet2, int64_t shadowDetail, int64_t highlightDetail,
    int64_t shadowTint1, int64_t shadowTint2, int64_t shadowTint3, int64_t highlightTint1,
    int64_t highlightTint2, int64_t highlightTint3, int64_t toneCurveSize,
    const uint16_t* toneCurve, uint8_t absoluteGrays, uint8_t intentSwitch,
    int64_t* profileBytes, int64_t* profileSize)
{
    // This size check allows the caller's Lab arrays to be reinterpreted in place as LabColor
    // below. The record keeps pointers into the caller's memory, so those arrays must outlive the
    // build.
    static_assert(sizeof(ZK_LabColor) == sizeof(LabColor));
    if (gSpectroProfiler == nullptr)
        return kStatusFailed;
    ProfilerParms& r = gProfilerParms;
    // The previous result is freed before the record is refilled, so the pointer returned by the
    // last build is no longer usable after this line.
    r.resultBytes = static_cast<uint8_t*>(PMFreeIfPtr(r.resultBytes));
    r.brightnessStep = brightness;
    r.contrastStep = contrast;
    r.saturationStep = saturation;
    r.balanceSteps[0] = balance1;
    r.balanceSteps[1] = balance2;
    r.balanceSteps[2] = balance3;
    // The two light values go through CProfiler's step conversions instead of being stored as
    // given.
    r.lightBrightnessStep = CProfiler::LightBrightnessStep(lightBrightness);
    r.lightTemperatureStep = CProfiler::LightTemperatureStep(lightTemperature);
    r.outputOnly = outputOnly != 0 ? 1 : 0;
    r.lut16 = lut16 != 0 ? 1 : 0;
    r.rgbProfile1 = rgbProfile1;
    r.rgbLength1 = rgbLength1;
    r.rgbProfile2 = rgbProfile2;
    r.rgbLength2 = rgbLength2;
    r.measurements = reinterpret_cast<LabColor*>(measurements);
    r.patchCount = patchCount;
    r.gridResolution = gridResolution;
    r.tilesPerRow = tilesPerRow;
    r.tileRows = tileRows;
    // gProfilerParms persists between calls, so a null target leaves the previous build's target
    // in the record.
    if (targetWhite != nullptr)
        r.targetWhite = {targetWhite->L, targetWhite->a, targetWhite->b};
    if (targetBlack != nullptr)
        r.targetBlack = {targetBlack->L, targetBlack->a, targetBlack->b};
    r.extraCells = extraCells;
    r.description = description;
    r.graySet1Size = graySet1Size;
    r.graySet1 = reinterpret_cast<LabColor*>(graySet1);
    r.graySet2Size = graySet2Size;
    r.graySet2 = reinterpret_cast<LabColor*>(graySet2);
    // A zero or negative size records no curve, whatever toneCurve points to.
    r.toneCurve = toneCurveSize > 0 ? toneCurve : nullptr;
    r.shadowDetail = shadowDetail;
    r.highlightDetail = highlightDetail;
    r.shadowTints[0] = shadowTint1;
    r.shadowTints[1] = shadowTint2;
    r.shadowTints[2] = shadowTint3;
    r.highlightTints[0] = highlightTint1;
    r.highlightTints[1] = highlightTint2;
    r.highlightTints[2] = highlightTint3;
    r.absoluteGrays = absoluteGrays != 0 ? 1 : 0;
    r.intentSwitch = intentSwitch != 0 ? 1 : 0;
    // Reset so that a build which writes no result reports size 0.
    r.resultSize = 0;

    bool built = false;
    // built becomes true only when InitProfilingFrom accepted the record. The outputs are then
    // written even if DoMakeProfile failed, and result carries its code.
    const int64_t result = Guarded(kStatusFailed, [&] { return RunProfileBuild(&r, &built); });
    // A refused record hands nothing back: the caller's outputs stay as they were.
    if (built) {
        *profileBytes = int64_t(reinterpret_cast<intptr_t>(r.resultBytes));
        *profileSize = r.resultSize;
    }
    return result;
}

ZK_API int64_t ZK_Spectro_FreeProfileBuffer(void)
{
    // The build's allocator.
    gProfilerParms.resultBytes = static_cast<uint8_t*>(PMFreeIfPtr(gProfilerParms.resultBytes));
    // Returns 0 whether or not a buffer existed.
    return 0;
}

ZK_API int64_t ZK_Spectro_FreeProfiling(void)
{
    return Guarded(kStatusFailed, [] {
        const bool hadJob = gSpectroProfiler != nullptr;
        const bool hadEngine = gCSEngine != nullptr;
        // std::exchange nulls each global before its old object is deleted, so InitProfiling can
        // run again afterwards.
        delete std::exchange(gSpectroProfiler, nullptr);
        delete std::exchange(gCSEngine, nullptr);
        // The conversions went with the engine; a new job starts without them.
        gHasConversions = 0;
        const bool hadChecker = ReleaseEZChecker();
        // Teardown happens regardless of what existed; the result only reports whether all three
        // existed. For example, freeing after InitProfiling without InitEZChecking deletes the job
        // and the engine but returns kStatusFailed.
        return hadJob && hadEngine && hadChecker ? int64_t(0) : kStatusFailed;
    });
}

}  // extern "C"
