#pragma once
// The application's colour state: the Lab identity, sRGB, display and RGB
// conversion working-space profiles, the transforms between them, and the
// picture transforms with their rebuild flags. The application object owns
// one ColourState and calls DoColorSettings once, as the last step of
// start-up.
//
// Conversion target codes: 0 sRGB, 1 (or 999) the display, 2 the RGB
// conversion working space.

#include <QString>

#include <array>
#include <cstdint>

#include "LcmsHandles.h"

namespace cvx::colour {

class ColourState {
public:
    static constexpr int kTargetSRGB = 0;
    static constexpr int kTargetDisplay = 1;
    static constexpr int kTargetConversionRGB = 2;
    static constexpr int kTargetDisplayAlias = 999;

    // Builds the profiles and their transforms. displayProfileFile is the
    // profile file of the display that shows the wizard ("" when the display
    // reports none); conversionRGBFile is the wizard's RGB conversion working
    // space ("" or a missing file leaves target 2 without transforms).
    //
    // A display without a usable profile is taken as sRGB, so the display
    // conversions always work; fDisplayProfileFolderItem stays "" then.
    void DoColorSettings(const QString& displayProfileFile, const QString& conversionRGBFile);

    // 8 bits per channel in each profile's colour space, perceptual; empty
    // when either profile is missing or Little CMS cannot build it.
    static LcmsTransform DoMakeTransform(cmsHPROFILE source, cmsHPROFILE destination);
    // Double precision in each profile's colour space, relative colorimetric,
    // unoptimised; empty when either profile is missing.
    static LcmsTransform DoMakeFloatTransform2(cmsHPROFILE source, cmsHPROFILE destination);

    // Lab to RGB 0..255 through the target's transform. False (and R, G, B
    // untouched) for an unknown target, a target without transform, or a
    // failed transform.
    bool DoMatchLabToRGBLCMS2(float L, float a, float b, int& R, int& G, int& B, int target) const;
    // RGB 0..255 to Lab, the same way round.
    bool DoMatchRGBToLabLCMS2(int R, int G, int B, double& L, double& a, double& b,
                              int target) const;

    // Optical density of a lightness; at most kMaxDensity (L* 0 and below
    // included), where the formula itself has no finite value.
    static double LToDensity(double L);
    static constexpr double kMaxDensity = 5.0;

    // The 8-bit Lab packing used on targets 0 and 1: L* x 2.55, a* + 128,
    // b* + 128, each truncated; values outside the packing's range are
    // clamped to 0..255.
    static std::array<std::uint8_t, 3> PackLab8(float L, float a, float b);

    // Profiles and their transforms, built by DoColorSettings.
    LcmsProfile fLab2IDProfile;
    LcmsProfile fSRGBProfile;
    QString fDisplayProfileFolderItem;
    LcmsProfile fDisplayProfile;
    LcmsProfile fConversionRGBProfile;
    LcmsTransform fTransformLabToDisplay;
    LcmsTransform fTransformDisplayToLab;
    LcmsTransform fTransformLabToSRGB;
    LcmsTransform fTransformSRGBToLab;
    LcmsTransform fTransformLabToConversionRGB;
    LcmsTransform fTransformConversionRGBToLab;

    // Picture transforms (see PictureMatcher). The wizard sets
    // fTransformConversion for each preview picture it loads, and both dirty
    // flags when its window has moved to a display with another profile.
    LcmsTransform fTransformConversion;
    LcmsTransform fTransformNormal;
    bool fTransformNormalDirty = false;
    LcmsTransform fTransformPrinter;
    bool fTransformPrinterDirty = false;
    LcmsTransform fTransformSoftProof;

private:
    const LcmsTransform* LabToRGBTransform(int target) const;
    const LcmsTransform* RGBToLabTransform(int target) const;
};

}  // namespace cvx::colour
