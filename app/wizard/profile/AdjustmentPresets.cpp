// The edit page's presets popup: listing the presets folder's files,
// saving the current adjustments as a preset, applying a chosen one, and
// falling back to the first row once the adjustments match no preset.
#include <QSignalBlocker>
#include <algorithm>

#include "Corvex3PrintApp.h"
#include "MeasurementFileList.h"
#include "PresetsFile.h"
#include "ProfilingMainDialog.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoBuildPresetsPopup = 204;
constexpr std::int64_t kLocDoPresetSaveAs = 324;
constexpr std::int64_t kLocDoPresetLoad = 325;

// A preset's name: its file name less the four characters of ".xml".
std::string PresetName(const std::string& fileName) {
    return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

// The folder's items in name order.
std::vector<std::filesystem::path> FolderItems(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> items;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        items.push_back(it->path());
    }
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

void ProfilingMainDialog::DoBuildPresetsPopup() {
    Guarded(fMyModuleNumber, kLocDoBuildPresetsPopup, [&] {
        PopupMenu& popup = PresetsPopup();
        // Filling the popup chooses nothing: with no preset listed, a change
        // of row would otherwise start a save.
        const QSignalBlocker quiet(&popup);
        popup.clear();
        fPresetNumFiles = 0;
        fPresetLastListIndex = 0;
        fPresetFiles.clear();
        if (fXMLPresetsFolder.empty()) {
            popup.AddRow(NVK_21_Strings::k20ErrNoPresetsFolder());
            popup.SetEnabled(false);
            return;
        }
        popup.SetEnabled(true);

        // Only files that read completely as presets are offered.
        for (const std::filesystem::path& item : FolderItems(fXMLPresetsFolder)) {
            std::int64_t count = 0;
            if (UseThisFile(item, NVK_21_Strings::kExtensionXML(), 2, count, -1, kPresetsMode, true,
                            fProfilingHost.DataFiles())) {
                fPresetFiles.push_back(item);
            }
        }
        if (fPresetFiles.empty()) {
            popup.AddRow(NVK_21_Strings::kSaveAs());
            popup.SetListIndex(0);
            return;
        }

        popup.AddRow(NVK_21_Strings::k20ChooseSavePreset());
        popup.insertSeparator(1);
        std::int64_t match = -1;
        for (const std::filesystem::path& file : fPresetFiles) {
            const std::string name = PresetName(file.filename().string());
            popup.AddRow(name);
            if (name == fPresetName) match = fPresetNumFiles;
            ++fPresetNumFiles;
        }
        popup.insertSeparator(popup.count());
        popup.AddRow(NVK_21_Strings::kSaveAs());
        const std::int64_t row = match >= 0 ? match + 2 : 0;
        popup.SetListIndex(static_cast<int>(row));
        fPresetLastListIndex = row;
    });
}

void ProfilingMainDialog::DoPresetHandleSelection(std::int64_t row) {
    // Row -1: the popup was emptied, nothing was chosen.
    if (fOpening || fPresetUpdating || row < 0) return;
    const std::int64_t n = fPresetNumFiles;
    if (n == 0) {
        DoPresetSaveAs();
    } else if (row == 0) {
        // Back to the row shown when the menu opened; a preset row so chosen
        // is applied again.
        PresetsPopup().SetListIndex(static_cast<int>(fPresetLastListIndex));
    } else if (row == 1 || row == n + 2) {
        DoPresetDirty();
    } else if (row >= 2 && row <= n + 1) {
        DoPresetLoad(row - 2);
    } else if (row == n + 3) {
        DoPresetSaveAs();
    }
}

void ProfilingMainDialog::DoPresetDirty() {
    if (fPresetUpdating) return;
    PopupMenu& popup = PresetsPopup();
    if (popup.ListIndex() == 0) return;
    fPresetName = NVK_21_Strings::kHuh();
    fPresetLastListIndex = 0;
    popup.SetListIndex(0);
    popup.update();
}

void ProfilingMainDialog::DoPresetSaveAs() {
    Guarded(fMyModuleNumber, kLocDoPresetSaveAs, [&] {
        cvx::datafiles::DataFileApplication& files = fProfilingHost.DataFiles();
        const std::string fileName =
            cvx::datafiles::DoPresetPrepare(files, fPresetPromptName, NVK_21_Strings::kExtensionXML());
        if (fileName.empty()) {
            DoPresetDirty();
            return;
        }
        fPresetPromptName = PresetName(fileName);
        // The writer tells the user itself when the file cannot be made.
        std::error_code error = std::make_error_code(std::errc::no_such_file_or_directory);
        if (fXMLPresetsFolder.empty()) {
            std::string message = cvx::core::ReplaceAll(NVK_21_Strings::kErrCouldnWriteMeasFile(),
                                                        NVK_21_Strings::kAppNameSub(), App().fAppName);
            App().DoAlert(cvx::core::ReplaceAll(message, "#1", "-1"), false, false);
        } else {
            error = cvx::datafiles::SavePresetsFile(files, fXMLPresetsFolder / fileName);
        }
        if (error) {
            DoPresetDirty();
            return;
        }
        fPresetName = PresetName(fileName);
        fPresetUpdating = true;
        DoBuildPresetsPopup();
        fPresetUpdating = false;
    });
}

void ProfilingMainDialog::DoPresetLoad(std::int64_t index) {
    Guarded(fMyModuleNumber, kLocDoPresetLoad, [&] {
        if (index < 0 || index >= static_cast<std::int64_t>(fPresetFiles.size())) return;
        // A file that went missing or does not open changes nothing and is
        // not reported; one that does not read is reported by the reader.
        cvx::datafiles::LoadPresetsFile(fProfilingHost.DataFiles(), fPresetFiles[static_cast<std::size_t>(index)]);
    });
}

}  // namespace cvx::wizard
