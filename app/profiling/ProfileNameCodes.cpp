/*
 * Turns a length-prefixed name into at most 128 little-endian 16-bit codes. DecodeNameText walks
 * the bytes, taking each valid UTF-8 sequence as one code point and any other byte as a code of
 * its own value. MakeProfileNameCodes checks the length byte, decodes the text, and writes the
 * codes into a zero-filled block.
 */
#include "ProfileNameCodes.h"

#include "Checked.h"

namespace cvx::profiling {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of a UTF-8 sequence that starts with `lead`, and the bits it
// brings; 0 for a byte that starts none.
std::size_t SequenceLength(std::uint8_t lead, std::uint32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, and leads above 0xF4 only values
    // past U+10FFFF, so none of them starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

}  // namespace

std::vector<std::uint32_t> DecodeNameText(const std::uint8_t* text, std::size_t size) {
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::vector<std::uint32_t> codes;
    std::size_t i = 0;
    while (i < size) {
        std::uint32_t code = 0;
        const std::size_t length = SequenceLength(text[i], code);
        bool valid = length > 0 && i + length <= size;
        // Stops at the first byte that does not continue the sequence; only the lead is then
        // taken, and decoding resumes at the very next byte.
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = IsContinuation(text[i + k]);
            code = (code << 6) | (text[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (valid && length > 1)
            valid = code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            // For example, E0 80 80 decodes to 0, which is below 0x800, so it gives three codes:
            // 0xE0, 0x80 and 0x80.
            codes.push_back(text[i]);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += length;
    }
    return codes;
}

ProfileNameCodes MakeProfileNameCodes(const std::vector<std::uint8_t>& nameBlock) {
    const std::size_t n = cvx::fw::At(nameBlock, 0);
    if (1 + n > nameBlock.size()) throw cvx::fw::OutOfBoundsException("name block shorter than its name");
    const std::vector<std::uint32_t> codes = DecodeNameText(nameBlock.data() + 1, n);

    ProfileNameCodes out;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < codes.size() && i < ProfileNameCodes::kMaxCodes; ++i) {
        // For example, U+1F600 is written as the bytes FD FF.
        const std::uint32_t code = codes[i] > 0xFFFF ? kReplacement : codes[i];
        out.block[offset] = static_cast<std::uint8_t>(code & 0xFF);
        out.block[offset + 1] = static_cast<std::uint8_t>(code >> 8);
        offset += 2;
        ++out.length;
    }
    return out;
}

}  // namespace cvx::profiling
