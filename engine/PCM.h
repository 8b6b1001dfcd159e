// The engine's only road to colour management: plain records (16-bit colours, the
// 128-byte profile header, profile locations, tag signatures) in, Little CMS and our
// own mutable profiles behind. Every operation but DisposeColorTransform returns 0
// for success and -1 for any failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PCMProfile;
class PCMTransform;

using PCMProfileRef = PCMProfile*;
using PCMTransformRef = PCMTransform*;

// ICC colour-space signature.
using PCMColorSpace = uint32_t;
constexpr PCMColorSpace kPCMRGBSpace = 0x52474220;   // 'RGB '
constexpr PCMColorSpace kPCMLabSpace = 0x4C616220;   // 'Lab '
constexpr PCMColorSpace kPCMCMYKSpace = 0x434D594B;  // 'CMYK'

// 16-bit colours in host byte order.
struct PCMRGBColor {
    uint16_t red, green, blue;
};
// ICC version 2 Lab: L x 652.8 (0xFF00 is 100), (a + 128) x 256, (b + 128) x 256.
struct PCMLabColor {
    uint16_t L, a, b;
};
struct PCMXYZColor {
    uint16_t X, Y, Z;
};
struct PCMCMYKColor {
    uint16_t cyan, magenta, yellow, black;
};
union PCMColor {
    PCMRGBColor rgb;
    PCMLabColor Lab;
    PCMXYZColor XYZ;
    PCMCMYKColor cmyk;
};

// The ICC profile header with every numeric field in host byte order.
struct ProfileHeader {
    uint32_t size;
    uint32_t cmmType;
    uint32_t version;
    uint32_t deviceClass;
    uint32_t dataColorSpace;
    uint32_t connectionSpace;
    uint16_t dateTime[6];  // year, month, day, hours, minutes, seconds
    uint32_t signature;
    uint32_t platform;
    uint32_t flags;
    uint32_t manufacturer;
    uint32_t model;
    uint32_t attributes[2];
    uint32_t renderingIntent;
    int32_t illuminant[3];  // s15Fixed16 X, Y, Z
    uint32_t creator;
    uint8_t profileID[16];
    uint8_t reserved[28];
};
static_assert(sizeof(ProfileHeader) == 128);

constexpr uint32_t kLocationInMemory = 0;
constexpr uint32_t kLocationFile = 1;
constexpr std::size_t kLocationPathSize = 1024;

// Where a profile comes from or goes to.
struct ProfileLocation {
    uint32_t locType = kLocationInMemory;
    union {
        uint8_t** handle;  // in memory: a pointer to the pointer to the bytes
        char path[kLocationPathSize];  // file: UTF-8, NUL-terminated
    } u{};
};

namespace PCM {

// Which table of a profile a transform stage reads.
enum class TransformTag { DeviceToPCS, PCSToPCS, PCSToDevice };

// ICC numbering; any other value means "the intent in the profile's header".
constexpr int32_t kIntentPerceptual = 0;
constexpr int32_t kIntentRelative = 1;
constexpr int32_t kIntentSaturation = 2;
constexpr int32_t kIntentAbsolute = 3;
constexpr int32_t kIntentUseProfileHeader = -1;

// One stage of a transform: a profile, the intent it is read with and its direction.
struct ProfileEntry {
    PCMProfileRef profile = nullptr;
    int32_t intent = kIntentUseProfileHeader;
    TransformTag tag = TransformTag::DeviceToPCS;
};
using ProfileEntries = std::vector<ProfileEntry>;

// Maps an intent number to the intent the stage uses: 0 to 3 stay, anything else
// becomes kIntentUseProfileHeader.
int32_t IntentKey(int64_t intent);

// The four characters of a tag signature, most significant byte first.
std::string TagSignatureString(uint32_t tag);

// Transforms and colour matching. The colour spaces are not consulted: the
// transform's profiles decide.
int32_t MatchOneColor(PCMTransformRef transform, PCMColorSpace source, PCMColorSpace destination,
                      PCMColor* color);
int32_t MatchColors(PCMTransformRef transform, PCMColorSpace source, PCMColorSpace destination,
                    int32_t count, PCMColor* colors);
int32_t NewColorTransform(PCMTransformRef* result, PCMProfileRef source, PCMProfileRef destination);
int32_t NewColorTransformSet(PCMTransformRef* result, const ProfileEntries* entries);
int32_t NewColorTransformSet(PCMTransformRef* result, int32_t intent1, int32_t intent2,
                             PCMProfileRef source, PCMProfileRef destination);
int32_t NewColorTransformSet(PCMTransformRef* result, int32_t intent1, int32_t intent2,
                             int32_t intent3, int32_t intent4, PCMProfileRef profile1,
                             PCMProfileRef profile2, PCMProfileRef profile3,
                             PCMProfileRef profile4);
void DisposeColorTransform(PCMTransformRef transform);

// Profiles. Every profile handed out is a mutable copy owned by the caller.
int32_t GetSystemProfile(PCMProfileRef* result);
int32_t NewMemoryBasedProfile(PCMProfileRef* result);
int32_t OpenProfile(PCMProfileRef* result, const ProfileLocation* location, int64_t size);
int32_t CloseProfile(PCMProfileRef profile);
int32_t UpdateProfile(PCMProfileRef profile);
int32_t GetWorkingProfileSize(PCMProfileRef profile, uint32_t* size);
int32_t CopyProfile(PCMProfileRef* result, const ProfileLocation* location, PCMProfileRef source);
int32_t GetProfileLocation(PCMProfileRef profile, ProfileLocation* location);
int32_t GetProfileHeader(PCMProfileRef profile, ProfileHeader* header);
int32_t SetProfileHeader(PCMProfileRef profile, const ProfileHeader* header);
// The serialised profile, as the writer hands it on.
int32_t CopyProfileData(PCMProfileRef profile, std::vector<uint8_t>* data);

// Tags.
int32_t SetProfileElement(PCMProfileRef profile, uint32_t tag, uint32_t size, const void* data);
int32_t SetProfileElementSize(PCMProfileRef profile, uint32_t tag, uint32_t size);
int32_t SetProfileElementReference(PCMProfileRef profile, uint32_t existingTag, uint32_t newTag);
int32_t ProfileElementExists(PCMProfileRef profile, uint32_t tag, bool* exists);
int32_t GetProfileElement(PCMProfileRef profile, uint32_t tag, uint32_t* size, bool* refs,
                          void* buffer);

// Owners for callers that keep a profile or transform in a scope.
struct ProfileCloser {
    void operator()(PCMProfileRef p) const noexcept { CloseProfile(p); }
};
struct TransformDisposer {
    void operator()(PCMTransformRef t) const noexcept { DisposeColorTransform(t); }
};
using ProfileOwner = std::unique_ptr<PCMProfile, ProfileCloser>;
using TransformOwner = std::unique_ptr<PCMTransform, TransformDisposer>;

}  // namespace PCM
