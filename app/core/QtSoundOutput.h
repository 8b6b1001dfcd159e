#pragma once
// The real sound output: sound files decoded here and notes synthesised,
// both played through an audio sink of the default output. Needs a running
// QCoreApplication. Without an audio output nothing plays and nothing fails.

#include <memory>

#include "SoundPlayer.h"
#include "Sounds.h"

namespace cvx::core {

std::unique_ptr<SoundLoader> MakeQtSoundLoader();
std::unique_ptr<NotePlayer> MakeQtNotePlayer();

}  // namespace cvx::core
