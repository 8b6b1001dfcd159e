#include "QtSoundOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "NoteSynth.h"

namespace cvx::core {

namespace {

class QtSound final : public Sound {
public:
    explicit QtSound(const QString& path) { effect_.setSource(QUrl::fromLocalFile(path)); }
    void Play() override { effect_.play(); }

private:
    QSoundEffect effect_;
};

class QtSoundLoader final : public SoundLoader {
public:
    std::unique_ptr<Sound> Open(const QString& path) override {
        if (!QFileInfo(path).isFile()) return nullptr;
        return std::make_unique<QtSound>(path);
    }
};

class QtNotePlayer final : public NotePlayer {
public:
    QtNotePlayer() {
        format_.setSampleRate(kRate);
        format_.setChannelCount(1);
        format_.setSampleFormat(QAudioFormat::Int16);
    }

    void SetInstrument(int instrument) override { instrument_ = instrument; }

    void PlayNote(int note, int velocity) override {
        Stop();
        if (velocity <= 0) return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(format_)) return;
        // Long enough for any hold; the note is cut when it is released.
        const auto samples = SynthesizeNote(instrument_, note, velocity, 1.5, kRate);
        data_ = QByteArray(reinterpret_cast<const char*>(samples.data()),
                           static_cast<qsizetype>(samples.size() * sizeof(int16_t)));
        buffer_ = std::make_unique<QBuffer>(&data_);
        buffer_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format_);
        sink_->start(buffer_.get());
    }

private:
    static constexpr int kRate = 22050;

    void Stop() {
        if (sink_) sink_->stop();
        sink_.reset();
        buffer_.reset();
    }

    QAudioFormat format_;
    int instrument_ = 0;
    QByteArray data_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<SoundLoader> MakeQtSoundLoader() { return std::make_unique<QtSoundLoader>(); }
std::unique_ptr<NotePlayer> MakeQtNotePlayer() { return std::make_unique<QtNotePlayer>(); }

}  // namespace cvx::core
