// The build record: the arguments of one profile build, and its result.
#pragma once

#include "LabColor.h"

#include <cstdint>

// Every field defaults to zero or null, so a value-initialised record holds no profile bytes,
// measurements, grey sets or result.
struct ProfilerParms {
    int64_t brightnessStep = 0;
    int64_t contrastStep = 0;
    int64_t saturationStep = 0;
    int64_t balanceSteps[3] = {0, 0, 0};
    int64_t lightBrightnessStep = 0;
    int64_t lightTemperatureStep = 0;
    uint8_t outputOnly = 0;
    uint8_t lut16 = 0;
    // Each RGB profile is given as a byte pointer with its length beside it.
    const uint8_t* rgbProfile1 = nullptr;
    int64_t rgbLength1 = 0;
    const uint8_t* rgbProfile2 = nullptr;
    int64_t rgbLength2 = 0;
    LabColor* measurements = nullptr;
    int64_t patchCount = 0;
    int64_t gridResolution = 0;
    int64_t tilesPerRow = 0;
    int64_t tileRows = 0;
    LabColor targetWhite{};
    LabColor targetBlack{};
    const uint64_t* extraCells = nullptr;
    const uint8_t* description = nullptr;  // length-prefixed
    int64_t graySet1Size = 0;
    LabColor* graySet1 = nullptr;
    int64_t graySet2Size = 0;
    LabColor* graySet2 = nullptr;
    const uint16_t* toneCurve = nullptr;
    int64_t shadowDetail = 0;
    int64_t highlightDetail = 0;
    int64_t shadowTints[3] = {0, 0, 0};
    int64_t highlightTints[3] = {0, 0, 0};
    uint8_t absoluteGrays = 0;
    uint8_t intentSwitch = 0;
    // The last profile's bytes, owned by the library; null when none.
    uint8_t* resultBytes = nullptr;
    // The length in bytes of resultBytes.
    int64_t resultSize = 0;
};
