#pragma once
// Reading a proof picture together with the ICC profile embedded in its
// file. JPEG files go through libjpeg (its APP2 profile reader), TIFF files
// through libtiff (the ICC profile tag), anything else through Qt's image
// reader, which gives no profile. Qt's own colour-space parser refuses many
// valid version 2 printer and working-space profiles, so the bytes are
// taken from the file as they stand.

#include <QImage>

#include <filesystem>
#include <string>

namespace cvx::wizard {

struct ProofPictureFile {
    // The decoded picture (32-bit RGB); null when the file could not be read.
    QImage picture;
    // The embedded profile's bytes; empty when the file carries none.
    std::string profileData;
};

enum class PictureFileKind { Jpeg, Tiff, Other };

// By the file name's extension, in any case: .jpg/.jpeg, .tif/.tiff.
PictureFileKind KindOfPictureFile(const std::filesystem::path& file);

// A damaged or truncated file gives a null picture and no profile; it never
// ends the program.
ProofPictureFile ReadPictureWithProfile(const std::filesystem::path& file);
ProofPictureFile ReadJpegWithProfile(const std::filesystem::path& file);
ProofPictureFile ReadTiffWithProfile(const std::filesystem::path& file);

}  // namespace cvx::wizard
