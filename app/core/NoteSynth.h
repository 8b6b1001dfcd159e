#pragma once
// Small additive synthesiser: the notes of the feedback sounds and the sound
// files of the resources are made from it. No Qt, so the resource generator
// can use it too.

#include <cstdint>
#include <vector>

namespace cvx::core {

struct Partial {
    double ratio;      // frequency as a multiple of the fundamental
    double amplitude;  // 0..1
    double decay;      // exponential decay rate per second
};

// Mono 16-bit samples of `partials` on `frequency` Hz for `seconds`, with a
// short attack so the start does not click.
std::vector<int16_t> Synthesize(const std::vector<Partial>& partials, double frequency,
                                double seconds, double gain, int sampleRate);

// A note of the note player: `instrument` picks the timbre (a struck,
// drum-like tone for 112..119, a plucked string otherwise), MIDI `note`,
// `velocity` 1..127.
std::vector<int16_t> SynthesizeNote(int instrument, int note, int velocity, double seconds,
                                    int sampleRate);

double MidiFrequency(int note);

// The bytes of a RIFF/WAVE file holding `samples` (mono, 16-bit PCM).
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace cvx::core
