#pragma once
// The application's numbered feedback sounds (PlaySound):
//   0 click (when "Sound on measurement end" is on), 1 click,
//   2 chicka (when "Sound on measurement start" is on), 3 glass,
//   4 double glass, 5..7 notes held for a number of ticks; others: nothing.
// The notes block their caller for their length while events keep running.

#include <cstdint>
#include <functional>

#include "AppSettings.h"
#include "Sounds.h"

namespace cvx::core {

// Plays single notes (MIDI numbering, 60 = middle C) on an instrument; a
// velocity of 0 ends the note.
class NotePlayer {
public:
    virtual ~NotePlayer() = default;
    virtual void SetInstrument(int instrument) = 0;
    virtual void PlayNote(int note, int velocity) = 0;
};

struct NoteSpec {
    int instrument;
    int note;
    int velocity;
    int ticks;  // 1/60 s
};

class SoundPlayer {
public:
    // `allowEventsFor(ticks)` waits while the main thread keeps handling
    // events (the application's AllowEventsFor).
    SoundPlayer(const AppSettings& settings, Sounds& sounds, NotePlayer& notes,
                std::function<void(int ticks)> allowEventsFor);

    void PlaySound(int64_t n);

    // The note of feedback sounds 5 to 7.
    static const NoteSpec* NoteFor(int64_t n);

private:
    const AppSettings& settings_;
    Sounds& sounds_;
    NotePlayer& notes_;
    std::function<void(int)> allowEventsFor_;
};

}  // namespace cvx::core
