/*
 * Gets the four feedback sounds by id. The first request builds the path from the resources folder
 * and the file-name table and asks the loader to open it. The result, including null, is kept for
 * every later call.
 */
#include "Sounds.h"

#include <QDir>

namespace cvx::core {

Sounds::Sounds(QString resourcesFolder, SoundLoader& loader)
    : folder_(std::move(resourcesFolder)), loader_(loader) {}

const char* Sounds::FileName(Id id) {
    static constexpr const char* kNames[kCount] = {"ClickSound.wav", "chicka2.wav", "Glass.wav",
                                                   "GlassDouble.wav"};
    return kNames[id];
}

Sound* Sounds::Get(Id id) {
    if (loaded_[id]) return kept_[id].get();
    loaded_[id] = true;  // set before the attempt: one try per run
    // Without a folder the slot stays null but is still marked loaded, so later calls return null
    // without touching the loader.
    if (folder_.isEmpty()) return nullptr;
    kept_[id] = loader_.Open(QDir(folder_).filePath(QString::fromLatin1(FileName(id))));
    return kept_[id].get();
}

}  // namespace cvx::core
