// Speed of the per-colour conversions the profile writer makes once per grid point.
#include "CColorSyncEngine.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <vector>

namespace {

// Serialises a Little CMS profile with the size-then-fill pair of calls and closes it, so the
// engine receives in-memory bytes the same way the exported set-up does.
std::vector<uint8_t> Save(cmsHPROFILE p)
{
    cmsUInt32Number n = 0;
    cmsSaveProfileToMem(p, nullptr, &n);
    std::vector<uint8_t> bytes(n);
    cmsSaveProfileToMem(p, bytes.data(), &n);
    cmsCloseProfile(p);
    return bytes;
}

struct Engine {
    Engine()
    {
        const std::vector<uint8_t> rgb = Save(cmsCreate_sRGBProfile());
        const std::vector<uint8_t> lab = Save(cmsCreateLab2Profile(nullptr));
        engine.UseRGBSetup(rgb.data(), int64_t(rgb.size()), lab.data(), int64_t(lab.size()));
    }
    CColorSyncEngine engine;
};

void RGBToByteLab(benchmark::State& state)
{
    // The set-up is built before the timed loop, so only the per-colour conversion is measured.
    Engine e;
    uint8_t rgb[3] = {0, 0, 0}, lab[3];
    for (auto _ : state) {
        e.engine.RGBToLab(rgb, lab);
        benchmark::DoNotOptimize(lab);
        // Each channel steps by a different amount and wraps at 256, so successive iterations
        // convert different colours.
        rgb[0] += 7, rgb[1] += 3, rgb[2] += 1;
    }
}
BENCHMARK(RGBToByteLab);

void ByteLabToRGB(benchmark::State& state)
{
    Engine e;
    uint8_t lab[3] = {0, 0, 0}, rgb[3];
    for (auto _ : state) {
        e.engine.LabToRGB(lab, rgb);
        benchmark::DoNotOptimize(rgb);
        lab[0] += 7, lab[1] += 3, lab[2] += 1;
    }
}
BENCHMARK(ByteLabToRGB);

}  // namespace

BENCHMARK_MAIN();
