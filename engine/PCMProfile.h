// A mutable ICC profile of our own: the 128-byte header as it will be written and
// the tags in the order they were set. Serialising lays out header, tag table and
// tag data ourselves, so the header keeps exactly the fields its maker chose.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class PCMProfile {
public:
    static constexpr std::size_t kHeaderSize = 128;
    using RawHeader = std::array<uint8_t, kHeaderSize>;

    // An empty profile with a new profile's header: version 2.1, the 'acsp'
    // signature and the D50 illuminant, every other byte zero.
    PCMProfile();

    // Parses serialised ICC bytes; nullptr when they are not a well-formed profile.
    static std::unique_ptr<PCMProfile> FromBytes(std::span<const uint8_t> bytes);

    std::unique_ptr<PCMProfile> Clone() const { return std::make_unique<PCMProfile>(*this); }

    const RawHeader& Header() const { return fHeader; }
    void SetHeader(const RawHeader& header) { fHeader = header; }

    bool HasTag(uint32_t signature) const { return FindTag(signature) != nullptr; }
    // The tag's bytes, or nullptr when the profile has no such tag.
    const std::vector<uint8_t>* FindTag(uint32_t signature) const;
    // Replaces the tag's bytes in place, or appends a new tag.
    void SetTag(uint32_t signature, std::vector<uint8_t> data);
    std::size_t TagCount() const { return fTags.size(); }

    // The ICC bytes: header with its size field filled in, tag table, then tag data
    // on 4-byte boundaries; tags with identical bytes share one data block.
    std::vector<uint8_t> Serialise() const;

    // The file the profile was read from or written to; empty for memory profiles.
    const std::string& FilePath() const { return fFilePath; }
    void SetFilePath(std::string path) { fFilePath = std::move(path); }

private:
    RawHeader fHeader{};
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> fTags;
    std::string fFilePath;
};
