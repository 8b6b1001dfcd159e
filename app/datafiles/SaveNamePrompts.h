#pragma once
// The six save-name prompts of the application and its date stamp. A prompt
// only settles a name: it proposes one, lets the user edit it, completes the
// extension, cleans it by the file-name rules and asks before an existing
// file is replaced. The caller creates or replaces the file.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "DataFileHost.h"

namespace cvx::datafiles {

// The complete file name, extension included, to create in the prompt's
// folder; empty when the user cancelled (or the name was refused).
// `extension` carries its full stop (".xml", ".txt").
std::string DoSavePrepare(DataFileApplication& app, SaveNamePrompt prompt, std::string_view proposedName,
                          std::string_view extension);

inline std::string DoExportPrepare(DataFileApplication& app, std::string_view name, std::string_view ext) {
    return DoSavePrepare(app, SaveNamePrompt::Export, name, ext);
}
inline std::string DoAveragePrepare(DataFileApplication& app, std::string_view name, std::string_view ext) {
    return DoSavePrepare(app, SaveNamePrompt::Average, name, ext);
}
inline std::string DoInfoSavePrepare(DataFileApplication& app, std::string_view name, std::string_view ext) {
    return DoSavePrepare(app, SaveNamePrompt::InfoSave, name, ext);
}
inline std::string DoPresetPrepare(DataFileApplication& app, std::string_view name, std::string_view ext) {
    return DoSavePrepare(app, SaveNamePrompt::Preset, name, ext);
}
inline std::string DoSaveTemplatePrepare(DataFileApplication& app, std::string_view name, std::string_view ext) {
    return DoSavePrepare(app, SaveNamePrompt::SaveTemplate, name, ext);
}
inline std::string DoMergePrepare(DataFileApplication& app, std::string_view name, std::string_view ext) {
    return DoSavePrepare(app, SaveNamePrompt::Merge, name, ext);
}

// The folder a prompt looks in for an existing file: the export folder, the
// presets folder or the measurement-file folder; empty when there is none.
std::filesystem::path SavePromptFolder(DataFileApplication& app, SaveNamePrompt prompt);

// The short date, ", " and the short time of `when` in the C library's
// current time locale (the application sets it from the system's).
std::string ShortDateTimeText(std::time_t when);

// Sets the application's date stamp (fDate) to the moment `now`.
void DoRefreshAppDate(DataFileApplication& app, std::time_t now = std::time(nullptr));

}  // namespace cvx::datafiles
