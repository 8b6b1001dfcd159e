// The application object's picture conversions: its alerts, its preview
// settings and the wizard a soft proof needs.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdint>

#include "CoreTestSupport.h"
#include "Globals422.h"
#include "LcmsHandles.h"

namespace {

using cvx::colour::LcmsProfile;

// A 300 by 200 window with one spare label is all FakeWizard needs; the design and its controls
// are built once and shared by every FakeWizard.
const cvx::fw::WindowDesign kDesign{.width = 300, .height = 200};
const cvx::fw::ControlDesign kControls[] = {
    {.name = "Spare", .kind = cvx::fw::ControlKind::Label, .bounds = {0, 0, 10, 10}}};

// Being both a Window and a WizardWindowRole lets it be stored in app.fProfilingMainDialog,
// without which DoMakePictureUsingProofingTransform throws; no handlers are bound.
struct FakeWizard : cvx::fw::Window, cvx::core::WizardWindowRole {
    FakeWizard() { Create<FakeWizard>(kDesign, kControls, std::span<const cvx::fw::HandlerBinding<FakeWizard>>{}); }
};

// A printer that reaches only colours near grey: sRGB's primaries moved
// most of the way towards the white point.
LcmsProfile SmallGamutPrinter() {
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyY primaries[3] = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsCIExyYTRIPLE shrunk;
    cmsCIExyY* out[3] = {&shrunk.Red, &shrunk.Green, &shrunk.Blue};
    for (int i = 0; i < 3; ++i) {
        // Each primary moves 70% of the way to the white point; for red, x = 0.64 + 0.7 × (0.3127
        // − 0.64) ≈ 0.411 and y = 0.33 + 0.7 × (0.3290 − 0.33) ≈ 0.329, so pure sRGB red lies far
        // outside this gamut.
        out[i]->x = primaries[i].x + 0.7 * (white.x - primaries[i].x);
        out[i]->y = primaries[i].y + 0.7 * (white.y - primaries[i].y);
        out[i]->Y = 1.0;
    }
    // One 2.2 gamma curve serves all three channels; the profile holds its own copy of the curves,
    // so the curve can be freed once the profile exists.
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    LcmsProfile profile(cmsCreateRGBProfile(&white, &shrunk, curves));
    cmsFreeToneCurve(gamma);
    return profile;
}

using Pixel = std::array<int, 3>;
// Reads column x of row 0; the test images are two pixels wide and one row high.
Pixel PixelAt(const QImage& image, int x) {
    const QRgb p = image.pixel(x, 0);
    return {qRed(p), qGreen(p), qBlue(p)};
}

class AppColourTest : public CoreTest {
protected:
    AppColourTest() {
        // Little CMS's alarm codes are process-wide and the gamut warning sets them, so they are
        // saved here and put back in the destructor to keep tests apart.
        cmsGetAlarmCodes(fSavedAlarm);
        fSource.setPixel(0, 0, qRgb(255, 0, 0));      // far outside the printer
        fSource.setPixel(1, 0, qRgb(128, 128, 128));  // a grey it prints
        app.fColour.DoColorSettings({}, {});
    }
    ~AppColourTest() override { cmsSetAlarmCodes(fSavedAlarm); }

    cmsUInt16Number fSavedAlarm[cmsMAXCHANNELS];
    LcmsProfile fSRGB{cmsCreate_sRGBProfile()};
    LcmsProfile fPrinter = SmallGamutPrinter();
    QImage fSource{2, 1, QImage::Format_RGB32};
};

TEST_F(AppColourTest, ExpectedFailuresShowAPlainModalAlert) {
    // A grey profile has one channel and cannot take the RGB picture, so building the printer
    // transform from it fails on purpose.
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.0);
    LcmsProfile grey(cmsCreateGrayProfile(cmsD50_xyY(), gamma));
    cmsFreeToneCurve(gamma);
    int shown = 0;
    // The single alert must be plain: the expected text, no Cancel button and no don't-show box;
    // it is closed with its first button.
    script.Answer([&](cvx::fw::Window& w) {
        ++shown;
        EXPECT_EQ(AlertMessage(w), "Unexpected error applying the printer profile transform!");
        auto& alert = dynamic_cast<AlertDialog&>(w);
        EXPECT_FALSE(alert.CancelButton().Visible());
        EXPECT_FALSE(alert.DontShowBox().Visible());
        Globals422::PushNormalButton(w, 0);
    });
    QImage result;
    EXPECT_FALSE(app.DoMakePictureUsingPrinterProfile(fSource, result, fSRGB.get(), grey.get()));
    EXPECT_EQ(shown, 1);
    // On failure the call returns false and leaves the result as a copy of the unchanged source.
    EXPECT_EQ(result, fSource);
}

TEST_F(AppColourTest, SoftProofTakesTheApplicationsPreviewSettings) {
    app.fProfilingMainDialog = std::make_unique<FakeWizard>();
    app.fSettings.fGamutWarningColor = {255, 0, 128, 0};
    app.fSettings.fPrintPreviewIntent = 2;
    struct Case {
        bool gamutWarning;
        bool redMarked;
    };
    // Red lies far outside the shrunken gamut, so it takes the alarm colour only while gamut
    // warning is on; the grey is printable and never does.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        app.fSettings.fGamutWarning = c.gamutWarning;
        QImage result;
        ASSERT_TRUE(app.DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(), nullptr,
                                                            fPrinter.get()));
        // The alarm codes 65280, 0, 32768 as 8-bit output.
        const Pixel alarm{254, 0, 128};
        // Little CMS reduces 16-bit to 8-bit roughly as ÷ 257 with rounding: 65280 gives 254 and
        // 32768 gives 128.
        EXPECT_EQ(PixelAt(result, 0) == alarm, c.redMarked) << c.gamutWarning;
        EXPECT_NE(PixelAt(result, 1), alarm) << c.gamutWarning;
    }

    // Relative colorimetric proofing of the grey, as Little CMS gives it.
    LcmsProfile display(cmsCreate_sRGBProfile());
    // Built independently with an sRGB display, while the app is passed no display profile, so the
    // app's grey must match this sRGB-display proof.
    cvx::colour::LcmsTransform proof(cmsCreateProofingTransform(
        fSRGB.get(), TYPE_RGB_8, display.get(), TYPE_RGB_8, fPrinter.get(),
        INTENT_RELATIVE_COLORIMETRIC, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING));
    const std::uint8_t grey[3] = {128, 128, 128};
    std::uint8_t expected[3];
    cmsDoTransform(proof.get(), grey, expected, 1);
    app.fSettings.fGamutWarning = true;
    QImage result;
    ASSERT_TRUE(app.DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(), nullptr,
                                                        fPrinter.get()));
    EXPECT_EQ(PixelAt(result, 1), (Pixel{expected[0], expected[1], expected[2]}));
}

TEST_F(AppColourTest, SoftProofNeedsTheWizard) {
    // Asked before anything else: the caller's result is left alone.
    const QImage kept = fSource.mirrored(true, false);
    QImage result = kept;
    // No wizard is set in this test, so the call throws.
    EXPECT_THROW(app.DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(), nullptr,
                                                         fPrinter.get()),
                 cvx::fw::NilObjectException);
    EXPECT_EQ(result, kept);
}

}  // namespace
