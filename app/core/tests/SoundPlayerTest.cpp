/*
 * Tests the feedback-sound pieces: how SoundPlayer maps a number to a sampled sound or a
 * synthesized note, how Sounds caches loaded files, the WAV decoder, and the PulseSoundOutput
 * under process exit, server loss and unusual release orders. The fake sound, loader and note
 * player write each play, instrument change, note and wait into a shared Log, so each test
 * compares exact event sequences. The real-output tests generate the sound files with
 * SynthesizeNote and WavFile into a temporary folder. They then either run a helper program
 * (CVX_SOUND_QUITTER) or drive the output in-process, listening through RecordedSink or a private
 * pulseaudio that the test can kill or pause. Tests that need a server skip with its reason when
 * there is none.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "NoteSynth.h"
#include "PulseSoundOutput.h"
#include "RecordedSink.h"
#include "SoundPlayer.h"
#include "Sounds.h"
#include "WavDecoder.h"

namespace cvx::core {
namespace {

// Records every sound event in order.
struct Log {
    std::vector<std::string> events;
};

class FakeSound : public Sound {
public:
    FakeSound(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Only logs the play; no audio is produced.
    void Play() override { log_.events.push_back("play " + name_); }

private:
    Log& log_;
    std::string name_;
};

class FakeLoader : public SoundLoader {
public:
    explicit FakeLoader(Log& log) : log_(log) {}
    std::unique_ptr<Sound> Open(const QString& path) override {
        const std::string name = QFileInfo(path).fileName().toStdString();
        // The open is counted before the missing check, so failed opens are counted too; the cache
        // test relies on this to show a missing file is not retried.
        ++opens[name];
        if (missing.count(name)) return nullptr;
        return std::make_unique<FakeSound>(log_, name);
    }
    std::map<std::string, int> opens;
    std::set<std::string> missing;

private:
    Log& log_;
};

class FakeNotes : public NotePlayer {
public:
    explicit FakeNotes(Log& log) : log_(log) {}
    void SetInstrument(int i) override { log_.events.push_back("instrument " + std::to_string(i)); }
    void PlayNote(int note, int velocity) override {
        log_.events.push_back("note " + std::to_string(note) + " " + std::to_string(velocity));
    }

private:
    Log& log_;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { settings.SetDefaults(); }
    // The log is cleared first, so the result holds only the events of this one number.
    std::vector<std::string> Play(int64_t n) {
        log.events.clear();
        player.PlaySound(n);
        return log.events;
    }

    Log log;
    AppSettings settings;
    FakeLoader loader{log};
    // "/res" need not exist, because FakeLoader looks only at the file name of the path it is
    // given.
    Sounds sounds{"/res", loader};
    FakeNotes notes{log};
    // The wait callback logs its ticks instead of sleeping, so a note's length appears as a "wait
    // N" event and the tests never sleep.
    SoundPlayer player{settings, sounds, notes,
                       [this](int ticks) { log.events.push_back("wait " + std::to_string(ticks)); }};
};

TEST_F(SoundPlayerTest, EveryNumberPlaysItsSound) {
    using V = std::vector<std::string>;
    // For example, 5 sets instrument 116, starts note 60 at velocity 100, waits 20 ticks, then
    // ends the note with velocity 0. Both 0 and 1 give the click, while 8, -1 and 1000 give
    // nothing at all.
    const std::pair<int64_t, V> table[] = {
        {0, {"play ClickSound.wav"}},
        {1, {"play ClickSound.wav"}},
        {2, {"play chicka2.wav"}},
        {3, {"play Glass.wav"}},
        {4, {"play GlassDouble.wav"}},
        {5, {"instrument 116", "note 60 100", "wait 20", "note 60 0"}},
        {6, {"instrument 106", "note 75 60", "wait 10", "note 75 0"}},
        {7, {"instrument 106", "note 30 100", "wait 20", "note 30 0"}},
        {8, {}},
        {-1, {}},
        {1000, {}},
    };
    for (const auto& [n, expected] : table) EXPECT_EQ(Play(n), expected) << n;
}

TEST_F(SoundPlayerTest, SettingsSilenceOnlyTheirSounds) {
    // With the measure-end setting off, 0 goes silent but 1 still clicks; the measure-start
    // setting then silences 2.
    settings.fSoundOnMeasureEnd = false;
    EXPECT_TRUE(Play(0).empty());
    EXPECT_EQ(Play(1), std::vector<std::string>{"play ClickSound.wav"});
    settings.fSoundOnMeasureStart = false;
    EXPECT_TRUE(Play(2).empty());
    settings.fSoundsDuringCursorMovement = false;  // the caller's business
    // Numbers 3 to 7 still play with cursor-movement sounds switched off, because the player
    // itself does not consult that setting.
    for (int64_t n : {3, 4}) EXPECT_EQ(Play(n).size(), 1u) << n;
    for (int64_t n : {5, 6, 7}) EXPECT_EQ(Play(n).size(), 4u) << n;
}

TEST_F(SoundPlayerTest, EachSoundIsOpenedOnceAndAMissingOnePlaysNothing) {
    loader.missing.insert("GlassDouble.wav");
    for (int i = 0; i < 3; ++i) {
        Play(0);
        Play(1);
        EXPECT_TRUE(Play(4).empty());
    }
    // Three rounds lead to a single open per file. Sounds keeps what it loaded, including a null
    // result, so a missing file is not opened again.
    EXPECT_EQ(loader.opens["ClickSound.wav"], 1);
    EXPECT_EQ(loader.opens["GlassDouble.wav"], 1);
    // Repeated calls return the same cached pointer.
    EXPECT_EQ(sounds.ClickSound(), sounds.ClickSound());
    EXPECT_EQ(sounds.GlassDouble(), nullptr);
}

TEST(SoundsTest, RealLoaderGivesNothingForAMissingFile) {
    PulseSoundOutput output;
    // A missing file gives no object at all, rather than a sound that plays nothing.
    EXPECT_EQ(output.MakeSoundLoader()->Open("/no/such/folder/Glass.wav"), nullptr);
}

// Each of the four feedback sound files in `folder`, as the resource
// generator writes them.
void WriteSoundFiles(const QString& folder) {
    for (int id = 0; id < Sounds::kCount; ++id) {
        // Each file holds a 0.4 s note at 22050 Hz with instrument 106, one pitch higher per id
        // (60, 61, …), so the files differ from one another.
        const auto bytes = WavFile(SynthesizeNote(106, 60 + id, 100, 0.4, 22050), 22050);
        QFile file(folder + "/" + Sounds::FileName(static_cast<Sounds::Id>(id)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
}

// A program that starts its sounds and ends at once, many times over: the
// end of a process may not wait for a sound still loading or playing. A run
// that hangs is killed and fails the test. Without an audio output the
// sounds still open and the program ends normally.
TEST(SoundsTest, AProgramEndsAtOnceWhileItsSoundsStart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteSoundFiles(folder.path());
    for (int run = 0; run < 30; ++run) {
        QProcess quitter;
        // The second argument cycles through 0, 400, 800, 1200, 1600 and 2000, far shorter than
        // the waits passed in the next test, which sends waitMs * 1000.
        quitter.start(QStringLiteral(CVX_SOUND_QUITTER), {folder.path(), QString::number(run % 6 * 400)});
        // A run still going after 20 s fails here, and the QProcess destructor then kills it.
        ASSERT_TRUE(quitter.waitForFinished(20000)) << "run " << run << " did not end";
        ASSERT_EQ(quitter.exitStatus(), QProcess::NormalExit) << run;
        ASSERT_EQ(quitter.exitCode(), 0) << run << ": " << quitter.readAllStandardError().toStdString();
    }
}

// Sounds that were heard, then the end of the program, its event loop never
// run: every sound started reaches the sink, overlapping, and the program
// ends cleanly, however many played and however long they had.
TEST(SoundsTest, AProgramEndsCleanlyAfterItsSoundsWereHeard) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteSoundFiles(folder.path());
    const struct {
        int sounds;
        int waitMs;
    } cases[] = {{2, 100}, {4, 150}, {3, 300}, {4, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sounds) + " sounds, " + std::to_string(c.waitMs) + " ms");
        // A fresh sink for each case, so each recording holds only the sounds of that case.
        RecordedSink sink;
        if (!sink.Ready()) GTEST_SKIP() << sink.Reason();
        QProcess quitter;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PULSE_SINK sends the helper's playback to this sink instead of the default one.
        env.insert(QStringLiteral("PULSE_SINK"), sink.Name());
        quitter.setProcessEnvironment(env);
        quitter.start(QStringLiteral(CVX_SOUND_QUITTER),
                      {folder.path(), QString::number(c.waitMs * 1000), QString::number(c.sounds)});
        ASSERT_TRUE(quitter.waitForFinished(20000)) << "did not end";
        EXPECT_EQ(quitter.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quitter.exitCode(), 0) << quitter.readAllStandardError().toStdString();
        // Stop's default 300 ms lets the tail of the last sound reach the monitor before the
        // recording ends.
        const RecordedSink::Heard heard = sink.Stop();
        std::cout << c.sounds << " sounds, " << c.waitMs << " ms: peak " << heard.peak << ", " << heard.loud
                  << " of " << heard.frames << " frames loud\n";
        // 2000 out of a full scale of 32767 is well above the recorder's silence.
        EXPECT_GT(heard.peak, 2000);
        // Most of the time they had (they last 0.4 s), allowing for the
        // connection's start.
        EXPECT_GT(heard.loud, RecordedSink::kRate * std::min(c.waitMs, 400) / 1000 / 2);
    }
}

// A sound server of the test's own, which the test can stop and kill.
class PrivateSoundServer {
public:
    PrivateSoundServer() {
        if (!folder_.isValid()) return;
        // The server listens on a socket inside its own temporary folder, and this address is how
        // pactl and PulseSoundOutput reach it.
        address_ = "unix:" + folder_.filePath(QStringLiteral("native")).toStdString();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without the display, session bus and PULSE_SERVER variables, the server starts detached
        // from the session and from the tests' server. HOME and the XDG folders point into the
        // temporary folder, so it reads no user configuration.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), folder_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // -n skips the default startup script, so only the two modules given load: the native
        // protocol on the private socket with anonymous access, and a null sink for playback. An
        // idle time of -1 keeps the server from exiting while nothing plays.
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                       QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                       QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                           folder_.filePath(QStringLiteral("native")),
                       QStringLiteral("--load=module-null-sink sink_name=cvx_private")});
        if (!server_.waitForStarted()) {
            reason_ = "pulseaudio could not be started (is it installed?)";
            return;
        }
        // Polls pactl info every 100 ms, up to 100 times, until the server answers. It stops early
        // if the server process exits.
        for (int i = 0; i < 100 && server_.state() != QProcess::NotRunning; ++i) {
            QProcess info;
            QProcessEnvironment infoEnv = QProcessEnvironment::systemEnvironment();
            infoEnv.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(address_));
            info.setProcessEnvironment(infoEnv);
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0) {
                running_ = true;
                return;
            }
            QThread::msleep(100);
        }
        // The channels are merged, so readAll includes whatever the server wrote to its error
        // output.
        reason_ = "pulseaudio did not start: " + server_.readAll().toStdString();
    }
    ~PrivateSoundServer() { Kill(); }
    bool Running() const { return running_; }
    const std::string& Reason() const { return reason_; }
    const std::string& Address() const { return address_; }
    // SIGSTOP leaves the socket in place while nothing answers on it. The stopped process is later
    // ended by Kill, since SIGKILL also works on a stopped process.
    void Pause() { ::kill(static_cast<pid_t>(server_.processId()), SIGSTOP); }
    void Kill() {
        // The early return lets the destructor call Kill again after a test has already killed the
        // server.
        if (server_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(server_.processId()), SIGKILL);
        server_.waitForFinished(5000);
    }

private:
    QTemporaryDir folder_;
    QProcess server_;
    bool running_ = false;
    // This reason stays in place only when the temporary folder could not be made and the
    // constructor returned at once.
    std::string reason_ = "no folder for it";
    std::string address_;
};

// The objects of one sound output as the application holds them.
struct OutputParts {
    // Members are initialized in declaration order, so the output exists before the loader, sounds
    // and note player are made from it. Destruction runs the other way, leaving the output for
    // last unless a test resets it first.
    OutputParts(const QString& folder, std::string server)
        : output(std::make_unique<PulseSoundOutput>(std::move(server))),
          loader(output->MakeSoundLoader()),
          click(loader->Open(folder + "/ClickSound.wav")),
          glass(loader->Open(folder + "/Glass.wav")),
          notes(output->MakeNotePlayer()) {}
    // Starts two sounds and a note at once, so several streams are active together; the note is
    // deliberately left sounding.
    void PlayAll() {
        click->Play();
        glass->Play();
        notes->SetInstrument(106);
        notes->PlayNote(60, 100);
    }
    std::unique_ptr<PulseSoundOutput> output;
    std::unique_ptr<SoundLoader> loader;
    std::unique_ptr<Sound> click, glass;
    std::unique_ptr<NotePlayer> notes;
};

// The sound output made and released, again and again, in every order the
// application or a failure can give, on the tests' server and on none: every
// sound opens, and nothing hangs or ends the process, not even sounds and
// notes played after the output went.
TEST(SoundOutputTest, MadeAndReleasedInAnyOrderAndState) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteSoundFiles(folder.path());
    // 60 ms gives playback time to begin before things are released.
    auto pause = [] { QThread::msleep(60); };
    const struct {
        const char* name;
        std::function<void(OutputParts&)> steps;
    } orders[] = {
        {"never played", [](OutputParts& p) { p.output.reset(); }},
        {"released at once after starting", [](OutputParts& p) {
             p.PlayAll();
             p.output.reset();
         }},
        {"output released first while playing, then played again", [&](OutputParts& p) {
             p.PlayAll();
             pause();
             p.output.reset();
             p.PlayAll();
             // A note-off sent after the output is gone must also do nothing harmful.
             p.notes->PlayNote(60, 0);
         }},
        {"sounds and notes released first while playing", [&](OutputParts& p) {
             p.PlayAll();
             pause();
             p.click.reset();
             p.glass.reset();
             p.notes.reset();
             p.loader.reset();
             p.output.reset();
         }},
        {"one sound restarted over and over", [&](OutputParts& p) {
             // Fifty restarts of one sound in quick succession.
             for (int i = 0; i < 50; ++i) p.click->Play();
             pause();
         }},
        {"played, ended, played again", [&](OutputParts& p) {
             p.PlayAll();
             // 700 ms outlasts the 0.4 s sounds, so the second PlayAll starts sounds that had
             // already ended.
             QThread::msleep(700);
             p.PlayAll();
             pause();
         }},
    };
    // This socket path lies in a folder that does not exist, so every connection attempt fails.
    const char* kNoServer = "unix:/nonexistent/cvx-sound-test/native";
    // Each round makes and releases one output for every order on each of the two servers, 3 × 6 ×
    // 2 = 36 outputs in all.
    for (int round = 0; round < 3; ++round) {
        for (const auto& order : orders) {
            for (const std::string& server : {std::string(), std::string(kNoServer)}) {
                SCOPED_TRACE(std::string(order.name) + (server.empty() ? ", the tests' server" : ", no server"));
                OutputParts parts(folder.path(), server);
                // Sounds must open even when no server can be reached.
                ASSERT_NE(parts.click, nullptr);
                ASSERT_NE(parts.glass, nullptr);
                order.steps(parts);
            }
        }
    }
}

// A server that dies or stops answering while the sounds play: the release
// of the output still returns, and sounds played meanwhile change nothing.
TEST(SoundOutputTest, AServerThatDiesOrStopsAnsweringWhileSoundsPlayHoldsNothingUp) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteSoundFiles(folder.path());
    const struct {
        const char* name;
        bool dies;  // else it stops answering
        bool playAfter;
    } cases[] = {
        {"dies", true, false},
        {"dies, then sounds are played", true, true},
        {"stops answering", false, false},
        {"stops answering, then sounds are played", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateSoundServer server;
        if (!server.Running()) GTEST_SKIP() << server.Reason();
        OutputParts parts(folder.path(), server.Address());
        parts.PlayAll();
        // 150 ms lets the streams start playing before the server fails.
        QThread::msleep(150);
        if (c.dies) {
            server.Kill();
        } else {
            server.Pause();
        }
        QThread::msleep(50);
        if (c.playAfter) parts.PlayAll();
        QThread::msleep(50);
        parts.output.reset();  // returns, whatever the server does
    }
}

// A 44-byte header as the resource generator writes it, then `data`.
QByteArray Wave(int channels, int rate, int bits, const QByteArray& data, std::uint16_t format = 1) {
    QByteArray b;
    // Both writers emit the value little-endian, lowest byte first, as WAV requires.
    auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i))); };
    auto u16 = [&b](std::uint16_t v) { b.append(char(v)); b.append(char(v >> 8)); };
    b.append("RIFF");
    // The RIFF size covers everything after its first 8 bytes: 4 for "WAVE", 24 for the format
    // chunk, and 8 for the data header, which is 36, plus the data.
    u32(36 + data.size());
    b.append("WAVE");
    b.append("fmt ");
    u32(16);
    u16(format);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    // Byte rate and block align; for example, 2 channels at 44100 Hz and 16 bits give 176400 bytes
    // per second and 4 bytes per frame.
    u32(std::uint32_t(rate * channels * bits / 8));
    u16(std::uint16_t(channels * bits / 8));
    u16(std::uint16_t(bits));
    b.append("data");
    u32(std::uint32_t(data.size()));
    return b + data;
}

TEST(WavDecoderTest, ReadsTheGeneratorsFilesSampleForSample) {
    const std::vector<int16_t> samples = SynthesizeNote(116, 60, 100, 0.05, 22050);
    const auto bytes = WavFile(samples, 22050);
    const auto pcm = DecodeWav(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->bitsPerSample, 16);
    EXPECT_EQ(pcm->samples,
              QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2)));
}

TEST(WavDecoderTest, KeepsWholeFramesAndRefusesWhatItCannotPlay) {
    const QByteArray four("\x01\x02\x03\x04", 4);
    QByteArray listFirst = Wave(1, 8000, 8, four);
    // The chunk goes right after "WAVE". It declares 3 bytes, and with one pad byte to an even
    // length it takes 12 bytes in total, so the decoder must skip the declared size rounded up.
    listFirst.insert(12, QByteArray("LIST\x03\x00\x00\x00" "abc\x00", 12));  // odd chunk, padded
    QByteArray tooLong = Wave(2, 44100, 16, four + "\x05\x06");
    // Byte 40 is the lowest byte of the data size. The file now claims far more than the 6 bytes
    // that follow, and those 6 bytes cut to whole 4-byte stereo frames leave 4.
    tooLong[40] = char(0x7f);  // data size beyond the end of the file
    const QByteArray plain = Wave(1, 8000, 16, four);
    // Reorders the file as the RIFF header, then the data chunk, then the format chunk, so the
    // data comes before any format.
    const QByteArray dataFirst = plain.left(12) + plain.mid(36) + plain.mid(12, 24);
    const struct {
        const char* name;
        QByteArray file;
        int channels;       // 0: refused
        // The number of sample bytes expected back, always whole frames; for example, 5 bytes of
        // stereo 16-bit data keep 4, and 3 bytes are less than a frame and are refused.
        qsizetype bytes;
    } cases[] = {
        {"mono 8-bit", Wave(1, 8000, 8, four), 1, 4},
        {"stereo 16-bit", Wave(2, 44100, 16, four), 2, 4},
        {"an unknown chunk before the format", listFirst, 1, 4},
        {"a data size past the end", tooLong, 2, 4},
        {"a part frame at the end", Wave(2, 44100, 16, four + "\x05"), 2, 4},
        {"no data", Wave(1, 8000, 16, {}), 0, 0},
        {"less than a frame", Wave(2, 8000, 16, "\x01\x02\x03"), 0, 0},
        {"compressed", Wave(1, 8000, 16, four, 2), 0, 0},
        {"24-bit", Wave(1, 8000, 24, four + "\x05\x06"), 0, 0},
        {"six channels", Wave(6, 8000, 16, QByteArray(12, 0)), 0, 0},
        {"no channel", Wave(0, 8000, 16, four), 0, 0},
        {"data before the format", dataFirst, 0, 0},
        {"no RIFF", Wave(1, 8000, 16, four).replace(0, 4, "RIFX"), 0, 0},
        {"cut in the header", Wave(1, 8000, 16, four).left(30), 0, 0},
        {"empty", QByteArray(), 0, 0},
    };
    for (const auto& c : cases) {
        const auto pcm = DecodeWav(c.file);
        if (c.channels == 0) {
            EXPECT_FALSE(pcm) << c.name;
            continue;
        }
        ASSERT_TRUE(pcm) << c.name;
        EXPECT_EQ(pcm->channels, c.channels) << c.name;
        // The expected samples start just past the 8-byte "data" chunk header.
        EXPECT_EQ(pcm->samples, c.file.mid(c.file.indexOf("data") + 8, c.bytes)) << c.name;
    }
}

TEST(SoundsTest, RealLoaderRefusesAFileThatIsNoSound) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("Glass.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a sound");
    file.close();
    PulseSoundOutput output;
    EXPECT_EQ(output.MakeSoundLoader()->Open(file.fileName()), nullptr);
}

TEST(SoundsTest, NotesAreDistinct) {
    const auto a = SynthesizeNote(116, 60, 100, 0.1, 22050);
    const auto b = SynthesizeNote(106, 75, 60, 0.1, 22050);
    const auto c = SynthesizeNote(106, 30, 100, 0.1, 22050);
    // 0.1 s at 22050 Hz is 2205 samples.
    ASSERT_EQ(a.size(), 2205u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    // Velocity 0 gives silence of the full length, not a shorter buffer.
    EXPECT_EQ(SynthesizeNote(106, 30, 0, 0.1, 22050), std::vector<int16_t>(2205, 0));
}

TEST(SoundsTest, NoResourcesFolderMeansNoSounds) {
    Log log;
    FakeLoader loader{log};
    // With no resources folder, Sounds never calls the loader at all.
    Sounds sounds("", loader);
    EXPECT_EQ(sounds.Glass(), nullptr);
    EXPECT_TRUE(loader.opens.empty());
}

}  // namespace
}  // namespace cvx::core
