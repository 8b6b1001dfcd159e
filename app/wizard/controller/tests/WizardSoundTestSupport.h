#pragma once
// Sounds as the wizard's tests hear them: each sound played is recorded by
// its file name, and notes are silent.

#include <QFileInfo>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "SoundPlayer.h"
#include "Sounds.h"

namespace cvx::wizard::testing {

struct RecordingSound : cvx::core::Sound {
    RecordingSound(std::vector<std::string>& h, std::string n) : heard(h), name(std::move(n)) {}
    void Play() override { heard.push_back(name); }
    std::vector<std::string>& heard;
    std::string name;
};

struct SilentNotes : cvx::core::NotePlayer {
    void SetInstrument(int) override {}
    void PlayNote(int, int) override {}
};

struct RecordingLoader : cvx::core::SoundLoader {
    explicit RecordingLoader(std::vector<std::string>& h) : heard(h) {}
    std::unique_ptr<cvx::core::Sound> Open(const QString& path) override {
        if (!QFileInfo(path).isFile()) return nullptr;
        return std::make_unique<RecordingSound>(heard, QFileInfo(path).fileName().toStdString());
    }
    std::vector<std::string>& heard;
};

}  // namespace cvx::wizard::testing
