/*
 * Defines the shared error code and fills one 256-entry byte-to-float table on the first
 * construction, which every instance then points to. Static helpers map grid indices to byte
 * coordinates and take three-way minima and maxima.
 */
#include "CSInfoMan.h"

#include <algorithm>

int32_t gErr = 0;

float CSInfoMan::sFloatLut[256];
bool CSInfoMan::sFloatLutFilled = false;

CSInfoMan::CSInfoMan()
{
    if (!sFloatLutFilled) {
        for (int i = 0; i < 256; ++i)
            sFloatLut[i] = float(i);
        sFloatLutFilled = true;
    }
    fFloatLut = sFloatLut;
}

CSInfoMan::~CSInfoMan() = default;

namespace {
// With shift 4, index 15 gives 240 and index 16 gives 256, which is clamped to 255, so an index
// past the byte range still lands on 255.
int64_t FullCoord(int64_t index, int64_t shift) { return std::min<int64_t>(index << shift, 255); }
}  // namespace

void CSInfoMan::LutToFullCoord(int64_t i, int64_t j, int64_t k, int64_t shift, int64_t* c1,
                               int64_t* c2, int64_t* c3)
{
    *c1 = FullCoord(i, shift);
    *c2 = FullCoord(j, shift);
    *c3 = FullCoord(k, shift);
}

void CSInfoMan::LutToFullCoord(int64_t i, int64_t j, int64_t k, int64_t l, int64_t shift,
                               int64_t* c1, int64_t* c2, int64_t* c3, int64_t* c4)
{
    // The fourth coordinate uses the same shift and clamp as the other three.
    LutToFullCoord(i, j, k, shift, c1, c2, c3);
    *c4 = FullCoord(l, shift);
}

float CSInfoMan::fmax(float a, float b, float c) { return std::max(a, std::max(b, c)); }
float CSInfoMan::fmin(float a, float b, float c) { return std::min(a, std::min(b, c)); }
