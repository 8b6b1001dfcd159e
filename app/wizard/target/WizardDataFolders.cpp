// The user's data folder and its measurement-file and presets folders. A
// folder is made and filled with the seed files that come with the program
// only on the run that makes it: a folder that exists, even empty, is the
// user's and is never filled again, so no file of the user's is replaced.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "Corvex3PrintApp.h"
#include "FolderTree.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocHookIntoMyFolders = 22;

namespace fs = std::filesystem;

bool IsFolder(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

// Stops the run with the missing-folder message when `folder` is not there.
void QuitIfMissingFolder(Corvex3PrintApp& app, const fs::path& folder) {
    cvx::core::AppHooks hooks;
    hooks.alert = [&app](const std::string& message) { app.DoAlert(message, false, false); };
    hooks.quit = [&app] { app.DoQuit(); };
    const QString path = QString::fromStdString(folder.string());
    cvx::core::DoQuitIfMissingFolder(hooks, IsFolder(folder) ? path : QString(), path);
}

bool EndsInXMLExtension(const std::string& name) {
    const std::string extension = NVK_21_Strings::kExtensionXML();
    if (name.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

std::size_t ItemCount(const fs::path& folder) {
    std::error_code ec;
    std::size_t count = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++count;
    return count;
}

// Makes `folder` and copies the seed folder's data files into it, the
// folder's own items only. A seed that cannot be copied is passed over.
void MakeAndSeed(const fs::path& folder, const fs::path& seed) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec || !IsFolder(seed)) return;
    for (fs::directory_iterator it(seed, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (!EndsInXMLExtension(name) || !it->is_regular_file(kind)) continue;
        std::error_code copy;
        fs::copy_file(it->path(), folder / name, fs::copy_options::skip_existing, copy);
    }
}

}  // namespace

void ProfilingMainDialog::DoHookIntoMyFolders() {
    Guarded(fMyModuleNumber, kLocHookIntoMyFolders, [&] {
        Corvex3PrintApp& app = App();
        const cvx::core::FolderTree& folders = cvx::fw::Deref(app.fFolders.get());
        const std::string dataName = NVK_21_Strings::kXMLMainFolderName();
        const std::string printName = NVK_21_Strings::kXMLUserFolderName();
        const std::string presetsName = NVK_21_Strings::kXMLPresetsFolderName();

        fXMLMainFolder = folders.fDataFolder.toStdString();
        QuitIfMissingFolder(app, fXMLMainFolder);
        fXMLUserFolder = fXMLMainFolder / printName;

        // The former application's measurement files go with the user when
        // there are some; else the program's own seed files.
        const fs::path appFolder = folders.fAppFolder.toStdString();
        fs::path seed = appFolder / dataName / printName;
        if (!folders.fOldPreferencesFolder.isEmpty()) {
            const fs::path former = fs::path(folders.fOldPreferencesFolder.toStdString()) / dataName / printName;
            if (IsFolder(former) && ItemCount(former) > 1) seed = former;
        }
        if (!IsFolder(fXMLUserFolder)) MakeAndSeed(fXMLUserFolder, seed);
        QuitIfMissingFolder(app, fXMLUserFolder);
        // Save as template writes into this folder; with the folder there,
        // the printer-description page offers it.
        PLSaveAsTemplate().SetVisible(true);

        fXMLPresetsFolder = fXMLMainFolder / presetsName;
        const fs::path presetsSeed = appFolder / dataName / presetsName;
        QuitIfMissingFolder(app, presetsSeed);
        if (!IsFolder(fXMLPresetsFolder)) MakeAndSeed(fXMLPresetsFolder, presetsSeed);
    });
}

std::filesystem::path ProfilingMainDialog::GetXMLFolder(std::int64_t) const {
    return fXMLMainFolder / NVK_21_Strings::kXMLUserFolderName();
}

}  // namespace cvx::wizard
