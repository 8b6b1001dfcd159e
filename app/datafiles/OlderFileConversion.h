#pragma once
// Rewrites a measurement data file of an older version (decimal patch
// values) in the current version, in its place. The new header is built from
// the file's own values (printer description, date, chart kind, profile
// name, show-edits switch, profile location and precision, sliders), never
// from whatever the user has open in the application, so converting a file
// cannot give it someone else's description. Older versions hold no
// reference colours; the caller gives them (the measured white and black).
// The file is replaced atomically: on any error it is left as it was.

#include <filesystem>
#include <span>
#include <system_error>

#include "DataFileHost.h"
#include "LabColor.h"

namespace cvx::datafiles {

// `labs` are the file's patches as just read. Returns the error; 0 when the
// file was rewritten. The file is read once more for its header; a header
// that does not read as before (the file changed meanwhile) gives
// std::errc::io_error and nothing is written.
std::error_code ConvertOlderDataFile(const std::filesystem::path& file, DataFileApplication& app,
                                     std::span<const LabColor> labs, const LabColor& refWhite,
                                     const LabColor& refBlack);

}  // namespace cvx::datafiles
