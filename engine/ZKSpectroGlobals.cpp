/*
 * Defines the library's single profiling job, colour-sync engine, checker, build record and
 * callback slots, all starting null or zero, together with the dispatchers that call a slot only
 * when it is set. The exported functions fill and clear this state. RunProfileBuild drives the job
 * from the shared record, and ReleaseEZChecker is shared by checker init, checker free and
 * profiling free.
 */
#include "ZKSpectroGlobals.h"

#include "CColorEngine.h"
#include "CProfiler.h"

CProfiler* gSpectroProfiler = nullptr;
CColorSyncEngine* gCSEngine = nullptr;
CColorEngine* gEZColorChecker = nullptr;
ProfilerParms gProfilerParms;
uint8_t gHasConversions = 0;
uint8_t gZK_Spectro_Initialized = 0;

ZK_AlertCallbackProc fAlertCallbackProc = nullptr;
ZK_ProgressCallbackProc fProgressCallbackProc = nullptr;
ZK_JX3MouseClickCallbackProc fJX3MouseClickCallbackProc = nullptr;
ZK_ColorCallbackProc fColorCallbackProc = nullptr;
ZK_RGBtoLabCallbackProc fRGBtoLabCallbackProc = nullptr;
ZK_LabToRGBCallbackProc fLabToRGBCallbackProc = nullptr;
ZK_LRCProc fLRCProc = nullptr;

uint8_t ZK_Spectro_AlertCallback(int64_t code, const uint8_t* text, uint8_t withCancel)
{
    return fAlertCallbackProc != nullptr ? fAlertCallbackProc(code, text, withCancel) : 0;
}

uint8_t ZK_Spectro_ProgressCallback(const uint8_t* label, int64_t step, int64_t maxSteps)
{
    return fProgressCallbackProc != nullptr ? fProgressCallbackProc(label, step, maxSteps) : 0;
}

int64_t ZK_Spectro_ColorCallback(int64_t v1, int64_t v2, int64_t v3)
{
    return fColorCallbackProc != nullptr ? fColorCallbackProc(v1, v2, v3) : 0;
}

int64_t ZK_Spectro_RGBtoLabCallback(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb)
{
    return fRGBtoLabCallbackProc != nullptr ? (fRGBtoLabCallbackProc(r, g, b, L, a, bb) & 0xFF) : 0;
}

int64_t ZK_Spectro_LabToRGBCallback(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb)
{
    // The callback's 64-bit result is cut to its low byte: 0x101 becomes 1, and -1 becomes 255.
    return fLabToRGBCallbackProc != nullptr ? (fLabToRGBCallbackProc(L, a, b, r, g, bb) & 0xFF) : 0;
}

int64_t ZK_Spectro_LRC(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb)
{
    return fLRCProc != nullptr ? (fLRCProc(L, a, b, r, g, bb) & 0xFF) : 0;
}

bool ReleaseEZChecker()
{
    // delete on null does nothing, so only the returned flag depends on whether a checker existed.
    // The global is nulled for the next InitEZChecking.
    const bool existed = gEZColorChecker != nullptr;
    delete gEZColorChecker;
    gEZColorChecker = nullptr;
    return existed;
}

int64_t RunProfileBuild(ProfilerParms* record, bool* built)
{
    // Cleared first, so every early return reports that no build ran.
    if (built != nullptr)
        *built = false;
    if (gSpectroProfiler == nullptr)
        return -1;
    if (!gSpectroProfiler->InitProfilingFrom(record)) {
        // The first byte is the length prefix that alert texts carry.
        static const uint8_t kText[] = "\x2D" "Error initializing CProfiler for RGB Profile!";
        if (fAlertCallbackProc != nullptr)
            fAlertCallbackProc(0, kText, 0);
        return -1;
    }
    // Set before DoMakeProfile, so it marks that the record was accepted, not that the build
    // succeeded.
    if (built != nullptr)
        *built = true;
    const int64_t result = gSpectroProfiler->DoMakeProfile();
    // Runs after every accepted build, whatever DoMakeProfile returned.
    gSpectroProfiler->FreeProfiling(true);
    return result;
}
