// The temporary profile that the proof view is built into before the user
// has named one: one file a run, created exclusively in the colour-profile
// folder, removed when the run quits; files that a crashed run left behind
// are removed at the next start.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#include "Corvex3PrintApp.h"
#include "MeasurementFileCommands.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "WizardProfileFolders.h"

namespace cvx::wizard {

namespace {

// Draws for a name another program already holds before giving up; the
// name check then reports the folder.
constexpr int kClaimAttempts = 64;

}  // namespace

void ProfilingMainDialog::DoSetupProfileName(bool useTempName) {
    std::string name;
    if (useTempName) {
        ClaimTempProfile();
        name = App().fTempProfileName;
        fOverwriteHasBeenWarned = true;
    } else {
        name = fProfileName.empty() ? fSourceFileName : fProfileName;
    }
    if (name.size() >= 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
    fProfileName = name;
}

void ProfilingMainDialog::ClaimTempProfile() {
    Corvex3PrintApp& app = App();
    const bool allUsers = app.fSettings.fOSXAllUsers;
    const cvx::colour::ProfileFolders folders = RunProfileFolders();
    const QString folder = folders.DoGetSystemProfilesFolder(allUsers ? cvx::colour::ProfileFolders::kLocalDomain
                                                                      : cvx::colour::ProfileFolders::kUserDomain);
    if (folder.isEmpty()) return;
    if (!allUsers) QDir().mkpath(folder);

    std::random_device entropy;
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        const std::filesystem::path file =
            std::filesystem::path(folder.toStdString()) / (app.fTempProfileName + NVK_21_Strings::kExtensionICC());
        std::error_code ec;
        const bool ours = std::find(fClaimedTempProfiles.begin(), fClaimedTempProfiles.end(), file) !=
                          fClaimedTempProfiles.end();
        if (ours && std::filesystem::exists(file, ec)) return;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            if (!ours) fClaimedTempProfiles.push_back(file);
            return;
        }
        if (errno != EEXIST) return;
        // Someone else's file: this run takes other digits.
        app.fTempProfileName = cvx::datafiles::MeasurementFileCommands::FormatTempProfileName(entropy());
    }
}

void ProfilingMainDialog::DoDeleteTempProfile() {
    fOverwriteHasBeenWarned = true;
    // Only the files this run made are removed: a file of the same name
    // that another program put there is none of the run's business.
    for (const std::filesystem::path& file : fClaimedTempProfiles) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    fClaimedTempProfiles.clear();
}

void ProfilingMainDialog::DoRemoveStaleTempProfiles() {
    const cvx::colour::ProfileFolders folders = RunProfileFolders();
    const uid_t me = ::geteuid();
    for (const int domain : {cvx::colour::ProfileFolders::kUserDomain, cvx::colour::ProfileFolders::kLocalDomain}) {
        const QString folder = folders.DoGetSystemProfilesFolder(domain);
        if (folder.isEmpty()) continue;
        std::error_code ec;
        std::filesystem::directory_iterator items(folder.toStdString(), ec);
        if (ec) continue;
        for (const std::filesystem::directory_entry& item : items) {
            if (!IsTempProfileFileName(item.path().filename().string())) continue;
            struct stat info {};
            if (::lstat(item.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
            // The shared folder may hold another user's running proof view.
            if (info.st_uid != me) continue;
            std::error_code ignored;
            std::filesystem::remove(item.path(), ignored);
        }
    }
}

}  // namespace cvx::wizard
