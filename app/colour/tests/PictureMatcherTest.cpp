/*
 * Tests PictureMatcher, which converts a QImage through Little CMS transforms cached in a shared
 * ColourState for the display, the printer and soft proofing. Each expected image is built
 * straight from Little CMS with the same profiles and intents, then compared pixel by pixel on a
 * 4×3 synthetic picture. The fixture saves the process-wide alarm codes before each test and
 * restores them after, because a soft proof with the gamut box sets them. It hands the matcher
 * alerts, the gamut-box flag and preview settings through lambdas. Cache tests flip ColourState's
 * dirty flags to force rebuilds.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <stdexcept>

#include "ColourTestSupport.h"
#include "PictureMatcher.h"

namespace cvx::colour {
namespace {

using Pixel = std::array<std::uint8_t, 3>;

Pixel PixelAt(const QImage& image, int x, int y) {
    // QImage::pixel gives 0xAARRGGBB; only the colour bytes are kept, in the R, G, B order that
    // TYPE_RGB_8 expects.
    const QRgb p = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

// A small picture: greys and mild colours that any RGB printer reaches, and
// saturated primaries and secondaries that a small-gamut one cannot.
QImage SyntheticPicture() {
    const QRgb row0[] = {qRgb(128, 128, 128), qRgb(200, 200, 200), qRgb(60, 60, 60),
                         qRgb(140, 120, 110)};
    // Red, green, blue and magenta here, with cyan and yellow in row 2, are the six pixels the
    // small-gamut test expects to find outside.
    const QRgb row1[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255)};
    const QRgb row2[] = {qRgb(110, 125, 140), qRgb(0, 255, 255), qRgb(150, 150, 150),
                         qRgb(255, 255, 0)};
    QImage image(4, 3, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 0, row0[x]);
        image.setPixel(x, 1, row1[x]);
        image.setPixel(x, 2, row2[x]);
    }
    return image;
}

// What a profile chain gives for every pixel, straight from Little CMS.
QImage ThroughTransform(const QImage& picture, cmsHTRANSFORM transform) {
    QImage out(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel in = PixelAt(picture, x, y);
            Pixel o{};
            // One pixel per call; the transform must be 8-bit RGB on both sides to match the
            // three-byte Pixel.
            cmsDoTransform(transform, in.data(), o.data(), 1);
            out.setPixel(x, y, qRgb(o[0], o[1], o[2]));
        }
    return out;
}

class PictureMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed because the soft-proof test leaves its codes set, and they would otherwise carry
        // over into later tests.
        cmsGetAlarmCodes(fSavedAlarm);
        // No display profile file, the sRGB case; fDisplayProfile is later used as the proof's
        // output profile.
        fState.DoColorSettings({}, {});
    }
    void TearDown() override { cmsSetAlarmCodes(fSavedAlarm); }

    PictureMatcher Matcher(PictureMatcher::PictureOps ops = PictureMatcher::DefaultPictureOps()) {
        // The lambdas read the fixture fields at each call, so a test may change fGamutBox or
        // fPreview after building the matcher.
        return PictureMatcher(
            fState, [this](const QString& m) { fAlerts << m; }, [this] { return fGamutBox; },
            [this] { return fPreview; }, std::move(ops));
    }
    LcmsTransform Chain(cmsHPROFILE a, cmsHPROFILE b, cmsUInt32Number intent) {
        // Reference transform: 8-bit RGB in and out, no flags.
        return LcmsTransform(cmsCreateTransform(a, TYPE_RGB_8, b, TYPE_RGB_8, intent, 0));
    }

    cmsUInt16Number fSavedAlarm[cmsMAXCHANNELS];
    ColourState fState;
    QStringList fAlerts;
    bool fGamutBox = false;
    PictureMatcher::PreviewSettings fPreview;
    // sRGB acts as the working space, fSmall as the printer and fWide as a display unlike sRGB.
    LcmsProfile fSRGB{cmsCreate_sRGBProfile()};
    LcmsProfile fSmall = test::MakeSmallGamutProfile();
    LcmsProfile fWide = test::MakeWideGamutProfile();
    QImage fSource = SyntheticPicture();
};

TEST(PictureMatcherTables, IntentOfTheIntentPopup) {
    // Rows 0 to 3 map in order to saturation, perceptual, relative and absolute. Any other row,
    // such as 7 or -1, falls back to perceptual.
    const std::pair<int, cmsUInt32Number> cases[] = {
        {0, INTENT_SATURATION}, {1, INTENT_PERCEPTUAL}, {2, INTENT_RELATIVE_COLORIMETRIC},
        {3, INTENT_ABSOLUTE_COLORIMETRIC}, {7, INTENT_PERCEPTUAL}, {-1, INTENT_PERCEPTUAL}};
    for (const auto& [row, intent] : cases) EXPECT_EQ(PictureMatcher::PreviewIntent(row), intent) << row;
}

TEST(PictureMatcherTables, AlarmCodesShiftEachChannelByEightBits) {
    using Codes = std::array<cmsUInt16Number, 3>;
    // Each 8-bit channel shifted left by 8: 255 gives 65280, 128 gives 32768, 0 stays 0.
    EXPECT_EQ(PictureMatcher::AlarmCodesFor(qRgb(255, 0, 128)), (Codes{65280, 0, 32768}));
    EXPECT_EQ(PictureMatcher::AlarmCodesFor(qRgb(127, 127, 127)), (Codes{32512, 32512, 32512}));
}

TEST_F(PictureMatcherTest, SoftProofMarksExactlyTheOutOfGamutPixels) {
    fGamutBox = true;
    fPreview.gamutWarningColor = qRgb(255, 0, 128);
    fPreview.printPreviewIntent = 2;  // relative colorimetric, as the proofing intent

    // Which pixels the printer cannot reach: those that lose their colour on
    // the way into its device values and back.
    LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    // All three reference transforms use relative colorimetric, matching preview row 2.
    auto make = [](cmsHPROFILE a, cmsUInt32Number fa, cmsHPROFILE b, cmsUInt32Number fb) {
        return LcmsTransform(cmsCreateTransform(a, fa, b, fb, INTENT_RELATIVE_COLORIMETRIC, 0));
    };
    auto toLab = make(fSRGB.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL);
    auto toPrinter = make(fSRGB.get(), TYPE_RGB_DBL, fSmall.get(), TYPE_RGB_DBL);
    auto printerToLab = make(fSmall.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL);
    std::vector<std::vector<bool>> outside(3, std::vector<bool>(4));
    int outsideCount = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const Pixel p = PixelAt(fSource, x, y);
            // TYPE_RGB_DBL takes channels in 0..1, hence the division by 255.
            const double in[3] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
            double device[3];
            cmsCIELab wanted, printed;
            cmsDoTransform(toLab.get(), in, &wanted, 1);
            cmsDoTransform(toPrinter.get(), in, device, 1);
            // Clamping plays the printer's limits: device values outside 0..1 cannot be printed.
            // The round trip back to Lab then measures how much colour was lost.
            for (double& v : device) v = std::clamp(v, 0.0, 1.0);
            cmsDoTransform(printerToLab.get(), device, &printed, 1);
            const double error = cmsDeltaE(&wanted, &printed);
            // Every pixel is clearly inside or clearly outside.
            ASSERT_TRUE(error < 1.0 || error > 10.0) << x << "," << y << " " << error;
            outside[y][x] = error > 10.0;
            outsideCount += outside[y][x];
        }
    // Exactly the six saturated pixels lie outside, so the alarm checks below cover both cases.
    ASSERT_EQ(outsideCount, 6);

    QImage result;
    // The display profile passed in is null, and the reference below uses fState.fDisplayProfile,
    // so the matcher must fall back to ColourState's own display profile.
    ASSERT_TRUE(Matcher().DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(),
                                                              nullptr, fSmall.get()));
    EXPECT_TRUE(fAlerts.isEmpty());
    ASSERT_EQ(result.size(), fSource.size());

    // The alarm colour as the 8-bit output gives it back.
    LcmsTransform plain(cmsCreateProofingTransform(
        fSRGB.get(), TYPE_RGB_8, fState.fDisplayProfile.get(), TYPE_RGB_8, fSmall.get(),
        INTENT_RELATIVE_COLORIMETRIC, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING));
    // The reference has no gamut check, so it only stands for the in-gamut pixels; those outside
    // are checked against the alarm colour instead.
    const QImage proofed = ThroughTransform(fSource, plain.get());
    // The alarm codes 65280, 0 and 32768 as the 8-bit output carries them.
    const Pixel alarm = {254, 0, 128};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const Pixel got = PixelAt(result, x, y);
            if (outside[y][x]) {
                EXPECT_EQ(got, alarm) << x << "," << y;
            } else {
                EXPECT_EQ(got, PixelAt(proofed, x, y)) << x << "," << y;
            }
        }

    // The codes stay set for the rest of the run.
    cmsUInt16Number codes[cmsMAXCHANNELS];
    cmsGetAlarmCodes(codes);
    EXPECT_EQ(codes[0], 65280);
    EXPECT_EQ(codes[1], 0);
    EXPECT_EQ(codes[2], 32768);
    // Only the first three channels take the warning colour; the fourth keeps the saved value.
    EXPECT_EQ(codes[3], fSavedAlarm[3]);
}

TEST_F(PictureMatcherTest, SoftProofWithoutTheGamutBoxMarksNothing) {
    fPreview.gamutWarningColor = qRgb(255, 0, 128);
    fPreview.printPreviewIntent = 7;  // perceptual
    QImage result;
    // The gamut box is off here, so even the six out-of-gamut pixels must come out as plain
    // proofed colours.
    ASSERT_TRUE(Matcher().DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(),
                                                              fSRGB.get(), fSmall.get()));
    // Row 7 falls back to perceptual for the rendering, while the proofing intent stays relative
    // colorimetric.
    LcmsTransform plain(cmsCreateProofingTransform(
        fSRGB.get(), TYPE_RGB_8, fSRGB.get(), TYPE_RGB_8, fSmall.get(), INTENT_PERCEPTUAL,
        INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING));
    const QImage expected = ThroughTransform(fSource, plain.get());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(result, x, y), PixelAt(expected, x, y));
    cmsUInt16Number codes[cmsMAXCHANNELS];
    cmsGetAlarmCodes(codes);
    // No alarm colour is installed when the gamut box is off.
    EXPECT_EQ(codes[0], fSavedAlarm[0]);
    // The soft-proof transform is kept in ColourState's cache.
    EXPECT_TRUE(fState.fTransformSoftProof);
}

TEST_F(PictureMatcherTest, SoftProofNeedsTheGamutBox) {
    // With no callbacks, the gamut-box getter is empty, and the proof throws logic_error instead
    // of calling it.
    PictureMatcher matcher(fState, {}, {}, {});
    QImage result;
    EXPECT_THROW(matcher.DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(),
                                                             nullptr, fSmall.get()),
                 std::logic_error);
}

TEST_F(PictureMatcherTest, NullSourceLeavesTheResultAlone) {
    // A non-null 2×2 starting picture, so any write to result would show.
    const QImage kept = SyntheticPicture().scaled(2, 2);
    QImage result = kept;
    auto matcher = Matcher();
    // The display path returns nothing, so only the untouched result is checked.
    matcher.DoMakePictureUsingDisplayProfile(QImage(), result, fSRGB.get(), fWide.get());
    EXPECT_FALSE(matcher.DoMakePictureUsingPrinterProfile(QImage(), result, fSRGB.get(), fSmall.get()));
    EXPECT_FALSE(matcher.DoMakePictureUsingProofingTransform(QImage(), result, fSRGB.get(),
                                                             nullptr, fSmall.get()));
    EXPECT_EQ(result, kept);
    EXPECT_TRUE(fAlerts.isEmpty());
}

TEST_F(PictureMatcherTest, MissingProfileGivesAnUnconvertedCopy) {
    QImage result;
    auto matcher = Matcher();
    // With no display profile, the result is the source copied unconverted; with no working
    // profile below, the printer path also copies and returns false.
    matcher.DoMakePictureUsingDisplayProfile(fSource, result, fSRGB.get(), nullptr);
    EXPECT_EQ(result, fSource);
    EXPECT_FALSE(matcher.DoMakePictureUsingPrinterProfile(fSource, result, nullptr, fSmall.get()));
    EXPECT_EQ(result, fSource);
    EXPECT_TRUE(fAlerts.isEmpty());
    // Neither call cached a display transform.
    EXPECT_FALSE(fState.fTransformNormal);
}

TEST_F(PictureMatcherTest, DisplayTransformIsCachedUntilMarkedDirty) {
    auto matcher = Matcher();
    auto toWide = Chain(fSRGB.get(), fWide.get(), INTENT_RELATIVE_COLORIMETRIC);
    auto toSmall = Chain(fSRGB.get(), fSmall.get(), INTENT_RELATIVE_COLORIMETRIC);
    const QImage wide = ThroughTransform(fSource, toWide.get());
    const QImage small = ThroughTransform(fSource, toSmall.get());
    // The two references must differ, or the cache checks below could pass by chance.
    ASSERT_NE(wide, small);

    QImage result;
    matcher.DoMakePictureUsingDisplayProfile(fSource, result, fSRGB.get(), fWide.get());
    EXPECT_EQ(result, wide);
    // Other profiles, same cached transform.
    matcher.DoMakePictureUsingDisplayProfile(fSource, result, fSRGB.get(), fSmall.get());
    EXPECT_EQ(result, wide);
    // Marking the transform dirty forces a rebuild with the new profiles, and the rebuild clears
    // the flag.
    fState.fTransformNormalDirty = true;
    matcher.DoMakePictureUsingDisplayProfile(fSource, result, fSRGB.get(), fSmall.get());
    EXPECT_EQ(result, small);
    EXPECT_FALSE(fState.fTransformNormalDirty);
    EXPECT_TRUE(fAlerts.isEmpty());
}

TEST_F(PictureMatcherTest, PrinterConversionUsesThePreviewIntentAndItsOwnCache) {
    auto matcher = Matcher();
    for (int row : {0, 1, 2, 3}) {
        // Marked dirty for each row, so the printer transform is rebuilt with that row's intent
        // rather than reused.
        fState.fTransformPrinterDirty = true;
        fPreview.printPreviewIntent = row;
        auto expectedChain = Chain(fSRGB.get(), fSmall.get(), PictureMatcher::PreviewIntent(row));
        QImage result;
        ASSERT_TRUE(matcher.DoMakePictureUsingPrinterProfile(fSource, result, fSRGB.get(), fSmall.get()));
        EXPECT_EQ(result, ThroughTransform(fSource, expectedChain.get())) << row;
        EXPECT_FALSE(fState.fTransformPrinterDirty);
    }
    // The printer path leaves the display cache alone.
    EXPECT_FALSE(fState.fTransformNormal);
}

TEST_F(PictureMatcherTest, EmbeddedProfileIsConvertedFirst) {
    // With a conversion transform present, the picture is first taken from the wide space into
    // sRGB. The reference uses perceptual for that step, so DoMakeTransform's result must match
    // it.
    fState.fTransformConversion = ColourState::DoMakeTransform(fWide.get(), fSRGB.get());
    auto first = Chain(fWide.get(), fSRGB.get(), INTENT_PERCEPTUAL);
    auto second = Chain(fSRGB.get(), fSmall.get(), INTENT_RELATIVE_COLORIMETRIC);
    const QImage expected = ThroughTransform(ThroughTransform(fSource, first.get()), second.get());

    QImage result;
    Matcher().DoMakePictureUsingDisplayProfile(fSource, result, fSRGB.get(), fSmall.get());
    EXPECT_EQ(result, expected);

    // A printer profile Little CMS cannot build a transform for: the printer
    // path gives the picture converted to the working space and says no.
    LcmsProfile hollow(cmsCreateProfilePlaceholder(nullptr));
    // A profile with a class, colour space and PCS but no tags, so building a transform from it
    // fails.
    cmsSetDeviceClass(hollow.get(), cmsSigOutputClass);
    cmsSetColorSpace(hollow.get(), cmsSigRgbData);
    cmsSetPCS(hollow.get(), cmsSigLabData);
    EXPECT_FALSE(Matcher().DoMakePictureUsingPrinterProfile(fSource, result, fSRGB.get(), hollow.get()));
    // A failed build caches nothing.
    EXPECT_FALSE(fState.fTransformPrinter);
    // The picture keeps the conversion step that ran before the printer transform failed.
    EXPECT_EQ(result, ThroughTransform(fSource, first.get()));
    EXPECT_TRUE(fAlerts.isEmpty());
}

// Every expected failure, its alert, what the caller gets back, and the
// state of the picture afterwards.
TEST_F(PictureMatcherTest, ExpectedFailuresShowTheirAlerts) {
    LcmsProfile gray = test::MakeGrayProfile();
    LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    auto failing = [](const QImage&) { return QImage(); };
    const auto defaults = PictureMatcher::DefaultPictureOps();
    // Nothing: result made null. Copy: result equal to the source. Converted: same size as the
    // source but changed.
    enum class Left { Nothing, Copy, Converted };
    struct Case {
        const char* what;
        QString alert;
        PictureMatcher::PictureOps ops;
        std::function<bool(PictureMatcher&, QImage&)> run;
        bool result;
        Left left;
    };
    const std::vector<Case> cases = {
        {"clone", PictureMatcher::kCloneFailed, {failing, defaults.makeBitmap},
         [&](PictureMatcher& m, QImage& r) {
             return m.DoMakePictureUsingPrinterProfile(fSource, r, fSRGB.get(), fSmall.get());
         },
         false, Left::Nothing},
        {"preview bitmap", PictureMatcher::kPreviewBitmapFailed, {defaults.clone, failing},
         [&](PictureMatcher& m, QImage& r) {
             m.DoMakePictureUsingDisplayProfile(fSource, r, fSRGB.get(), fWide.get());
             return true;
         },
         true, Left::Copy},
        {"conversion", PictureMatcher::kConversionTransformFailed, defaults,
         [&](PictureMatcher& m, QImage& r) {
             // A conversion into the one-channel grey profile raises the conversion alert, yet the
             // picture left behind differs from the source.
             fState.fTransformConversion = ColourState::DoMakeTransform(fSRGB.get(), gray.get());
             m.DoMakePictureUsingDisplayProfile(fSource, r, fSRGB.get(), fWide.get());
             return true;
         },
         true, Left::Converted},
        {"display", PictureMatcher::kDisplayTransformFailed, defaults,
         [&](PictureMatcher& m, QImage& r) {
             fState.fTransformNormalDirty = true;
             // A Lab profile as the display profile makes the display transform fail.
             m.DoMakePictureUsingDisplayProfile(fSource, r, fSRGB.get(), lab.get());
             return !fState.fTransformNormalDirty;  // stays set after the failure
         },
         false, Left::Copy},
        {"print bitmap", PictureMatcher::kPrintBitmapFailed, {defaults.clone, failing},
         [&](PictureMatcher& m, QImage& r) {
             return m.DoMakePictureUsingPrinterProfile(fSource, r, fSRGB.get(), fSmall.get());
         },
         false, Left::Copy},
        {"printer", PictureMatcher::kPrinterTransformFailed, defaults,
         [&](PictureMatcher& m, QImage& r) {
             // A one-channel grey printer profile makes the printer transform fail.
             return m.DoMakePictureUsingPrinterProfile(fSource, r, fSRGB.get(), gray.get());
         },
         false, Left::Copy},
        {"soft proof", PictureMatcher::kProofTransformFailed, defaults,
         [&](PictureMatcher& m, QImage& r) {
             // Here the grey profile is passed as the display profile of the proof.
             return m.DoMakePictureUsingProofingTransform(fSource, r, fSRGB.get(), gray.get(),
                                                          fSmall.get());
         },
         false, Left::Copy},
    };
    QStringList seen;
    for (const auto& c : cases) {
        // Clears every cached transform and earlier alert, so each case starts from nothing and is
        // judged on its own alert alone.
        fState.fTransformConversion.reset();
        fState.fTransformNormal.reset();
        fState.fTransformPrinter.reset();
        fAlerts.clear();
        auto matcher = Matcher(c.ops);
        // A non-null 1×1 starting result, so Left::Nothing proves the matcher cleared it.
        QImage result = SyntheticPicture().scaled(1, 1);
        EXPECT_EQ(c.run(matcher, result), c.result) << c.what;
        EXPECT_EQ(fAlerts, QStringList{c.alert}) << c.what;
        switch (c.left) {
        case Left::Nothing: EXPECT_TRUE(result.isNull()) << c.what; break;
        case Left::Copy: EXPECT_EQ(result, fSource) << c.what; break;
        case Left::Converted:
            EXPECT_EQ(result.size(), fSource.size()) << c.what;
            EXPECT_NE(result, fSource) << c.what;
            break;
        }
        seen << c.alert;
    }
    seen.removeDuplicates();
    // Seven cases, and no two share an alert.
    EXPECT_EQ(seen.size(), 7);
    EXPECT_EQ(PictureMatcher::kCloneFailed, "Unexpected error cloning a copy of the original image!");
    EXPECT_EQ(PictureMatcher::kPreviewBitmapFailed, "Unexpected error making a temp bitmap for preview!");
    EXPECT_EQ(PictureMatcher::kConversionTransformFailed,
              "Unexpected error applying the conversion transform!");
    EXPECT_EQ(PictureMatcher::kDisplayTransformFailed,
              "Unexpected error applying the display profile transform!");
    EXPECT_EQ(PictureMatcher::kPrintBitmapFailed, "Unexpected error making a temp bitmap for printing");
    EXPECT_EQ(PictureMatcher::kPrinterTransformFailed,
              "Unexpected error applying the printer profile transform!");
    EXPECT_EQ(PictureMatcher::kProofTransformFailed, "Unexpected error applying a transform!");
}

TEST_F(PictureMatcherTest, FailedSoftProofStepsBeforeTheProofAreSilent) {
    fGamutBox = false;
    LcmsProfile gray = test::MakeGrayProfile();
    // The conversion step fails before the proof. With the gamut box off, the call returns false
    // with the source copied and raises no alert.
    fState.fTransformConversion = ColourState::DoMakeTransform(fSRGB.get(), gray.get());
    QImage result;
    EXPECT_FALSE(Matcher().DoMakePictureUsingProofingTransform(fSource, result, fSRGB.get(),
                                                               nullptr, fSmall.get()));
    EXPECT_EQ(result, fSource);
    EXPECT_TRUE(fAlerts.isEmpty());
}

}  // namespace
}  // namespace cvx::colour
