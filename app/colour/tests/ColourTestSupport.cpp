/*
 * Gives each colour test a private home folder, and builds Little CMS profiles and one-pixel
 * reference conversions for the tests to compare against. TempHome saves five environment
 * variables when it is built, points HOME and three XDG folders into its QTemporaryDir, and unsets
 * the runtime folder. On destruction it puts back each saved value, or unsets any that was absent.
 * The two RGB profile makers share one builder; ProfileBytes serialises a profile, SaveProfile
 * writes those bytes to a file, and TransformPixel8 runs one pixel through a fresh perceptual
 * transform.
 */
#include "ColourTestSupport.h"

#include <QFile>

namespace cvx::colour::test {

namespace {
const char* const kVars[5] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME",
                              "XDG_RUNTIME_DIR"};
}

TempHome::TempHome() {
    // qgetenv gives a null array for an unset variable, and the destructor relies on that to tell
    // unset apart from set-but-empty.
    for (int i = 0; i < 5; ++i) fOld[i] = qgetenv(kVars[i]);
    qputenv("HOME", fDir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", Sub("data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", Sub("cache").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Sub("config").toLocal8Bit());
    qunsetenv("XDG_RUNTIME_DIR");
}

TempHome::~TempHome() {
    for (int i = 0; i < 5; ++i) {
        if (fOld[i].isNull())
            qunsetenv(kVars[i]);
        else
            qputenv(kVars[i], fOld[i]);
    }
}

namespace {

LcmsProfile MakeRGBProfile(const cmsCIExyYTRIPLE& primaries, double gamma) {
    cmsCIExyY white;
    // A 6504 K white point, shared by every RGB profile made here.
    cmsWhitePointFromTemp(&white, 6504);
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    LcmsProfile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    // The one curve serves all three channels and is freed once the profile has been created from
    // it.
    cmsFreeToneCurve(curve);
    return profile;
}

}  // namespace

LcmsProfile MakeSmallGamutProfile(double shrink) {
    // sRGB primaries moved towards D65 (0.3127, 0.3290).
    const double wx = 0.3127, wy = 0.3290;
    auto toward = [&](double x, double y) {
        // With the default shrink 0.6, red x becomes 0.64 + (0.3127 - 0.64) * 0.6 ≈ 0.4436, so red
        // sits well inside sRGB's gamut.
        return cmsCIExyY{x + (wx - x) * shrink, y + (wy - y) * shrink, 1.0};
    };
    const cmsCIExyYTRIPLE primaries = {toward(0.64, 0.33), toward(0.30, 0.60), toward(0.15, 0.06)};
    return MakeRGBProfile(primaries, 2.2);
}

LcmsProfile MakeWideGamutProfile() {
    const cmsCIExyYTRIPLE primaries = {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0},
                                       {0.1566, 0.0177, 1.0}};
    return MakeRGBProfile(primaries, 1.8);
}

LcmsProfile MakeGrayProfile() {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    LcmsProfile profile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    return profile;
}

QByteArray ProfileBytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    // The first call, with a null buffer, only asks for the size; the second fills the buffer. A
    // failure in either call gives an empty array, and SaveProfile treats that as failure.
    if (!cmsSaveProfileToMem(profile, nullptr, &size)) return {};
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
    return bytes;
}

bool SaveProfile(cmsHPROFILE profile, const QString& path) {
    const QByteArray bytes = ProfileBytes(profile);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::array<std::uint8_t, 3> TransformPixel8(cmsHPROFILE from, cmsUInt32Number inFormat,
                                            cmsHPROFILE to, cmsUInt32Number outFormat,
                                            const std::uint8_t in[3]) {
    std::array<std::uint8_t, 3> out{};
    LcmsTransform t(cmsCreateTransform(from, inFormat, to, outFormat, INTENT_PERCEPTUAL, 0));
    // If Little CMS cannot build the transform, the result stays all zeros.
    if (t) cmsDoTransform(t.get(), in, out.data(), 1);
    return out;
}

}  // namespace cvx::colour::test
