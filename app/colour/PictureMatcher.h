#pragma once
// Colour-converted copies of preview pictures: from their working space to
// the display, into a printer profile's device values, and soft-proofed
// through a printer profile with the gamut alarm colour. The display and
// printer transforms are cached in the ColourState and rebuilt when missing
// or marked dirty; the soft-proof transform is built on every call.
//
// Expected failures are told through the alert sink with fixed English texts;
// the application wires the sink to its modal alert (no don't-show box, no
// Cancel button).

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "ColourState.h"

namespace cvx::colour {

class PictureMatcher {
public:
    using AlertSink = std::function<void(const QString& message)>;
    // Whether the wizard's gamut-warning box is ticked. The soft proof needs
    // it; calling the soft proof without one throws std::logic_error.
    using GamutBoxQuery = std::function<bool()>;
    // The application's preview settings, read at each conversion: the row
    // of the wizard's intent popup and the gamut alarm colour.
    struct PreviewSettings {
        int printPreviewIntent = 0;
        QRgb gamutWarningColor = qRgb(127, 127, 127);
    };
    using PreviewSettingsQuery = std::function<PreviewSettings()>;

    // The picture operations the conversions rely on; replaceable so that the
    // failure paths can be exercised. An operation fails by returning a null
    // image.
    struct PictureOps {
        // A full copy of the picture.
        std::function<QImage(const QImage&)> clone;
        // An 8-bit RGB bitmap (three bytes a pixel) holding the picture's pixels.
        std::function<QImage(const QImage&)> makeBitmap;
    };
    static PictureOps DefaultPictureOps();

    // Without a settings query the defaults of PreviewSettings hold.
    PictureMatcher(ColourState& state, AlertSink alert, GamutBoxQuery gamutBox,
                   PreviewSettingsQuery settings, PictureOps ops = DefaultPictureOps());

    // The result is replaced unless the source is null. A missing profile
    // gives an unconverted copy.
    void DoMakePictureUsingDisplayProfile(const QImage& source, QImage& result,
                                          cmsHPROFILE sourceProfile, cmsHPROFILE displayProfile);
    // True only when the printer transform was applied.
    bool DoMakePictureUsingPrinterProfile(const QImage& source, QImage& result,
                                          cmsHPROFILE sourceProfile, cmsHPROFILE printerProfile);
    // True only when the soft-proofed picture was made. A null outputProfile
    // proofs onto the state's display profile.
    bool DoMakePictureUsingProofingTransform(const QImage& source, QImage& result,
                                             cmsHPROFILE inputProfile, cmsHPROFILE outputProfile,
                                             cmsHPROFILE proofingProfile);

    // The Little CMS intent for the wizard's intent popup row: 0 saturation,
    // 1 perceptual, 2 relative colorimetric, 3 absolute; others perceptual.
    static cmsUInt32Number PreviewIntent(int popupRow);
    // Little CMS alarm codes for a colour: each 8-bit channel times 256.
    static std::array<cmsUInt16Number, 3> AlarmCodesFor(QRgb colour);

    // The fixed texts of the expected failures.
    static const QString kCloneFailed;
    static const QString kPreviewBitmapFailed;
    static const QString kConversionTransformFailed;
    static const QString kDisplayTransformFailed;
    static const QString kPrintBitmapFailed;
    static const QString kPrinterTransformFailed;
    static const QString kProofTransformFailed;

private:
    bool OpenResult(const QImage& source, QImage& result);
    bool MakeCachedConversion(const QImage& source, QImage& result, cmsHPROFILE sourceProfile,
                              cmsHPROFILE targetProfile, cmsUInt32Number intent,
                              LcmsTransform& cached, bool& dirty, const QString& bitmapFailed,
                              const QString& transformFailed);
    void Alert(const QString& message) const;
    PreviewSettings Settings() const;

    ColourState& fState;
    AlertSink fAlert;
    GamutBoxQuery fGamutBox;
    PreviewSettingsQuery fSettings;
    PictureOps fOps;
};

}  // namespace cvx::colour
