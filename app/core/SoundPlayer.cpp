#include "SoundPlayer.h"

namespace cvx::core {

namespace {

constexpr NoteSpec kNotes[] = {
    {116, 60, 100, 20},  // 5: the "not now" note
    {106, 75, 60, 10},   // 6: a reading that failed its check
    {106, 30, 100, 20},  // 7: a highlighted patch
};

}  // namespace

SoundPlayer::SoundPlayer(const AppSettings& settings, Sounds& sounds, NotePlayer& notes,
                         std::function<void(int ticks)> allowEventsFor)
    : settings_(settings), sounds_(sounds), notes_(notes),
      allowEventsFor_(std::move(allowEventsFor)) {}

const NoteSpec* SoundPlayer::NoteFor(int64_t n) {
    if (n < 5 || n > 7) return nullptr;
    return &kNotes[n - 5];
}

void SoundPlayer::PlaySound(int64_t n) {
    if (n == 2 && !settings_.fSoundOnMeasureStart) return;
    if (n == 0 && !settings_.fSoundOnMeasureEnd) return;

    Sound* sound = nullptr;
    switch (n) {
    case 0:
    case 1: sound = sounds_.ClickSound(); break;
    case 2: sound = sounds_.chicka2(); break;
    case 3: sound = sounds_.Glass(); break;
    case 4: sound = sounds_.GlassDouble(); break;
    default: break;
    }
    if (n >= 0 && n <= 4) {
        // A sound file that could not be opened plays nothing rather than
        // ending the run in the middle of measuring.
        if (sound) sound->Play();
        return;
    }
    if (const NoteSpec* spec = NoteFor(n)) {
        notes_.SetInstrument(spec->instrument);
        notes_.PlayNote(spec->note, spec->velocity);
        if (allowEventsFor_) allowEventsFor_(spec->ticks);
        notes_.PlayNote(spec->note, 0);
    }
}

}  // namespace cvx::core
