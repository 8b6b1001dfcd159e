/*
 * Builds the Lab identity, sRGB, display and RGB conversion profiles with Little CMS and the
 * transforms between them, then converts single colours between Lab and RGB through the transform
 * a target code selects. DoColorSettings must run first; until then every transform is empty and
 * each match returns false. Targets 0 and 1 use 8-bit transforms with Lab packed into bytes, while
 * target 2 uses double-precision transforms with RGB scaled by 255. Every match checks the
 * transform's pixel layouts before running it, so the buffers it passes fit what the transform
 * reads and writes.
 */
#include "ColourState.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace cvx::colour {

namespace {

// Truncates toward zero into a byte; values outside 0..255 (and NaN) are
// clamped rather than wrapped.
std::uint8_t ClampToByte(double v) {
    // Written as a negated comparison so NaN, which fails every comparison, takes this branch.
    if (!(v >= 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<std::uint8_t>(v);
}

// Both ends must match; a transform whose input fits but whose output does not is refused as well.
bool SameLayout(cmsHTRANSFORM transform, cmsUInt32Number input, cmsUInt32Number output) {
    return PixelLayout(cmsGetTransformInputFormat(transform)) == input &&
           PixelLayout(cmsGetTransformOutputFormat(transform)) == output;
}

}  // namespace

void ColourState::DoColorSettings(const QString& displayProfileFile,
                                  const QString& conversionRGBFile) {
    // A null white point gives Little CMS's default D50 Lab profile.
    fLab2IDProfile.reset(cmsCreateLab2Profile(nullptr));
    fSRGBProfile.reset(cmsCreate_sRGBProfile());

    // Kept only while the display's own profile proves usable; cleared below when sRGB stands in.
    fDisplayProfileFolderItem = displayProfileFile;
    fDisplayProfile = OpenProfileFile(displayProfileFile);
    // Reset before rebuilding, so a display transform that cannot be built leaves none from the
    // previous profile behind.
    fTransformDisplayToLab.reset();
    fTransformLabToDisplay.reset();
    fTransformSRGBToLab.reset();
    fTransformLabToSRGB.reset();

    if (fLab2IDProfile) {
        if (fDisplayProfile) {
            fTransformDisplayToLab = DoMakeTransform(fDisplayProfile.get(), fLab2IDProfile.get());
            fTransformLabToDisplay = DoMakeTransform(fLab2IDProfile.get(), fDisplayProfile.get());
        }
        // Most Linux displays publish no profile; such a display (or one whose
        // profile gives no RGB transforms) is shown as sRGB.
        const bool displayUsable =
            fTransformDisplayToLab && fTransformLabToDisplay &&
            SameLayout(fTransformLabToDisplay.get(), TYPE_Lab_8, TYPE_RGB_8) &&
            SameLayout(fTransformDisplayToLab.get(), TYPE_RGB_8, TYPE_Lab_8);
        if (!displayUsable) {
            fDisplayProfileFolderItem.clear();
            // For example a grey display profile builds Gray_8 transforms, fails the layout check
            // above, and lands here.
            fDisplayProfile.reset(cmsCreate_sRGBProfile());
            fTransformDisplayToLab = DoMakeTransform(fDisplayProfile.get(), fLab2IDProfile.get());
            fTransformLabToDisplay = DoMakeTransform(fLab2IDProfile.get(), fDisplayProfile.get());
        }
        if (fSRGBProfile) {
            fTransformSRGBToLab = DoMakeTransform(fSRGBProfile.get(), fLab2IDProfile.get());
            fTransformLabToSRGB = DoMakeTransform(fLab2IDProfile.get(), fSRGBProfile.get());
        }
    }

    // An empty name or a missing file skips this block and leaves target 2's transforms as they
    // were.
    if (!conversionRGBFile.isEmpty() && QFileInfo::exists(conversionRGBFile)) {
        fConversionRGBProfile = OpenProfileFile(conversionRGBFile);
        if (fConversionRGBProfile && fLab2IDProfile) {
            fTransformConversionRGBToLab =
                DoMakeFloatTransform2(fConversionRGBProfile.get(), fLab2IDProfile.get());
            fTransformLabToConversionRGB =
                DoMakeFloatTransform2(fLab2IDProfile.get(), fConversionRGBProfile.get());
        }
    }
}

LcmsTransform ColourState::DoMakeTransform(cmsHPROFILE source, cmsHPROFILE destination) {
    if (!source || !destination) return {};
    cmsHPROFILE chain[2] = {source, destination};
    // Formatters of 1 byte per channel, laid out for each profile's own colour space: RGB_8 for an
    // RGB profile, Lab_8 for the Lab profile.
    return LcmsTransform(cmsCreateMultiprofileTransform(
        chain, 2, cmsFormatterForColorspaceOfProfile(source, 1, FALSE),
        cmsFormatterForColorspaceOfProfile(destination, 1, FALSE), INTENT_PERCEPTUAL, 0));
}

LcmsTransform ColourState::DoMakeFloatTransform2(cmsHPROFILE source, cmsHPROFILE destination) {
    if (!source || !destination) return {};
    // Formatters of 8 bytes with the float flag give doubles; no optimisation keeps the transform
    // at full precision.
    return LcmsTransform(cmsCreateTransform(
        source, cmsFormatterForColorspaceOfProfile(source, 8, TRUE), destination,
        cmsFormatterForColorspaceOfProfile(destination, 8, TRUE), INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_NOOPTIMIZE));
}

// 999 takes the same transforms as 1; any other code gives null, which makes the match return
// false.
const LcmsTransform* ColourState::LabToRGBTransform(int target) const {
    switch (target) {
    case kTargetSRGB: return &fTransformLabToSRGB;
    case kTargetDisplay:
    case kTargetDisplayAlias: return &fTransformLabToDisplay;
    case kTargetConversionRGB: return &fTransformLabToConversionRGB;
    default: return nullptr;
    }
}

const LcmsTransform* ColourState::RGBToLabTransform(int target) const {
    switch (target) {
    case kTargetSRGB: return &fTransformSRGBToLab;
    case kTargetDisplay:
    case kTargetDisplayAlias: return &fTransformDisplayToLab;
    case kTargetConversionRGB: return &fTransformConversionRGBToLab;
    default: return nullptr;
    }
}

// For example L* 50, a* -20, b* 30 packs to 127, 108, 158; a* -200 clamps to 0.
std::array<std::uint8_t, 3> ColourState::PackLab8(float L, float a, float b) {
    // L x 2.55 in double precision: L* 100 packs to 254, not 255.
    return {ClampToByte(static_cast<double>(L) * 2.55), ClampToByte(static_cast<double>(a) + 128.0),
            ClampToByte(static_cast<double>(b) + 128.0)};
}

bool ColourState::DoMatchLabToRGBLCMS2(float L, float a, float b, int& R, int& G, int& B,
                                       int target) const {
    const LcmsTransform* transform = LabToRGBTransform(target);
    if (!transform || !*transform) return false;
    // Target 2 works in doubles: Lab as it is in, RGB as 0..1 out.
    if (target == kTargetConversionRGB) {
        if (!SameLayout(transform->get(), TYPE_Lab_DBL, TYPE_RGB_DBL)) return false;
        const double in[3] = {L, a, b};
        double out[3] = {0, 0, 0};
        cmsDoTransform(transform->get(), in, out, 1);
        // Truncated like the 8-bit path; a colour outside the working space
        // gives channels below 0 or above 1, kept to 0..255.
        R = ClampToByte(std::trunc(out[0] * 255.0));
        G = ClampToByte(std::trunc(out[1] * 255.0));
        B = ClampToByte(std::trunc(out[2] * 255.0));
        return true;
    }
    if (!SameLayout(transform->get(), TYPE_Lab_8, TYPE_RGB_8)) return false;
    const std::array<std::uint8_t, 3> in = PackLab8(L, a, b);
    std::uint8_t out[3] = {0, 0, 0};
    cmsDoTransform(transform->get(), in.data(), out, 1);
    R = out[0];
    G = out[1];
    B = out[2];
    return true;
}

bool ColourState::DoMatchRGBToLabLCMS2(int R, int G, int B, double& L, double& a, double& b,
                                       int target) const {
    const LcmsTransform* transform = RGBToLabTransform(target);
    if (!transform || !*transform) return false;
    if (target == kTargetConversionRGB) {
        if (!SameLayout(transform->get(), TYPE_RGB_DBL, TYPE_Lab_DBL)) return false;
        const double in[3] = {R / 255.0, G / 255.0, B / 255.0};
        double out[3] = {0, 0, 0};
        cmsDoTransform(transform->get(), in, out, 1);
        // Only the top is capped; a* and b* pass through as the transform returns them.
        L = out[0] > 100.0 ? 100.0 : out[0];
        a = out[1];
        b = out[2];
        return true;
    }
    if (!SameLayout(transform->get(), TYPE_RGB_8, TYPE_Lab_8)) return false;
    // Out-of-range inputs clamp rather than wrap: 300 gives 255, -5 gives 0.
    const std::uint8_t in[3] = {ClampToByte(R), ClampToByte(G), ClampToByte(B)};
    std::uint8_t out[3] = {0, 0, 0};
    cmsDoTransform(transform->get(), in, out, 1);
    // Unpacks PackLab8's bytes: L 255 gives 100, a 128 gives 0.
    L = out[0] / 2.55;
    a = out[1] - 128.0;
    b = out[2] - 128.0;
    return true;
}

double ColourState::LToDensity(double L) {
    // The two branches meet at L* 8, where both give Y 0.008856; for L* 50, Y is (66/116)^3 =
    // 0.1842, a density of 0.735.
    const double Y = L > 8.0 ? std::pow((L + 16.0) / 116.0, 3.0) : 27.0 * L / 24389.0;
    // Y reaches 0 at L* 0 (and goes negative below), where the density has no
    // finite value; the floor keeps it at kMaxDensity.
    const double floorY = std::pow(10.0, -kMaxDensity);
    const double clampedY = Y > floorY ? Y : floorY;
    return -std::log(clampedY) / std::log(10.0);
}

}  // namespace cvx::colour
