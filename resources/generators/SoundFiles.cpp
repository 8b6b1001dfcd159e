// The feedback sounds, synthesised: a short click, a two-part "chicka" for
// the start of a reading, a glass chime for a reading and a double chime for
// a finished set.
#include "SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "NoteSynth.h"

namespace cvx::resgen {

namespace {

using cvx::core::Partial;
using cvx::core::Synthesize;

// Synthesises four feedback sounds at 22050 Hz and writes each one as a WAV file. Tick makes
// decaying noise bursts, and Chime makes a glass-like tone from four inharmonic partials through
// Synthesize. MixAt overlays one buffer on another at a sample offset. WriteSoundFiles builds the
// two composite sounds first, then saves all four in turn.
constexpr int kRate = 22050;

bool Save(const std::string& path, const std::vector<int16_t>& samples) {
    const auto bytes = cvx::core::WavFile(samples, kRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state after writing is returned, so a failed open or write gives false.
    return static_cast<bool>(out);
}

// Filtered noise burst with a fast decay.
std::vector<int16_t> Tick(double seconds, double decay, double gain, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    // Length truncates: 0.05 s gives 1102 samples, not 1102.5.
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
    double low = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // low is a one-pole low-pass of the noise; subtracting it from fresh noise keeps mostly
        // high frequencies.
        low += 0.35 * (noise(rng) - low);
        const double v = gain * std::exp(-decay * t) * (noise(rng) - low);
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

void MixAt(std::vector<int16_t>& into, const std::vector<int16_t>& add, size_t offset) {
    if (into.size() < offset + add.size()) into.resize(offset + add.size());
    for (size_t i = 0; i < add.size(); ++i) {
        const int v = into[offset + i] + add[i];
        // Summing in int lets the clamp catch overflow: 30000 + 10000 becomes 32767.
        into[offset + i] = static_cast<int16_t>(std::clamp(v, -32767, 32767));
    }
}

std::vector<int16_t> Chime(double frequency) {
    const std::vector<Partial> glass = {
        {1.0, 0.6, 4.0}, {2.76, 0.3, 7.0}, {5.40, 0.15, 11.0}, {8.93, 0.06, 16.0}};
    return Synthesize(glass, frequency, 0.9, 0.55, kRate);
}

}  // namespace

bool WriteSoundFiles(const std::string& folder) {
    const std::string dir = folder + "/";
    std::vector<int16_t> chicka = Tick(0.05, 90.0, 0.7, 7);
    // The offset is 1984 samples, which leaves a gap after the first 1102-sample tick.
    MixAt(chicka, Tick(0.06, 70.0, 0.6, 11), static_cast<size_t>(0.09 * kRate));
    std::vector<int16_t> glassDouble = Chime(1567.98);
    // The second chime starts 3528 samples in, overlapping the first one's decay.
    MixAt(glassDouble, Chime(2093.0), static_cast<size_t>(0.16 * kRate));
    // && short-circuits, so the files after a failed save are not written.
    return Save(dir + "ClickSound.wav", Tick(0.03, 160.0, 0.8, 3)) &&
           Save(dir + "chicka2.wav", chicka) && Save(dir + "Glass.wav", Chime(1567.98)) &&
           Save(dir + "GlassDouble.wav", glassDouble);
}

}  // namespace cvx::resgen
