// The colour-space manager's encodings, colour-science formulas and HSL: no
// transform involved.
#include "CColorSpaceMan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ColorEncodings : public ::testing::Test {
protected:
    CColorSpaceMan cs;
};

}  // namespace

// Read from these cases, byte Lab scales L from 0..255 to 0..100 and offsets a and b by 128. The
// round flag affects only L: byte 128 gives 128 × 100 / 255 = 50.196 unrounded but 50 rounded,
// byte 1 gives 0.39 → 0 and byte 2 gives 0.78 → 1.
TEST_F(ColorEncodings, ByteAndLutLab)
{
    // One decode expectation: the byte triple, whether L is rounded, and the float Lab it should
    // give.
    struct Case {
        uint8_t byteLab[3];
        bool round;
        float lab[3];
    };
    // Chroma byte 0 decodes to -128 and byte 255 to 127, so the offset is 128 in both directions.
    const Case cases[] = {
        {{255, 128, 128}, false, {100.0f, 0.0f, 0.0f}},
        {{0, 0, 255}, false, {0.0f, -128.0f, 127.0f}},
        {{128, 100, 200}, false, {128.0f * 100.0f / 255.0f, -28.0f, 72.0f}},
        {{128, 100, 200}, true, {50.0f, -28.0f, 72.0f}},
        {{1, 128, 128}, true, {0.0f, 0.0f, 0.0f}},
        {{2, 128, 128}, true, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        float lab[3];
        CColorSpaceMan::ByteLabToLab(c.byteLab, lab, c.round);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(lab[i], c.lab[i]) << int(c.byteLab[0]) << " channel " << i;
    }

    // One encode expectation for LabToByteLab: float Lab in, byte Lab out.
    struct Back {
        float lab[3];
        uint8_t byteLab[3];
    };
    // Chroma rounds to nearest after adding 128: -0.6 gives 127.4 → 127 and 0.4 gives 128.4 → 128.
    // Results past 255 are held there: 127.9 + 128 = 255.9 gives 255, and L 100.2 gives 255.
    const Back backs[] = {
        {{100.0f, 0.0f, 0.0f}, {255, 128, 128}},
        {{100.2f, 0.0f, 0.0f}, {255, 128, 128}},  // limited, not 256
        {{50.0f, -0.6f, 0.4f}, {128, 127, 128}},
        {{0.0f, 127.0f, 126.6f}, {0, 255, 255}},
        {{0.0f, 127.9f, -128.0f}, {0, 255, 0}},
    };
    for (const Back& b : backs) {
        uint8_t out[3];
        cs.LabToByteLab(b.lab, out);
        EXPECT_EQ(out[0], b.byteLab[0]);
        EXPECT_EQ(out[1], b.byteLab[1]);
        EXPECT_EQ(out[2], b.byteLab[2]);
    }

    // LUT Lab keeps float precision: L × 2.55 and a, b + 128, so (50, -10, 20.5) gives (127.5,
    // 118, 148.5). The round flag turns L into 128. L 101 would be 257.55 and is capped at 255.
    float lut[3];
    const float lab[3] = {50.0f, -10.0f, 20.5f};
    CColorSpaceMan::LabToLutLab(lab, lut, false);
    EXPECT_FLOAT_EQ(lut[0], 127.5f);
    EXPECT_FLOAT_EQ(lut[1], 118.0f);
    EXPECT_FLOAT_EQ(lut[2], 148.5f);
    CColorSpaceMan::LabToLutLab(lab, lut, true);
    EXPECT_FLOAT_EQ(lut[0], 128.0f);
    const float over[3] = {101.0f, 0.0f, 0.0f};
    CColorSpaceMan::LabToLutLab(over, lut, false);
    EXPECT_FLOAT_EQ(lut[0], 255.0f);

    // Each channel is rounded and limited to a byte: 127.5 → 128, while 255.4 and 255.6 both give
    // 255.
    const float lutLab[3] = {127.5f, 255.4f, 255.6f};
    uint8_t bytes[3];
    CColorSpaceMan::LutLabToByteLab(lutLab, bytes);
    EXPECT_EQ(bytes[0], 128);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 255);
    // Decoding the same LUT Lab divides L by 2.55 (127.5 → 50) and subtracts 128 from a (255.4 →
    // 127.4). The a value is not clipped to 127 here.
    float back[3];
    CColorSpaceMan::LutLabToLab(lutLab, back, false);
    EXPECT_FLOAT_EQ(back[0], 50.0f);
    EXPECT_FLOAT_EQ(back[1], 127.4f);

    // Normalised byte Lab decodes with the byte-Lab scales: 255 is L 100, 0 is a -128 and 255 is b
    // 127.
    const uint8_t norm[3] = {255, 0, 255};
    CColorSpaceMan::NormLabToFloatLab(norm, back);
    EXPECT_FLOAT_EQ(back[0], 100.0f);
    EXPECT_FLOAT_EQ(back[1], -128.0f);
    EXPECT_FLOAT_EQ(back[2], 127.0f);
}

// 16-bit Lab is the byte form shifted up eight bits: L 100 is 0xFF00 and a, b 0 are 0x8000. L 50
// gives 50 × 2.55 × 256 = 32640, a -128 gives 0 and b 127.5 gives 255.5 × 256 = 0xFF80.
TEST_F(ColorEncodings, SixteenBitForms)
{
    PCMLabColor cm{};
    CColorSpaceMan::LabToCMLab(100.0f, 0.0f, 0.0f, &cm);
    EXPECT_EQ(cm.L, 0xFF00);
    EXPECT_EQ(cm.a, 0x8000);
    EXPECT_EQ(cm.b, 0x8000);
    CColorSpaceMan::LabToCMLab(50.0f, -128.0f, 127.5f, &cm);
    EXPECT_EQ(cm.L, 32640);
    EXPECT_EQ(cm.a, 0);
    EXPECT_EQ(cm.b, 0xFF80);

    float lab[3];
    // Decoding divides each word by 256 before the byte-Lab scaling, so 0x4000 is 64 and b is 64 −
    // 128 = -64.
    cs.CMLabtoLab({0xFF00, 0x8000, 0x4000}, lab);
    EXPECT_FLOAT_EQ(lab[0], 100.0f);
    EXPECT_FLOAT_EQ(lab[1], 0.0f);
    EXPECT_FLOAT_EQ(lab[2], -64.0f);

    uint8_t byteLab[3];
    // The low byte is rounded rather than dropped, and 0xFFFF (255.996) is held at 255.
    CColorSpaceMan::CMLabtoByteLab({0xFF00, 0x8000, 0xFFFF}, byteLab);
    EXPECT_EQ(byteLab[0], 255);
    EXPECT_EQ(byteLab[1], 128);
    EXPECT_EQ(byteLab[2], 255);

    struct Word {
        uint16_t word;
        uint8_t byte;
    };
    // Rounding happens at the half: 0x1280 (18.5) gives 0x13, 0x127F gives 0x12, and 0xFF80 would
    // reach 256, so it is held at 255.
    const Word words[] = {{0x1280, 0x13}, {0xFF80, 255}, {0x127F, 0x12}, {0x0000, 0}, {0xFFFF, 255}};
    for (const Word& w : words) {
        EXPECT_EQ(CColorSpaceMan::CMWordToByte(w.word), w.byte) << std::hex << w.word;
        // Starting at -1 shows that the integer outputs are written.
        int64_t r = -1, g = -1, b = -1;
        cs.CMRGBtoRGB({w.word, w.word, w.word}, &r, &g, &b);
        EXPECT_EQ(r, w.byte);
        float f[3];
        // With false the float form is the plain high byte (word >> 8); with true it equals the
        // rounded byte.
        cs.CMRGBtoRGB({w.word, w.word, w.word}, f, false);
        EXPECT_FLOAT_EQ(f[0], float(w.word >> 8));
        cs.CMRGBtoRGB({w.word, w.word, w.word}, f, true);
        EXPECT_FLOAT_EQ(f[0], float(w.byte));
    }

    // Bytes widen to words by × 257, so 18 is 0x1212 and 255 is 0xFFFF.
    PCMRGBColor rgb{};
    cs.RGBToCMRGB(0, 18, 255, &rgb);
    EXPECT_EQ(rgb.red, 0);
    EXPECT_EQ(rgb.green, 0x1212);
    EXPECT_EQ(rgb.blue, 0xFFFF);
    // The float form also scales by 257: 0.5 × 257 = 128.5 gives 128 and 127.9 × 257 = 32870.3
    // gives 32870.
    const float floats[3] = {0.5f, 127.9f, 255.0f};
    CColorSpaceMan::RGBToCMRGB(floats, &rgb);
    EXPECT_EQ(rgb.red, 128);
    EXPECT_EQ(rgb.green, 32870);
    EXPECT_EQ(rgb.blue, 0xFFFF);

    int64_t cmyk[4];
    // CMYK words use the same rounding as CMWordToByte, channel by channel.
    CColorSpaceMan::CMCMYKtoCMYK({0x1280, 0xFF80, 0, 0xFFFF}, cmyk);
    EXPECT_EQ(cmyk[0], 0x13);
    EXPECT_EQ(cmyk[1], 255);
    EXPECT_EQ(cmyk[2], 0);
    EXPECT_EQ(cmyk[3], 255);

    float xyz[3];
    // XYZ words are divided by 257 and kept as floats: 257 → 1.0 and 0xFFFF → 255.0.
    CColorSpaceMan::CMXYZtoXYZ({257, 0xFFFF, 0}, xyz);
    EXPECT_FLOAT_EQ(xyz[0], 1.0f);
    EXPECT_FLOAT_EQ(xyz[1], 255.0f);
    EXPECT_FLOAT_EQ(xyz[2], 0.0f);
}

TEST_F(ColorEncodings, ClipsAndRoundup)
{
    // L is clipped to 0..100 and a, b to -128..127, for float and double arguments alike.
    EXPECT_DOUBLE_EQ(CColorSpaceMan::ClipL(-3.0), 0.0);
    EXPECT_FLOAT_EQ(CColorSpaceMan::ClipL(101.0f), 100.0f);
    EXPECT_FLOAT_EQ(CColorSpaceMan::ClipAB(-130.0f), -128.0f);
    EXPECT_DOUBLE_EQ(CColorSpaceMan::ClipAB(127.5), 127.0);
    float v[4] = {1.2f, 254.7f, 255.0f, 0.0f};
    // Roundup adds 0.5 to each of the first count values and then limits to 255, so 254.7 ends at
    // 255 rather than 255.2, and 0 becomes 0.5.
    CColorSpaceMan::Roundup(v, 4);
    EXPECT_FLOAT_EQ(v[0], 1.7f);
    EXPECT_FLOAT_EQ(v[1], 255.0f);
    EXPECT_FLOAT_EQ(v[2], 255.0f);
    EXPECT_FLOAT_EQ(v[3], 0.5f);
}

TEST_F(ColorEncodings, LabAndXYZ)
{
    float xyz[3];
    const float white[3] = {100.0f, 0.0f, 0.0f};
    // Lab white converts to the D50 white point 96.42, 100, 82.49.
    cs.LabToXYZ(white, xyz);
    EXPECT_FLOAT_EQ(xyz[0], 96.42f);
    EXPECT_FLOAT_EQ(xyz[1], 100.0f);
    EXPECT_FLOAT_EQ(xyz[2], 82.49f);
    // No linear segment: very dark colours follow the cube all the way.
    const float dark[3] = {1.0f, 0.0f, 0.0f};
    cs.LabToXYZ(dark, xyz);
    // Y is ((L + 16) / 116)³ × 100, here (17 / 116)³ × 100 ≈ 0.315.
    EXPECT_FLOAT_EQ(xyz[1], std::pow(17.0f / 116.0f, 3.0f) * 100.0f);

    float lab[3];
    const float d50[3] = {96.421f, 100.0f, 82.524f};
    // Given the white 96.421, 100, 82.524 explicitly, that white comes back as L 100 and a, b 0 to
    // within 1e-4.
    cs.XYZToLab(d50, lab, true, false, 96.421, 100.0, 82.524);
    EXPECT_NEAR(lab[0], 100.0f, 1e-4);
    EXPECT_NEAR(lab[1], 0.0f, 1e-4);
    EXPECT_NEAR(lab[2], 0.0f, 1e-4);
    const float mid[3] = {0.2f, 0.18f, 0.1f};
    // A white of 1, 1, 1 leaves the ratios equal to the inputs, so the cube branch gives L = 116
    // ∛0.18 − 16 and a = 500 (∛0.2 − ∛0.18).
    cs.XYZToLab(mid, lab, false, true, 1.0, 1.0, 1.0);
    EXPECT_NEAR(lab[0], 116.0 * std::cbrt(0.18) - 16.0, 1e-4);
    EXPECT_NEAR(lab[1], 500.0 * (std::cbrt(0.2) - std::cbrt(0.18)), 1e-4);
    const float tiny[3] = {0.001f, 0.001f, 0.001f};
    // A ratio of 0.001 falls on the linear segment 7.7867 t + 16 / 116, which gives L ≈ 0.903.
    cs.XYZToLab(tiny, lab, false, true, 1.0, 1.0, 1.0);
    EXPECT_NEAR(lab[0], 116.0 * (7.7867 * 0.001 + 16.0 / 116.0) - 16.0, 1e-4);
    const float bright[3] = {200.0f, 200.0f, 0.0f};
    // Results past the range are clipped: Y twice the white gives L 100, and Z of 0 against a
    // large Y gives b ≈ 224, held at 127.
    cs.XYZToLab(bright, lab, true, false, 96.421, 100.0, 82.524);
    EXPECT_FLOAT_EQ(lab[0], 100.0f);
    EXPECT_FLOAT_EQ(lab[2], 127.0f);

    // The reference-white form scales to the white point field first.
    const float ref[3] = {96.42f, 100.0f, 82.49f};
    const float tenth[3] = {0.005f, 0.005f, 0.005f};
    cs.XYZToLab(tenth, ref, lab);
    // The expected L is the linear form 903.3 × 0.005 ≈ 4.52.
    EXPECT_NEAR(lab[0], 903.3 * 0.005, 1e-3);

    const float Yxy[3] = {50.0f, 0.3f, 0.4f};
    CColorSpaceMan::YxyToXYZ(Yxy, xyz);
    // X = x Y / y = 0.3 × 50 / 0.4 = 37.5, and Z = (1 − x − y) Y / y = 0.3 × 50 / 0.4 = 37.5.
    EXPECT_FLOAT_EQ(xyz[0], 37.5f);
    EXPECT_FLOAT_EQ(xyz[1], 50.0f);
    EXPECT_FLOAT_EQ(xyz[2], 37.5f);
    // YxyToLab with a white of 100 matches XYZToLab applied to the converted XYZ with the same
    // white and flags true, false.
    cs.YxyToLab(Yxy, lab, 100.0, 100.0, 100.0);
    float direct[3];
    cs.XYZToLab(xyz, direct, true, false, 100.0, 100.0, 100.0);
    EXPECT_NEAR(lab[0], direct[0], 1e-4);
    EXPECT_NEAR(lab[1], direct[1], 1e-4);

    float dE = 0.0f;
    const float a[3] = {50.0f, 3.0f, 4.0f}, b[3] = {50.0f, 0.0f, 0.0f};
    // The Lab distance is Euclidean: √(0² + 3² + 4²) = 5.
    CColorSpaceMan::CalcDeltaE(a, b, &dE);
    EXPECT_FLOAT_EQ(dE, 5.0f);
}

TEST_F(ColorEncodings, NormalizeLab)
{
    // Black point, stretch, white L 120: multiplied by 1.2, not 100/120.
    float L = 50.0f, a = 10.0f, b = -10.0f;
    CColorSpaceMan::NormalizeLab(0.0f, 0.0f, 0.0f, 120.0f, 0.0f, 0.0f, &L, &a, &b, true, false, true);
    EXPECT_FLOAT_EQ(L, 60.0f);
    // Black and white carry no cast, so a is left at 10.
    EXPECT_FLOAT_EQ(a, 10.0f);

    // The cast is removed along the line from black to white.
    L = 60.0f, a = 5.0f, b = 5.0f;
    // L maps the black 10 to 0 and the white 90 to 100: (60 − 10) × 100 / 80 = 62.5. The cast
    // removed is the black's weighted by 37.5 % plus the white's weighted by 62.5 %.
    CColorSpaceMan::NormalizeLab(10.0f, 2.0f, -2.0f, 90.0f, 4.0f, 6.0f, &L, &a, &b, true, true, true);
    EXPECT_FLOAT_EQ(L, 62.5f);
    EXPECT_FLOAT_EQ(a, 5.0f - (4.0f * 62.5f + 2.0f * 37.5f) / 100.0f);
    EXPECT_FLOAT_EQ(b, 5.0f - (6.0f * 62.5f - 2.0f * 37.5f) / 100.0f);

    L = 50.0f, a = 120.0f, b = -130.0f;
    // With the last flag false the black L 10 is kept and the white 90 goes to 100: (50 − 10) × 90
    // / 80 + 10 = 55. The chroma comes out clipped to 127 and -128.
    CColorSpaceMan::NormalizeLab(10.0f, 0.0f, 0.0f, 90.0f, -10.0f, 0.0f, &L, &a, &b, true, true, false);
    EXPECT_FLOAT_EQ(L, (50.0f - 10.0f) * 90.0f / 80.0f + 10.0f);
    EXPECT_FLOAT_EQ(a, 127.0f);
    EXPECT_FLOAT_EQ(b, -128.0f);

    L = 50.0f, a = 3.0f, b = 3.0f;
    // The black L is subtracted (50 − 5 = 45) and the result scaled by the white over 100 (1.25).
    // The black a and b are subtracted as well: 3 − 1 = 2 and 3 − 2 = 1.
    CColorSpaceMan::NormalizeMonitorLab(5.0f, 1.0f, 2.0f, 125.0f, &L, &a, &b);
    EXPECT_FLOAT_EQ(L, 45.0f * 1.25f);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(ColorEncodings, HSL)
{
    struct Case {
        uint8_t rgb[3];
        uint16_t hsl[3];
    };
    // Hue is in degrees and saturation and lightness are on 0..255. Lightness is (max + min) / 2
    // truncated, so red gives 127. Hue is truncated too: (255, 0, 128) is 360 − 30.1 = 329.9 →
    // 329. For (100, 150, 50) the saturation is 100 / 200 × 255 = 127.5 → 127.
    const Case cases[] = {
        {{128, 128, 128}, {0, 0, 128}},
        {{255, 0, 0}, {0, 255, 127}},
        {{0, 255, 0}, {120, 255, 127}},
        {{0, 0, 255}, {240, 255, 127}},
        {{255, 0, 128}, {329, 255, 127}},
        {{100, 150, 50}, {90, 127, 100}},
        {{255, 255, 255}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        uint16_t hsl[3];
        cs.RGB2HSL(c.rgb, hsl);
        EXPECT_EQ(hsl[0], c.hsl[0]) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
        EXPECT_EQ(hsl[1], c.hsl[1]);
        EXPECT_EQ(hsl[2], c.hsl[2]);
        int64_t h, s, l;
        // The int64-output form gives the same hue and lightness.
        cs.RGB2HSL(c.rgb, &h, &s, &l);
        EXPECT_EQ(h, c.hsl[0]);
        EXPECT_EQ(l, c.hsl[2]);
        // The int64-input form gives the same saturation.
        cs.RGB2HSL(int64_t(c.rgb[0]), int64_t(c.rgb[1]), int64_t(c.rgb[2]), hsl);
        EXPECT_EQ(hsl[1], c.hsl[1]);

        // Back from the float form within the truncation of the way there.
        float f[3];
        cs.RGB2HSL(c.rgb, f);
        uint8_t back[3];
        cs.HSL2RGB(f, back);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], c.rgb[i], 1) << "channel " << i;
    }

    uint8_t zero[3], full[3];
    const float red0[3] = {0.0f, 1.0f, 0.5f}, red360[3] = {360.0f, 1.0f, 0.5f};
    cs.HSL2RGB(red0, zero);
    // Hue 360 gives the same pure red as hue 0.
    cs.HSL2RGB(red360, full);
    EXPECT_EQ(zero[0], 255);
    EXPECT_EQ(zero[1], 0);
    EXPECT_EQ(zero[2], 0);
    EXPECT_EQ(std::vector<uint8_t>(zero, zero + 3), std::vector<uint8_t>(full, full + 3));

    const float black[3] = {200.0f, 1.0f, 0.0f};
    // Zero lightness gives black whatever the hue and saturation.
    cs.HSL2RGB(black, zero);
    EXPECT_EQ(zero[0] + zero[1] + zero[2], 0);

    uint8_t rgb[3];
    // The integer form takes saturation and lightness on 0..255; lightness 127 at full saturation
    // gives blue 2 × 127 = 254.
    cs.HSL2RGB(int64_t(240), int64_t(255), int64_t(127), rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 254);
}
