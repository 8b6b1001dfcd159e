#include "PulseSoundOutput.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "NoteSynth.h"
#include "WavDecoder.h"

namespace cvx::core {

namespace {

using Clock = std::chrono::steady_clock;

// The stream's one format: every sound is converted to it when opened.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// Written a piece at a time; the server holds a few pieces, so what starts
// playing is heard within about that long.
constexpr int kPieceFrames = kRate / 100;  // 10 ms
constexpr int kHeldPieces = 4;
constexpr std::size_t kMaxVoices = 8;
// After this long without sound the stream is given back to the server.
constexpr auto kIdleRelease = std::chrono::seconds(3);
// A server that could not be reached is tried again after this long.
constexpr auto kRetryAfter = std::chrono::seconds(3);
// How long a release waits for the thread; a thread held up longer in a
// server that does not answer is left to end on its own.
constexpr auto kReleaseWait = std::chrono::seconds(1);
// Larger files are no feedback sound.
constexpr qint64 kMaxSoundFileBytes = 16 * 1024 * 1024;

using Frames = std::shared_ptr<const std::vector<int16_t>>;  // interleaved stereo at kRate

// `channels` interleaved samples at `rate`, linearly resampled to kRate
// stereo (mono goes to both sides).
std::vector<int16_t> ToStreamFormat(const std::vector<int16_t>& in, int channels, int rate) {
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(channels);
    if (inFrames == 0 || rate <= 0) return {};
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) * kRate / rate);
    std::vector<int16_t> out(outFrames * kChannels);
    const double step = static_cast<double>(rate) / kRate;
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto i0 = std::min(static_cast<std::size_t>(at), inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double f = at - static_cast<double>(i0);
        for (int c = 0; c < kChannels; ++c) {
            const int source = channels == 1 ? 0 : c;
            const double a = in[i0 * channels + source];
            const double b = in[i1 * channels + source];
            out[i * kChannels + c] = static_cast<int16_t>(a + (b - a) * f);
        }
    }
    return out;
}

// The decoded file's samples as 16-bit values.
std::vector<int16_t> Samples(const PcmSound& pcm) {
    std::vector<int16_t> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pcm.samples.constData());
    const auto size = static_cast<std::size_t>(pcm.samples.size());
    if (pcm.bitsPerSample == 8) {
        out.reserve(size);
        for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<int16_t>((bytes[i] - 128) * 256));
    } else {
        out.reserve(size / 2);
        for (std::size_t i = 0; i + 1 < size; i += 2)
            out.push_back(static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8)));
    }
    return out;
}

}  // namespace

// What plays, shared between the main thread (start, stop) and the output
// thread (mix, write). The output thread holds it too, so a thread left to
// end on its own never reaches freed memory.
class PulseSoundOutput::Mixer : public std::enable_shared_from_this<Mixer> {
public:
    explicit Mixer(std::string server) : server_(std::move(server)) {}

    // Starts `frames` for `source`, cutting that source's voice before.
    void Start(const void* source, Frames frames) {
        std::lock_guard lock(mutex_);
        if (closed_ || !frames || frames->empty()) return;
        Cut(source);
        if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest
        voices_.push_back({source, std::move(frames), 0});
        if (!started_) {
            started_ = true;
            thread_ = std::thread(&Mixer::Run, shared_from_this());
        }
        wake_.notify_all();
    }

    void Stop(const void* source) {
        std::lock_guard lock(mutex_);
        Cut(source);
    }

    // Ends the output thread: what it holds on the server drains for a
    // moment, then the stream goes. Later starts play nothing.
    void Close() {
        std::unique_lock lock(mutex_);
        closed_ = true;
        voices_.clear();
        wake_.notify_all();
        if (!started_) return;
        const bool ended = wake_.wait_for(lock, kReleaseWait, [this] { return finished_; });
        lock.unlock();
        if (ended) {
            thread_.join();
        } else {
            thread_.detach();
        }
    }

private:
    struct Voice {
        const void* source;
        Frames frames;
        std::size_t at;  // samples played
    };

    void Cut(const void* source) {
        std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
    }

    // The output thread.
    static void Run(std::shared_ptr<Mixer> self) { self->Play(); }

    void Play() {
        pa_simple* stream = nullptr;
        Clock::time_point retryAt{};
        std::vector<int16_t> piece(static_cast<std::size_t>(kPieceFrames * kChannels));
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                const auto hasWork = [this] { return closed_ || !voices_.empty(); };
                if (stream == nullptr) {
                    wake_.wait(lock, hasWork);
                } else if (!wake_.wait_for(lock, kIdleRelease, hasWork)) {
                    lock.unlock();
                    pa_simple_free(stream);  // idle: long played out
                    stream = nullptr;
                    continue;
                }
                if (closed_) break;
                if (stream == nullptr && Clock::now() < retryAt) {
                    voices_.clear();  // no server: silence
                    continue;
                }
            }
            if (stream == nullptr) {
                stream = Connect();
                if (stream == nullptr) {
                    retryAt = Clock::now() + kRetryAfter;
                    continue;
                }
            }
            {
                std::lock_guard lock(mutex_);
                if (closed_) break;
                MixInto(piece);
            }
            int error = 0;
            if (pa_simple_write(stream, piece.data(), piece.size() * sizeof(int16_t), &error) < 0) {
                // The server went away: silence until it is back.
                pa_simple_free(stream);
                stream = nullptr;
                retryAt = Clock::now() + kRetryAfter;
                std::lock_guard lock(mutex_);
                voices_.clear();
            }
        }
        if (stream != nullptr) {
            int error = 0;
            pa_simple_drain(stream, &error);  // at most the few pieces the server holds
            pa_simple_free(stream);
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        wake_.notify_all();
    }

    pa_simple* Connect() const {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, kChannels};
        const auto pieceBytes = static_cast<uint32_t>(kPieceFrames * kChannels * sizeof(int16_t));
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = pieceBytes * kHeldPieces;
        // Playing starts (and starts again after a pause) with one piece.
        attr.prebuf = pieceBytes;
        attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(-1);
        int error = 0;
        return pa_simple_new(server_.empty() ? nullptr : server_.c_str(), "CorvexPRINT", PA_STREAM_PLAYBACK,
                             nullptr, "Feedback sounds", &spec, nullptr, &attr, &error);
    }

    // The next piece of every voice, summed; voices that ended go.
    void MixInto(std::vector<int16_t>& piece) {
        std::vector<int32_t> sum(piece.size(), 0);
        for (Voice& v : voices_) {
            const std::size_t n = std::min(sum.size(), v.frames->size() - v.at);
            for (std::size_t i = 0; i < n; ++i) sum[i] += (*v.frames)[v.at + i];
            v.at += n;
        }
        std::erase_if(voices_, [](const Voice& v) { return v.at >= v.frames->size(); });
        for (std::size_t i = 0; i < piece.size(); ++i)
            piece[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
    }

    const std::string server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Voice> voices_;
    bool closed_ = false;
    bool started_ = false;
    bool finished_ = false;
    std::thread thread_;
};

namespace {

class PulseSound final : public Sound {
public:
    PulseSound(std::shared_ptr<PulseSoundOutput::Mixer> mixer, Frames frames)
        : mixer_(std::move(mixer)), frames_(std::move(frames)) {}
    ~PulseSound() override { mixer_->Stop(this); }
    void Play() override { mixer_->Start(this, frames_); }

private:
    std::shared_ptr<PulseSoundOutput::Mixer> mixer_;
    Frames frames_;
};

class PulseSoundLoader final : public SoundLoader {
public:
    explicit PulseSoundLoader(std::shared_ptr<PulseSoundOutput::Mixer> mixer) : mixer_(std::move(mixer)) {}
    std::unique_ptr<Sound> Open(const QString& path) override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSoundFileBytes) return nullptr;
        std::optional<PcmSound> pcm = DecodeWav(file.readAll());
        if (!pcm) return nullptr;
        return std::make_unique<PulseSound>(
            mixer_, std::make_shared<const std::vector<int16_t>>(
                        ToStreamFormat(Samples(*pcm), pcm->channels, pcm->sampleRate)));
    }

private:
    std::shared_ptr<PulseSoundOutput::Mixer> mixer_;
};

class PulseNotePlayer final : public NotePlayer {
public:
    explicit PulseNotePlayer(std::shared_ptr<PulseSoundOutput::Mixer> mixer) : mixer_(std::move(mixer)) {}
    ~PulseNotePlayer() override { mixer_->Stop(this); }
    void SetInstrument(int instrument) override { instrument_ = instrument; }

    void PlayNote(int note, int velocity) override {
        mixer_->Stop(this);
        if (velocity <= 0) return;
        // Long enough for any hold; the note is cut when it is released.
        mixer_->Start(this, std::make_shared<const std::vector<int16_t>>(
                                ToStreamFormat(SynthesizeNote(instrument_, note, velocity, 1.5, kRate), 1, kRate)));
    }

private:
    std::shared_ptr<PulseSoundOutput::Mixer> mixer_;
    int instrument_ = 0;
};

}  // namespace

PulseSoundOutput::PulseSoundOutput(std::string server) : mixer_(std::make_shared<Mixer>(std::move(server))) {}

PulseSoundOutput::~PulseSoundOutput() { mixer_->Close(); }

std::unique_ptr<SoundLoader> PulseSoundOutput::MakeSoundLoader() {
    return std::make_unique<PulseSoundLoader>(mixer_);
}

std::unique_ptr<NotePlayer> PulseSoundOutput::MakeNotePlayer() { return std::make_unique<PulseNotePlayer>(mixer_); }

}  // namespace cvx::core
