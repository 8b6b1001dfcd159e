// A stand-in engine library for the binding tests: it keeps the engine's
// rules for initialisation and callback slots, logs every call in order,
// runs a stand-in build that reports the four progress steps, records what
// a profile build is handed (reading each buffer as far as the engine does),
// and leaves out one function when built with STUB_NO_VERSION or
// STUB_NO_CLEANUP, the two conversion functions with STUB_NO_CONVERSIONS.
#include <cstdint>
#include <string>

#include "StubBuildRecord.h"
#include "ZKSpectro.h"

#define STUB_API extern "C" __attribute__((visibility("default")))

namespace {
std::string gLog;
bool gInitialized = false;
ZK_AlertCallbackProc gAlert = nullptr;
ZK_ProgressCallbackProc gProgress = nullptr;
void Log(const char* name) {
    gLog += name;
    gLog += ';';
}
}  // namespace

STUB_API const char* Stub_CallLog() { return gLog.c_str(); }

STUB_API int64_t ZK_Spectro_Init() {
    Log("Init");
    const bool first = !gInitialized;
    gInitialized = true;
    return first ? 1 : 0;
}

#ifndef STUB_NO_VERSION
STUB_API double ZK_Spectro_GetVersion() {
    Log("GetVersion");
    return 2.5;
}
#endif

#ifndef STUB_NO_CLEANUP
STUB_API void ZK_Spectro_Cleanup() { Log("Cleanup"); }
#endif

STUB_API int64_t ZK_Spectro_SetupAlertCallback(ZK_AlertCallbackProc proc) {
    Log("SetupAlert");
    if (gAlert != nullptr) return -1;
    gAlert = proc;
    return 0;
}

STUB_API int64_t ZK_Spectro_SetupProgressCallback(ZK_ProgressCallbackProc proc) {
    Log("SetupProgress");
    if (gProgress != nullptr) return -1;
    gProgress = proc;
    return 4;
}

STUB_API void ZK_Spectro_FreeAlertCallback() {
    Log("FreeAlert");
    gAlert = nullptr;
}
STUB_API void ZK_Spectro_FreeProgressCallback() {
    Log("FreeProgress");
    gProgress = nullptr;
}
STUB_API void ZK_Spectro_FreeJX3MouseClickCallback() { Log("FreeJX3"); }

// Four progress steps as the engine's build reports them, then an alert with
// the given text (or none when it is null).
STUB_API int64_t Stub_RunBuild(const uint8_t* alertText) {
    static const uint8_t labels[4][2] = {{1, '1'}, {1, '2'}, {1, '3'}, {1, '4'}};
    for (int step = 1; step <= 4; ++step) {
        if (gProgress != nullptr) gProgress(labels[step - 1], step, 4);
    }
    if (gProgress != nullptr) gProgress(nullptr, 5, 4);
    uint8_t answer = 0;
    if (gAlert != nullptr) answer = gAlert(0, alertText, 0);
    return answer;
}

// The profiling job and a profile build that records its arguments.
namespace {
bool gHasJob = false;
StubBuildRecord gBuild;
const std::uint8_t kStubProfile[4] = {'s', 't', 'u', 'b'};

std::vector<std::uint8_t> Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    return std::vector<std::uint8_t>(b, b + n);
}

// Words of the tone curve as the engine walks them: header, the first curve
// and, with five curves, three more.
std::size_t CurveWords(const uint16_t* w) {
    const auto count = [](uint16_t v) { return static_cast<std::int64_t>(static_cast<int16_t>(v)); };
    if ((count(w[0]) != 4 && count(w[0]) != 5) || (count(w[1]) != 1 && count(w[1]) != 5)) return 2;
    std::size_t at = 2;
    for (int c = 0; c < (count(w[1]) == 5 ? 4 : 1); ++c) {
        const std::int64_t p = count(w[at]);
        if (p < 1 || p > 16) return at + 1;
        at += 1 + 2 * static_cast<std::size_t>(p);
    }
    return at;
}
}  // namespace

STUB_API const StubBuildRecord* Stub_LastBuild() { return &gBuild; }

STUB_API int64_t ZK_Spectro_InitProfiling(uint8_t* hasCMS) {
    Log("InitProfiling");
    *hasCMS = 0;
    if (gHasJob) return 0;
    gHasJob = true;
    *hasCMS = 1;
    return 1;
}

STUB_API int64_t ZK_Spectro_FreeProfiling() {
    Log("FreeProfiling");
    const bool had = gHasJob;
    gHasJob = false;
    return had ? 0 : -1;
}

STUB_API int64_t ZK_Spectro_FreeProfileBuffer() {
    Log("FreeProfileBuffer");
    return 0;
}

#ifndef STUB_NO_CONVERSIONS
// The set-up logs the two profile sizes it is handed and takes any non-empty
// first profile; the conversion logs its channels and gives them back as
// L, a and b, so that a test sees exactly what reached the engine.
namespace {
bool gRGBSetup = false;
}  // namespace

STUB_API int64_t ZK_Spectro_UseRGBSetup(const uint8_t*, int64_t length1, const uint8_t*, int64_t length2) {
    gLog += "UseRGBSetup " + std::to_string(length1) + "," + std::to_string(length2) + ";";
    gRGBSetup = gHasJob && length1 > 0;
    return gRGBSetup ? 1 : 0;
}

STUB_API int64_t ZK_Spectro_RGB2Lab(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb) {
    gLog += "RGB2Lab " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ";";
    if (!gRGBSetup) return 0;
    *L = static_cast<float>(r);
    *a = static_cast<float>(g);
    *bb = static_cast<float>(b);
    return 1;
}
#endif

STUB_API int64_t ZK_Spectro_BuildProfile(
    int64_t brightness, int64_t contrast, int64_t saturation, int64_t balance1, int64_t balance2,
    int64_t balance3, int64_t lightBrightness, int64_t lightTemperature, uint8_t outputOnly, uint8_t lut16,
    const uint8_t* description, int64_t nameLength, int64_t nameCodes, const uint8_t*, int64_t rgbLength1,
    const uint8_t*, int64_t rgbLength2, ZK_LabColor* measurements, int64_t patchCount, int64_t gridResolution,
    int64_t tilesPerRow, int64_t tileRows, const ZK_LabColor* targetWhite, const ZK_LabColor* targetBlack,
    int64_t extraCount, const uint64_t* extraCells, int64_t graySet1Size, ZK_LabColor* graySet1,
    int64_t graySet2Size, ZK_LabColor* graySet2, int64_t shadowDetail, int64_t highlightDetail,
    int64_t shadowTint1, int64_t shadowTint2, int64_t shadowTint3, int64_t highlightTint1, int64_t highlightTint2,
    int64_t highlightTint3, int64_t toneCurveSize, const uint16_t* toneCurve, uint8_t absoluteGrays,
    uint8_t intentSwitch, int64_t* profileBytes, int64_t* profileSize) {
    Log("BuildProfile");
    StubBuildRecord& r = gBuild;
    ++r.calls;
    const int64_t basic[8] = {brightness, contrast, saturation, balance1, balance2, balance3, lightBrightness,
                              lightTemperature};
    const int64_t advanced[8] = {shadowDetail,  highlightDetail, shadowTint1,    shadowTint2,
                                 shadowTint3,   highlightTint1,  highlightTint2, highlightTint3};
    for (int i = 0; i < 8; ++i) {
        r.basic[i] = basic[i];
        r.advanced[i] = advanced[i];
    }
    r.showEdits = outputOnly;
    r.highPrecision = lut16;
    r.nameBlock = Bytes(description, 1 + std::size_t{description[0]});
    r.nameLength = nameLength;
    r.nameCodes = Bytes(reinterpret_cast<const void*>(static_cast<intptr_t>(nameCodes)), 256);
    r.profile1Size = rgbLength1;
    r.profile2Size = rgbLength2;
    r.patchCount = patchCount;
    r.patches = Bytes(measurements, 12 * static_cast<std::size_t>(patchCount));
    r.resolution = gridResolution;
    r.across = tilesPerRow;
    r.down = tileRows;
    r.white = Bytes(targetWhite, 12);
    r.black = Bytes(targetBlack, 12);
    r.extraCount = extraCount;
    r.extraColors = Bytes(extraCells, extraCount > 0 ? 8 * static_cast<std::size_t>(extraCount) : 1);
    r.grayCount1 = graySet1Size;
    r.grayCount2 = graySet2Size;
    r.grays1 = Bytes(graySet1, 12 * static_cast<std::size_t>(graySet1Size > 0 ? graySet1Size : 1));
    r.grays2 = Bytes(graySet2, 12 * static_cast<std::size_t>(graySet2Size > 0 ? graySet2Size : 1));
    r.curveCount = toneCurveSize;
    r.curve = toneCurveSize > 0 ? Bytes(toneCurve, 2 * CurveWords(toneCurve)) : Bytes(toneCurve, 12);
    r.absoluteGrays = absoluteGrays;
    r.intent = intentSwitch;
    *profileBytes = static_cast<int64_t>(reinterpret_cast<intptr_t>(kStubProfile));
    *profileSize = sizeof kStubProfile;
    return 0;
}
