#pragma once
#include <string>

namespace cvx::resgen {
// Writes ClickSound.wav, chicka2.wav, Glass.wav and GlassDouble.wav.
bool WriteSoundFiles(const std::string& folder);
}
