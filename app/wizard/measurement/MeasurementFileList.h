#pragma once
// The measurement-file lists of the wizard, the tool dialogs and the
// information editor: one row a file of the measurement-file folder, in name
// order, filtered by name alone or, when asked to screen, by each file's
// header (patch count and chart kind). The wizard window's
// DoBuildXMLFilesPopup works out the name to choose and calls the builder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataFileHost.h"
#include "Framework.h"
#include "XMLInfo.h"

namespace cvx::wizard {

// Chart-kind filter values with a meaning of their own.
inline constexpr std::int64_t kAnyTemplate = -1;
inline constexpr std::int64_t kGraysTemplate = 7;       // template 7 with 238 patches
inline constexpr std::int64_t kColourTemplates = 99;    // templates 2, 3, 4, 5 and 10
inline constexpr std::int64_t kPresetsMode = 100;       // adjustment presets files
inline constexpr std::int64_t kGraysPatchCount = 238;
inline constexpr std::int64_t kPresetsPatchCount = 2363;

// Decides for one file. `count` receives the header's patch count when the
// screening reaches the header. Hidden files (a leading full stop) and
// anything but a regular file are refused. A file that cannot be opened
// while screening is alerted through `app` and refused.
bool UseThisFile(const std::filesystem::path& file, const std::string& extension, std::int64_t reserved,
                 std::int64_t& count, std::int64_t patchFilter, std::int64_t templateFilter, bool screen,
                 cvx::datafiles::DataFileApplication& app);

// What one list is built from.
struct MeasurementFileListRequest {
    std::filesystem::path folder{};
    // The row whose text equals this (letter case ignored) is chosen; the
    // last of several; empty chooses row 0.
    std::string preferredName{};
    std::int64_t patchFilter = -1;
    std::int64_t templateFilter = kAnyTemplate;
    bool screen = false;
    // Runs when the preferred row was chosen, before the row is selected.
    std::function<void()> onPreferredChosen{};
};

// The files the request lists, in row order; `fNumColors` as screening
// read it (0 without screening).
std::vector<cvx::datafiles::XMLPopupItem> ListXMLFiles(const MeasurementFileListRequest& request,
                                                       cvx::datafiles::DataFileApplication& app);

// The row name a wizard's list builder prefers, a later rule replacing an
// earlier one: with `preselect` the remembered grays name (template filter
// 7) or page-6 name; the current measurement file's name when given; the
// name of a file the application is switching to when given.
std::string PreferredRowName(bool preselect, std::int64_t templateFilter, const std::string& pageSixName,
                             const std::string& graysName, const std::string& measFileName,
                             const std::string& quickSwitchName);

// Fills `popup` and `list` from the folder: one row a file, its name less its
// last four characters; or the single disabled row "-- No Data Files --".
// `count` and `index` are written before the row is selected, so a change
// handler that compares the selected row with its own index finds them
// equal. Returns the number of files listed.
std::int64_t BuildXMLFilesPopup(const MeasurementFileListRequest& request, cvx::fw::PopupMenu& popup,
                                std::vector<cvx::datafiles::XMLPopupItem>& list, std::int64_t& count,
                                std::int64_t& index, cvx::datafiles::DataFileApplication& app);

}  // namespace cvx::wizard
