// Parsing and serialising our mutable ICC profiles.
#include "PCMProfile.h"

#include <algorithm>
#include <cstring>

namespace {

// The ICC signature at header byte 36: FromBytes rejects bytes without it, and the constructor
// writes it into every new profile.
constexpr uint32_t kMagic = 0x61637370;  // 'acsp'
// Each tag table entry is three big-endian 32-bit words: signature, offset from the profile's
// start, and size.
constexpr std::size_t kTagEntrySize = 12;

// Reads a big-endian word; the caller must make sure four bytes are readable at p.
uint32_t ReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void WriteBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Rounds up to the next multiple of 4, e.g. 133 becomes 136 and 136 stays 136.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

}  // namespace

// Writes the version at byte 8, the signature at 36 and the illuminant at 68 to 79; the size field
// at byte 0 stays zero because Serialise fills it in.
PCMProfile::PCMProfile()
{
    WriteBE32(&fHeader[8], 0x02100000);
    WriteBE32(&fHeader[36], kMagic);
    WriteBE32(&fHeader[68], 0x0000F6D6);  // D50 as s15Fixed16
    WriteBE32(&fHeader[72], 0x00010000);
    WriteBE32(&fHeader[76], 0x0000D32D);
}

std::unique_ptr<PCMProfile> PCMProfile::FromBytes(std::span<const uint8_t> bytes)
{
    // There must be room for the whole header plus the 4-byte tag count that follows it.
    if (bytes.size() < kHeaderSize + 4)
        return nullptr;
    const uint8_t* p = bytes.data();
    if (ReadBE32(p + 36) != kMagic)
        return nullptr;
    // A declared size beyond the bytes given is a cut-off profile; a smaller one
    // bounds what the tags may reach.
    const std::size_t declared = ReadBE32(p);
    if (declared < kHeaderSize + 4 || declared > bytes.size())
        return nullptr;
    const std::size_t tagCount = ReadBE32(p + kHeaderSize);
    // Dividing, rather than multiplying tagCount, keeps a huge count from overflowing; e.g.
    // declared 200 allows (200 - 132) / 12 = 5 entries.
    if (tagCount > (declared - kHeaderSize - 4) / kTagEntrySize)
        return nullptr;

    auto profile = std::make_unique<PCMProfile>();
    std::copy_n(p, kHeaderSize, profile->fHeader.begin());
    for (std::size_t i = 0; i < tagCount; ++i) {
        const uint8_t* entry = p + kHeaderSize + 4 + i * kTagEntrySize;
        const uint32_t signature = ReadBE32(entry);
        const std::size_t offset = ReadBE32(entry + 4);
        const std::size_t size = ReadBE32(entry + 8);
        // Checking offset against declared first means declared - offset cannot wrap, so size is
        // compared without computing offset + size.
        if (offset < kHeaderSize || offset > declared || size > declared - offset)
            return nullptr;
        if (profile->HasTag(signature))
            continue;  // a repeated entry adds nothing; the first one counts
        // The tag keeps its own copy of the bytes, so the profile does not depend on the input
        // span afterwards.
        profile->fTags.emplace_back(signature, std::vector<uint8_t>(p + offset, p + offset + size));
    }
    return profile;
}

// A linear search; SetTag and FromBytes never store the same signature twice, so the first match
// is the only one.
const std::vector<uint8_t>* PCMProfile::FindTag(uint32_t signature) const
{
    for (const auto& [sig, data] : fTags)
        if (sig == signature)
            return &data;
    return nullptr;
}

// An existing tag keeps its place in the table; only new signatures are appended.
void PCMProfile::SetTag(uint32_t signature, std::vector<uint8_t> data)
{
    for (auto& [sig, existing] : fTags) {
        if (sig == signature) {
            existing = std::move(data);
            return;
        }
    }
    fTags.emplace_back(signature, std::move(data));
}

std::vector<uint8_t> PCMProfile::Serialise() const
{
    // The table ends after the header, the count and 12 bytes per tag, e.g. 3 tags end at 128 + 4
    // + 36 = 168.
    const std::size_t tableEnd = kHeaderSize + 4 + fTags.size() * kTagEntrySize;
    std::vector<std::size_t> offsets(fTags.size());
    std::size_t end = Align4(tableEnd);
    for (std::size_t i = 0; i < fTags.size(); ++i) {
        // Zero marks "no earlier tag with the same bytes"; a real offset is never zero, because
        // data starts at or after tableEnd.
        std::size_t shared = 0;
        for (std::size_t j = 0; j < i && shared == 0; ++j)
            if (fTags[j].second == fTags[i].second)
                shared = offsets[j];
        if (shared != 0) {
            offsets[i] = shared;
        } else {
            offsets[i] = end;
            // Keeps every data block on a 4-byte boundary, e.g. a 10-byte tag at 168 moves end to
            // 180.
            end = Align4(end + fTags[i].second.size());
        }
    }

    // Zero-filled, so the padding between data blocks is zero.
    std::vector<uint8_t> out(end, 0);
    std::copy(fHeader.begin(), fHeader.end(), out.begin());
    // The size field is always overwritten with the real length, whatever the stored header holds.
    WriteBE32(&out[0], uint32_t(end));
    WriteBE32(&out[kHeaderSize], uint32_t(fTags.size()));
    for (std::size_t i = 0; i < fTags.size(); ++i) {
        uint8_t* entry = &out[kHeaderSize + 4 + i * kTagEntrySize];
        const auto& data = fTags[i].second;
        WriteBE32(entry, fTags[i].first);
        WriteBE32(entry + 4, uint32_t(offsets[i]));
        WriteBE32(entry + 8, uint32_t(data.size()));
        // An empty tag can sit at the very end, where indexing out would be out of range.
        if (!data.empty())
            std::memcpy(&out[offsets[i]], data.data(), data.size());
    }
    return out;
}
