// The ICC version 2 printer-profile writer.
#include "CSProfileBuilder.h"

#include "CColorEngine.h"
#include "LibSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t Sig(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

constexpr uint32_t kA2B0 = Sig("A2B0"), kA2B1 = Sig("A2B1"), kA2B2 = Sig("A2B2");
constexpr uint32_t kB2A0 = Sig("B2A0"), kB2A1 = Sig("B2A1"), kB2A2 = Sig("B2A2");
constexpr int32_t kOK = 0;
constexpr int32_t kFailed = -1;
constexpr int32_t kNotReady = 1000;
constexpr int32_t kNoMemory = 1010;
constexpr long kTableEntries = 256;

void PutBE16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

bool IsForward(uint32_t tag) { return tag == kA2B0 || tag == kA2B1 || tag == kA2B2; }

// The matrix and channel counts common to both LUT forms; the identity matrix
// has 1.0 (s15Fixed16) on its diagonal.
uint8_t* WriteLutHeader(uint8_t* p, uint32_t type, long inputs, long outputs, long gridPoints)
{
    PutBE32(p, type);
    PutBE32(p + 4, 0);
    p[8] = uint8_t(inputs);
    p[9] = uint8_t(outputs);
    p[10] = uint8_t(gridPoints);
    p[11] = 0;
    std::memset(p + 12, 0, 36);
    for (int d = 0; d < 3; ++d)
        PutBE32(p + 12 + 16 * d, 0x00010000);
    return p + 48;
}

std::tm SystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

uint16_t WordOf(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return uint16_t(v);
}

// Device value of ICC grid point i of n.
float IccGridValue(long i, long n) { return float(255.0 * double(i) / double(n - 1)); }

uint8_t ByteOf(double v)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return uint8_t(v);
}

// The input of entry 254 of a 16-bit table, the last entry below L 100
// (0xFF00 lies between entries 254 and 255).
constexpr int64_t kLightnessTop = 254 * 257;

// The 16-bit form's lightness input table of the media-relative inverse for
// n grid points: the identity up to the last grid point but one, then
// stretched so that L 100 gives the last grid point, in any colour engine's
// interpolation of the table (entries 254 and 255 are both the top). The a
// and b tables stay the identity: on a grid of an odd number of points a
// and b 0 (0x8000) lie on the middle point already.
void PutLightnessToWhiteTable(uint8_t* p, long n)
{
    const double knee = 65535.0 * double(n - 2) / double(n - 1);
    for (int64_t i = 0; i < kTableEntries; ++i, p += 2) {
        const double x = double(i * 257);
        const double v =
            x <= knee ? x : knee + (x - knee) * (65535.0 - knee) / (double(kLightnessTop) - knee);
        PutBE16(p, uint32_t(std::min(65535.0, std::round(v))));
    }
}

}  // namespace

CSProfileBuilder::Clock CSProfileBuilder::sClock = nullptr;

CSProfileBuilder::CSProfileBuilder() = default;
CSProfileBuilder::~CSProfileBuilder() = default;

void CSProfileBuilder::SetClock(Clock clock) { sClock = clock; }

std::tm CSProfileBuilder::LocalNow() { return sClock != nullptr ? sClock() : SystemLocalTime(); }

const char* CSProfileBuilder::CopyrightText() { return "Copyright CorvexPRINT"; }

long CSProfileBuilder::Get3DLutSize(long inputs, long outputs, long clutBytes, long* size,
                                    bool lut16)
{
    const long f = lut16 ? 1 : 0;
    const long total = 52 + 4 * f + (inputs + outputs) * kTableEntries * (1 + f) + clutBytes;
    if (size != nullptr)
        *size = total;
    return total;
}

uint8_t* CSProfileBuilder::InitLut8(CMLut8Type* lut, long inputs, long outputs, long gridPoints)
{
    uint8_t* p = WriteLutHeader(lut->bytes, Sig("mft1"), inputs, outputs, gridPoints);
    for (long c = 0; c < inputs; ++c)
        for (long i = 0; i < kTableEntries; ++i)
            *p++ = uint8_t(i);
    return p;
}

uint8_t* CSProfileBuilder::InitLut16(CMLut16Type* lut, long inputs, long outputs, long gridPoints)
{
    uint8_t* p = WriteLutHeader(lut->bytes, Sig("mft2"), inputs, outputs, gridPoints);
    PutBE16(p, kTableEntries);
    PutBE16(p + 2, kTableEntries);
    p += 4;
    for (long c = 0; c < inputs; ++c)
        for (long i = 0; i < kTableEntries; ++i, p += 2)
            PutBE16(p, uint32_t(i * 257));
    return p;
}

void CSProfileBuilder::Finish3DLut(uint8_t* p, long outputs, bool lut16)
{
    for (long c = 0; c < outputs; ++c)
        for (long i = 0; i < kTableEntries; ++i) {
            const uint32_t v = outputs == 1 ? 0 : uint32_t(lut16 ? i * 257 : i);
            if (lut16) {
                PutBE16(p, v);
                p += 2;
            } else {
                *p++ = uint8_t(v);
            }
        }
}

void CSProfileBuilder::FillInHeader(ProfileHeader* header, bool outputOnly)
{
    const std::tm now = LocalNow();
    header->cmmType = Sig("appl");
    header->version = 0x02000000;
    header->deviceClass = Sig("prtr");
    header->dataColorSpace = Sig("RGB ");
    header->connectionSpace = Sig("Lab ");
    header->dateTime[0] = uint16_t(now.tm_year + 1900);
    header->dateTime[1] = uint16_t(now.tm_mon + 1);
    header->dateTime[2] = uint16_t(now.tm_mday);
    header->dateTime[3] = uint16_t(now.tm_hour);
    header->dateTime[4] = uint16_t(now.tm_min);
    header->dateTime[5] = uint16_t(now.tm_sec);
    header->signature = Sig("acsp");
    header->platform = Sig("APPL");
    header->flags = 0x000A0000;
    header->manufacturer = Sig("appl");
    header->model = outputOnly ? 2363 : 2364;
    header->attributes[0] = 0x00100000;
    header->attributes[1] = 0;
    header->renderingIntent = 0;
    header->illuminant[0] = 0x0000F6D5;
    header->illuminant[1] = 0x00010000;
    header->illuminant[2] = 0x0000D32C;
    header->creator = Sig("WQTN");
}

uint8_t* CSProfileBuilder::New3DLut(std::vector<uint8_t>* buffer, long n, bool lut16)
{
    const long points = n * n * n;
    try {
        buffer->assign(
            std::size_t(Get3DLutSize(3, 3, points * 3 * (lut16 ? 2 : 1), nullptr, lut16)), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (lut16) {
        CMLut16Type t{buffer->data()};
        return InitLut16(&t, 3, 3, n);
    }
    CMLut8Type t{buffer->data()};
    return InitLut8(&t, 3, 3, n);
}

CSProfileBuilder::LabGrid CSProfileBuilder::InverseGrid(bool lut16, bool mediaRelative)
{
    return !lut16 ? LabGrid::kBytes : mediaRelative ? LabGrid::kWhiteWords : LabGrid::kWords;
}

std::vector<float> CSProfileBuilder::LabGridRGB(long n, LabGrid grid)
{
    const long points = n * n * n;
    std::vector<float> rgb(std::size_t(points) * 3, 0.0f);
    // An ICC grid point i stands for the input i / (n - 1) of the full range:
    // 8-bit Lab 0 to 255, or the 16-bit version 2 Lab words 0 to 65535
    // (L 0xFF00 is 100, a and b 0x8000 are 0); the media-relative lightness
    // table makes the last lightness kLightnessTop.
    const auto lightness = [&](long i) {
        const double f = double(i) / double(n - 1);
        switch (grid) {
        case LabGrid::kBytes:
            return float(f * 100.0);
        case LabGrid::kWhiteWords:
            if (i == n - 1)
                return float(double(kLightnessTop) * 100.0 / 65280.0);
            break;
        case LabGrid::kWords:
            break;
        }
        return float(f * 65535.0 * 100.0 / 65280.0);
    };
    const auto chroma = [&](long i) {
        const double f = double(i) / double(n - 1);
        return float(grid != LabGrid::kBytes ? f * 65535.0 / 256.0 - 128.0 : f * 255.0 - 128.0);
    };
    for (long i = 0, x = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            for (long k = 0; k < n; ++k, ++x) {
                const float lab[3] = {lightness(i), chroma(j), chroma(k)};
                LabToRGB(lab, &rgb[3 * std::size_t(x)]);
            }
    return rgb;
}

const std::vector<float>& CSProfileBuilder::CachedLabGridRGB(long n, LabGrid grid)
{
    // Every build converts the same Lab grid through the same working space;
    // the conversion depends on nothing else. Builds run one at a time, from
    // one thread, like every call of the library. (A thread-local entry would
    // keep the library from unloading.)
    struct Entry {
        std::vector<uint8_t> rgbProfile, labProfile;
        long n = 0;
        std::vector<float> rgb;
    };
    static Entry kept[3];
    Entry& last = kept[int(grid)];
    const std::vector<uint8_t>& rgbProfile = RGBSetupProfile(false);
    const std::vector<uint8_t>& labProfile = RGBSetupProfile(true);
    if (last.rgb.empty() || last.n != n || last.rgbProfile != rgbProfile ||
        last.labProfile != labProfile) {
        last.rgb = LabGridRGB(n, grid);
        last.rgbProfile = rgbProfile;
        last.labProfile = labProfile;
        last.n = n;
    }
    return last.rgb;
}

int32_t CSProfileBuilder::Make3DLut(CColorEngine* engine, PCMProfileRef profile, uint32_t tag,
                                    bool lut16)
{
    return Make3DLut(engine, profile, tag, lut16, nullptr, false);
}

int32_t CSProfileBuilder::Make3DLut(CColorEngine* engine, PCMProfileRef profile, uint32_t tag,
                                    bool lut16, const float* labGridRGB, bool mediaRelative)
{
    const bool forward = IsForward(tag);
    const uint8_t* lut = engine != nullptr ? engine->GetLutPtr(forward ? 0 : 1) : nullptr;
    if (lut == nullptr)
        return kFailed;
    const long n = engine->resolution;
    const long shift = engine->coordShift;
    const long points = n * n * n;
    std::vector<uint8_t> buffer;
    uint8_t* p = New3DLut(&buffer, n, lut16);
    if (p == nullptr)
        return kNoMemory;
    const LabGrid grid = InverseGrid(lut16, mediaRelative);
    if (!forward && grid == LabGrid::kWhiteWords)
        PutLightnessToWhiteTable(p - 3 * kTableEntries * 2, n);
    auto put = [&](uint32_t v) {
        if (lut16) {
            PutBE16(p, v);
            p += 2;
        } else {
            *p++ = uint8_t(v);
        }
    };

    if (forward) {
        // Each grid point is sampled where an ICC colour engine puts it, at
        // the device value 255 i / (n - 1), not at the LUT's own byte grid.
        std::vector<float> values(std::size_t(points) * 3);
        long x = 0;
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < n; ++j)
                for (long k = 0; k < n; ++k, ++x) {
                    const float device[3] = {IccGridValue(i, n), IccGridValue(j, n),
                                             IccGridValue(k, n)};
                    engine->RGBtoRGBPrime(device, &values[3 * std::size_t(x)]);
                }
        if (engine->kind != 1) {
            // Working RGB, converted all at once to the 16-bit connection space.
            std::vector<PCMLabColor> lab(static_cast<std::size_t>(points));
            RGBToLab(values.data(), lab.data(), points);
            for (const PCMLabColor& c : lab) {
                const uint16_t words[3] = {c.L, c.a, c.b};
                for (uint16_t w : words)
                    put(lut16 ? w : ByteOf(std::round(double(w) / 256.0)));
            }
        } else {
            // LUT Lab: lightness 0 to 255, a and b offset by 128.
            for (long v = 0; v < points; ++v) {
                const float* cell = &values[3 * std::size_t(v)];
                if (lut16) {
                    // The 16-bit connection space: L 255 is 0xFF00, a and b 128 are 0x8000.
                    for (int c = 0; c < 3; ++c)
                        put(WordOf(cell[c] * 256.0f));
                } else {
                    put(ByteOf(std::trunc(double(cell[0]) + 0.5)));
                    put(ByteOf(std::round(double(cell[1]))));
                    put(ByteOf(std::round(double(cell[2]))));
                }
            }
        }
    } else {
        std::vector<float> own;
        if (labGridRGB == nullptr) {
            own = LabGridRGB(n, grid);
            labGridRGB = own.data();
        }
        long x = 0;
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < n; ++j)
                for (long k = 0; k < n; ++k, ++x) {
                    int64_t c1, c2, c3;
                    LutToFullCoord(i, j, k, shift, &c1, &c2, &c3);
                    uint8_t device[3] = {0, 0, 0};
                    // The grid point of Lab white is device white, that of
                    // black device black. In the media-relative 16-bit form
                    // it is the media white exactly; in the 8-bit form the
                    // points beside it stand for pale tints and keep their ink.
                    if (c2 == 128 && c3 == 128 && (c1 == 255 || c1 == 0)) {
                        std::fill_n(device, 3, uint8_t(c1));
                    } else {
                        engine->RGBtoRGBPrime(labGridRGB + 3 * x, device);
                    }
                    for (int c = 0; c < 3; ++c)
                        put(lut16 ? uint32_t(device[c]) * 257 : device[c]);
                }
    }
    Finish3DLut(p, 3, lut16);
    return PCM::SetProfileElement(profile, tag, uint32_t(buffer.size()), buffer.data());
}

int32_t CSProfileBuilder::CopyHorsesToCSLut(CColorEngine* engine, long lutIndex,
                                            PCMProfileRef profile, uint32_t tag, bool lut16)
{
    if (engine == nullptr || !engine->SetInterpolationType(lutIndex))
        return kFailed;
    const uint8_t* lut = engine->currentLut;
    const long n = engine->resolution;
    const long points = n * n * n;
    std::vector<uint8_t> buffer;
    uint8_t* p = New3DLut(&buffer, n, lut16);
    if (p == nullptr)
        return kNoMemory;
    for (long x = 0; x < points; ++x)
        for (int c = 1; c <= 3; ++c) {
            const uint8_t v = lut[(x << engine->cellShift) + c];
            if (lut16) {
                PutBE16(p, uint32_t(v) * 257);
                p += 2;
            } else {
                *p++ = v;
            }
        }
    Finish3DLut(p, 3, lut16);
    return PCM::SetProfileElement(profile, tag, uint32_t(buffer.size()), buffer.data());
}

int32_t CSProfileBuilder::MakeGamutTag(CColorEngine* mainEngine, PCMProfileRef profile)
{
    if (mainEngine == nullptr)
        return kFailed;
    const long n = mainEngine->resolution;
    const long points = n * n * n;
    std::vector<uint8_t> buffer;
    try {
        buffer.assign(std::size_t(Get3DLutSize(3, 1, points, nullptr, false)), 0);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    CMLut8Type t{buffer.data()};
    uint8_t* p = InitLut8(&t, 3, 1, n);
    std::memset(p, 255, std::size_t(points));
    Finish3DLut(p + points, 1, false);
    return PCM::SetProfileElement(profile, Sig("gamt"), uint32_t(buffer.size()), buffer.data());
}

int32_t CSProfileBuilder::MakeXYZTag(PCMProfileRef profile, uint32_t tag, double X, double Y,
                                     double Z)
{
    uint8_t data[20] = {};
    PutBE32(data, Sig("XYZ "));
    const double v[3] = {X, Y, Z};
    for (int c = 0; c < 3; ++c)
        PutBE32(data + 8 + 4 * c, uint32_t(int32_t(std::trunc(v[c] * 65536.0))));
    return PCM::SetProfileElement(profile, tag, sizeof data, data);
}

int32_t CSProfileBuilder::MakeCopyRightTag(PCMProfileRef profile)
{
    const char* text = CopyrightText();
    const std::size_t length = std::strlen(text);
    std::vector<uint8_t> data(8 + length + 1, 0);
    PutBE32(data.data(), Sig("text"));
    std::memcpy(&data[8], text, length);
    return PCM::SetProfileElement(profile, Sig("cprt"), uint32_t(data.size()), data.data());
}

int32_t CSProfileBuilder::MakeProfileDescriptionTag(PCMProfileRef profile, const char* description)
{
    const std::size_t length = description != nullptr ? strnlen(description, 255) : 0;
    // ASCII part, then the empty Unicode and ScriptCode parts (all zero).
    std::vector<uint8_t> data((length | 3) + 99, 0);
    PutBE32(data.data(), Sig("desc"));
    PutBE32(&data[8], uint32_t(length + 1));
    if (length > 0)
        std::memcpy(&data[12], description, length);
    return PCM::SetProfileElement(profile, Sig("desc"), uint32_t(data.size()), data.data());
}

int32_t CSProfileBuilder::MakeColorSyncProfile(
    CColorEngine* mainEngine, CColorEngine* a2b0Engine, CColorEngine* a2b1Engine,
    const double* whitePoint, const double* blackPoint, CColorEngine*,
    CColorEngine* inverseEngine1, CColorEngine*, long* sizeOut, uint8_t** bytesOut, const char* description, const char*, bool,
    long, bool, bool, bool outputOnly, bool lut16, bool intentSwitch)
{
    *sizeOut = 0;
    if (!IsReady())
        return gErr = kNotReady;
    if (mainEngine == nullptr)
        return gErr = kFailed;

    long perceptual = kPerceptualLevel, saturation = kSaturationLevel;
    if (intentSwitch)
        std::swap(perceptual, saturation);
    const long rememberedBlend = mainEngine->blend;

    PCMProfileRef profile = nullptr;
    gErr = PCM::NewMemoryBasedProfile(&profile);
    if (gErr != kOK)
        return gErr;
    PCM::ProfileOwner owner(profile);
    // Every later failure ends here: the profile goes, the blend comes back.
    auto fail = [&](int32_t code) {
        owner.reset();
        mainEngine->SetBlend(rememberedBlend);
        return code;
    };

    ProfileHeader header{};
    if ((gErr = PCM::GetProfileHeader(profile, &header)) != kOK)
        return fail(gErr);
    FillInHeader(&header, outputOnly);
    if ((gErr = PCM::SetProfileHeader(profile, &header)) != kOK)
        return fail(gErr);

    if (a2b0Engine != nullptr)
        a2b0Engine->SetInterpolationType(0);
    if ((gErr = Make3DLut(a2b0Engine, profile, kA2B0, lut16)) != kOK)
        return fail(gErr);
    if ((gErr = PCM::SetProfileElementReference(profile, kA2B0, kA2B2)) != kOK)
        return fail(gErr);
    if (a2b1Engine != nullptr)
        a2b1Engine->SetInterpolationType(0);
    if ((gErr = Make3DLut(a2b1Engine, profile, kA2B1, lut16)) != kOK)
        return fail(gErr);

    // B2A1 inverts the media-relative A2B1 when the build gives that inverse.
    CColorEngine* colorimetric = inverseEngine1 != nullptr ? inverseEngine1 : mainEngine;
    mainEngine->SetInterpolationType(1);
    colorimetric->SetInterpolationType(1);
    // The Lab grid's working RGB is the same for the inverse tags of one
    // grid: B2A1 has a grid of its own in the 16-bit form.
    const std::tuple<uint32_t, long, CColorEngine*, bool> inverse[3] = {
        {kB2A0, perceptual, mainEngine, false},
        {kB2A1, kColorimetricLevel, colorimetric, true},
        {kB2A2, saturation, mainEngine, false}};
    for (const auto& [tag, level, engine, mediaRelative] : inverse) {
        // The tags read blend table A only: no print simulation per tag.
        engine->MixBlendTables(level);
        const float* grid =
            engine->resolution == mainEngine->resolution
                ? CachedLabGridRGB(mainEngine->resolution, InverseGrid(lut16, mediaRelative)).data()
                : nullptr;
        if ((gErr = Make3DLut(engine, profile, tag, lut16, grid, mediaRelative)) != kOK)
            return fail(gErr);
    }

    if ((gErr = MakeGamutTag(mainEngine, profile)) != kOK)
        return fail(gErr);
    const double defaultWhite[3] = {0.9642, 1.0, 0.8249}, defaultBlack[3] = {0.0, 0.0, 0.0};
    const double* white = whitePoint != nullptr ? whitePoint : defaultWhite;
    const double* black = blackPoint != nullptr ? blackPoint : defaultBlack;
    if ((gErr = MakeXYZTag(profile, Sig("wtpt"), white[0], white[1], white[2])) != kOK)
        return fail(gErr);
    if ((gErr = MakeXYZTag(profile, Sig("bkpt"), black[0], black[1], black[2])) != kOK)
        return fail(gErr);
    if ((gErr = MakeCopyRightTag(profile)) != kOK)
        return fail(gErr);
    if ((gErr = MakeProfileDescriptionTag(profile, description)) != kOK)
        return fail(gErr);

    PCM::UpdateProfile(profile);
    std::vector<uint8_t> data;
    if ((gErr = PCM::CopyProfileData(profile, &data)) != kOK || data.empty())
        return fail(gErr = kFailed);
    auto* copy = static_cast<uint8_t*>(PMNewPtr(long(data.size())));
    if (copy == nullptr)
        return fail(gErr = kNoMemory);
    std::memcpy(copy, data.data(), data.size());
    *bytesOut = copy;
    *sizeOut = long(data.size());
    owner.reset();
    mainEngine->SetBlend(rememberedBlend);
    return gErr = kOK;
}
