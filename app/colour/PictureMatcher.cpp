/*
 * Makes colour-converted previews of a picture. Each conversion first replaces the result with a
 * copy of the source. It then makes an 8-bit RGB bitmap, applies the state's working-space
 * conversion if there is one, and applies the target transform in place. Finally it turns the
 * bitmap back into a 32-bit picture. The display and printer paths share MakeCachedConversion,
 * which keeps their transforms in ColourState and rebuilds them when they are missing or marked
 * dirty. The soft proof builds its transform anew on each call and sets the global Little CMS
 * alarm codes when the gamut box is ticked.
 */
#include "PictureMatcher.h"

#include <stdexcept>
#include <utility>

namespace cvx::colour {

const QString PictureMatcher::kCloneFailed =
    QStringLiteral("Unexpected error cloning a copy of the original image!");
const QString PictureMatcher::kPreviewBitmapFailed =
    QStringLiteral("Unexpected error making a temp bitmap for preview!");
const QString PictureMatcher::kConversionTransformFailed =
    QStringLiteral("Unexpected error applying the conversion transform!");
const QString PictureMatcher::kDisplayTransformFailed =
    QStringLiteral("Unexpected error applying the display profile transform!");
const QString PictureMatcher::kPrintBitmapFailed =
    QStringLiteral("Unexpected error making a temp bitmap for printing");
const QString PictureMatcher::kPrinterTransformFailed =
    QStringLiteral("Unexpected error applying the printer profile transform!");
const QString PictureMatcher::kProofTransformFailed =
    QStringLiteral("Unexpected error applying a transform!");

namespace {

cmsUInt32Number EightBitFormat(cmsHPROFILE profile) {
    // One byte per channel, not float, in the profile's own colour space. An RGB profile gives the
    // same layout as an RGB888 bitmap.
    return cmsFormatterForColorspaceOfProfile(profile, 1, FALSE);
}

// A two-profile chain as a multiprofile transform, 8 bits a channel in each
// profile's colour space, no flags.
LcmsTransform MakeChainTransform(cmsHPROFILE first, cmsHPROFILE last, cmsUInt32Number intent) {
    cmsHPROFILE chain[2] = {first, last};
    // Flags 0 means no soft proof and no gamut check. An empty handle means Little CMS could not
    // build the chain.
    return LcmsTransform(cmsCreateMultiprofileTransform(chain, 2, EightBitFormat(first),
                                                        EightBitFormat(last), intent, 0));
}

// Converts the 8-bit RGB bitmap in place. A transform whose pixel layout is
// not the bitmap's (a grey or CMYK profile at either end) cannot be applied.
bool ApplyToBitmap(const LcmsTransform& transform, QImage& bitmap) {
    // The default makeBitmap gives RGB888. A replacement that gives any other format makes every
    // apply fail.
    if (!transform || bitmap.format() != QImage::Format_RGB888) return false;
    // PixelLayout drops the optimisation bit, so an optimised RGB transform still matches
    // TYPE_RGB_8.
    if (PixelLayout(cmsGetTransformInputFormat(transform.get())) != TYPE_RGB_8 ||
        PixelLayout(cmsGetTransformOutputFormat(transform.get())) != TYPE_RGB_8)
        return false;
    // RGB888 rows are padded to 4 bytes, so a 3-pixel row holds 9 bytes of pixels in a 12-byte
    // line. Passing the stride skips the padding. Input and output are the same buffer, and the
    // plane sizes are 0 because the data is interleaved.
    const auto stride = static_cast<cmsUInt32Number>(bitmap.bytesPerLine());
    uchar* bits = bitmap.bits();
    cmsDoTransformLineStride(transform.get(), bits, bits,
                             static_cast<cmsUInt32Number>(bitmap.width()),
                             static_cast<cmsUInt32Number>(bitmap.height()), stride, stride, 0, 0);
    return true;
}

QImage PictureFromBitmap(const QImage& bitmap) {
    // The 8-bit bitmap becomes a 32-bit picture again for the caller.
    return bitmap.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

PictureMatcher::PictureOps PictureMatcher::DefaultPictureOps() {
    // Clone makes a deep copy so that converting never touches the source picture.
    return {[](const QImage& picture) { return picture.copy(); },
            [](const QImage& picture) { return picture.convertToFormat(QImage::Format_RGB888); }};
}

PictureMatcher::PictureMatcher(ColourState& state, AlertSink alert, GamutBoxQuery gamutBox,
                               PreviewSettingsQuery settings, PictureOps ops)
    : fState(state),
      fAlert(std::move(alert)),
      fGamutBox(std::move(gamutBox)),
      fSettings(std::move(settings)),
      fOps(std::move(ops)) {}

PictureMatcher::PreviewSettings PictureMatcher::Settings() const {
    // Each call reads the settings again, so the popup row and alarm colour are always current.
    return fSettings ? fSettings() : PreviewSettings{};
}

void PictureMatcher::Alert(const QString& message) const {
    if (fAlert) fAlert(message);
}

cmsUInt32Number PictureMatcher::PreviewIntent(int popupRow) {
    switch (popupRow) {
    case 0: return INTENT_SATURATION;
    case 1: return INTENT_PERCEPTUAL;
    case 2: return INTENT_RELATIVE_COLORIMETRIC;
    case 3: return INTENT_ABSOLUTE_COLORIMETRIC;
    default: return INTENT_PERCEPTUAL;
    }
}

std::array<cmsUInt16Number, 3> PictureMatcher::AlarmCodesFor(QRgb colour) {
    // Shifted by 8 bits, not scaled by 257: 127 gives 32512.
    return {static_cast<cmsUInt16Number>(qRed(colour) << 8),
            static_cast<cmsUInt16Number>(qGreen(colour) << 8),
            static_cast<cmsUInt16Number>(qBlue(colour) << 8)};
}

// The opening of every conversion: no source leaves the result alone; else
// the result is dropped and replaced by a copy of the source.
bool PictureMatcher::OpenResult(const QImage& source, QImage& result) {
    // A null source returns at once, and whatever result held stays.
    if (source.isNull()) return false;
    // The old result is released before cloning, so a failed clone leaves a null result, not the
    // previous picture.
    result = QImage();
    result = fOps.clone(source);
    if (result.isNull()) {
        Alert(kCloneFailed);
        return false;
    }
    return true;
}

bool PictureMatcher::MakeCachedConversion(const QImage& source, QImage& result,
                                          cmsHPROFILE sourceProfile, cmsHPROFILE targetProfile,
                                          cmsUInt32Number intent, LcmsTransform& cached,
                                          bool& dirty, const QString& bitmapFailed,
                                          const QString& transformFailed) {
    if (!OpenResult(source, result)) return false;
    // By this point result already holds the unconverted copy, which is what a missing profile
    // gives.
    if (!sourceProfile || !targetProfile) return false;

    const bool hasConversion = static_cast<bool>(fState.fTransformConversion);
    // The profiles of this call count only when the cache is rebuilt; the
    // flag is cleared once a rebuilt transform has been applied.
    if (!cached || dirty) {
        // The old transform is freed before the new one is built. A failed build leaves the cache
        // empty, so the next call tries again.
        cached.reset();
        cached = MakeChainTransform(sourceProfile, targetProfile, intent);
    }
    // With nothing to apply, the call ends with false and the copy stays as the result.
    if (!hasConversion && !cached) return false;

    QImage bitmap = fOps.makeBitmap(result);
    if (bitmap.isNull()) {
        Alert(bitmapFailed);
        return false;
    }
    // A failed working-space conversion is reported but does not stop the target transform.
    if (hasConversion && !ApplyToBitmap(fState.fTransformConversion, bitmap))
        Alert(kConversionTransformFailed);

    bool applied = false;
    if (cached) {
        applied = ApplyToBitmap(cached, bitmap);
        // The dirty flag is cleared only after a successful apply. A rebuilt transform that fails
        // therefore stays dirty and is rebuilt next time. A clean cached transform that fails
        // stays cached.
        if (applied)
            dirty = false;
        else
            Alert(transformFailed);
    }
    // The bitmap becomes the result even when the cached transform failed, so the result then
    // carries only the working-space conversion, if there was one.
    result = PictureFromBitmap(bitmap);
    return applied;
}

void PictureMatcher::DoMakePictureUsingDisplayProfile(const QImage& source, QImage& result,
                                                      cmsHPROFILE sourceProfile,
                                                      cmsHPROFILE displayProfile) {
    // The display path uses relative colorimetric throughout and ignores whether the transform was
    // applied.
    MakeCachedConversion(source, result, sourceProfile, displayProfile,
                         INTENT_RELATIVE_COLORIMETRIC, fState.fTransformNormal,
                         fState.fTransformNormalDirty, kPreviewBitmapFailed,
                         kDisplayTransformFailed);
}

bool PictureMatcher::DoMakePictureUsingPrinterProfile(const QImage& source, QImage& result,
                                                      cmsHPROFILE sourceProfile,
                                                      cmsHPROFILE printerProfile) {
    // The popup's intent counts only when the printer transform is rebuilt. A new row takes effect
    // once fTransformPrinterDirty is set.
    return MakeCachedConversion(source, result, sourceProfile, printerProfile,
                                PreviewIntent(Settings().printPreviewIntent), fState.fTransformPrinter,
                                fState.fTransformPrinterDirty, kPrintBitmapFailed,
                                kPrinterTransformFailed);
}

bool PictureMatcher::DoMakePictureUsingProofingTransform(const QImage& source, QImage& result,
                                                         cmsHPROFILE inputProfile,
                                                         cmsHPROFILE outputProfile,
                                                         cmsHPROFILE proofingProfile) {
    // Checked before anything else, so the throw leaves result untouched.
    if (!fGamutBox) throw std::logic_error("PictureMatcher: soft proof without a gamut-warning box");
    const bool gamutWarning = fGamutBox();

    if (!OpenResult(source, result)) return false;

    // The display profile may itself be empty. The call then returns false, with result holding
    // the copy.
    cmsHPROFILE output = outputProfile ? outputProfile : fState.fDisplayProfile.get();
    const PreviewSettings settings = Settings();
    const cmsUInt32Number intent = PreviewIntent(settings.printPreviewIntent);
    cmsUInt32Number flags = cmsFLAGS_SOFTPROOFING;
    if (gamutWarning) {
        // The alarm codes are global to Little CMS and stay set after the call.
        cmsUInt16Number codes[cmsMAXCHANNELS];
        // Reads the current codes first, so any channels past the first three keep their values.
        cmsGetAlarmCodes(codes);
        const auto alarm = AlarmCodesFor(settings.gamutWarningColor);
        // The default grey 127 sets each of the three codes to 32512.
        for (int i = 0; i < 3; ++i) codes[i] = alarm[static_cast<std::size_t>(i)];
        cmsSetAlarmCodes(codes);
        flags |= cmsFLAGS_GAMUTCHECK;
    }

    // The previous soft-proof transform is released even when no new one can be built.
    fState.fTransformSoftProof.reset();
    if (inputProfile && output && proofingProfile) {
        // The popup's intent maps the input into the output space, and the proof step uses
        // relative colorimetric.
        fState.fTransformSoftProof.reset(cmsCreateProofingTransform(
            inputProfile, EightBitFormat(inputProfile), output, EightBitFormat(output),
            proofingProfile, intent, INTENT_RELATIVE_COLORIMETRIC, flags));
    }
    if (!fState.fTransformSoftProof) return false;

    QImage bitmap = fOps.makeBitmap(result);
    if (bitmap.isNull()) {
        Alert(kPreviewBitmapFailed);
        return false;
    }
    // Unlike the cached paths, a failed working-space conversion here ends the call with no alert,
    // and result keeps the unconverted copy.
    if (fState.fTransformConversion && !ApplyToBitmap(fState.fTransformConversion, bitmap))
        return false;
    if (!ApplyToBitmap(fState.fTransformSoftProof, bitmap)) {
        Alert(kProofTransformFailed);
        return false;
    }
    // Result is replaced only after both transforms have succeeded.
    result = PictureFromBitmap(bitmap);
    return true;
}

}  // namespace cvx::colour
