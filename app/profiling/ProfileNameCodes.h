#pragma once
// The profile's name as 16-bit character codes for the engine's profile
// build. The name block holds the name as length-prefixed text (one length
// byte, then that many bytes, taken as UTF-8); the codes block is 256 bytes
// of little-endian 16-bit code points, zero after the last one, with no
// length unit and no terminator.
//
// The block has room for 128 codes while a name may be up to 255
// characters: a longer name is cut after its 128th character, and the
// length reported is the number of codes in the block, so that length and
// block always agree. A character above U+FFFF, which one unit cannot hold,
// is given as U+FFFD; a byte that does not start or continue a valid UTF-8
// character counts as one character of its own byte value.

#include <array>
#include <cstdint>
#include <vector>

namespace cvx::profiling {

struct ProfileNameCodes {
    static constexpr std::size_t kBlockBytes = 256;
    static constexpr std::size_t kMaxCodes = kBlockBytes / 2;

    std::int64_t length = 0;  // characters coded, at most kMaxCodes
    std::array<std::uint8_t, kBlockBytes> block{};
};

// A name block shorter than its length byte says raises the framework's
// out-of-bounds error.
ProfileNameCodes MakeProfileNameCodes(const std::vector<std::uint8_t>& nameBlock);

// The code points of UTF-8 text, by the rules above (before any cut).
std::vector<std::uint32_t> DecodeNameText(const std::uint8_t* text, std::size_t size);

}  // namespace cvx::profiling
