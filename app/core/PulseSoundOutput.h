#pragma once
// The real sound output: one playback stream on the desktop's sound server
// (PulseAudio's simple API; PipeWire serves it too), owned by one output
// thread. The sound files and the notes are turned into the stream's one
// format when they are opened; playing only hands their samples to that
// thread, which mixes what plays and writes it in small pieces, so a click
// sounds as the reading arrives.
//
// The thread starts and connects at the first play. A server that cannot be
// reached means silence, and the connection is tried again at most every few
// seconds; nothing fails. The thread never touches Qt and no event loop is
// needed. The output may be released before or after its sounds and note
// player, while they play or before anything played: release stops the
// thread and joins it within a short bounded time; sounds started after it
// play nothing.

#include <memory>
#include <string>

#include "SoundPlayer.h"
#include "Sounds.h"

namespace cvx::core {

class PulseSoundOutput {
public:
    // `server`: the server's address; empty: the user's own (PULSE_SERVER or
    // the session's server).
    explicit PulseSoundOutput(std::string server = {});
    ~PulseSoundOutput();
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    // Opens sound files that play here. A new start of a sound cuts its own
    // previous start; different sounds and the notes overlap.
    std::unique_ptr<SoundLoader> MakeSoundLoader();
    // The note player of the feedback sounds, playing here; a new note, or
    // the end of one, cuts the note before.
    std::unique_ptr<NotePlayer> MakeNotePlayer();

    class Mixer;

private:
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace cvx::core
