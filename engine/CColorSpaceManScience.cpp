// Encodings, colour-science formulas and HSL of the colour-space manager. None of
// them needs a transform.
#include "CColorSpaceMan.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds a non-negative float to a byte: 0.5 added by the caller, then limited
// and truncated.
uint8_t LimitToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f)); }

// Saturates instead of wrapping, so a negative or oversized product becomes 0 or 65535 before the
// cast truncates it.
uint16_t LimitToWord(float v) { return uint16_t(std::clamp(v, 0.0f, 65535.0f)); }

// Keeps an integer channel in 0 to 255, so table indexing by it stays in range and the ×257 word
// encoding cannot exceed 65535.
int64_t LimitChannel(int64_t v) { return std::clamp<int64_t>(v, 0, 255); }

// The Lab companding step: cube root above 0.008856, otherwise a straight line with the caller's
// slope plus 16/116. For example, t = 1 gives 1, and t = 0 gives 16/116 ≈ 0.138.
double LabF(double t, double slope)
{
    return t > 0.008856 ? std::cbrt(t) : slope * t + 16.0 / 116.0;
}

}  // namespace

// --- Colour science -----------------------------------------------------------------

void CColorSpaceMan::LabToXYZ(const float* lab, float* xyz)
{
    // Reverses the Lab step by cubing each f and scaling by fWhite. For example, L = 100 with a =
    // b = 0 gives fx = fy = fz = 1, so xyz equals fWhite.
    const float fy = (lab[0] + 16.0f) / 116.0f;
    const float fx = fy + lab[1] / 500.0f;
    const float fz = fy - lab[2] / 200.0f;
    xyz[0] = fx * fx * fx * float(fWhite[0]);
    xyz[1] = fy * fy * fy * float(fWhite[1]);
    xyz[2] = fz * fz * fz * float(fWhite[2]);
}

// With normalised set, xyz already holds ratios to the white and Xn, Yn, Zn are ignored. Otherwise
// each component is divided by its white first. An input equal to the white gives f = 1
// everywhere, so L = 100 and a = b = 0.
void CColorSpaceMan::XYZToLab(const float* xyz, float* lab, bool clip, bool normalised, double Xn,
                              double Yn, double Zn)
{
    double x = xyz[0], y = xyz[1], z = xyz[2];
    if (!normalised) {
        x /= Xn;
        y /= Yn;
        z /= Zn;
    }
    const double fx = LabF(x, 7.7867), fy = LabF(y, 7.7867), fz = LabF(z, 7.7867);
    double L = 116.0 * fy - 16.0;
    double a = 500.0 * (fx - fy);
    double b = 200.0 * (fy - fz);
    // Clipping keeps L in 0 to 100 and a and b in -128 to 127, the range the byte and word
    // encodings below can hold.
    if (clip) {
        L = ClipL(L);
        a = ClipAB(a);
        b = ClipAB(b);
    }
    lab[0] = float(L);
    lab[1] = float(a);
    lab[2] = float(b);
}

// Scales each component by fWhite over the given reference white before the Lab step. L has its
// own split: 903.3·y at or below 0.008856 (giving about 8.0 at the threshold), otherwise
// 116·cbrt(y) − 16. All three results are always clipped.
void CColorSpaceMan::XYZToLab(const float* xyz, const float* referenceWhite, float* lab)
{
    const double x = xyz[0] * fWhite[0] / referenceWhite[0];
    const double y = xyz[1] * fWhite[1] / referenceWhite[1];
    const double z = xyz[2] * fWhite[2] / referenceWhite[2];
    const double fx = LabF(x, 7.787), fy = LabF(y, 7.787), fz = LabF(z, 7.787);
    const double L = y <= 0.008856 ? 903.3 * y : 116.0 * std::cbrt(y) - 16.0;
    lab[0] = float(ClipL(L));
    lab[1] = float(ClipAB(500.0 * (fx - fy)));
    lab[2] = float(ClipAB(200.0 * (fy - fz)));
}

// X = x/y·Y and Z = (1 − x − y)/y·Y, so chromaticity y must be non-zero. For example, Y = 1 with x
// = y = 1/3 gives X = Z = 1.
void CColorSpaceMan::YxyToXYZ(const float* Yxy, float* xyz)
{
    const float Y = Yxy[0], x = Yxy[1], y = Yxy[2];
    xyz[0] = x / y * Y;
    xyz[1] = Y;
    xyz[2] = float(double(Y) * (1.0 - double(x) - double(y)) / double(y));
}

// Performs the same Yxy step in float, then the Lab step relative to Xn, Yn, Zn with clipping on.
void CColorSpaceMan::YxyToLab(const float* Yxy, float* lab, double Xn, double Yn, double Zn)
{
    const float Y = Yxy[0], x = Yxy[1], y = Yxy[2];
    const float xyz[3] = {x / y * Y, Y, (1.0f - x - y) / y * Y};
    XYZToLab(xyz, lab, true, false, Xn, Yn, Zn);
}

// Plain Euclidean distance in Lab. For example, (50, 0, 0) against (53, 4, 0) gives sqrt(9 + 16) =
// 5.
void CColorSpaceMan::CalcDeltaE(const float* lab1, const float* lab2, float* deltaE)
{
    const float dL = lab1[0] - lab2[0], da = lab1[1] - lab2[1], db = lab1[2] - lab2[2];
    *deltaE = std::sqrt(dL * dL + da * da + db * db);
}

// Black-point mode first rescales L measured from blackL by k. For example, whiteL 95 and blackL 5
// give k = 100/90, so L 50 becomes 50. It then removes a cast interpolated by L between the
// black's a/b at L 0 and the white's at L 100. In this branch a and b are left unclipped.
void CColorSpaceMan::NormalizeLab(float blackL, float blackA, float blackB, float whiteL,
                                  float whiteA, float whiteB, float* L, float* a, float* b,
                                  bool stretch, bool neutralise, bool blackPoint)
{
    if (blackPoint) {
        if (stretch) {
            const float range = whiteL - blackL;
            const float k = whiteL > 100.0f ? range / 100.0f : 100.0f / range;
            *L = (*L - blackL) * k;
        }
        *L = ClipL(*L);
        if (neutralise) {
            *a -= (whiteA * *L + blackA * (100.0f - *L)) / 100.0f;
            *b -= (whiteB * *L + blackB * (100.0f - *L)) / 100.0f;
        }
        return;
    }
    // Maps blackL..whiteL onto blackL..100 and leaves blackL fixed. For example, with blackL 10
    // and whiteL 90, an L of 90 becomes 80·90/80 + 10 = 100.
    if (stretch)
        *L = (*L - blackL) * (100.0f - blackL) / (whiteL - blackL) + blackL;
    *L = ClipL(*L);
    // Subtracting the white's a and b makes the measured white neutral; the result is then clipped
    // to the a/b range.
    if (neutralise) {
        *a -= whiteA;
        *b -= whiteB;
    }
    *a = ClipAB(*a);
    *b = ClipAB(*b);
}

// No black a/b is taken here; only L is shifted by blackL before scaling. For example, whiteL 80
// gives k = 1.25, so with blackL 0 an L of 80 becomes 100.
void CColorSpaceMan::NormalizeMonitorLab(float blackL, float whiteA, float whiteB, float whiteL,
                                         float* L, float* a, float* b)
{
    const float k = whiteL > 100.0f ? whiteL / 100.0f : 100.0f / whiteL;
    *L = ClipL((*L - blackL) * k);
    *a = ClipAB(*a - whiteA);
    *b = ClipAB(*b - whiteB);
}

// --- Encodings ------------------------------------------------------------------------

uint8_t CColorSpaceMan::CMWordToByte(uint16_t v)
{
    // Takes the high byte and adds one when bit 7 of the low byte is set, which rounds to the
    // nearer byte. For example, 0x1280 gives 0x13, while 0xFFFF stays at 255 instead of
    // overflowing.
    uint8_t byte = uint8_t(v >> 8);
    if ((v & 0x80) != 0 && byte < 255)
        ++byte;
    return byte;
}

void CColorSpaceMan::RGBToCMRGB(int64_t r, int64_t g, int64_t b, PCMRGBColor* out)
{
    // ×257 spreads 0 to 255 over the full word range: 255 becomes 65535 and 0 stays 0.
    out->red = uint16_t(LimitChannel(r) * 257);
    out->green = uint16_t(LimitChannel(g) * 257);
    out->blue = uint16_t(LimitChannel(b) * 257);
}

void CColorSpaceMan::RGBToCMRGB(const float* rgb, PCMRGBColor* out)
{
    // Float channels keep their fraction until LimitToWord truncates. A value such as 255.5 would
    // reach 65663.5 and is saturated to 65535.
    out->red = LimitToWord(rgb[0] * 257.0f);
    out->green = LimitToWord(rgb[1] * 257.0f);
    out->blue = LimitToWord(rgb[2] * 257.0f);
}

// Each word is reduced by CMWordToByte, so the result is always 0 to 255.
void CColorSpaceMan::CMRGBtoRGB(const PCMRGBColor& in, int64_t* r, int64_t* g, int64_t* b)
{
    *r = CMWordToByte(in.red);
    *g = CMWordToByte(in.green);
    *b = CMWordToByte(in.blue);
}

// With round off, the high byte is simply taken, so 0x12FF gives 18. With round on, the same word
// gives 19.
void CColorSpaceMan::CMRGBtoRGB(const PCMRGBColor& in, float* rgb, bool round)
{
    const uint16_t words[3] = {in.red, in.green, in.blue};
    for (int i = 0; i < 3; ++i)
        rgb[i] = round ? float(CMWordToByte(words[i])) : float(words[i] >> 8);
}

// The L word runs 0 to 65280 (255·256) for L 0 to 100, so 32640 is L 50. The a and b words are
// centred on 32768, which is 0.
void CColorSpaceMan::CMLabtoLab(const PCMLabColor& in, float* lab)
{
    lab[0] = float(in.L) * 100.0f / 65280.0f;
    lab[1] = float(in.a) / 256.0f - 128.0f;
    lab[2] = float(in.b) / 256.0f - 128.0f;
}

// L is divided by 256 but a and b by 257, each rounded by the 0.5. For example, L 65280 gives 255,
// and a 32768 gives 128.
void CColorSpaceMan::CMLabtoByteLab(const PCMLabColor& in, uint8_t* byteLab)
{
    byteLab[0] = LimitToByte(float(in.L) / 256.0f + 0.5f);
    byteLab[1] = LimitToByte(float(in.a) / 257.0f + 0.5f);
    byteLab[2] = LimitToByte(float(in.b) / 257.0f + 0.5f);
}

// 652.8 is 65280/100, the inverse of CMLabtoLab. For example, L 100 gives 65280, a 0 gives 32768,
// and a -128 gives 0. Values beyond the word range saturate.
void CColorSpaceMan::LabToCMLab(float L, float a, float b, PCMLabColor* out)
{
    out->L = LimitToWord(L * 652.8f);
    out->a = LimitToWord((a + 128.0f) * 256.0f);
    out->b = LimitToWord((b + 128.0f) * 256.0f);
}

// Dividing by 257 maps a full-scale word of 65535 to 255.
void CColorSpaceMan::CMXYZtoXYZ(const PCMXYZColor& in, float* xyz)
{
    xyz[0] = float(in.X) / 257.0f;
    xyz[1] = float(in.Y) / 257.0f;
    xyz[2] = float(in.Z) / 257.0f;
}

// Each of the four ink words is reduced to a byte with the same rounding as the RGB channels.
void CColorSpaceMan::CMCMYKtoCMYK(const PCMCMYKColor& in, int64_t* cmyk)
{
    cmyk[0] = CMWordToByte(in.cyan);
    cmyk[1] = CMWordToByte(in.magenta);
    cmyk[2] = CMWordToByte(in.yellow);
    cmyk[3] = CMWordToByte(in.black);
}

void CColorSpaceMan::LabToByteLab(const float* lab, uint8_t* byteLab)
{
    LabToByteLab(lab[0], lab[1], lab[2], byteLab);
}

void CColorSpaceMan::LabToByteLab(float L, float a, float b, uint8_t* byteLab)
{
    // L 0 to 100 is spread over 0 to 255 and rounded: L 50 gives 127.5 + 0.5, so 128. The a and b
    // values are offset by 128 and rounded, so a = -0.4 gives 128.
    byteLab[0] = LimitToByte(L * 255.0f / 100.0f + 0.5f);
    byteLab[1] = LimitToByte(a + 128.5f);
    byteLab[2] = LimitToByte(b + 128.5f);
}

// Widens the bytes to floats and shares the LUT-Lab path; round applies to L only.
void CColorSpaceMan::ByteLabToLab(const uint8_t* byteLab, float* lab, bool round)
{
    const float lut[3] = {float(byteLab[0]), float(byteLab[1]), float(byteLab[2])};
    LutLabToLab(lut, lab, round);
}

// Splits the three components into separate outputs.
void CColorSpaceMan::ByteLabToLab(const uint8_t* byteLab, float* L, float* a, float* b, bool round)
{
    float lab[3];
    ByteLabToLab(byteLab, lab, round);
    *L = lab[0];
    *a = lab[1];
    *b = lab[2];
}

// Input here is already on the LUT scale, so this is the same as LutLabToLab.
void CColorSpaceMan::ByteLabToLab(const float* lutLab, float* lab, bool round)
{
    LutLabToLab(lutLab, lab, round);
}

// L 0 to 255 maps back to 0 to 100. With round it becomes a whole Lab unit: 128 gives 50.196, then
// 50. It is then clipped, while a and b are only un-offset and not limited.
void CColorSpaceMan::LutLabToLab(const float* lutLab, float* lab, bool round)
{
    float L = lutLab[0] * 100.0f / 255.0f;
    if (round)
        L = std::trunc(L + 0.5f);
    lab[0] = ClipL(L);
    lab[1] = lutLab[1] - 128.0f;
    lab[2] = lutLab[2] - 128.0f;
}

// Maps L 0 to 100 onto 0 to 255, capping it at 255 from above only. For example, 50 gives 127.5,
// or 128 with round. The a and b values are offset by 128 with no limit.
void CColorSpaceMan::LabToLutLab(const float* lab, float* lutLab, bool round)
{
    float L = lab[0] * 255.0f / 100.0f;
    if (round)
        L = std::trunc(L + 0.5f);
    lutLab[0] = std::min(L, 255.0f);
    lutLab[1] = lab[1] + 128.0f;
    lutLab[2] = lab[2] + 128.0f;
}

// Rounds each LUT value to the nearest byte: 127.5 becomes 128, and anything outside 0 to 255
// saturates.
void CColorSpaceMan::LutLabToByteLab(const float* lutLab, uint8_t* byteLab)
{
    for (int i = 0; i < 3; ++i)
        byteLab[i] = LimitToByte(lutLab[i] + 0.5f);
}

// Gives the same values as ByteLabToLab without rounding or clipping L.
void CColorSpaceMan::NormLabToFloatLab(const uint8_t* byteLab, float* lab)
{
    lab[0] = float(byteLab[0]) * 100.0f / 255.0f;
    lab[1] = float(byteLab[1]) - 128.0f;
    lab[2] = float(byteLab[2]) - 128.0f;
}

// L is limited to 0 to 100; a and b are limited to -128 to 127, matching the 128 offset of the
// byte form.
double CColorSpaceMan::ClipL(double v) { return std::clamp(v, 0.0, 100.0); }
float CColorSpaceMan::ClipL(float v) { return std::clamp(v, 0.0f, 100.0f); }
float CColorSpaceMan::ClipAB(float v) { return std::clamp(v, -128.0f, 127.0f); }
double CColorSpaceMan::ClipAB(double v) { return std::clamp(v, -128.0, 127.0); }

// Adds the 0.5 that a later truncation turns into rounding, capping at 255. There is no lower
// limit.
void CColorSpaceMan::Roundup(float* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = std::min(255.0f, values[i] + 0.5f);
}

// --- HSL --------------------------------------------------------------------------------

void CColorSpaceMan::HSLFromBytes(int64_t r8, int64_t g8, int64_t b8, float* hsl)
{
    // Channels are limited to 0 to 255 before indexing fFloatLut, then scaled by 1/255.
    const float scale = 1.0f / 255.0f;
    const float r = fFloatLut[LimitChannel(r8)] * scale;
    const float g = fFloatLut[LimitChannel(g8)] * scale;
    const float b = fFloatLut[LimitChannel(b8)] * scale;
    const float mx = fmax(r, g, b), mn = fmin(r, g, b);
    const float l = (mx + mn) / 2.0f;
    float h = 0.0f, s = 0.0f;
    // A grey (all channels equal) keeps hue and saturation at 0 and avoids dividing by d = 0.
    if (mx != mn) {
        const float d = mx - mn;
        // Saturation divides the spread by the sum for light below 0.5, and by 2 − sum otherwise.
        s = l < 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
        // The maximum channel picks the hue sector, with ties going to red, then green. For
        // example, r 1, g 0.5, b 0 gives d = 1 and h = 60·0.5 = 30.
        if (r == mx)
            h = 60.0f * ((g - b) / d);
        else if (g == mx)
            h = 60.0f * (2.0f + (b - r) / d);
        else
            h = 60.0f * (4.0f + (r - g) / d);
        // A red maximum with blue above green gives a negative hue. For example, r 1, g 0, b 0.5
        // gives −30, which wraps to 330.
        if (h < 0.0f)
            h += 360.0f;
    }
    // Hue is in degrees in 0 to under 360; saturation and lightness are in 0 to 1.
    hsl[0] = h;
    hsl[1] = s;
    hsl[2] = l;
}

// Hue stays in degrees, truncated; saturation and lightness become 0 to 255, truncated. For
// example, lightness 0.5 gives 127.
void CColorSpaceMan::RGB2HSL(int64_t r, int64_t g, int64_t b, uint16_t* hsl)
{
    float f[3];
    HSLFromBytes(r, g, b, f);
    hsl[0] = uint16_t(f[0]);
    hsl[1] = uint16_t(f[1] * 255.0f);
    hsl[2] = uint16_t(f[2] * 255.0f);
}

void CColorSpaceMan::RGB2HSL(int64_t r, int64_t g, int64_t b, float* hsl) { HSLFromBytes(r, g, b, hsl); }

void CColorSpaceMan::RGB2HSL(const uint8_t* rgb, float* hsl) { HSLFromBytes(rgb[0], rgb[1], rgb[2], hsl); }

void CColorSpaceMan::RGB2HSL(const uint8_t* rgb, uint16_t* hsl)
{
    RGB2HSL(int64_t(rgb[0]), int64_t(rgb[1]), int64_t(rgb[2]), hsl);
}

// Splits the 16-bit HSL into three integers.
void CColorSpaceMan::RGB2HSL(const uint8_t* rgb, int64_t* h, int64_t* s, int64_t* l)
{
    uint16_t hsl[3];
    RGB2HSL(rgb, hsl);
    *h = hsl[0];
    *s = hsl[1];
    *l = hsl[2];
}

// v is the largest output channel and m the smallest (2·l − v). For example, hue 30, saturation 1,
// lightness 0.5 gives v = 1, m = 0, f = 0.5 and q = 0.5, so rising is 0.5 and the result is 255,
// 127, 0.
void CColorSpaceMan::HSL2RGB(const float* hsl, int64_t* r, int64_t* g, int64_t* b)
{
    const float hue = hsl[0], sat = hsl[1], light = hsl[2];
    const float v = light <= 0.5f ? light * (1.0f + sat) : light + sat - light * sat;
    float out[3] = {0.0f, 0.0f, 0.0f};
    // Lightness 0 (or any case where v is not positive) leaves all three channels at 0.
    if (v > 0.0f) {
        const float m = 2.0f * light - v;
        const float h6 = hue / 360.0f * 6.0f;
        // Hue 360 gives sextant 6, which the default case treats like sextant 0.
        const int sextant = int(h6);
        const float f = h6 - float(sextant);
        const float q = v * ((v - m) / v) * f;
        const float rising = m + q, falling = v - q;
        // In each 60° sextant one channel holds v and one holds m, while the third rises or falls
        // linearly with f.
        switch (sextant) {
        case 1: out[0] = falling; out[1] = v; out[2] = m; break;
        case 2: out[0] = m; out[1] = v; out[2] = rising; break;
        case 3: out[0] = m; out[1] = falling; out[2] = v; break;
        case 4: out[0] = rising; out[1] = m; out[2] = v; break;
        case 5: out[0] = v; out[1] = m; out[2] = falling; break;
        default: out[0] = v; out[1] = rising; out[2] = m; break;
        }
    }
    *r = int64_t(out[0] * 255.0f);
    *g = int64_t(out[1] * 255.0f);
    *b = int64_t(out[2] * 255.0f);
}

// Limits each channel to 0 to 255 before narrowing, so an out-of-range HSL cannot wrap around in
// the byte.
void CColorSpaceMan::HSL2RGB(const float* hsl, uint8_t* rgb)
{
    int64_t c[3];
    HSL2RGB(hsl, &c[0], &c[1], &c[2]);
    for (int i = 0; i < 3; ++i)
        rgb[i] = uint8_t(LimitChannel(c[i]));
}

// Takes hue in degrees and saturation and lightness in 0 to 255, the form the 16-bit RGB2HSL
// produces.
void CColorSpaceMan::HSL2RGB(int64_t h, int64_t s, int64_t l, uint8_t* rgb)
{
    const float hsl[3] = {float(h), float(s) / 255.0f, float(l) / 255.0f};
    HSL2RGB(hsl, rgb);
}
