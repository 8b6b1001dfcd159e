// One CIELAB colour as the engine receives it: L 0 to 100, a and b -128 to 127.
#pragma once

struct LabColor {
    float L;
    float a;
    float b;
};
static_assert(sizeof(LabColor) == 12);
