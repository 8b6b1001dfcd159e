// ICC profiles as the engine's RGB set-up reads them (ZK_Spectro_UseRGBSetup):
// the input is the working-space profile, or with its first byte odd the Lab
// profile, beside a good profile for the other; a set-up that succeeds
// converts colours both ways.
#include <vector>

#include "CColorSyncEngine.h"
#include "FuzzSupport.h"
#include "LcmsHandles.h"

namespace {

std::vector<std::uint8_t> Saved(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    CVX_FUZZ_CHECK(cmsSaveProfileToMem(profile, nullptr, &size));
    std::vector<std::uint8_t> bytes(size);
    CVX_FUZZ_CHECK(cmsSaveProfileToMem(profile, bytes.data(), &size));
    return bytes;
}

const std::vector<std::uint8_t>& SRGB() {
    static const std::vector<std::uint8_t> bytes = Saved(cvx::lcms::Profile(cmsCreate_sRGBProfile()).get());
    return bytes;
}

const std::vector<std::uint8_t>& Lab() {
    static const std::vector<std::uint8_t> bytes = Saved(cvx::lcms::Profile(cmsCreateLab2Profile(nullptr)).get());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The engine copies what it is handed; an exact-size copy lets the
    // sanitizer see any read past the end.
    const std::vector<std::uint8_t> profile(data + 1, data + size);
    const bool asLab = (data[0] & 1) != 0;
    const std::vector<std::uint8_t>& rgb = asLab ? SRGB() : profile;
    const std::vector<std::uint8_t>& lab = asLab ? profile : Lab();
    CColorSyncEngine engine;
    if (!engine.UseRGBSetup(rgb.data(), static_cast<std::int64_t>(rgb.size()), lab.data(),
                            static_cast<std::int64_t>(lab.size())))
        return 0;
    CVX_FUZZ_CHECK(engine.HasConversions());
    float L = 0, a = 0, b = 0;
    engine.RGBToLab(std::int64_t{200}, std::int64_t{120}, std::int64_t{40}, &L, &a, &b);
    std::int64_t red = 0, green = 0, blue = 0;
    engine.LabToRGB(50.0f, 20.0f, -30.0f, &red, &green, &blue);
    return 0;
}
