// ICC profiles made by Little CMS for the tests, as bytes.
#pragma once

#include "LcmsHandles.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cvxtest {

inline std::vector<uint8_t> SaveProfile(cmsHPROFILE p)
{
    cmsUInt32Number n = 0;
    if (p == nullptr || !cmsSaveProfileToMem(p, nullptr, &n))
        throw std::runtime_error("profile not saved");
    std::vector<uint8_t> bytes(n);
    if (!cmsSaveProfileToMem(p, bytes.data(), &n))
        throw std::runtime_error("profile not saved");
    return bytes;
}

inline std::vector<uint8_t> SRGBProfile()
{
    cvx::lcms::Profile p(cmsCreate_sRGBProfile());
    return SaveProfile(p.get());
}

// The version 2 Lab identity profile with the D50 white.
inline std::vector<uint8_t> LabProfile()
{
    cvx::lcms::Profile p(cmsCreateLab2Profile(nullptr));
    return SaveProfile(p.get());
}

// A wide-gamut RGB working space: Adobe RGB primaries, gamma 2.2, D65 white.
inline std::vector<uint8_t> WideRGBProfile()
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cvx::lcms::Profile p(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(gamma);
    return SaveProfile(p.get());
}

// Lab of an RGB byte triple by Little CMS itself, in double precision.
inline void ReferenceRGBToLab(const std::vector<uint8_t>& rgbProfile, const uint8_t rgb[3],
                              double lab[3])
{
    cvx::lcms::Profile in(cmsOpenProfileFromMem(rgbProfile.data(), cmsUInt32Number(rgbProfile.size())));
    cvx::lcms::Profile out(cmsCreateLab2Profile(nullptr));
    cvx::lcms::Transform t(cmsCreateTransform(in.get(), TYPE_RGB_DBL, out.get(), TYPE_Lab_DBL,
                                              INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    if (!t)
        throw std::runtime_error("no reference transform");
    const double src[3] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
    cmsDoTransform(t.get(), src, lab, 1);
}

}  // namespace cvxtest
