#pragma once
// A null sink of its own on the sound server the tests run against
// (PULSE_SERVER, which scripts/test.sh starts), with its monitor recorded:
// what a test plays into it (PULSE_SINK=Name()) is heard apart from what
// other tests play into the default sink at the same time. The sink is
// unloaded again at the end. Without a server, Reason() says why.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class RecordedSink {
public:
    static constexpr int kRate = 44100;  // the recording: mono 16-bit

    // What a recording holds.
    struct Heard {
        int peak = 0;              // largest sample, 0..32767
        std::int64_t loud = 0;     // frames above a quiet background
        std::int64_t frames = 0;   // frames recorded
    };

    RecordedSink() {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
            reason_ = "no sound server for the tests: PULSE_SERVER is not set (scripts/test.sh starts one)";
            return;
        }
        name_ = QStringLiteral("cvx_test_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QString module = Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                      QStringLiteral("sink_name=") + name_});
        bool ok = false;
        module.trimmed().toInt(&ok);
        if (!ok) {
            reason_ = "the sound server at " + qEnvironmentVariable("PULSE_SERVER").toStdString() +
                      " gave no null sink: " + module.toStdString();
            return;
        }
        module_ = module.trimmed();
        recorder_.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=") + name_ + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=") + QString::number(kRate), QStringLiteral("--latency-msec=20")});
        // The monitor of a running null sink gives silence from the start:
        // the first bytes show the recording runs.
        for (int i = 0; i < 500 && recorded_.isEmpty(); ++i) {
            if (!recorder_.waitForReadyRead(10) && recorder_.state() == QProcess::NotRunning) break;
            recorded_ += recorder_.readAllStandardOutput();
        }
        if (recorded_.isEmpty()) {
            reason_ = "parec recorded nothing from " + name_.toStdString() + ": " +
                      recorder_.readAllStandardError().toStdString();
            return;
        }
        ready_ = true;
    }
    ~RecordedSink() {
        Stop();
        if (!module_.isEmpty()) Pactl({QStringLiteral("unload-module"), module_});
    }
    RecordedSink(const RecordedSink&) = delete;
    RecordedSink& operator=(const RecordedSink&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Reason() const { return reason_; }
    QString Name() const { return name_; }

    // Ends the recording `afterMs` later (what was played last reaches the
    // monitor meanwhile) and tells what it holds.
    Heard Stop(int afterMs = 300) {
        if (recorder_.state() != QProcess::NotRunning) {
            for (int waited = 0; waited < afterMs; waited += 10) {
                recorder_.waitForReadyRead(10);
                recorded_ += recorder_.readAllStandardOutput();
            }
            recorder_.terminate();
            if (!recorder_.waitForFinished(5000)) recorder_.kill();
            recorder_.waitForFinished(5000);
            recorded_ += recorder_.readAllStandardOutput();
        }
        return Measure(recorded_);
    }

    static Heard Measure(const QByteArray& raw) {
        Heard heard;
        heard.frames = raw.size() / 2;
        for (std::int64_t i = 0; i < heard.frames; ++i) {
            const auto lo = static_cast<unsigned char>(raw.at(static_cast<qsizetype>(2 * i)));
            const auto hi = static_cast<unsigned char>(raw.at(static_cast<qsizetype>(2 * i + 1)));
            const int sample = std::abs(static_cast<int>(static_cast<std::int16_t>(lo | hi << 8)));
            heard.peak = std::max(heard.peak, sample);
            if (sample > 300) ++heard.loud;
        }
        return heard;
    }

private:
    static QString Pactl(const QStringList& arguments) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), arguments);
        if (!pactl.waitForFinished(10000)) {
            pactl.kill();
            pactl.waitForFinished();
            return QStringLiteral("pactl did not answer");
        }
        const QString out = QString::fromLocal8Bit(pactl.readAllStandardOutput());
        return pactl.exitCode() == 0 ? out : out + QString::fromLocal8Bit(pactl.readAllStandardError());
    }

    bool ready_ = false;
    std::string reason_;
    QString name_;
    QString module_;
    QProcess recorder_;
    QByteArray recorded_;
};
