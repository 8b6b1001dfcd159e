#pragma once
#include <QImage>
#include <QString>
#include <string>

namespace cvx::resgen {

// The 21 proof pictures: 16 single images, the four quadrant pictures that
// each tile four of them, and the overview that tiles the quadrants, written
// as JPEGs with the preview working space's profile (profileFile) embedded,
// into proofFolder; and the large print test picture into appSuptFolder.
bool WriteProofPictures(const std::string& proofFolder, const std::string& appSuptFolder,
                        const std::string& profileFile);

// One picture by its file name ("Pottery(q1i2).jpg"), 640 x 480; null for an
// unknown name.
QImage DrawProofPicture(const QString& fileName);

// A JPEG of the picture with the profile bytes in its APP2 markers.
bool WriteJpegWithProfile(const QImage& picture, const std::string& profile, const std::string& path,
                          int quality = 90);

}  // namespace cvx::resgen
