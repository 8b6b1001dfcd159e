#pragma once
// Shared helpers of the colour tests: a private home for each test, and
// profiles made by Little CMS.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <QImage>

#include <array>
#include <cstdint>
#include <ostream>

#include "LcmsHandles.h"

namespace cvx::colour::test {

// Points HOME and the XDG folders into a temporary folder for the life of
// the object.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString Path() const { return fDir.path(); }
    QString Sub(const QString& relative) const { return fDir.filePath(relative); }

private:
    QTemporaryDir fDir;
    QByteArray fOld[5];
};

// An RGB profile whose primaries lie part of the way from sRGB's towards
// the white point: a small gamut that cannot print saturated colours.
// shrink 0 gives sRGB's primaries.
LcmsProfile MakeSmallGamutProfile(double shrink = 0.6);
// An RGB profile with wide primaries and gamma 1.8, visibly unlike sRGB.
LcmsProfile MakeWideGamutProfile();
// A grey profile (one channel).
LcmsProfile MakeGrayProfile();

QByteArray ProfileBytes(cmsHPROFILE profile);
// Writes a profile into a file; true on success.
bool SaveProfile(cmsHPROFILE profile, const QString& path);

// What Little CMS itself gives for one 8-bit pixel through a two-profile
// perceptual transform.
std::array<std::uint8_t, 3> TransformPixel8(cmsHPROFILE from, cmsUInt32Number inFormat,
                                            cmsHPROFILE to, cmsUInt32Number outFormat,
                                            const std::uint8_t in[3]);

}  // namespace cvx::colour::test

// Readable failure messages for Qt values.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QImage& image, std::ostream* os) {
    *os << "QImage " << image.width() << "x" << image.height() << " format " << image.format();
    if (!image.isNull() && image.width() * image.height() <= 16) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) *os << " " << std::hex << image.pixel(x, y) << std::dec;
    }
}
