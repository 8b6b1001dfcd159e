/*
 * Scans a RIFF/WAVE byte array chunk by chunk from offset 12. A fmt chunk is checked and kept as
 * the format, and the first data chunk after it is cut to whole frames and returned with that
 * format. A missing or unsupported format, a data chunk before any format, an empty data chunk, or
 * reaching the end without data gives nothing.
 */
#include "WavDecoder.h"

#include <algorithm>
#include <cstdint>

namespace cvx::core {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads four bytes little-endian, assembling from the highest byte down. Callers only read offsets
// that the loop bound or the chunk length check keeps inside the array.
std::uint32_t U32(const QByteArray& b, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

std::uint16_t U16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

bool TagAt(const QByteArray& b, qsizetype at, const char* tag) {
    return b.size() >= at + 4 && b.mid(at, 4) == QByteArray(tag, 4);
}

}  // namespace

std::optional<PcmSound> DecodeWav(const QByteArray& file) {
    if (!TagAt(file, 0, "RIFF") || !TagAt(file, 8, "WAVE")) return std::nullopt;
    std::optional<PcmSound> format;
    qsizetype at = 12;
    // Eight bytes, the tag and the length, must remain for another chunk header; a shorter tail
    // ends the scan.
    while (at + 8 <= file.size()) {
        const qsizetype size = U32(file, at + 4);
        const qsizetype body = at + 8;
        // A writer that did not know the length leaves it too large: the
        // chunk then runs to the end of the file.
        const qsizetype available = std::min(size, file.size() - body);
        if (TagAt(file, at, "fmt ")) {
            if (available < 16) return std::nullopt;
            std::uint16_t tag = U16(file, body);
            // An extensible format carries the real format tag at offset 24 of its body. If the
            // body is shorter, the extensible tag itself is kept and is then refused below.
            if (tag == kFormatExtensible && available >= 26) tag = U16(file, body + 24);
            PcmSound f;
            f.channels = U16(file, body + 2);
            // The rate is capped at 384000 before the cast, so a large stored value cannot
            // overflow int.
            f.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(file, body + 4), 384000));
            f.bitsPerSample = U16(file, body + 14);
            if (tag != kFormatPcm || f.channels < 1 || f.channels > 2 || f.sampleRate < 1000 ||
                (f.bitsPerSample != 8 && f.bitsPerSample != 16)) {
                return std::nullopt;
            }
            format = f;
        } else if (TagAt(file, at, "data")) {
            if (!format) return std::nullopt;
            // A frame is 1, 2 or 4 bytes, since the fmt checks allow only one or two channels of 8
            // or 16 bits.
            const qsizetype frame = format->channels * format->bitsPerSample / 8;
            // A trailing partial frame is dropped. For example, 1003 available bytes of 16-bit
            // stereo keep 1000 bytes.
            format->samples = file.mid(body, available - available % frame);
            if (format->samples.isEmpty()) return std::nullopt;
            return format;
        }
        at = body + size + (size & 1);  // chunks are padded to even lengths
    }
    return std::nullopt;
}

}  // namespace cvx::core
