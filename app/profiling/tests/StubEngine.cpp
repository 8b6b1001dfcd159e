// A stand-in engine library for the binding tests: it keeps the engine's
// rules for initialisation and callback slots, logs every call in order,
// runs a stand-in build that reports the four progress steps, and leaves out
// one function when built with STUB_NO_VERSION or STUB_NO_CLEANUP.
#include <cstdint>
#include <string>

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
