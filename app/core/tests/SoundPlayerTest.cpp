#include <gtest/gtest.h>

#include <QFileInfo>
#include <map>
#include <set>

#include "NoteSynth.h"
#include "QtSoundOutput.h"
#include "SoundPlayer.h"
#include "Sounds.h"

namespace cvx::core {
namespace {

// Records every sound event in order.
struct Log {
    std::vector<std::string> events;
};

class FakeSound : public Sound {
public:
    FakeSound(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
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
    std::vector<std::string> Play(int64_t n) {
        log.events.clear();
        player.PlaySound(n);
        return log.events;
    }

    Log log;
    AppSettings settings;
    FakeLoader loader{log};
    Sounds sounds{"/res", loader};
    FakeNotes notes{log};
    SoundPlayer player{settings, sounds, notes,
                       [this](int ticks) { log.events.push_back("wait " + std::to_string(ticks)); }};
};

TEST_F(SoundPlayerTest, EveryNumberPlaysItsSound) {
    using V = std::vector<std::string>;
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
    settings.fSoundOnMeasureEnd = false;
    EXPECT_TRUE(Play(0).empty());
    EXPECT_EQ(Play(1), std::vector<std::string>{"play ClickSound.wav"});
    settings.fSoundOnMeasureStart = false;
    EXPECT_TRUE(Play(2).empty());
    settings.fSoundsDuringCursorMovement = false;  // the caller's business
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
    EXPECT_EQ(loader.opens["ClickSound.wav"], 1);
    EXPECT_EQ(loader.opens["GlassDouble.wav"], 1);
    EXPECT_EQ(sounds.ClickSound(), sounds.ClickSound());
    EXPECT_EQ(sounds.GlassDouble(), nullptr);
}

TEST(SoundsTest, RealLoaderGivesNothingForAMissingFile) {
    auto loader = MakeQtSoundLoader();
    EXPECT_EQ(loader->Open("/no/such/folder/Glass.wav"), nullptr);
}

TEST(SoundsTest, NotesAreDistinct) {
    const auto a = SynthesizeNote(116, 60, 100, 0.1, 22050);
    const auto b = SynthesizeNote(106, 75, 60, 0.1, 22050);
    const auto c = SynthesizeNote(106, 30, 100, 0.1, 22050);
    ASSERT_EQ(a.size(), 2205u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_EQ(SynthesizeNote(106, 30, 0, 0.1, 22050), std::vector<int16_t>(2205, 0));
}

TEST(SoundsTest, NoResourcesFolderMeansNoSounds) {
    Log log;
    FakeLoader loader{log};
    Sounds sounds("", loader);
    EXPECT_EQ(sounds.Glass(), nullptr);
    EXPECT_TRUE(loader.opens.empty());
}

}  // namespace
}  // namespace cvx::core
