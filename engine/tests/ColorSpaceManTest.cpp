// The RGB set-up and the conversions through its transforms, checked against
// Little CMS's own double-precision transforms.
#include "CColorSyncEngine.h"
#include "PCMProfile.h"
#include "TestProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// What the encodings allow: 16-bit Lab steps are 1/652.8 in L and 1/256 in a and b.
constexpr double kLabTolerance = 0.02;

struct RGB {
    uint8_t r, g, b;
};
// White, black, the primaries and secondaries, a mid grey, a near-black and mixed colours. Every
// loop below runs each of them through each conversion form.
const RGB kColors[] = {
    {255, 255, 255}, {0, 0, 0},     {255, 0, 0},     {0, 255, 0},   {0, 0, 255},
    {255, 255, 0},   {0, 255, 255}, {255, 0, 255},   {128, 128, 128}, {1, 2, 3},
    {200, 150, 100}, {30, 60, 90},  {250, 240, 230}, {17, 200, 140}, {90, 10, 200},
};

class ColorSpaceMan : public ::testing::Test {
protected:
    // Each test starts with fresh profile bytes and a default-constructed engine that has no
    // set-up, so nothing carries over between tests.
    void SetUp() override
    {
        srgb = cvxtest::SRGBProfile();
        lab = cvxtest::LabProfile();
    }
    // Pairs the given RGB profile with the Lab profile loaded in SetUp and returns the engine's
    // answer, so a test can either assert success or expect a refusal; sizes go over as int64_t.
    bool Setup(const std::vector<uint8_t>& rgbProfile)
    {
        return engine.UseRGBSetup(rgbProfile.data(), int64_t(rgbProfile.size()), lab.data(),
                                  int64_t(lab.size()));
    }

    std::vector<uint8_t> srgb, lab;
    CColorSyncEngine engine;
};

}  // namespace

// Before any set-up there are no conversions, and the rendering intent reads 1. SetupConversions
// also refuses because no Lab profile has been given.
TEST_F(ColorSpaceMan, WithoutSetupOutputsStayOrAreCleared)
{
    EXPECT_FALSE(engine.HasConversions());
    EXPECT_EQ(engine.GetRenderingIntent(), 1);
    EXPECT_FALSE(engine.SetupConversions(1));  // no Lab profile yet

    // The outputs start at 9 and gErr at 0, so a 0 output and a -1 error can only come from this
    // call.
    float L = 9.0f, a = 9.0f, b = 9.0f;
    gErr = 0;
    engine.RGBToLab(int64_t(10), int64_t(20), int64_t(30), &L, &a, &b);
    EXPECT_EQ(L, 0.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(gErr, -1);

    // The array forms leave their outputs as they were: byteLab stays 7 and R stays 5. The
    // PCMLabColor form clears L to 0, like the int64_t form above.
    const uint8_t rgb[3] = {10, 20, 30};
    uint8_t byteLab[3] = {7, 7, 7};
    engine.RGBToLab(rgb, byteLab);
    EXPECT_EQ(byteLab[0], 7);
    int64_t R = 5, G = 5, B = 5;
    engine.LabToRGB(50.0f, 0.0f, 0.0f, &R, &G, &B);
    EXPECT_EQ(R, 5);
    PCMLabColor cm{1, 2, 3};
    const float floats[3] = {1.0f, 2.0f, 3.0f};
    engine.RGBToLab(floats, &cm);
    EXPECT_EQ(cm.L, 0);
}

TEST_F(ColorSpaceMan, AgreesWithLittleCMS)
{
    // The same engine is set up again for the second profile, so each set-up has to replace the
    // transforms of the one before.
    for (const auto& profile : {srgb, cvxtest::WideRGBProfile()}) {
        ASSERT_TRUE(Setup(profile));
        ASSERT_TRUE(engine.HasConversions());
        for (const RGB& c : kColors) {
            const uint8_t rgb[3] = {c.r, c.g, c.b};
            double expected[3];
            // The expected Lab comes from Little CMS in double precision and is not clamped.
            cvxtest::ReferenceRGBToLab(profile, rgb, expected);
            float lab[3];
            engine.RGBToLab(rgb, lab);
            EXPECT_EQ(gErr, 0);
            // 16-bit Lab holds a and b from -128 to just below 128.
            const bool encodable = expected[1] >= -128.0 && expected[2] >= -128.0 &&
                                   expected[1] < 127.99 && expected[2] < 127.99;
            for (int i = 0; i < 3; ++i) {
                // L is compared as it is. A reference a or b outside the 16-bit range is compared
                // with the engine's limited value instead: a reference b of -135 is checked
                // against -128.
                const double limited = i == 0 ? expected[0] : std::clamp(expected[i], -128.0, 127.99);
                EXPECT_NEAR(lab[i], limited, kLabTolerance)
                    << int(c.r) << "," << int(c.g) << "," << int(c.b) << " channel " << i;
            }

            // Back to RGB from Little CMS's Lab: truncating to 16-bit Lab moves the
            // dark channels of saturated colours most, by up to two steps.
            int64_t back[3] = {-1, -1, -1};
            // The reverse conversion starts from the unclamped reference Lab. The result is
            // checked only when encodable, because a clamped Lab would lead back to a different
            // RGB.
            const float ref[3] = {float(expected[0]), float(expected[1]), float(expected[2])};
            engine.LabToRGB(ref, back);
            for (int i = 0; i < 3 && encodable; ++i)
                EXPECT_NEAR(back[i], rgb[i], 2) << int(c.r) << "," << int(c.g) << "," << int(c.b);

            // The byte-Lab form follows the 16-bit form with its own rounding.
            PCMLabColor cm{};
            // The float RGB form takes channels on the same 0 to 255 scale as the byte form. Its
            // PCMLabColor, turned into bytes by the static CMLabtoByteLab, must match the byte-Lab
            // overload byte for byte.
            const float asFloats[3] = {float(c.r), float(c.g), float(c.b)};
            engine.RGBToLab(asFloats, &cm);
            uint8_t fromWords[3], fromBytes[3];
            CColorSpaceMan::CMLabtoByteLab(cm, fromWords);
            engine.RGBToLab(rgb, fromBytes);
            EXPECT_EQ(std::memcmp(fromWords, fromBytes, 3), 0);

            // The 16-bit RGB words carry the same 0 to 255 values. Each int16_t Lab word must
            // equal the float result truncated toward zero: a float a of -3.7 gives -3.
            const uint16_t words[3] = {c.r, c.g, c.b};
            int16_t labWords[3];
            engine.RGBToLab(words, labWords);
            EXPECT_EQ(labWords[0], int16_t(lab[0]));
            EXPECT_EQ(labWords[1], int16_t(lab[1]));
            EXPECT_EQ(labWords[2], int16_t(lab[2]));
        }
    }
}

// In byte Lab, white is L 255 with a and b at the neutral 128, and black has L 0.
TEST_F(ColorSpaceMan, WhiteAndBlackInEveryForm)
{
    ASSERT_TRUE(Setup(srgb));
    const uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    uint8_t byteLab[3];
    engine.RGBToLab(white, byteLab);
    EXPECT_EQ(byteLab[0], 255);
    EXPECT_EQ(byteLab[1], 128);
    EXPECT_EQ(byteLab[2], 128);
    engine.RGBToLab(black, byteLab);
    EXPECT_EQ(byteLab[0], 0);

    const uint8_t labWhite[3] = {255, 128, 128}, labBlack[3] = {0, 128, 128};
    uint8_t rgb[3];
    engine.LabToRGB(labWhite, rgb);
    // A sum of 765 needs all three channels at 255, and a sum of 0 needs all three at 0, so one
    // check covers every channel.
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
    engine.LabToRGB(labBlack, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);

    float f[3];
    // With the third argument true, byte-Lab white gives exactly 255.0 in float.
    engine.LabToRGB(labWhite, f, true);
    EXPECT_FLOAT_EQ(f[0], 255.0f);
    // Float Lab at L 100 may land just below 255, so only 254 or more is required. The byte form
    // of the same colour reaches 255.
    const float lab100[3] = {100.0f, 0.0f, 0.0f};
    engine.LabToRGB(lab100, f);
    EXPECT_GE(f[0], 254.0f);
    uint8_t bytes[3];
    engine.LabToRGB(lab100, bytes);
    EXPECT_EQ(bytes[1], 255);

    // The int16_t Lab words use the same L scale as the float form, since L 100 gives full white.
    const int16_t words[3] = {100, 0, 0};
    uint16_t out[3];
    engine.LabToRGB(words, out);
    EXPECT_EQ(out[2], 255);
}

// The first set-up succeeds, so the failure that follows has to remove conversions that existed.
TEST_F(ColorSpaceMan, FailedSetupLeavesNoConversionsAndCanBeRepeated)
{
    ASSERT_TRUE(Setup(srgb));
    // 400 bytes of 0x41 do not open as a profile. The set-up fails, gErr becomes -1, and RGBToLab
    // clears its output again.
    std::vector<uint8_t> garbage(400, 0x41);
    EXPECT_FALSE(Setup(garbage));
    EXPECT_FALSE(engine.HasConversions());
    EXPECT_EQ(gErr, -1);
    float L = 3.0f, a = 3.0f, b = 3.0f;
    engine.RGBToLab(int64_t(255), int64_t(255), int64_t(255), &L, &a, &b);
    EXPECT_EQ(L, 0.0f);

    // A profile that opens but gives no transform: the set-up reports failure.
    const std::vector<uint8_t> empty = PCMProfile().Serialise();
    // gErr starts at 5 so that the 0 below shows the profile was opened. The refusal comes later,
    // when no transform results. A gray profile is refused the same way.
    gErr = 5;
    EXPECT_FALSE(Setup(empty));
    EXPECT_EQ(gErr, 0);  // it did open
    EXPECT_FALSE(engine.HasConversions());
    cvx::lcms::Profile grayLcms(cmsCreateGrayProfile(cmsD50_xyY(), nullptr));
    EXPECT_FALSE(Setup(cvxtest::SaveProfile(grayLcms.get())));

    // A Lab profile that cannot be opened fails the set-up too.
    EXPECT_FALSE(engine.UseRGBSetup(srgb.data(), int64_t(srgb.size()), garbage.data(),
                                    int64_t(garbage.size())));
    EXPECT_FALSE(engine.HasConversions());
    // A null RGB pointer or a zero size is refused with a valid Lab profile alongside.
    EXPECT_FALSE(engine.UseRGBSetup(nullptr, 100, lab.data(), int64_t(lab.size())));
    EXPECT_FALSE(engine.UseRGBSetup(srgb.data(), 0, lab.data(), int64_t(lab.size())));

    // After failures, and twice in a row, a good set-up works (the sanitizer build
    // catches any copy released twice).
    EXPECT_TRUE(Setup(srgb));
    // Setting up over a working set-up replaces it, and the conversions still give white as L 100.
    EXPECT_TRUE(Setup(srgb));
    engine.RGBToLab(int64_t(255), int64_t(255), int64_t(255), &L, &a, &b);
    EXPECT_NEAR(L, 100.0f, kLabTolerance);
}

// A damaged colour-space or connection-space field of either profile, any
// 32-bit value (those at or above 2^31 lie outside Little CMS's enumeration,
// which the sanitizer build checks), refuses the set-up and leaves nothing.
TEST_F(ColorSpaceMan, AnUnknownSpaceInAHeaderRefusesTheSetup)
{
    // Returns a copy with the value written big-endian into the four bytes at offset; the vector
    // is taken by value, so the source profile is not changed. For example, 0xC1C2C3C4 at 16
    // writes C1 C2 C3 C4 into bytes 16 to 19. Bytes 16 and 20 are the ICC header's data colour
    // space and connection space fields.
    const auto damaged = [](std::vector<uint8_t> bytes, std::size_t offset, uint32_t space) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = uint8_t(space >> (24 - 8 * i));
        return bytes;
    };
    for (const uint32_t space : {0x80000000u, 0xFFFFFFFFu, 0xC1C2C3C4u, 0x5A5A5A5Au, 0u}) {
        for (const std::size_t offset : {16u, 20u}) {
            SCOPED_TRACE(testing::Message() << std::hex << space << " at " << std::dec << offset);
            EXPECT_FALSE(Setup(damaged(srgb, offset, space)));
            EXPECT_FALSE(engine.HasConversions());
            const std::vector<uint8_t> badLab = damaged(lab, offset, space);
            EXPECT_FALSE(engine.UseRGBSetup(srgb.data(), int64_t(srgb.size()), badLab.data(),
                                            int64_t(badLab.size())));
            EXPECT_FALSE(engine.HasConversions());
        }
    }
    // After every refusal, a good set-up still succeeds on the same engine.
    EXPECT_TRUE(Setup(srgb));
}

TEST_F(ColorSpaceMan, ModifyProfileHeaderAnswersAndMarks)
{
    // model is written into the profile header. a and b are the answers ModifyProfileHeader is
    // expected to give for that model: 2363 gives both true, 2364 only a, 2365 only b, and 1
    // neither.
    struct Case {
        uint32_t model;
        bool a, b;
    };
    for (const Case& c : {Case{2363, true, true}, Case{2364, true, false}, Case{2365, false, true},
                          Case{1, false, false}}) {
        PCMProfileRef ref = nullptr;
        ASSERT_EQ(PCM::NewMemoryBasedProfile(&ref), 0);
        PCM::ProfileOwner profile(ref);
        ProfileHeader h{};
        PCM::GetProfileHeader(profile.get(), &h);
        h.model = c.model;
        // The flags go in as 0x12350001 and must come back as 0x123A0001. Only the nibble at bits
        // 16 to 19 changes, from 5 to A, and the other bits are kept.
        h.flags = 0x12350001;
        PCM::SetProfileHeader(profile.get(), &h);
        // The answers start as the opposite of the expected values, so a pass shows the call wrote
        // both of them.
        bool answerA = !c.a, answerB = !c.b;
        engine.ModifyProfileHeader(profile.get(), 3, &answerA, &answerB);
        EXPECT_EQ(answerA, c.a) << c.model;
        EXPECT_EQ(answerB, c.b) << c.model;
        PCM::GetProfileHeader(profile.get(), &h);
        // The intent passed to ModifyProfileHeader, 3, is also written into the header's
        // renderingIntent.
        EXPECT_EQ(h.renderingIntent, 3u);
        EXPECT_EQ(h.flags, 0x123A0001u);
    }
}

TEST_F(ColorSpaceMan, RenderingIntentRebuildsWithSystemsRGB)
{
    ASSERT_TRUE(Setup(cvxtest::WideRGBProfile()));
    // Changing the intent rebuilds the conversions. After the rebuild, RGB to Lab follows the sRGB
    // reference rather than the wide profile that was set up, as shown by L and a.
    engine.SetRenderingIntent(0);
    EXPECT_EQ(engine.GetRenderingIntent(), 0);
    ASSERT_TRUE(engine.HasConversions());
    const uint8_t rgb[3] = {200, 150, 100};
    double expected[3];
    cvxtest::ReferenceRGBToLab(srgb, rgb, expected);
    float lab[3];
    engine.RGBToLab(rgb, lab);
    EXPECT_NEAR(lab[0], expected[0], kLabTolerance);
    EXPECT_NEAR(lab[1], expected[1], kLabTolerance);
}
