#pragma once
// The four feedback sound files of the resources folder, each opened at its
// first request and kept for the rest of the run. A sound is tried once: a
// file that is missing or does not open stays missing (nullptr).

#include <QString>
#include <array>
#include <memory>

namespace cvx::core {

// One opened sound.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void Play() = 0;  // starts it; does not wait
};

// Opens sound files; nullptr when the file cannot be opened as a sound.
class SoundLoader {
public:
    virtual ~SoundLoader() = default;
    virtual std::unique_ptr<Sound> Open(const QString& path) = 0;
};

class Sounds {
public:
    enum Id { kClick, kChicka, kGlass, kGlassDouble, kCount };

    // `resourcesFolder`: the application's resources folder (none: no sounds).
    Sounds(QString resourcesFolder, SoundLoader& loader);

    Sound* ClickSound() { return Get(kClick); }
    Sound* chicka2() { return Get(kChicka); }
    Sound* Glass() { return Get(kGlass); }
    Sound* GlassDouble() { return Get(kGlassDouble); }
    Sound* Get(Id id);

    static const char* FileName(Id id);

private:
    QString folder_;
    SoundLoader& loader_;
    std::array<bool, kCount> loaded_{};
    std::array<std::unique_ptr<Sound>, kCount> kept_;
};

}  // namespace cvx::core
