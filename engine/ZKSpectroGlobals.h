// The engine library's shared state: the one profiling job, its colour-sync
// engine, the checker, the build record and the callback slots with their
// dispatchers. All zero at load; used from one thread.
#pragma once

#include "ProfilerParms.h"
#include "ZKSpectro.h"

#include <cstdint>

class CProfiler;
class CColorSyncEngine;
class CColorEngine;

extern CProfiler* gSpectroProfiler;
extern CColorSyncEngine* gCSEngine;
extern CColorEngine* gEZColorChecker;
extern ProfilerParms gProfilerParms;
extern uint8_t gHasConversions;
extern uint8_t gZK_Spectro_Initialized;

extern ZK_AlertCallbackProc fAlertCallbackProc;
extern ZK_ProgressCallbackProc fProgressCallbackProc;
extern ZK_JX3MouseClickCallbackProc fJX3MouseClickCallbackProc;
extern ZK_ColorCallbackProc fColorCallbackProc;
extern ZK_RGBtoLabCallbackProc fRGBtoLabCallbackProc;
extern ZK_LabToRGBCallbackProc fLabToRGBCallbackProc;
extern ZK_LRCProc fLRCProc;

// Dispatchers: each calls its slot when set and returns its result (the last three
// only the low byte), else 0.
uint8_t ZK_Spectro_AlertCallback(int64_t code, const uint8_t* text, uint8_t withCancel);
uint8_t ZK_Spectro_ProgressCallback(const uint8_t* label, int64_t step, int64_t maxSteps);
int64_t ZK_Spectro_ColorCallback(int64_t v1, int64_t v2, int64_t v3);
int64_t ZK_Spectro_RGBtoLabCallback(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb);
int64_t ZK_Spectro_LabToRGBCallback(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb);
int64_t ZK_Spectro_LRC(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb);

// The build of the one job from the filled record: the job's refusal sends the
// alert and gives -1; otherwise the build's result, with the job's working state
// released whatever happened. -1 without a job. `built` (when given) tells
// whether the build ran, i.e. the record was not refused.
int64_t RunProfileBuild(ProfilerParms* record, bool* built = nullptr);

// Deletes the checker engine when one exists; true when there was one.
bool ReleaseEZChecker();
