#pragma once
// Reads the sound files of the resources: RIFF/WAVE with 8-bit unsigned or
// 16-bit signed PCM samples, mono or stereo.

#include <QByteArray>
#include <optional>

namespace cvx::core {

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    QByteArray samples;     // whole frames, interleaved
};

// The samples of a WAVE file's bytes; nothing when they are not a WAVE file
// of a supported kind or hold no sample.
std::optional<PcmSound> DecodeWav(const QByteArray& file);

}  // namespace cvx::core
