/*
 * Finds the measurement files in a folder and fills a popup menu with them. BuildXMLFilesPopup
 * gets its list from ListXMLFiles, which walks FolderItems in sorted order and keeps each file
 * that UseThisFile accepts, together with its patch count. It then adds one row per file, with the
 * last four characters of the name removed, or a single disabled row when no file is accepted.
 * PreferredRowName chooses the name to select, and the popup's handler is told only of that final
 * selection.
 */
#include "MeasurementFileList.h"

#include <algorithm>
#include <fstream>

#include <QSignalBlocker>

#include "TextCatalogue.h"
#include "TextLineReader.h"
#include "TextMatching.h"
#include "XMLInfo.h"

namespace cvx::wizard {

namespace {

using cvx::datafiles::XMLPopupItem;

// A case-insensitive check of the name's ending; an empty extension never matches.
bool EndsWithNoCase(const std::string& name, const std::string& extension) {
    if (extension.empty() || name.size() < extension.size()) return false;
    return cvx::datafiles::text::EqualsNoCase(std::string_view(name).substr(name.size() - extension.size()),
                                        extension);
}

// A positive filter other than presets works as follows: the colour filter allows templates 2, 3,
// 4, 5 and 10; any other filter needs an exact template match, and the grays template also needs
// the grays patch count. A filter of -2 or below refuses only the template equal to its negation,
// so -7 refuses template 7. Filters 0 and -1 refuse nothing.
bool TemplateRefused(std::int64_t filter, std::int64_t templateNumber, std::int64_t count) {
    if (filter >= 1 && filter != kPresetsMode) {
        if (filter == kColourTemplates) {
            static constexpr std::int64_t kColours[] = {2, 3, 4, 5, 10};
            return std::find(std::begin(kColours), std::end(kColours), templateNumber) == std::end(kColours);
        }
        if (templateNumber != filter) return true;
        return filter == kGraysTemplate && count != kGraysPatchCount;
    }
    return filter <= -2 && templateNumber == -filter;
}

// The folder's files in name order, so that every list of the same folder
// numbers its rows alike.
std::vector<std::filesystem::path> FolderItems(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> items;
    std::error_code ec;
    if (folder.empty()) return items;
    // A folder that cannot be read ends the walk at the first error and returns whatever was
    // gathered before it.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        items.push_back(it->path());
    }
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

// Without screening, any regular file with the extension whose name does not start with "." is
// accepted, and count is left untouched. With screening, the file's header (or its presets) is
// read to set count, and the patch and template filters are then applied.
bool UseThisFile(const std::filesystem::path& file, const std::string& extension, std::int64_t /*reserved*/,
                 std::int64_t& count, std::int64_t patchFilter, std::int64_t templateFilter, bool screen,
                 cvx::datafiles::DataFileApplication& app) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const std::string name = file.filename().string();
    // A name beginning with "." is invisible here, and so are the temporary
    // files a save writes beside the file it replaces: one that a crash left
    // behind is never listed, whatever its ending.
    if (!EndsWithNoCase(name, extension) || name.front() == '.') return false;
    if (!screen) return true;

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A file that cannot be opened raises an alert and is skipped.
        app.Alert(NVK_21_Strings::kErrWhileScreeningXML());
        return false;
    }
    cvx::datafiles::XMLInfo header(app);
    cvx::datafiles::TextLineReader reader(in);
    const bool presets = templateFilter == kPresetsMode;
    if (presets) {
        const bool read = header.ReadPresetsFromFile(reader, false);
        // In presets mode, count becomes kPresetsPatchCount when the presets are read and 0 when
        // they are not, and the file is refused.
        count = read ? kPresetsPatchCount : 0;
        if (!read) return false;
    } else {
        count = header.ReadHeaderFromFile(reader, false);
    }
    // A header that reports fewer than one patch is accepted without the checks below.
    if (count < 1) return true;
    bool refused = !presets && header.HasDecimalValues();
    refused = refused || count == 226;
    // A positive patchFilter needs an exact count; for example, a filter of 729 refuses a file
    // with 225 patches.
    refused = refused || (patchFilter > 0 && patchFilter != count);
    refused = refused || TemplateRefused(templateFilter, header.fTemplate, count);
    return !refused;
}

std::vector<XMLPopupItem> ListXMLFiles(const MeasurementFileListRequest& request,
                                       cvx::datafiles::DataFileApplication& app) {
    const std::string extension = NVK_21_Strings::kExtensionXML();
    std::vector<XMLPopupItem> accepted;
    // Not reset between files: without screening every row keeps 0.
    std::int64_t noted = 0;
    for (const std::filesystem::path& item : FolderItems(request.folder)) {
        if (UseThisFile(item, extension, 0, noted, request.patchFilter, request.templateFilter, request.screen,
                        app)) {
            accepted.push_back({item, noted});
        }
    }
    return accepted;
}

// Later sources override earlier ones: a quick-switch name beats the measurement file's name,
// which beats the preselected page-six or grays name. When all are empty, the result is empty.
std::string PreferredRowName(bool preselect, std::int64_t templateFilter, const std::string& pageSixName,
                             const std::string& graysName, const std::string& measFileName,
                             const std::string& quickSwitchName) {
    std::string name;
    if (preselect) name = templateFilter == kGraysTemplate ? graysName : pageSixName;
    if (!measFileName.empty()) name = measFileName;
    if (!quickSwitchName.empty()) name = quickSwitchName;
    return name;
}

std::int64_t BuildXMLFilesPopup(const MeasurementFileListRequest& request, cvx::fw::PopupMenu& popup,
                                std::vector<XMLPopupItem>& list, std::int64_t& count, std::int64_t& index,
                                cvx::datafiles::DataFileApplication& app) {
    list.clear();
    std::vector<XMLPopupItem> accepted = ListXMLFiles(request, app);

    std::int64_t candidate = -1;
    // The rows change quietly; only the final selection reaches the handler.
    QSignalBlocker quiet(&popup);
    popup.clear();
    if (!accepted.empty()) {
        for (std::size_t k = 0; k < accepted.size(); ++k) {
            const std::string name = accepted[k].fFolderItem.filename().string();
            // Removes the last four characters, so "Chart.xml" becomes "Chart"; a name shorter
            // than four characters becomes empty.
            const std::string row = name.substr(0, name.size() - std::min<std::size_t>(4, name.size()));
            popup.AddRow(row);
            // If several rows match the preferred name, the last one wins.
            if (!request.preferredName.empty() && cvx::datafiles::text::EqualsNoCase(row, request.preferredName)) {
                candidate = static_cast<std::int64_t>(k);
            }
        }
        list = std::move(accepted);
        popup.SetEnabled(true);
    } else {
        popup.AddRow(NVK_21_Strings::kNoDataFiles());
        popup.SetEnabled(false);
    }

    // Signals are unblocked before SetListIndex so that the handler receives the final selection.
    quiet.unblock();
    count = static_cast<std::int64_t>(list.size());
    index = 0;
    // The preferred row is chosen, and onPreferredChosen called, only when a row matched and the
    // popup is enabled; otherwise row 0 is selected.
    if (candidate >= 0 && popup.Enabled()) {
        index = candidate;
        if (request.onPreferredChosen) request.onPreferredChosen();
    }
    popup.SetListIndex(static_cast<int>(index));
    // Returns the number of accepted files, which is 0 when the popup holds only the "no data
    // files" row.
    return count;
}

}  // namespace cvx::wizard
