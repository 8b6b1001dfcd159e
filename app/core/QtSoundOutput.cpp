/*
 * Plays feedback sounds through Qt Multimedia. The loader reads a WAV file of at most 16 MiB,
 * decodes it, and keeps its PCM bytes together with a matching QAudioFormat; the note player
 * synthesises each note as 16-bit mono samples. Each sound and each note player owns its own
 * SinkPlayback, which holds one QAudioSink reading from a QBuffer. So each plays at most one thing
 * at a time, and a new start cuts the previous one.
 */
#include "QtSoundOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include "NoteSynth.h"
#include "WavDecoder.h"

namespace cvx::core {

namespace {

// Larger files are no feedback sound.
constexpr qint64 kMaxSoundFileBytes = 16 * 1024 * 1024;

QAudioFormat Format(int sampleRate, int channels, int bitsPerSample) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    // Any depth other than 8 bits is described as signed 16-bit; 8-bit data is unsigned.
    format.setSampleFormat(bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

// Plays samples on the default output; a new start cuts the one before.
class SinkPlayback {
public:
    void Start(const QAudioFormat& format, const QByteArray& samples) {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // With no default output, or one that rejects the format, nothing plays after Stop and no
        // error is raised.
        if (device.isNull() || !device.isFormatSupported(format)) return;
        buffer_ = std::make_unique<QBuffer>();
        buffer_->setData(samples);
        buffer_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        // The sink reads the buffer while it plays, so both stay owned here until Stop or the next
        // Start.
        sink_->start(buffer_.get());
    }

    void Stop() {
        // The sink is stopped and freed before the buffer it reads from.
        if (sink_) sink_->stop();
        sink_.reset();
        buffer_.reset();
    }

private:
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

class QtSound final : public Sound {
public:
    explicit QtSound(PcmSound pcm)
        : format_(Format(pcm.sampleRate, pcm.channels, pcm.bitsPerSample)), samples_(std::move(pcm.samples)) {}
    void Play() override { playback_.Start(format_, samples_); }

private:
    QAudioFormat format_;
    QByteArray samples_;
    SinkPlayback playback_;
};

class QtSoundLoader final : public SoundLoader {
public:
    std::unique_ptr<Sound> Open(const QString& path) override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSoundFileBytes) return nullptr;
        std::optional<PcmSound> pcm = DecodeWav(file.readAll());
        if (!pcm) return nullptr;
        return std::make_unique<QtSound>(std::move(*pcm));
    }
};

class QtNotePlayer final : public NotePlayer {
public:
    void SetInstrument(int instrument) override { instrument_ = instrument; }

    void PlayNote(int note, int velocity) override {
        playback_.Stop();
        // Velocity 0 releases the note, so it only stops the current one.
        if (velocity <= 0) return;
        // Long enough for any hold; the note is cut when it is released.
        const auto samples = SynthesizeNote(instrument_, note, velocity, 1.5, kRate);
        playback_.Start(Format(kRate, 1, 16),
                        QByteArray(reinterpret_cast<const char*>(samples.data()),
                                   static_cast<qsizetype>(samples.size() * sizeof(int16_t))));
    }

private:
    static constexpr int kRate = 22050;

    int instrument_ = 0;
    SinkPlayback playback_;
};

}  // namespace

std::unique_ptr<SoundLoader> MakeQtSoundLoader() { return std::make_unique<QtSoundLoader>(); }
std::unique_ptr<NotePlayer> MakeQtNotePlayer() { return std::make_unique<QtNotePlayer>(); }

}  // namespace cvx::core
