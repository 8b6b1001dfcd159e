// The RGB set-up and the conversions that run through its two transforms.
#include "CColorSpaceMan.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// ModifyProfileHeader sets answerA for the first two model codes and answerB for the first and
// third. It also replaces bits 16 to 19 of the header flags with those of kFlagsSet.
constexpr uint32_t kModelOutputOnly = 2363;
constexpr uint32_t kModelProfile = 2364;
constexpr uint32_t kModelOther = 2365;
constexpr uint32_t kFlagsMask = 0x000F0000;
constexpr uint32_t kFlagsSet = 0x000A0000;

// Clamps to 0..255 and scales by 257, so 0 gives 0, 128 gives 32896 and 255 gives 65535.
uint16_t ByteToWord(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, 255) * 257); }

// A float channel 0.0 to 255.0 as 16 bits: value x 257, truncated.
uint16_t FloatToWord(float v) { return uint16_t(std::clamp(v * 257.0f, 0.0f, 65535.0f)); }

}  // namespace

CColorSpaceMan::CColorSpaceMan()
{
    // The Lab profile is still empty here, so this returns false and a new manager has no
    // transforms until UseRGBSetup succeeds.
    SetupConversions(1);
}

CColorSpaceMan::~CColorSpaceMan() { FreeConversions(); }

bool CColorSpaceMan::UseRGBSetup(const uint8_t* rgbProfile, int64_t rgbLength,
                                 const uint8_t* labProfile, int64_t labLength)
{
    // Old transforms and copies go first, so even rejected arguments leave the manager with none.
    FreeConversions();
    fRGBProfile.clear();
    fLabProfile.clear();
    if (rgbProfile == nullptr || rgbLength <= 0 || labProfile == nullptr || labLength <= 0)
        return false;
    try {
        // The copies are kept because SetupConversions reopens the Lab profile from fLabProfile on
        // every rebuild; a failed allocation returns false with both cleared.
        fRGBProfile.assign(rgbProfile, rgbProfile + rgbLength);
        fLabProfile.assign(labProfile, labProfile + labLength);
    } catch (const std::bad_alloc&) {
        fRGBProfile.clear();
        fLabProfile.clear();
        return false;
    }

    uint8_t* bytes = fRGBProfile.data();
    ProfileLocation location;
    location.locType = kLocationInMemory;
    // The in-memory location takes the address of a pointer to the copied bytes.
    location.u.handle = &bytes;
    PCMProfileRef rgb = nullptr;
    // The open status is kept in gErr; the profile is handed to SetupConversions only after a
    // successful open.
    gErr = PCM::OpenProfile(&rgb, &location, rgbLength);
    // Either both transforms exist or the set-up leaves nothing behind: a failed
    // set-up must not look like a working one, nor keep copies a later one frees.
    if (gErr == 0 && SetupConversions(1, nullptr, nullptr, rgb, rgbLength))
        return true;
    FreeConversions();
    fRGBProfile.clear();
    fLabProfile.clear();
    return false;
}

bool CColorSpaceMan::SetupConversions(int64_t intent, bool* answerA, bool* answerB,
                                      PCMProfileRef rgbProfile, int64_t)
{
    // Wrapping the profile first releases it on every return, the early ones included.
    PCM::ProfileOwner rgb(rgbProfile);
    // Without readiness or a Lab profile this returns false, and the existing transforms are kept.
    if (!IsReady() || fLabProfile.empty())
        return false;
    if (!rgb) {
        PCMProfileRef system = nullptr;
        PCM::GetSystemProfile(&system);
        rgb.reset(system);
    }
    fIntent = intent;
    // answerA and answerB describe the RGB profile, whose header also receives the intent.
    ModifyProfileHeader(rgb.get(), intent, answerA, answerB);

    // The old transforms are freed only now, after the early returns.
    FreeConversions();
    uint8_t* bytes = fLabProfile.data();
    ProfileLocation location;
    location.locType = kLocationInMemory;
    location.u.handle = &bytes;
    PCMProfileRef labRef = nullptr;
    // The open status is not checked; a null profile simply yields no transforms below.
    PCM::OpenProfile(&labRef, &location, int64_t(fLabProfile.size()));
    PCM::ProfileOwner lab(labRef);
    ModifyProfileHeader(lab.get(), intent);

    if (rgb && lab) {
        PCM::NewColorTransform(&fRGBToLab, rgb.get(), lab.get());
        // Lab-to-RGB is built only when RGB-to-Lab exists, and the result is true only when both
        // exist.
        if (fRGBToLab != nullptr)
            PCM::NewColorTransform(&fLabToRGB, lab.get(), rgb.get());
    }
    return HasConversions();
}

void CColorSpaceMan::FreeConversions()
{
    PCM::DisposeColorTransform(fRGBToLab);
    PCM::DisposeColorTransform(fLabToRGB);
    // Nulling both keeps a second call, or the destructor after it, from disposing the same
    // transforms again.
    fRGBToLab = nullptr;
    fLabToRGB = nullptr;
}

void CColorSpaceMan::SetRenderingIntent(int64_t intent)
{
    fIntent = intent;
    // Passes no RGB profile and ignores the result; HasConversions shows whether the rebuild
    // worked.
    SetupConversions(intent);
}

void CColorSpaceMan::ModifyProfileHeader(PCMProfileRef profile, int64_t intent, bool* answerA,
                                         bool* answerB)
{
    ProfileHeader header{};
    // An unreadable header leaves the profile and both answers untouched.
    if (PCM::GetProfileHeader(profile, &header) != 0)
        return;
    if (answerA != nullptr)
        *answerA = header.model == kModelOutputOnly || header.model == kModelProfile;
    if (answerB != nullptr)
        *answerB = header.model == kModelOutputOnly || header.model == kModelOther;
    header.renderingIntent = uint32_t(intent);
    header.flags = (header.flags & ~kFlagsMask) | kFlagsSet;
    PCM::SetProfileHeader(profile, &header);
}

// --- Conversions through the transforms -----------------------------------------

bool CColorSpaceMan::Match(PCMTransformRef transform, PCMColor* color, bool record)
{
    const int32_t status = PCM::MatchOneColor(transform, 0, 0, color);
    // The record flag decides whether the status also lands in gErr.
    if (record)
        gErr = status;
    return status == 0;
}

void CColorSpaceMan::ToLab16(const PCMRGBColor& rgb, PCMLabColor* lab, bool* ok)
{
    PCMColor c{};
    c.rgb = rgb;
    *ok = Match(fRGBToLab, &c, true);
    if (*ok)
        *lab = c.Lab;
}

bool CColorSpaceMan::ToRGB16(const PCMLabColor& lab, PCMRGBColor* rgb, bool record)
{
    PCMColor c{};
    c.Lab = lab;
    if (!Match(fLabToRGB, &c, record))
        return false;
    *rgb = c.rgb;
    return true;
}

void CColorSpaceMan::RGBToLab(const uint8_t* rgb, uint8_t* byteLab)
{
    PCMLabColor lab{};
    bool ok = false;
    // The rgb channels are widened via ByteToWord; byteLab stays as it was when the match fails.
    ToLab16({ByteToWord(rgb[0]), ByteToWord(rgb[1]), ByteToWord(rgb[2])}, &lab, &ok);
    if (ok)
        CMLabtoByteLab(lab, byteLab);
}

void CColorSpaceMan::RGBToLab(const uint16_t* rgbWords, int16_t* labWords)
{
    PCMLabColor lab{};
    bool ok = false;
    // The words go through ByteToWord, so they are read on the 0..255 scale and any value above
    // 255 counts as 255.
    ToLab16({ByteToWord(rgbWords[0]), ByteToWord(rgbWords[1]), ByteToWord(rgbWords[2])}, &lab, &ok);
    if (!ok)
        return;
    float f[3];
    CMLabtoLab(lab, f);
    for (int i = 0; i < 3; ++i)
        labWords[i] = int16_t(f[i]);
}

void CColorSpaceMan::RGBToLab(const float* rgb, PCMLabColor* lab)
{
    *lab = PCMLabColor{};
    bool ok = false;
    PCMLabColor out{};
    // out is a separate record, so lab keeps its cleared value unless the match succeeds.
    ToLab16({FloatToWord(rgb[0]), FloatToWord(rgb[1]), FloatToWord(rgb[2])}, &out, &ok);
    if (ok)
        *lab = out;
}

void CColorSpaceMan::RGBToLab(int64_t r, int64_t g, int64_t b, float* L, float* a, float* bb)
{
    *L = *a = *bb = 0.0f;
    PCMLabColor lab{};
    bool ok = false;
    ToLab16({ByteToWord(r), ByteToWord(g), ByteToWord(b)}, &lab, &ok);
    if (!ok)
        return;
    float f[3];
    CMLabtoLab(lab, f);
    *L = f[0];
    *a = f[1];
    *bb = f[2];
}

void CColorSpaceMan::RGBToLab(const int64_t* rgb, float* lab)
{
    RGBToLab(rgb[0], rgb[1], rgb[2], &lab[0], &lab[1], &lab[2]);
}

void CColorSpaceMan::RGBToLab(const uint8_t* rgb, float* lab)
{
    RGBToLab(int64_t(rgb[0]), int64_t(rgb[1]), int64_t(rgb[2]), &lab[0], &lab[1], &lab[2]);
}

void CColorSpaceMan::LabToRGB(const uint8_t* byteLab, uint8_t* rgb)
{
    // Byte L is scaled by 100/255 and capped at 100 (128 gives about 50.2); a and b lose their 128
    // bias.
    const float L = std::min(100.0f, float(byteLab[0]) * 100.0f / 255.0f);
    PCMLabColor lab{};
    LabToCMLab(L, float(byteLab[1]) - 128.0f, float(byteLab[2]) - 128.0f, &lab);
    PCMRGBColor out{};
    // This path passes false for record, so a failure leaves both gErr and rgb as they were.
    if (!ToRGB16(lab, &out, false))
        return;
    rgb[0] = CMWordToByte(out.red);
    rgb[1] = CMWordToByte(out.green);
    rgb[2] = CMWordToByte(out.blue);
}

void CColorSpaceMan::LabToRGB(const uint8_t* byteLab, float* rgb, bool round)
{
    float lab[3];
    ByteLabToLab(byteLab, lab, round);
    PCMLabColor cm{};
    LabToCMLab(lab[0], lab[1], lab[2], &cm);
    PCMRGBColor out{};
    if (ToRGB16(cm, &out, true))
        CMRGBtoRGB(out, rgb, round);
}

void CColorSpaceMan::LabToRGB(const int16_t* labWords, uint16_t* rgbWords)
{
    PCMLabColor cm{};
    // The words are taken as Lab values as they stand, and the results are bytes stored in 16-bit
    // slots.
    LabToCMLab(float(labWords[0]), float(labWords[1]), float(labWords[2]), &cm);
    PCMRGBColor out{};
    if (!ToRGB16(cm, &out, true))
        return;
    rgbWords[0] = CMWordToByte(out.red);
    rgbWords[1] = CMWordToByte(out.green);
    rgbWords[2] = CMWordToByte(out.blue);
}

void CColorSpaceMan::LabToRGB(const float* lab, float* rgb)
{
    PCMLabColor cm{};
    LabToCMLab(lab[0], lab[1], lab[2], &cm);
    PCMRGBColor out{};
    if (ToRGB16(cm, &out, true))
        CMRGBtoRGB(out, rgb, false);
}

void CColorSpaceMan::LabToRGB(float L, float a, float b, int64_t* R, int64_t* G, int64_t* B)
{
    PCMLabColor cm{};
    LabToCMLab(L, a, b, &cm);
    PCMRGBColor out{};
    if (ToRGB16(cm, &out, true))
        CMRGBtoRGB(out, R, G, B);
}

void CColorSpaceMan::LabToRGB(const float* lab, int64_t* rgb)
{
    LabToRGB(lab[0], lab[1], lab[2], &rgb[0], &rgb[1], &rgb[2]);
}

void CColorSpaceMan::LabToRGB(const float* lab, uint8_t* rgb)
{
    PCMLabColor cm{};
    LabToCMLab(lab[0], lab[1], lab[2], &cm);
    PCMRGBColor out{};
    if (!ToRGB16(cm, &out, true))
        return;
    rgb[0] = CMWordToByte(out.red);
    rgb[1] = CMWordToByte(out.green);
    rgb[2] = CMWordToByte(out.blue);
}

void CColorSpaceMan::LabToCMYK(PCMTransformRef transform, const uint8_t* byteLab, uint8_t* cmyk)
{
    float lab[3];
    NormLabToFloatLab(byteLab, lab);
    PCMColor c{};
    // L is clipped before the caller's transform is applied; a failure is not recorded and cmyk
    // stays unchanged.
    LabToCMLab(ClipL(lab[0]), lab[1], lab[2], &c.Lab);
    if (!Match(transform, &c, false))
        return;
    cmyk[0] = CMWordToByte(c.cmyk.cyan);
    cmyk[1] = CMWordToByte(c.cmyk.magenta);
    cmyk[2] = CMWordToByte(c.cmyk.yellow);
    cmyk[3] = CMWordToByte(c.cmyk.black);
}

// --- Many colours through one call ------------------------------------------------

void CColorSpaceMan::RGBToLab(const uint8_t* rgb, uint8_t* byteLab, long count)
{
    // A count of zero or less returns with nothing written.
    if (count <= 0)
        return;
    // All colours go through one MatchColors call, whose status lands in gErr; on failure nothing
    // is written out.
    std::vector<PCMColor> colors(static_cast<std::size_t>(count));
    for (long x = 0; x < count; ++x)
        colors[x].rgb = {ByteToWord(rgb[3 * x]), ByteToWord(rgb[3 * x + 1]),
                         ByteToWord(rgb[3 * x + 2])};
    gErr = PCM::MatchColors(fRGBToLab, 0, 0, int32_t(count), colors.data());
    if (gErr != 0)
        return;
    for (long x = 0; x < count; ++x)
        CMLabtoByteLab(colors[x].Lab, byteLab + 3 * x);
}

void CColorSpaceMan::RGBToLab(const float* rgb, PCMLabColor* lab, long count)
{
    if (count <= 0)
        return;
    // lab is cleared first, so a failed match leaves zeros.
    std::fill_n(lab, count, PCMLabColor{});
    std::vector<PCMColor> colors(static_cast<std::size_t>(count));
    for (long x = 0; x < count; ++x)
        colors[x].rgb = {FloatToWord(rgb[3 * x]), FloatToWord(rgb[3 * x + 1]),
                         FloatToWord(rgb[3 * x + 2])};
    gErr = PCM::MatchColors(fRGBToLab, 0, 0, int32_t(count), colors.data());
    if (gErr != 0)
        return;
    for (long x = 0; x < count; ++x)
        lab[x] = colors[x].Lab;
}

void CColorSpaceMan::LabToRGB(const uint8_t* byteLab, uint8_t* rgb, long count)
{
    if (count <= 0)
        return;
    std::vector<PCMColor> colors(static_cast<std::size_t>(count));
    for (long x = 0; x < count; ++x) {
        const uint8_t* in = byteLab + 3 * x;
        const float L = std::min(100.0f, float(in[0]) * 100.0f / 255.0f);
        LabToCMLab(L, float(in[1]) - 128.0f, float(in[2]) - 128.0f, &colors[x].Lab);
    }
    // Unlike the other batch calls, this status is not kept in gErr; on failure rgb is left
    // untouched.
    if (PCM::MatchColors(fLabToRGB, 0, 0, int32_t(count), colors.data()) != 0)
        return;
    for (long x = 0; x < count; ++x) {
        rgb[3 * x] = CMWordToByte(colors[x].rgb.red);
        rgb[3 * x + 1] = CMWordToByte(colors[x].rgb.green);
        rgb[3 * x + 2] = CMWordToByte(colors[x].rgb.blue);
    }
}
