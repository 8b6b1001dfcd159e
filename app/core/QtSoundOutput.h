#pragma once
// The real sound output: sound files through Qt Multimedia's QSoundEffect,
// notes synthesised and played through an audio sink. Needs a running
// QCoreApplication.

#include <memory>

#include "SoundPlayer.h"
#include "Sounds.h"

namespace cvx::core {

std::unique_ptr<SoundLoader> MakeQtSoundLoader();
std::unique_ptr<NotePlayer> MakeQtNotePlayer();

}  // namespace cvx::core
