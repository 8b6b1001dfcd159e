// The four working-space profiles of the Defs folder, made with Little CMS as
// ICC version 2 profiles with a description.
#include "WorkingSpaceProfiles.h"

#include <lcms2.h>

#include <cmath>
#include <vector>

namespace cvx::resgen {

namespace {

struct Profile {
    cmsHPROFILE h;
    ~Profile() {
        if (h) cmsCloseProfile(h);
    }
};

struct Curve {
    cmsToneCurve* c;
    ~Curve() {
        if (c) cmsFreeToneCurve(c);
    }
};

bool SetText(cmsHPROFILE h, cmsTagSignature tag, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    if (!mlu) return false;
    const bool ok = cmsMLUsetASCII(mlu, "en", "US", text) && cmsWriteTag(h, tag, mlu);
    cmsMLUfree(mlu);
    return ok;
}

bool Finish(cmsHPROFILE h, const char* description, const std::string& path) {
    cmsSetProfileVersion(h, 2.1);
    return SetText(h, cmsSigProfileDescriptionTag, description) &&
           SetText(h, cmsSigCopyrightTag, "No copyright, use freely") &&
           cmsSaveProfileToFile(h, path.c_str());
}

bool RGBSpace(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve,
              const char* description, const std::string& path) {
    cmsToneCurve* curves[3] = {curve, curve, curve};
    Profile p{cmsCreateRGBProfile(&white, &primaries, curves)};
    return p.h && Finish(p.h, description, path);
}

// Encoded value = L*/100: the tone curve of the lightness-scale space.
cmsToneCurve* LightnessCurve() {
    std::vector<cmsFloat32Number> table(4096);
    for (size_t i = 0; i < table.size(); ++i) {
        const double l = 100.0 * i / (table.size() - 1);
        const double y = l > 8.0 ? std::pow((l + 16.0) / 116.0, 3.0) : l / 903.2962962;
        table[i] = static_cast<cmsFloat32Number>(y);
    }
    return cmsBuildTabulatedToneCurveFloat(nullptr, static_cast<cmsUInt32Number>(table.size()),
                                           table.data());
}

}  // namespace

bool WriteWorkingSpaceProfiles(const std::string& defsFolder) {
    const std::string dir = defsFolder + "/";

    Profile lab{cmsCreateLab2Profile(cmsD50_xyY())};
    if (!lab.h || !Finish(lab.h, "Lab", dir + "Lab.icc")) return false;

    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    Curve gamma22{cmsBuildGamma(nullptr, 563.0 / 256.0)};
    const cmsCIExyYTRIPLE adobe{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    if (!RGBSpace(d65, adobe, gamma22.c, "Adobe RGB (1998) compatible",
                  dir + "Adobe RGB (1998).icc")) {
        return false;
    }

    // Lightness-scale space: equal steps of L* per code value, D50 white.
    Curve lstar{LightnessCurve()};
    const cmsCIExyYTRIPLE eci{{0.67, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.14, 0.08, 1.0}};
    if (!lstar.c || !RGBSpace(*cmsD50_xyY(), eci, lstar.c, "Vantel-RGB", dir + "Vantel-RGB.icc")) {
        return false;
    }

    // The space the profile build computes in (its inverse search runs on its
    // 8-bit codes): the same lightness-scale space, which holds the gamut of
    // inkjet papers and gave the profiles the smallest round-trip error of
    // the spaces tried (cvx_working_space_survey).
    return RGBSpace(*cmsD50_xyY(), eci, lstar.c, "CorvexPRINT RGB", dir + "RGB.icc");
}

}  // namespace cvx::resgen
