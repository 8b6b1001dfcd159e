// Exported checker functions: the 27 measured reference patches of a checker
// target predict the colour of every other patch.
#include "ZKSpectro.h"

#include "CColorEngine.h"
#include "ZKSpectroGlobals.h"

namespace {

constexpr long kCheckerResolution = 3;
constexpr long kByteCells = 0;
// The interpolation's one result, which the application takes as success;
// it tells success by whether the outputs were written.
constexpr int64_t kInterpolated = -1;

}  // namespace

extern "C" {

ZK_API int64_t ZK_Spectro_InitEZChecking(void)
{
    try {
        ReleaseEZChecker();
        gEZColorChecker = new CColorEngine();
        return gEZColorChecker->BecomeIdentity(kCheckerResolution, kByteCells) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

ZK_API int64_t ZK_Spectro_SetEZCheckingRGBValues(const uint8_t* values)
{
    if (values == nullptr || gEZColorChecker == nullptr)
        return -1;
    return gEZColorChecker->BecomeColorChecker(values) ? 0 : -1;
}

ZK_API int64_t ZK_Spectro_InterpolatedEZRGB(int64_t r, int64_t g, int64_t b, int64_t* outR,
                                            int64_t* outG, int64_t* outB)
{
    // The identity checker has no table chosen yet; the prediction always
    // reads the forward table.
    if (gEZColorChecker == nullptr || !gEZColorChecker->SetInterpolationType(0))
        return kInterpolated;
    const unsigned char in[3] = {static_cast<unsigned char>(r & 0xFF),
                                 static_cast<unsigned char>(g & 0xFF),
                                 static_cast<unsigned char>(b & 0xFF)};
    unsigned char out[3] = {0, 0, 0};
    gEZColorChecker->RGBtoRGBPrime(in, out);
    *outR = out[0];
    *outG = out[1];
    *outB = out[2];
    return kInterpolated;
}

ZK_API int64_t ZK_Spectro_FreeEZChecking(void)
{
    ReleaseEZChecker();
    return 0;
}

}  // extern "C"
