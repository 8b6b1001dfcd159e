// Colour management on Little CMS 2: our mutable profiles are serialised and opened
// by Little CMS whenever a transform is made; transforms run on 16-bit colours.
#include "PCM.h"

#include "LcmsHandles.h"
#include "PCMProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

// A colour-space field as the profile header holds it. Kept raw: a damaged
// header may hold any 32-bit value, and Little CMS's enumeration does not
// cover them all.
using SpaceSignature = uint32_t;

// A transform between the first stage's data space and the last stage's. Colours
// cross it as floats: we encode and decode the 16-bit records ourselves, which
// keeps the version 2 Lab encoding exact.
class PCMTransform {
public:
    // Takes ownership of the Little CMS transform, which is deleted with this object. in and out
    // are the header space signatures that MatchColors decodes and encodes by.
    PCMTransform(cvx::lcms::Transform transform, SpaceSignature in,
                 SpaceSignature out)
        : fTransform(std::move(transform)), fIn(in), fOut(out)
    {
    }
    // A borrowed handle; the object keeps ownership.
    cmsHTRANSFORM Handle() const { return fTransform.get(); }
    SpaceSignature In() const { return fIn; }
    SpaceSignature Out() const { return fOut; }

private:
    cvx::lcms::Transform fTransform;
    SpaceSignature fIn;
    SpaceSignature fOut;
};

namespace {

// Every failure in this layer reports the same -1; callers cannot tell the causes apart.
constexpr int32_t kOK = 0;
constexpr int32_t kFailed = -1;

// Profile fields are big-endian, whatever the host's byte order.
uint32_t ReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t ReadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
void WriteBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
void WriteBE16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

// Reads the 128-byte ICC header field by field at its standard offsets: six 16-bit date words at
// 24, illuminant values at 68 as signed 32-bit numbers, and the profile ID and reserved bytes
// copied untouched.
ProfileHeader HeaderFromRaw(const PCMProfile::RawHeader& raw)
{
    ProfileHeader h{};
    const uint8_t* p = raw.data();
    h.size = ReadBE32(p + 0);
    h.cmmType = ReadBE32(p + 4);
    h.version = ReadBE32(p + 8);
    h.deviceClass = ReadBE32(p + 12);
    h.dataColorSpace = ReadBE32(p + 16);
    h.connectionSpace = ReadBE32(p + 20);
    for (int i = 0; i < 6; ++i)
        h.dateTime[i] = ReadBE16(p + 24 + 2 * i);
    h.signature = ReadBE32(p + 36);
    h.platform = ReadBE32(p + 40);
    h.flags = ReadBE32(p + 44);
    h.manufacturer = ReadBE32(p + 48);
    h.model = ReadBE32(p + 52);
    h.attributes[0] = ReadBE32(p + 56);
    h.attributes[1] = ReadBE32(p + 60);
    h.renderingIntent = ReadBE32(p + 64);
    for (int i = 0; i < 3; ++i)
        h.illuminant[i] = int32_t(ReadBE32(p + 68 + 4 * i));
    h.creator = ReadBE32(p + 80);
    std::memcpy(h.profileID, p + 84, 16);
    std::memcpy(h.reserved, p + 100, 28);
    return h;
}

// The exact inverse of HeaderFromRaw. The zero-initialised raw leaves no byte undefined.
PCMProfile::RawHeader RawFromHeader(const ProfileHeader& h)
{
    PCMProfile::RawHeader raw{};
    uint8_t* p = raw.data();
    WriteBE32(p + 0, h.size);
    WriteBE32(p + 4, h.cmmType);
    WriteBE32(p + 8, h.version);
    WriteBE32(p + 12, h.deviceClass);
    WriteBE32(p + 16, h.dataColorSpace);
    WriteBE32(p + 20, h.connectionSpace);
    for (int i = 0; i < 6; ++i)
        WriteBE16(p + 24 + 2 * i, h.dateTime[i]);
    WriteBE32(p + 36, h.signature);
    WriteBE32(p + 40, h.platform);
    WriteBE32(p + 44, h.flags);
    WriteBE32(p + 48, h.manufacturer);
    WriteBE32(p + 52, h.model);
    WriteBE32(p + 56, h.attributes[0]);
    WriteBE32(p + 60, h.attributes[1]);
    WriteBE32(p + 64, h.renderingIntent);
    for (int i = 0; i < 3; ++i)
        WriteBE32(p + 68 + 4 * i, uint32_t(h.illuminant[i]));
    WriteBE32(p + 80, h.creator);
    std::memcpy(p + 84, h.profileID, 16);
    std::memcpy(p + 100, h.reserved, 28);
    return raw;
}

// The profile is serialised again on every call, so a transform always sees its latest tags. A
// failed open yields an empty Profile.
cvx::lcms::Profile OpenInLcms(const PCMProfile& profile)
{
    const std::vector<uint8_t> bytes = profile.Serialise();
    return cvx::lcms::Profile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
}

// The float pixel format of a data space and its channel count.
bool FormatOf(SpaceSignature space, cmsUInt32Number* format)
{
    switch (space) {
    case cmsSigRgbData: *format = TYPE_RGB_FLT; return true;
    case cmsSigLabData: *format = TYPE_Lab_FLT; return true;
    case cmsSigXYZData: *format = TYPE_XYZ_FLT; return true;
    case cmsSigCmykData: *format = TYPE_CMYK_FLT; return true;
    default: return false;
    }
}

// Every space other than CMYK counts as three channels, matching the three-component branches of
// Decode and Encode.
int ChannelsOf(SpaceSignature space) { return space == cmsSigCmykData ? 4 : 3; }

// Clamps first, then rounds half up. For example, 70000 gives 65535 and -3 gives 0.
uint16_t RoundToWord(double v) { return uint16_t(std::floor(std::clamp(v, 0.0, 65535.0) + 0.5)); }

// 16-bit record components to the floats Little CMS takes: RGB and XYZ 0 to 1,
// CMYK 0 to 100, Lab in the version 2 encoding.
void Decode(SpaceSignature space, const uint16_t* v, float* f)
{
    switch (space) {
    case cmsSigLabData:
        f[0] = float(v[0] * 100.0 / 65280.0);
        f[1] = float(v[1] / 256.0 - 128.0);
        f[2] = float(v[2] / 256.0 - 128.0);
        break;
    case cmsSigCmykData:
        for (int i = 0; i < 4; ++i)
            f[i] = float(v[i] * 100.0 / 65535.0);
        break;
    default:
        for (int i = 0; i < 3; ++i)
            f[i] = float(v[i] / 65535.0);
        break;
    }
}

void Encode(SpaceSignature space, const float* f, uint16_t* v)
{
    switch (space) {
    // 652.8 is 65280 / 100, so L 100 encodes to 65280 and a of 0 to 32768. Out-of-range values are
    // clamped by RoundToWord.
    case cmsSigLabData:
        v[0] = RoundToWord(f[0] * 652.8);
        v[1] = RoundToWord((f[1] + 128.0) * 256.0);
        v[2] = RoundToWord((f[2] + 128.0) * 256.0);
        break;
    case cmsSigCmykData:
        for (int i = 0; i < 4; ++i)
            v[i] = RoundToWord(f[i] * 65535.0 / 100.0);
        break;
    default:
        for (int i = 0; i < 3; ++i)
            v[i] = RoundToWord(f[i] * 65535.0);
        break;
    }
}

// The space a stage's data enters or leaves by, given its direction, from the
// header's data colour space (offset 16) or connection space (offset 20).
SpaceSignature DataSpace(const PCMProfile& p) { return ReadBE32(p.Header().data() + 16); }
SpaceSignature ConnectionSpace(const PCMProfile& p) { return ReadBE32(p.Header().data() + 20); }
// Only a device-to-PCS stage enters by the data space. PCS-to-device and PCS-to-PCS stages enter
// by the connection space.
SpaceSignature EntrySpace(const PCMProfile& p, PCM::TransformTag tag)
{
    return tag == PCM::TransformTag::DeviceToPCS ? DataSpace(p) : ConnectionSpace(p);
}
// Only a PCS-to-device stage leaves by the data space. The other stages leave by the connection
// space.
SpaceSignature ExitSpace(const PCMProfile& p, PCM::TransformTag tag)
{
    return tag == PCM::TransformTag::PCSToDevice ? DataSpace(p) : ConnectionSpace(p);
}

// A key in the perceptual-to-absolute range is used as it is. Otherwise the header's intent, in
// its low 16 bits, is used, and a header value past absolute colorimetric falls back to
// perceptual.
cmsUInt32Number ResolveIntent(int32_t key, cmsHPROFILE p)
{
    if (key >= PCM::kIntentPerceptual && key <= PCM::kIntentAbsolute)
        return cmsUInt32Number(key);
    const cmsUInt32Number fromHeader = cmsGetHeaderRenderingIntent(p) & 0xFFFF;
    return fromHeader <= INTENT_ABSOLUTE_COLORIMETRIC ? fromHeader : INTENT_PERCEPTUAL;
}

// On any failure this returns -1 without writing result. The public callers have already nulled
// it.
int32_t CreateTransform(PCMTransformRef* result, const PCM::ProfileEntries& entries)
{
    // An empty chain and a chain of more than 255 profiles are refused.
    if (entries.empty() || entries.size() > 255)
        return kFailed;
    std::vector<cvx::lcms::Profile> owned;
    std::vector<cmsHPROFILE> handles;
    std::vector<cmsUInt32Number> intents;
    for (const PCM::ProfileEntry& e : entries) {
        if (e.profile == nullptr)
            return kFailed;
        cvx::lcms::Profile p = OpenInLcms(*e.profile);
        if (!p)
            return kFailed;
        // The handle and intent are taken before p is moved into owned, which keeps every profile
        // open until the transform exists.
        handles.push_back(p.get());
        intents.push_back(ResolveIntent(e.intent, p.get()));
        owned.push_back(std::move(p));
    }
    // The pixel formats come from the first stage's entry space and the last stage's exit space.
    // Spaces between stages are not checked here.
    const SpaceSignature inSpace = EntrySpace(*entries.front().profile, entries.front().tag);
    const SpaceSignature outSpace = ExitSpace(*entries.back().profile, entries.back().tag);
    cmsUInt32Number inFormat = 0, outFormat = 0;
    if (!FormatOf(inSpace, &inFormat) || !FormatOf(outSpace, &outFormat))
        return kFailed;
    // Black point compensation is off and adaptation is full for every profile in the chain.
    std::vector<cmsBool> bpc(handles.size(), FALSE);
    std::vector<cmsFloat64Number> adaptation(handles.size(), 1.0);
    // Unoptimised: every colour runs through the full pipeline in floating point.
    cvx::lcms::Transform t(cmsCreateExtendedTransform(
        nullptr, cmsUInt32Number(handles.size()), handles.data(), bpc.data(), intents.data(),
        adaptation.data(), nullptr, 0, inFormat, outFormat, cmsFLAGS_NOOPTIMIZE));
    if (!t)
        return kFailed;
    *result = new PCMTransform(std::move(t), inSpace, outSpace);
    return kOK;
}

// Only regular files are read, and the whole file is read into bytes. A read error leaves false.
bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target and renames, so a failed write leaves the old file.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // An existing file of the same name plus ".tmp" is overwritten by the temporary file.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The flush and its check happen inside the block, so the stream is closed before the
        // rename.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    // rename replaces the target in one step, so readers see either the old file or the complete
    // new one.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string LocationPath(const ProfileLocation& location)
{
    // Reads up to the first zero, and at most kLocationPathSize - 1 characters even without one.
    return std::string(location.u.path, strnlen(location.u.path, kLocationPathSize - 1));
}

}  // namespace

namespace PCM {

int32_t IntentKey(int64_t intent)
{
    // Any value outside the four intents becomes kIntentUseProfileHeader, which CreateTransform
    // resolves from the profile's header.
    return intent >= kIntentPerceptual && intent <= kIntentAbsolute ? int32_t(intent)
                                                                   : kIntentUseProfileHeader;
}

std::string TagSignatureString(uint32_t tag)
{
    // The four bytes run from most significant to least, so the tag of 'A2B0' gives "A2B0".
    return {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
}

int32_t MatchOneColor(PCMTransformRef transform, PCMColorSpace source, PCMColorSpace destination,
                      PCMColor* color)
{
    return MatchColors(transform, source, destination, 1, color);
}

// The space arguments are ignored; the transform's own spaces decide the decoding. Colours are
// converted in place, reading the first channels' 16-bit words of each record.
int32_t MatchColors(PCMTransformRef transform, PCMColorSpace, PCMColorSpace, int32_t count,
                    PCMColor* colors)
{
    // Fails on a zero or negative count and on a null transform or colour array.
    if (count < 1 || transform == nullptr || colors == nullptr)
        return kFailed;
    const SpaceSignature in = transform->In(), out = transform->Out();
    const int inChannels = ChannelsOf(in), outChannels = ChannelsOf(out);
    std::vector<float> src(std::size_t(count) * inChannels), dst(std::size_t(count) * outChannels);
    for (int32_t i = 0; i < count; ++i) {
        uint16_t words[4] = {};
        std::memcpy(words, &colors[i], sizeof(uint16_t) * inChannels);
        Decode(in, words, &src[std::size_t(i) * inChannels]);
    }
    cmsDoTransform(transform->Handle(), src.data(), dst.data(), cmsUInt32Number(count));
    for (int32_t i = 0; i < count; ++i) {
        uint16_t words[4] = {};
        Encode(out, &dst[std::size_t(i) * outChannels], words);
        // Each record is zeroed before its words are written, so components the output space does
        // not use read 0.
        colors[i] = PCMColor{};
        std::memcpy(&colors[i], words, sizeof(uint16_t) * outChannels);
    }
    return kOK;
}

int32_t NewColorTransform(PCMTransformRef* result, PCMProfileRef source, PCMProfileRef destination)
{
    // Both profiles take their intent from their own header.
    return NewColorTransformSet(result, kIntentUseProfileHeader, kIntentUseProfileHeader, source,
                                destination);
}

int32_t NewColorTransformSet(PCMTransformRef* result, const ProfileEntries* entries)
{
    if (result == nullptr)
        return kFailed;
    *result = nullptr;
    if (entries == nullptr)
        return kFailed;
    return CreateTransform(result, *entries);
}

int32_t NewColorTransformSet(PCMTransformRef* result, int32_t intent1, int32_t intent2,
                             PCMProfileRef source, PCMProfileRef destination)
{
    if (result == nullptr)
        return kFailed;
    *result = nullptr;
    // A two-profile chain runs from the source's device space to the destination's device space
    // through the connection space.
    const ProfileEntries entries{{source, IntentKey(intent1), TransformTag::DeviceToPCS},
                                 {destination, IntentKey(intent2), TransformTag::PCSToDevice}};
    return CreateTransform(result, entries);
}

int32_t NewColorTransformSet(PCMTransformRef* result, int32_t intent1, int32_t intent2,
                             int32_t intent3, int32_t intent4, PCMProfileRef profile1,
                             PCMProfileRef profile2, PCMProfileRef profile3,
                             PCMProfileRef profile4)
{
    if (result == nullptr)
        return kFailed;
    *result = nullptr;
    // The two middle profiles are PCS-to-PCS stages, so profile2 and profile3 must connect by
    // their connection spaces.
    const ProfileEntries entries{{profile1, IntentKey(intent1), TransformTag::DeviceToPCS},
                                 {profile2, IntentKey(intent2), TransformTag::PCSToPCS},
                                 {profile3, IntentKey(intent3), TransformTag::PCSToPCS},
                                 {profile4, IntentKey(intent4), TransformTag::PCSToDevice}};
    return CreateTransform(result, entries);
}

void DisposeColorTransform(PCMTransformRef transform) { delete transform; }

// Builds Little CMS's sRGB profile and sizes its serialised form with a first save call. It is
// saved into a buffer of that size, then parsed into a mutable profile that the caller frees with
// CloseProfile.
int32_t GetSystemProfile(PCMProfileRef* result)
{
    if (result == nullptr)
        return kFailed;
    *result = nullptr;
    cvx::lcms::Profile srgb(cmsCreate_sRGBProfile());
    if (!srgb)
        return kFailed;
    cmsUInt32Number needed = 0;
    if (!cmsSaveProfileToMem(srgb.get(), nullptr, &needed) || needed == 0)
        return kFailed;
    std::vector<uint8_t> bytes(needed);
    if (!cmsSaveProfileToMem(srgb.get(), bytes.data(), &needed))
        return kFailed;
    std::unique_ptr<PCMProfile> copy = PCMProfile::FromBytes(bytes);
    if (!copy)
        return kFailed;
    *result = copy.release();
    return kOK;
}

int32_t NewMemoryBasedProfile(PCMProfileRef* result)
{
    if (result == nullptr)
        return kFailed;
    *result = new PCMProfile();
    return kOK;
}

int32_t OpenProfile(PCMProfileRef* result, const ProfileLocation* location, int64_t size)
{
    if (result == nullptr)
        return kFailed;
    *result = nullptr;
    if (location == nullptr)
        return kFailed;
    // size matters only for in-memory locations. File locations read the whole file.
    std::unique_ptr<PCMProfile> profile;
    if (location->locType == kLocationFile) {
        const std::string path = LocationPath(*location);
        std::vector<uint8_t> bytes;
        if (!ReadFile(path, &bytes))
            return kFailed;
        profile = PCMProfile::FromBytes(bytes);
        // The path is recorded so GetProfileLocation can report the profile as file-based.
        if (profile)
            profile->SetFilePath(path);
    } else if (location->locType == kLocationInMemory) {
        // An in-memory location needs a handle, a block behind it and a positive size.
        if (location->u.handle == nullptr || *location->u.handle == nullptr || size <= 0)
            return kFailed;
        profile = PCMProfile::FromBytes(
            std::span<const uint8_t>(*location->u.handle, std::size_t(size)));
    } else {
        return kFailed;
    }
    if (!profile)
        return kFailed;
    *result = profile.release();
    return kOK;
}

int32_t CloseProfile(PCMProfileRef profile)
{
    delete profile;
    return kOK;
}

// Changes live only in the mutable profile. Nothing reaches a file until CopyProfile writes one.
int32_t UpdateProfile(PCMProfileRef) { return kOK; }

int32_t GetWorkingProfileSize(PCMProfileRef profile, uint32_t* size)
{
    if (profile == nullptr || size == nullptr)
        return kFailed;
    *size = uint32_t(profile->Serialise().size());
    return kOK;
}

int32_t CopyProfile(PCMProfileRef* result, const ProfileLocation* location, PCMProfileRef source)
{
    if (result == nullptr || location == nullptr || source == nullptr)
        return kFailed;
    const std::vector<uint8_t> bytes = source->Serialise();
    if (location->locType == kLocationFile) {
        if (!WriteFileAtomically(LocationPath(*location), bytes))
            return kFailed;
        // The copy written to file is reopened from that file, so the result carries its path.
        // Size 0 is fine because files ignore it.
        return OpenProfile(result, location, 0);
    }
    if (location->locType != kLocationInMemory)
        return kFailed;
    // An in-memory copy is parsed from the source's serialised bytes; the location's handle is not
    // written.
    std::unique_ptr<PCMProfile> copy = PCMProfile::FromBytes(bytes);
    if (!copy)
        return kFailed;
    *result = copy.release();
    return kOK;
}

int32_t GetProfileLocation(PCMProfileRef profile, ProfileLocation* location)
{
    if (profile == nullptr || location == nullptr)
        return kFailed;
    // A profile with no recorded path reports an in-memory location with a null handle.
    if (profile->FilePath().empty()) {
        location->locType = kLocationInMemory;
        location->u.handle = nullptr;
        return kOK;
    }
    location->locType = kLocationFile;
    const std::string& path = profile->FilePath();
    // Longer paths are cut to kLocationPathSize - 1 characters, then terminated.
    const std::size_t n = std::min(path.size(), kLocationPathSize - 1);
    std::memcpy(location->u.path, path.data(), n);
    location->u.path[n] = '\0';
    return kOK;
}

int32_t GetProfileHeader(PCMProfileRef profile, ProfileHeader* header)
{
    if (profile == nullptr || header == nullptr)
        return kFailed;
    *header = HeaderFromRaw(profile->Header());
    return kOK;
}

int32_t SetProfileHeader(PCMProfileRef profile, const ProfileHeader* header)
{
    if (profile == nullptr || header == nullptr)
        return kFailed;
    profile->SetHeader(RawFromHeader(*header));
    return kOK;
}

int32_t CopyProfileData(PCMProfileRef profile, std::vector<uint8_t>* data)
{
    if (profile == nullptr || data == nullptr)
        return kFailed;
    *data = profile->Serialise();
    return kOK;
}

int32_t SetProfileElement(PCMProfileRef profile, uint32_t tag, uint32_t size, const void* data)
{
    if (profile == nullptr || data == nullptr)
        return kFailed;
    const auto* p = static_cast<const uint8_t*>(data);
    // The size bytes at data are copied into a new vector, so the caller's buffer can be reused at
    // once. A size of 0 gives an empty tag.
    profile->SetTag(tag, std::vector<uint8_t>(p, p + size));
    return kOK;
}

// Tag sizes follow from the data that SetProfileElement stores, so this call has nothing to do.
int32_t SetProfileElementSize(PCMProfileRef, uint32_t, uint32_t) { return kOK; }

int32_t SetProfileElementReference(PCMProfileRef profile, uint32_t existingTag, uint32_t newTag)
{
    if (profile == nullptr)
        return kFailed;
    const std::vector<uint8_t>* existing = profile->FindTag(existingTag);
    if (existing == nullptr)
        return kFailed;
    // The new tag gets a copy of the existing tag's bytes, not a reference to them.
    profile->SetTag(newTag, std::vector<uint8_t>(*existing));
    return kOK;
}

int32_t ProfileElementExists(PCMProfileRef profile, uint32_t tag, bool* exists)
{
    if (profile == nullptr || exists == nullptr)
        return kFailed;
    *exists = profile->HasTag(tag);
    return kOK;
}

int32_t GetProfileElement(PCMProfileRef profile, uint32_t tag, uint32_t* size, bool* refs,
                          void* buffer)
{
    // refs is always reported false, even when the call fails.
    if (refs != nullptr)
        *refs = false;
    if (profile == nullptr || size == nullptr)
        return kFailed;
    const std::vector<uint8_t>* data = profile->FindTag(tag);
    if (data == nullptr)
        return kFailed;
    // With a null buffer, the call only reports the size. Otherwise at most *size bytes are
    // copied, and *size then becomes the tag's full size, so a result larger than the buffer shows
    // the copy was cut short.
    if (buffer != nullptr)
        std::memcpy(buffer, data->data(), std::min<std::size_t>(*size, data->size()));
    *size = uint32_t(data->size());
    return kOK;
}

}  // namespace PCM
