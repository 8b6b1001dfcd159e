/*
 * Reads a proof picture and the ICC profile bytes embedded in its file, returning both in a
 * ProofPictureFile whose picture is 32-bit RGB. ReadPictureWithProfile chooses a reader by the
 * lower-cased extension. JPEG goes through DecodeJpeg, where libjpeg's fatal-error hook is
 * replaced by a longjmp back into the decoder and its messages are silenced. TIFF goes through
 * libtiff's RGBA raster reader and its ICC tag, and anything else through QImage with no profile.
 * Every failure returns a default result, with a null picture and an empty profile. The TIFF
 * reader installs process-wide silent libtiff handlers on each call, and they stay installed
 * afterwards.
 */
#include "ProofPictureFile.h"

#include <QString>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <tiffio.h>

namespace cvx::wizard {
namespace {

// Lower-cases the extension through Qt so that ".JPG" and ".Tiff" match too; a name without an
// extension gives an empty string and so counts as Other.
std::string LowerExtension(const std::filesystem::path& file) {
    return QString::fromStdString(file.extension().string()).toLower().toStdString();
}

// libjpeg reports a fatal error by calling error_exit, which by default ends
// the process; ours jumps back to the reader instead.
struct JpegError {
    // Must stay the first member: libjpeg hands back only the err pointer, and JumpBack casts it
    // to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// Reached only on a fatal libjpeg error; longjmp makes DecodeJpeg's setjmp return 1 and so take
// its cleanup branch.
[[noreturn]] void JumpBack(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->back, 1);
}

// Used as emit_message, so libjpeg's warnings and trace messages are dropped instead of printed.
void Silence(j_common_ptr, int) {}

// Deleter for unique_ptr that tolerates a null FILE.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// The decoding proper. Only plain data lives in this frame, so the jump
// back from libjpeg skips no destructor; the results go to the caller's
// objects. False when the file is not a JPEG libjpeg can decode to RGB.
bool DecodeJpeg(std::FILE* input, QImage* picture, std::string* profile) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    // Installed after jpeg_std_error has filled in the defaults, which would otherwise overwrite
    // both hooks.
    error.manager.error_exit = JumpBack;
    error.manager.emit_message = Silence;
    // volatile because it is changed after setjmp and read in the jump branch; a non-volatile
    // local would have an indeterminate value there.
    JOCTET* volatile iccData = nullptr;
    // A non-zero return means libjpeg jumped back from a fatal error. The caller's outputs are
    // reset, so a half-read profile is never returned.
    if (setjmp(error.back) != 0) {
        std::free(iccData);
        jpeg_destroy_decompress(&info);
        *picture = QImage();
        profile->clear();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, input);
    // Keeps APP2 markers of up to 0xFFFF bytes each. This has to be set before jpeg_read_header,
    // or jpeg_read_icc_profile finds no chunks to join.
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    // libjpeg joins the profile chunks into one malloc'd buffer that the caller must free. It is
    // copied into the string and freed at once.
    if (jpeg_read_icc_profile(&info, &icc, &iccLength)) {
        iccData = icc;
        profile->assign(reinterpret_cast<const char*>(icc), iccLength);
        std::free(icc);
        iccData = nullptr;
    }
    // Grey and YCbCr come out as RGB; CMYK pictures are not proof pictures.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        *picture = QImage();
        profile->clear();
        return false;
    }
    // Asking for RGB output makes libjpeg convert grey and YCbCr sources, so every accepted
    // picture has 3 components.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0) {
        jpeg_destroy_decompress(&info);
        profile->clear();
        return false;
    }
    *picture = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                      QImage::Format_RGB888);
    // A null QImage means Qt could not allocate the picture, for example for very large
    // dimensions.
    if (picture->isNull()) {
        jpeg_destroy_decompress(&info);
        profile->clear();
        return false;
    }
    // Each decoded row is written straight into the QImage scanline, since RGB888 holds 3 bytes
    // per pixel just as libjpeg's RGB output does.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Used as both error and warning handler, so libtiff prints nothing.
void SilentTiffHandler(const char*, const char*, va_list) {}

}  // namespace

// Matching is on the extension alone, so a JPEG named ".png" goes to Qt's reader.
PictureFileKind KindOfPictureFile(const std::filesystem::path& file) {
    const std::string ext = LowerExtension(file);
    if (ext == ".jpg" || ext == ".jpeg") return PictureFileKind::Jpeg;
    if (ext == ".tif" || ext == ".tiff") return PictureFileKind::Tiff;
    return PictureFileKind::Other;
}

ProofPictureFile ReadJpegWithProfile(const std::filesystem::path& file) {
    ProofPictureFile result;
    // Opened in binary mode. A file that cannot be opened gives the default empty result.
    std::unique_ptr<std::FILE, FileCloser> input(std::fopen(file.c_str(), "rb"));
    if (!input) return result;
    QImage picture;
    std::string profile;
    if (!DecodeJpeg(input.get(), &picture, &profile)) return result;
    // Converted so that every reader returns the same 32-bit format the header promises.
    result.picture = picture.convertToFormat(QImage::Format_RGB32);
    result.profileData = std::move(profile);
    return result;
}

ProofPictureFile ReadTiffWithProfile(const std::filesystem::path& file) {
    ProofPictureFile result;
    // libtiff writes its complaints to stderr unless told otherwise.
    TIFFSetErrorHandler(SilentTiffHandler);
    // These handlers are global to libtiff. They stay set after this returns and silence every
    // other libtiff use in the process.
    TIFFSetWarningHandler(SilentTiffHandler);
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (tiff == nullptr) return result;
    // TIFFClose runs on every return below, after the profile bytes have been copied.
    std::unique_ptr<TIFF, void (*)(TIFF*)> closer(tiff, TIFFClose);
    uint32_t width = 0;
    uint32_t height = 0;
    // If a tag is missing, the dimension stays 0 and the check below rejects the file.
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // A picture larger than 16k a side is not a preview picture.
    constexpr uint32_t kMaxSide = 16384;
    // The cap bounds the raster: at 16384 × 16384 it holds 268,435,456 pixels of 4 bytes each,
    // which is 1 GiB.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return result;
    std::vector<uint32_t> raster(static_cast<std::size_t>(width) * height);
    // ORIENTATION_TOPLEFT makes raster row 0 the top row, so rows copy in order. The final 0 tells
    // libtiff to keep going past read errors.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) return result;
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (picture.isNull()) return result;
    for (uint32_t y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(y)));
        const uint32_t* source = raster.data() + static_cast<std::size_t>(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            // Alpha is dropped; only red, green and blue go into the RGB32 pixel.
            line[x] = qRgb(static_cast<int>(TIFFGetR(p)), static_cast<int>(TIFFGetG(p)),
                           static_cast<int>(TIFFGetB(p)));
        }
    }
    result.picture = picture;
    uint32_t iccLength = 0;
    void* icc = nullptr;
    // The pointer belongs to the TIFF handle, so the bytes are copied before the closer frees it.
    // A zero length or a null pointer leaves profileData empty.
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &iccLength, &icc) && icc != nullptr && iccLength > 0)
        result.profileData.assign(static_cast<const char*>(icc), iccLength);
    return result;
}

ProofPictureFile ReadPictureWithProfile(const std::filesystem::path& file) {
    switch (KindOfPictureFile(file)) {
    case PictureFileKind::Jpeg: return ReadJpegWithProfile(file);
    case PictureFileKind::Tiff: return ReadTiffWithProfile(file);
    case PictureFileKind::Other: break;
    }
    ProofPictureFile result;
    // Qt picks the format from the file itself. This path never fills profileData.
    QImage picture(QString::fromStdString(file.string()));
    if (!picture.isNull()) result.picture = picture.convertToFormat(QImage::Format_RGB32);
    return result;
}

}  // namespace cvx::wizard
