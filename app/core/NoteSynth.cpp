/*
 * Builds short tones by additive synthesis and packs them as WAV bytes. SynthesizeNote picks a
 * four-partial timbre from the instrument and a gain from the velocity. Synthesize sums
 * exponentially decaying sine partials under a linear attack and release into clamped 16-bit
 * samples. WavFile puts a 44-byte RIFF header in front of any sample vector.
 */
#include "NoteSynth.h"

#include <algorithm>
#include <cmath>

namespace cvx::core {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Equal temperament around A4: note 69 gives 440 Hz, 81 gives 880 Hz and 57 gives 220 Hz.
double MidiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<int16_t> Synthesize(const std::vector<Partial>& partials, double frequency,
                                double seconds, double gain, int sampleRate) {
    // A negative duration gives zero samples, and the product is truncated, so 0.5 s at 44100 Hz
    // gives 22050 samples.
    const size_t count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
    std::vector<int16_t> out(count);
    const double attack = 0.004 * sampleRate;
    const double release = 0.01 * sampleRate;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0.0;
        for (const Partial& p : partials) {
            v += p.amplitude * std::exp(-p.decay * t) * std::sin(2.0 * kPi * frequency * p.ratio * t);
        }
        // At 44100 Hz the attack rises over 176.4 samples, and the release covers the last 441
        // samples; at i = count - 1 the release factor is 1/441.
        double env = std::min(1.0, i / attack);
        env = std::min(env, (count - i) / release);
        // Clamping keeps a loud sum of partials from overflowing when it is scaled to int16.
        const double s = std::clamp(v * env * gain, -1.0, 1.0);
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0));
    }
    return out;
}

std::vector<int16_t> SynthesizeNote(int instrument, int note, int velocity, double seconds,
                                    int sampleRate) {
    // Velocity 127 gives a gain of 0.6 and 64 gives about 0.30; values outside 0..127 are clamped,
    // so 0 is silent.
    const double gain = 0.6 * std::clamp(velocity, 0, 127) / 127.0;
    std::vector<Partial> timbre;
    if (instrument >= 112 && instrument <= 119) {
        // Struck: inharmonic partials, fast decay.
        timbre = {{1.0, 0.8, 6.0}, {1.59, 0.4, 9.0}, {2.14, 0.25, 12.0}, {2.65, 0.15, 16.0}};
    } else {
        // Plucked: harmonic partials, upper ones dying first.
        timbre = {{1.0, 0.7, 3.0}, {2.0, 0.35, 5.0}, {3.0, 0.2, 8.0}, {4.0, 0.1, 11.0}};
    }
    return Synthesize(timbre, MidiFrequency(note), seconds, gain, sampleRate);
}

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int sampleRate) {
    // Each mono 16-bit sample takes two bytes. The RIFF size of 36 + dataBytes counts everything
    // after the first 8 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b(44 + dataBytes);
    size_t at = 0;
    auto u32 = [&b, &at](uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto u16 = [&b, &at](uint16_t v) {
        b[at++] = static_cast<uint8_t>(v);
        b[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&b, &at](const char* t) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // The byte rate is sampleRate times 2 bytes for the one channel; the 2 that follows is the
    // block align.
    u32(static_cast<uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

}  // namespace cvx::core
