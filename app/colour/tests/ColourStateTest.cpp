/*
 * Checks ColourState's colour conversions against Little CMS run directly on the same profiles. It
 * covers Lab byte packing, Lab to RGB on the sRGB and display targets, fallback to sRGB when a
 * display profile file cannot be used, failure without side effects for unknown or unbuilt
 * targets, the double precision path of a conversion profile file, the transform factories' pixel
 * formats, and density from lightness. Profile files are written into the TempHome folder each
 * fixture owns.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "ColourState.h"
#include "ColourTestSupport.h"

namespace cvx::colour {
namespace {

using test::TempHome;

struct LabCase {
    float L, a, b;
};
// Neutrals, saturated colours that fall outside small gamuts, and one fractional colour.
const LabCase kLabColours[] = {{100, 0, 0},    {0, 0, 0},     {50, 0, 0},     {53, 80, 67},
                               {88, -86, 83},  {32, 79, -108}, {70, -30, -40}, {20, 10, 10},
                               {97, -21, 94},  {60, 98, -60},  {5, -2, 3},     {75.5f, 12.3f, -7.7f}};

class ColourStateTest : public ::testing::Test {
protected:
    TempHome fHome;
    ColourState fState;
    LcmsProfile fLab{cmsCreateLab2Profile(nullptr)};
    LcmsProfile fSRGB{cmsCreate_sRGBProfile()};

    // The reference result: the same packed bytes run through an 8-bit Little CMS transform from
    // Lab to rgb.
    std::array<std::uint8_t, 3> Direct(cmsHPROFILE rgb, const LabCase& c) {
        const auto packed = ColourState::PackLab8(c.L, c.a, c.b);
        return test::TransformPixel8(fLab.get(), TYPE_Lab_8, rgb, TYPE_RGB_8, packed.data());
    }
};

TEST(ColourStatePacking, PacksLabIntoBytesAndClampsOutsideTheRange) {
    struct Case {
        float L, a, b;
        std::array<std::uint8_t, 3> bytes;
    } const cases[] = {
        {100, 0, 0, {254, 128, 128}},  // 100 x 2.55 is just below 255
        {20, 0, 0, {51, 128, 128}},      {40, 0, 0, {102, 128, 128}},
        {60, 0, 0, {153, 128, 128}},     {80, 0, 0, {204, 128, 128}},
        {50, -128, 127.5f, {127, 0, 255}},
        {33.3f, -0.5f, 0.5f, {84, 127, 128}},
        // Outside the packing's range: clamped, never wrapped.
        {-5, -129, 128, {0, 0, 255}},    {120, 300, -300, {255, 255, 0}},
        {NAN, INFINITY, -INFINITY, {0, 255, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourState::PackLab8(c.L, c.a, c.b), c.bytes) << c.L << " " << c.a << " " << c.b;
    }
}

TEST_F(ColourStateTest, LabToDisplayMatchesLittleCMSWhenTheDisplayIsSRGB) {
    fState.DoColorSettings({}, {});
    EXPECT_TRUE(fState.fDisplayProfileFolderItem.isEmpty());
    ASSERT_TRUE(fState.fDisplayProfile);
    for (const auto& c : kLabColours) {
        const auto expected = Direct(fSRGB.get(), c);
        // With no display file, targets 0, 1 and 999 must all give the sRGB reference.
        for (int target : {0, 1, 999}) {
            int R = -1, G = -1, B = -1;
            ASSERT_TRUE(fState.DoMatchLabToRGBLCMS2(c.L, c.a, c.b, R, G, B, target));
            EXPECT_EQ((std::array<int, 3>{R, G, B}),
                      (std::array<int, 3>{expected[0], expected[1], expected[2]}))
                << "Lab " << c.L << " " << c.a << " " << c.b << " target " << target;
        }
    }
}

TEST_F(ColourStateTest, DisplayProfileFileDrivesTheDisplayTarget) {
    const QString file = fHome.Sub("display.icc");
    auto wide = test::MakeWideGamutProfile();
    ASSERT_TRUE(test::SaveProfile(wide.get(), file));
    // The path is recorded only because the file loads as an RGB profile.
    fState.DoColorSettings(file, {});
    EXPECT_EQ(fState.fDisplayProfileFolderItem, file);

    bool anyDiffers = false;
    for (const auto& c : kLabColours) {
        const auto display = Direct(wide.get(), c);
        const auto srgb = Direct(fSRGB.get(), c);
        // Guards the test itself: at least one colour must differ between the wide gamut and sRGB,
        // or 999 and 0 could not be told apart.
        anyDiffers = anyDiffers || display != srgb;
        int R, G, B;
        ASSERT_TRUE(fState.DoMatchLabToRGBLCMS2(c.L, c.a, c.b, R, G, B, 999));
        EXPECT_EQ((std::array<int, 3>{R, G, B}), (std::array<int, 3>{display[0], display[1], display[2]}));
        ASSERT_TRUE(fState.DoMatchLabToRGBLCMS2(c.L, c.a, c.b, R, G, B, 0));
        EXPECT_EQ((std::array<int, 3>{R, G, B}), (std::array<int, 3>{srgb[0], srgb[1], srgb[2]}));
    }
    EXPECT_TRUE(anyDiffers);
}

TEST_F(ColourStateTest, UnusableDisplayProfilesFallBackToSRGB) {
    const QString garbage = fHome.Sub("garbage.icc");
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a profile at all");
    f.close();
    // A grey profile loads but is not RGB, so it counts as unusable too.
    const QString gray = fHome.Sub("gray.icc");
    ASSERT_TRUE(test::SaveProfile(test::MakeGrayProfile().get(), gray));

    for (const QString& file : {garbage, gray, fHome.Sub("missing.icc")}) {
        // A new state for each file, so no earlier file's profile carries over.
        ColourState state;
        state.DoColorSettings(file, {});
        EXPECT_TRUE(state.fDisplayProfileFolderItem.isEmpty()) << file.toStdString();
        int R1, G1, B1, R0, G0, B0;
        ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(53, 80, 67, R1, G1, B1, 999));
        ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(53, 80, 67, R0, G0, B0, 0));
        EXPECT_EQ((std::array<int, 3>{R1, G1, B1}), (std::array<int, 3>{R0, G0, B0}));
    }
}

TEST_F(ColourStateTest, UnknownOrUnbuiltTargetsFailAndLeaveResultsAlone) {
    ColourState empty;
    // The conversion file is missing, so target 2 is left unbuilt in fState.
    fState.DoColorSettings({}, fHome.Sub("no-such-RGB.icc"));
    for (const ColourState* state : {&empty, &fState}) {
        for (int target : {3, -1, 1000, 2}) {
            // The sentinel values 7, 8, 9 show that a failed call writes nothing.
            int R = 7, G = 8, B = 9;
            EXPECT_FALSE(state->DoMatchLabToRGBLCMS2(50, 0, 0, R, G, B, target)) << target;
            EXPECT_EQ((std::array<int, 3>{R, G, B}), (std::array<int, 3>{7, 8, 9}));
            double L = 1, a = 2, b = 3;
            EXPECT_FALSE(state->DoMatchRGBToLabLCMS2(10, 20, 30, L, a, b, target));
            EXPECT_EQ((std::array<double, 3>{L, a, b}), (std::array<double, 3>{1, 2, 3}));
        }
    }
    int R = 7, G = 8, B = 9;
    // A state that never received settings has no display target either, so 999 fails.
    EXPECT_FALSE(empty.DoMatchLabToRGBLCMS2(50, 0, 0, R, G, B, 999));
}

TEST_F(ColourStateTest, RGBToLabOnTheEightBitPathsMatchesLittleCMS) {
    fState.DoColorSettings({}, {});
    const std::uint8_t colours[][3] = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128},
                                       {255, 0, 0},     {12, 200, 99}, {40, 60, 250}};
    for (const auto& rgb : colours) {
        // The reference turns bytes back into Lab the same way: L = byte / 2.55 and a, b = byte -
        // 128, so exact equality holds.
        const auto lab = test::TransformPixel8(fSRGB.get(), TYPE_RGB_8, fLab.get(), TYPE_Lab_8, rgb);
        for (int target : {0, 999}) {
            double L, a, b;
            ASSERT_TRUE(fState.DoMatchRGBToLabLCMS2(rgb[0], rgb[1], rgb[2], L, a, b, target));
            EXPECT_EQ(L, lab[0] / 2.55);
            EXPECT_EQ(a, lab[1] - 128.0);
            EXPECT_EQ(b, lab[2] - 128.0);
        }
    }
    double L, a, b;
    ASSERT_TRUE(fState.DoMatchRGBToLabLCMS2(255, 255, 255, L, a, b, 0));
    EXPECT_EQ(L, 100.0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
}

TEST_F(ColourStateTest, ConversionWorkingSpaceUsesDoublePrecision) {
    const QString file = fHome.Sub("RGB.icc");
    ASSERT_TRUE(test::SaveProfile(test::MakeSmallGamutProfile(0.3).get(), file));
    // The file as written, since saving rounds the profile's numbers.
    const LcmsProfile small = OpenProfileFile(file);
    ASSERT_TRUE(small);
    fState.DoColorSettings({}, file);
    ASSERT_TRUE(fState.fConversionRGBProfile);

    // Double-precision references without optimisation, so they compute the same values as the
    // state's double path.
    LcmsTransform toRGB(cmsCreateTransform(fLab.get(), TYPE_Lab_DBL, small.get(), TYPE_RGB_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    LcmsTransform toLab(cmsCreateTransform(small.get(), TYPE_RGB_DBL, fLab.get(), TYPE_Lab_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    // Truncates v x 255, then clamps: v 0.5 gives 127.5, so 127; v 1.2 gives 306, so 255.
    auto channel = [](double v) {
        const double t = std::trunc(v * 255.0);
        return t < 0 ? 0 : t > 255 ? 255 : static_cast<int>(t);
    };
    bool sawClampHigh = false;
    for (const auto& c : kLabColours) {
        const double in[3] = {c.L, c.a, c.b};
        double out[3];
        cmsDoTransform(toRGB.get(), in, out, 1);
        // Records that some reference channel went above 1, so the clamp path is exercised.
        for (double v : out) sawClampHigh = sawClampHigh || v > 1;
        int R, G, B;
        ASSERT_TRUE(fState.DoMatchLabToRGBLCMS2(c.L, c.a, c.b, R, G, B, 2));
        EXPECT_EQ((std::array<int, 3>{R, G, B}),
                  (std::array<int, 3>{channel(out[0]), channel(out[1]), channel(out[2])}));
    }
    EXPECT_TRUE(sawClampHigh);  // saturated colours lie outside this space

    for (const std::array<int, 3> rgb : {std::array<int, 3>{255, 255, 255}, {0, 0, 0}, {10, 128, 240}}) {
        const double in[3] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
        double out[3];
        cmsDoTransform(toLab.get(), in, out, 1);
        double L, a, b;
        ASSERT_TRUE(fState.DoMatchRGBToLabLCMS2(rgb[0], rgb[1], rgb[2], L, a, b, 2));
        // L is capped at 100 while a and b pass through unchanged.
        EXPECT_EQ(L, std::min(out[0], 100.0));
        EXPECT_EQ(a, out[1]);
        EXPECT_EQ(b, out[2]);
        EXPECT_LE(L, 100.0);
    }
}

TEST(ColourStateTransforms, MissingProfilesGiveNoTransform) {
    LcmsProfile srgb(cmsCreate_sRGBProfile());
    // A null profile on either side yields an empty handle, not a transform.
    EXPECT_FALSE(ColourState::DoMakeTransform(nullptr, srgb.get()));
    EXPECT_FALSE(ColourState::DoMakeTransform(srgb.get(), nullptr));
    EXPECT_FALSE(ColourState::DoMakeFloatTransform2(nullptr, srgb.get()));
    LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    auto t8 = ColourState::DoMakeTransform(lab.get(), srgb.get());
    ASSERT_TRUE(t8);
    // The 8-bit factory converts Lab bytes to RGB bytes; the float one converts RGB doubles to Lab
    // doubles.
    EXPECT_EQ(cmsGetTransformInputFormat(t8.get()), static_cast<cmsUInt32Number>(TYPE_Lab_8));
    EXPECT_EQ(cmsGetTransformOutputFormat(t8.get()), static_cast<cmsUInt32Number>(TYPE_RGB_8));
    auto tf = ColourState::DoMakeFloatTransform2(srgb.get(), lab.get());
    ASSERT_TRUE(tf);
    EXPECT_EQ(cmsGetTransformInputFormat(tf.get()), static_cast<cmsUInt32Number>(TYPE_RGB_DBL));
    EXPECT_EQ(cmsGetTransformOutputFormat(tf.get()), static_cast<cmsUInt32Number>(TYPE_Lab_DBL));
}

TEST(ColourStateDensity, DensityOfLightness) {
    struct Case {
        double L, density, tolerance;
    } const cases[] = {
        {100, 0.0, 1e-12}, {50, 0.735, 5e-4},  {20, 1.524, 5e-4},
        {8, 2.053, 5e-4},  {8.0001, 2.053, 5e-4},
        // No finite value from the formula: held at the deepest density.
        {0, 5.0, 1e-9},    {-3, 5.0, 1e-9},
    };
    for (const auto& c : cases) {
        const double d = ColourState::LToDensity(c.L);
        EXPECT_TRUE(std::isfinite(d)) << c.L;
        EXPECT_NEAR(d, c.density, c.tolerance) << c.L;
    }
    // Both branches meet at L* 8.
    EXPECT_NEAR(ColourState::LToDensity(8.0), ColourState::LToDensity(8.0 + 1e-9), 1e-6);
}

}  // namespace
}  // namespace cvx::colour
