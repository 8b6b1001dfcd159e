#pragma once
// Adjustment presets as the wizard saves, loads and lists them. The values
// travel between the wizard's controls and a header record; the files are
// written whole and replaced atomically.

#include <filesystem>
#include <system_error>

#include "DataFileHost.h"
#include "XMLInfo.h"

namespace cvx::datafiles {

// The wizard's sixteen slider values and its curve name into `record`.
void CopyPresetsFromWizard(XMLInfo& record, const DataFileWizard& wizard);

// Applies a record that has just been read to the wizard, with
// fPresetUpdating set meanwhile. The eight basic sliders are set only from a
// version 1.0.1 file in the current form; any other file sounds the beep and
// keeps them. Every value is clamped to its slider's range; the curve name
// is not applied.
void ApplyPresetsToWizard(const XMLInfo& record, DataFileApplication& app);

// Saves the wizard's values as the presets file `file` through the
// application's record. On failure the measurement-file write error is shown
// with its code and the old file, if any, is left as it was.
std::error_code SavePresetsFile(DataFileApplication& app, const std::filesystem::path& file);

// Reads `file` into the application's record and, when it reads, applies it.
// False when the file does not open or fails the reading rules (then
// kErrorParsingXML has been shown).
bool LoadPresetsFile(DataFileApplication& app, const std::filesystem::path& file);

// Whether the presets list takes `file`: it reads into a fresh record
// without any message.
bool IsListablePresetsFile(DataFileApplication& app, const std::filesystem::path& file);

}  // namespace cvx::datafiles
