/*
 * The exported interface of libCorvexPRINT: colour conversions, the profile build,
 * the checker-patch prediction and the older instrument functions.
 *
 * The application resolves every function by name at run time; each one has a
 * pointer type ZK_..._Fn for that. Integer results are 64 bits wide; a truth value
 * is 0 or 1; -1 has all bits set. Texts handed to callbacks are length-prefixed:
 * one length byte, then the characters. Every call comes from one thread.
 */
#ifndef CVX_ZKSPECTRO_H
#define CVX_ZKSPECTRO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(CVX_ENGINE_BUILD)
#define ZK_API __attribute__((visibility("default")))
#else
#define ZK_API
#endif

/* One CIELAB colour: L 0 to 100, a and b -128 to 127 (12 bytes). */
typedef struct ZK_LabColor {
    float L;
    float a;
    float b;
} ZK_LabColor;

/* Number of progress steps of one build, the result of a first progress registration. */
#define ZK_SPECTRO_PROGRESS_STEPS 4
/* Result of the instrument-button registration without an open instrument. */
#define ZK_JX3_NO_INSTRUMENT ((int64_t)(int32_t)0xE0000004)

/* ---- Callbacks the application registers ---------------------------------------- */
typedef uint8_t (*ZK_AlertCallbackProc)(int64_t code, const uint8_t* text, uint8_t withCancel);
typedef uint8_t (*ZK_ProgressCallbackProc)(const uint8_t* label, int64_t step, int64_t maxSteps);
typedef void (*ZK_JX3MouseClickCallbackProc)(int32_t button);
typedef int64_t (*ZK_ColorCallbackProc)(int64_t v1, int64_t v2, int64_t v3);
typedef uint8_t (*ZK_RGBtoLabCallbackProc)(int64_t r, int64_t g, int64_t b, float* L, float* a,
                                           float* bb);
typedef int64_t (*ZK_LabToRGBCallbackProc)(float L, float a, float b, int64_t* r, int64_t* g,
                                           int64_t* bb);
typedef uint8_t (*ZK_LRCProc)(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb);

/* ---- Version and life cycle ---------------------------------------------------------- */
/* 3.0 */
ZK_API double ZK_Spectro_GetVersion(void);
/* 1 on the first call of a process, 0 on every later one. */
ZK_API int64_t ZK_Spectro_Init(void);
ZK_API void ZK_Spectro_Cleanup(void);

/* ---- Callback registration: the first registration wins ------------------------------ */
/* 0, or -1 when one is registered already. */
ZK_API int64_t ZK_Spectro_SetupAlertCallback(ZK_AlertCallbackProc proc);
/* ZK_SPECTRO_PROGRESS_STEPS, or -1 when one is registered already. */
ZK_API int64_t ZK_Spectro_SetupProgressCallback(ZK_ProgressCallbackProc proc);
ZK_API int64_t ZK_Spectro_SetupColorCallback(ZK_ColorCallbackProc proc);
ZK_API int64_t ZK_Spectro_SetupRGBtoLabCallback(ZK_RGBtoLabCallbackProc proc);
ZK_API int64_t ZK_Spectro_SetupLabToRGBCallback(ZK_LabToRGBCallbackProc proc);
ZK_API int64_t ZK_Spectro_SetupLRC(ZK_LRCProc proc);
/* Keeps the first callback; ZK_JX3_NO_INSTRUMENT without an open instrument. */
ZK_API int64_t ZK_Spectro_SetupJX3MouseClickCallback(ZK_JX3MouseClickCallbackProc proc);
/* Forwards an instrument-button press to the registered callback. */
ZK_API void ZK_JX3_MouseCallback(int32_t button);

ZK_API void ZK_Spectro_FreeAlertCallback(void);
ZK_API void ZK_Spectro_FreeProgressCallback(void);
ZK_API void ZK_Spectro_FreeColorCallback(void);
ZK_API void ZK_Spectro_FreeRGBtoLabCallback(void);
ZK_API void ZK_Spectro_FreeLabToRGBCallback(void);
ZK_API void ZK_Spectro_FreeLRCCallback(void);
ZK_API void ZK_Spectro_FreeJX3MouseClickCallback(void);

/* ---- Profiling job and conversions ----------------------------------------------------- */
/* 1 when the job was created (*hasCMS 1); 0 while one exists (*hasCMS 0). */
ZK_API int64_t ZK_Spectro_InitProfiling(uint8_t* hasCMS);
/* Two ICC profiles in memory: the working RGB profile and the Lab profile. The
 * bytes are copied. 1 when the conversions are ready, else 0 and none work. */
ZK_API int64_t ZK_Spectro_UseRGBSetup(const uint8_t* profile1, int64_t length1,
                                      const uint8_t* profile2, int64_t length2);
/* R, G, B 0 to 255. 0 without a job or a working RGB set-up: nothing is written. */
ZK_API int64_t ZK_Spectro_RGB2Lab(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb);
ZK_API int64_t ZK_Spectro_Lab2RGB(float L, float a, float b, int64_t* r, int64_t* g, int64_t* bb);
/* X, Y, Z on the 0 to 100 scale; d50 non-zero for the D50 white, else D65. */
ZK_API int64_t ZK_Spectro_XYZ2RGB(float X, float Y, float Z, int64_t* r, int64_t* g, int64_t* b,
                                  uint8_t d50);
/* 0, -1 without a job or with refused parameters, or a step code -1000 to -1220;
 * a failure of the profile writer itself gives the writer's code (1000, 1010 or
 * -1) with a null pointer and size 0. A build needs a usable RGB set-up (profiles
 * 14 to 17): without one it fails with -1120. The profile's bytes stay the
 * library's until ZK_Spectro_FreeProfileBuffer or the next build. */
ZK_API int64_t ZK_Spectro_BuildProfile(
    int64_t brightness, int64_t contrast, int64_t saturation, int64_t balance1, int64_t balance2,
    int64_t balance3, int64_t lightBrightness, int64_t lightTemperature, uint8_t outputOnly,
    uint8_t lut16, const uint8_t* description, int64_t unused12, int64_t unused13,
    const uint8_t* rgbProfile1, int64_t rgbLength1, const uint8_t* rgbProfile2,
    int64_t rgbLength2, ZK_LabColor* measurements, int64_t patchCount, int64_t gridResolution,
    int64_t tilesPerRow, int64_t tileRows, const ZK_LabColor* targetWhite,
    const ZK_LabColor* targetBlack, int64_t extraCount, const uint64_t* extraCells,
    int64_t graySet1Size, ZK_LabColor* graySet1, int64_t graySet2Size, ZK_LabColor* graySet2,
    int64_t shadowDetail, int64_t highlightDetail, int64_t shadowTint1, int64_t shadowTint2,
    int64_t shadowTint3, int64_t highlightTint1, int64_t highlightTint2, int64_t highlightTint3,
    int64_t toneCurveSize, const uint16_t* toneCurve, uint8_t absoluteGrays, uint8_t intentSwitch,
    int64_t* profileBytes, int64_t* profileSize);
ZK_API int64_t ZK_Spectro_FreeProfileBuffer(void);
/* 0 only when the job, its colour engine and the checker all existed, else -1. */
ZK_API int64_t ZK_Spectro_FreeProfiling(void);

/* ---- Checker-patch prediction -------------------------------------------------------- */
ZK_API int64_t ZK_Spectro_InitEZChecking(void);
/* 81 bytes: 27 R, G, B triples, red level slowest. 0, or -1 when refused. */
ZK_API int64_t ZK_Spectro_SetEZCheckingRGBValues(const uint8_t* values);
/* Always -1; the outputs are written only when a checker exists. */
ZK_API int64_t ZK_Spectro_InterpolatedEZRGB(int64_t r, int64_t g, int64_t b, int64_t* outR,
                                            int64_t* outG, int64_t* outB);
ZK_API int64_t ZK_Spectro_FreeEZChecking(void);

/* ---- Older instrument interface -------------------------------------------------------- */
ZK_API int64_t ZK_JX3_Init(uint64_t* unitID, uint64_t* firmwareVersion, int64_t* status);
ZK_API void ZK_JX3_Shutdown(void);
ZK_API int64_t ZK_JX3_GetUnitID(uint64_t* unitID);
ZK_API int64_t ZK_JX3_GetFirmwareVer(uint64_t* firmwareVersion);
ZK_API int64_t ZK_JX3_SetApplicationCallback(void);
ZK_API int64_t ZK_JX3_CalibrateBlack(void);
ZK_API int64_t ZK_JX3_CalibrateWhite(void);
ZK_API int64_t ZK_JX3_SetOutputMode(int64_t mode);
ZK_API int64_t ZK_JX3_GetOutputMode(uint64_t* mode);
ZK_API int64_t ZK_JX3_Measure(double* L, double* a, double* b, int64_t* r, int64_t* g,
                              int64_t* bb);
ZK_API int64_t ZK_JX3_MeasureXYZ(double* X, double* Y, double* Z, int64_t* r, int64_t* g,
                                 int64_t* b);
ZK_API int64_t ZK_JX3_SetADCSamplingRate(void);
ZK_API int64_t ZK_JX3_SetAutoTrigger(int64_t v1, int64_t v2);
ZK_API int64_t ZK_JX3_SetAutoTriggerBytes(int64_t v1, int64_t v2, int64_t v3, int64_t v4,
                                          int64_t v5);
ZK_API int64_t ZK_JX3_GetAutoTriggerBytes(uint64_t* v1, uint64_t* v2, uint64_t* v3, uint64_t* v4,
                                          uint64_t* v5);
ZK_API int64_t ZK_JX3_SetAutoTriggerParameters(void);
ZK_API int64_t ZK_JX3_GetAutoTriggerParameters(void);
ZK_API int64_t ZK_JX3_IsLumoraDevice(void);
ZK_API int64_t ZK_JX3_IsTorvane(void);

/* Code of the last colour-management call and of each profile-writer step. */
extern int32_t gErr;

/* ---- Pointer types for resolving by name ------------------------------------------------ */
typedef double (*ZK_Spectro_GetVersion_Fn)(void);
typedef int64_t (*ZK_Spectro_Init_Fn)(void);
typedef void (*ZK_Spectro_Cleanup_Fn)(void);
typedef int64_t (*ZK_Spectro_SetupAlertCallback_Fn)(ZK_AlertCallbackProc);
typedef int64_t (*ZK_Spectro_SetupProgressCallback_Fn)(ZK_ProgressCallbackProc);
typedef int64_t (*ZK_Spectro_SetupColorCallback_Fn)(ZK_ColorCallbackProc);
typedef int64_t (*ZK_Spectro_SetupRGBtoLabCallback_Fn)(ZK_RGBtoLabCallbackProc);
typedef int64_t (*ZK_Spectro_SetupLabToRGBCallback_Fn)(ZK_LabToRGBCallbackProc);
typedef int64_t (*ZK_Spectro_SetupLRC_Fn)(ZK_LRCProc);
typedef int64_t (*ZK_Spectro_SetupJX3MouseClickCallback_Fn)(ZK_JX3MouseClickCallbackProc);
typedef void (*ZK_JX3_MouseCallback_Fn)(int32_t);
typedef void (*ZK_Spectro_FreeCallback_Fn)(void); /* every ZK_Spectro_Free...Callback */
typedef int64_t (*ZK_Spectro_InitProfiling_Fn)(uint8_t*);
typedef int64_t (*ZK_Spectro_UseRGBSetup_Fn)(const uint8_t*, int64_t, const uint8_t*, int64_t);
typedef int64_t (*ZK_Spectro_RGB2Lab_Fn)(int64_t, int64_t, int64_t, float*, float*, float*);
typedef int64_t (*ZK_Spectro_Lab2RGB_Fn)(float, float, float, int64_t*, int64_t*, int64_t*);
typedef int64_t (*ZK_Spectro_XYZ2RGB_Fn)(float, float, float, int64_t*, int64_t*, int64_t*,
                                         uint8_t);
typedef int64_t (*ZK_Spectro_BuildProfile_Fn)(
    int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, uint8_t, uint8_t,
    const uint8_t*, int64_t, int64_t, const uint8_t*, int64_t, const uint8_t*, int64_t,
    ZK_LabColor*, int64_t, int64_t, int64_t, int64_t, const ZK_LabColor*, const ZK_LabColor*,
    int64_t, const uint64_t*, int64_t, ZK_LabColor*, int64_t, ZK_LabColor*, int64_t, int64_t,
    int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, const uint16_t*, uint8_t,
    uint8_t, int64_t*, int64_t*);
typedef int64_t (*ZK_Spectro_FreeProfileBuffer_Fn)(void);
typedef int64_t (*ZK_Spectro_FreeProfiling_Fn)(void);
typedef int64_t (*ZK_Spectro_InitEZChecking_Fn)(void);
typedef int64_t (*ZK_Spectro_SetEZCheckingRGBValues_Fn)(const uint8_t*);
typedef int64_t (*ZK_Spectro_InterpolatedEZRGB_Fn)(int64_t, int64_t, int64_t, int64_t*, int64_t*,
                                                   int64_t*);
typedef int64_t (*ZK_Spectro_FreeEZChecking_Fn)(void);

#ifdef __cplusplus
}
#endif

#endif /* CVX_ZKSPECTRO_H */
