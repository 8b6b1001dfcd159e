#pragma once
// Pictures and profiles for the proof view's tests: a TIFF writer that
// embeds a profile, Little CMS profiles as bytes, and a narrow-gamut printer
// profile with a paper-coloured white.

#include <QImage>

#include <lcms2.h>
#include <tiffio.h>

#include <string>
#include <vector>

namespace cvx::wizard::testing {

inline std::string ProfileBytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size)) return {};
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

inline std::string SRGBProfileBytes() {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    std::string bytes = ProfileBytes(srgb);
    cmsCloseProfile(srgb);
    return bytes;
}

// An 8-bit RGB TIFF of the picture, with the profile embedded unless empty.
inline bool WriteTiff(const std::string& path, const QImage& picture, const std::string& profile) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(rgb.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(rgb.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (!profile.empty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()), profile.data());
    bool ok = true;
    for (int y = 0; y < rgb.height() && ok; ++y)
        ok = TIFFWriteScanline(tiff, const_cast<uchar*>(rgb.constScanLine(y)), static_cast<uint32_t>(y), 0) >= 0;
    TIFFClose(tiff);
    return ok;
}

// A printer profile with a small gamut (muted primaries) and a yellowish
// paper white, so that saturated colours fall outside it and the absolute
// intent differs from the relative one.
inline bool WriteNarrowPrinterProfile(const std::string& path) {
    const cmsCIExyY white{0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.50, 0.33, 1.0}, {0.32, 0.45, 1.0}, {0.22, 0.20, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE h = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    if (h == nullptr) return false;
    cmsSetDeviceClass(h, cmsSigOutputClass);
    cmsSetProfileVersion(h, 2.1);
    const cmsCIEXYZ paper{0.93, 0.96, 0.70};
    cmsWriteTag(h, cmsSigMediaWhitePointTag, &paper);
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", "Narrow test printer");
    cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
    const bool ok = cmsSaveProfileToFile(h, path.c_str());
    cmsCloseProfile(h);
    return ok;
}

}  // namespace cvx::wizard::testing
