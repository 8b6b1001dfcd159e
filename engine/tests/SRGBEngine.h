// A colour-sync engine with the sRGB working space, and small cell helpers,
// for the colour-engine tests.
#pragma once

#include "CColorEngine.h"
#include "CColorSyncEngine.h"
#include "TestProfiles.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace cvxtest {

// Throws rather than returning null, so a failed set-up stops the test at once.
inline std::unique_ptr<CColorSyncEngine> SRGBEngine()
{
    auto engine = std::make_unique<CColorSyncEngine>();
    const std::vector<uint8_t> rgb = SRGBProfile();
    const std::vector<uint8_t> lab = LabProfile();
    if (!engine->UseRGBSetup(rgb.data(), int64_t(rgb.size()), lab.data(), int64_t(lab.size())))
        throw std::runtime_error("no sRGB set-up");
    return engine;
}

inline unsigned char* ByteCell(CColorEngine& e, long i, long j, long k)
{
    // Cells are row-major with k fastest. cellShift is the base-2 size of a cell in bytes, so a
    // shift of 2 puts point (0,0,1) 4 bytes in.
    return e.lut0 + (((i * e.resolution + j) * e.resolution + k) << e.cellShift);
}

inline float* FloatCell(CColorEngine& e, long i, long j, long k)
{
    return reinterpret_cast<float*>(ByteCell(e, i, j, k));
}

inline void SetRGB(CColorEngine& e, long i, long j, long k, int r, int g, int b)
{
    unsigned char* cell = ByteCell(e, i, j, k);
    // Bytes 1 to 3 of the cell hold RGB; byte 0 is left as it was.
    cell[1] = static_cast<unsigned char>(r);
    cell[2] = static_cast<unsigned char>(g);
    cell[3] = static_cast<unsigned char>(b);
}

inline std::vector<unsigned char> Table0(const CColorEngine& e)
{
    // A copy of the first lutSize bytes of table 0, for before-and-after comparisons.
    return std::vector<unsigned char>(e.lut0, e.lut0 + e.lutSize);
}

}  // namespace cvxtest
