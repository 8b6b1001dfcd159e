// The working-space profiles that come with the application, handed to the
// profiling job, and the rendering intent of the proof previews.
#include "WizardWorkingSpaces.h"

#include <QDir>

#include <array>
#include <system_error>
#include <utility>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoInitWorkingSpaces = 27;
constexpr std::int64_t kLocDoSelectWorkingSpace = 56;

// An empty path gives false without touching the filesystem, and an error from the check also
// gives false.
bool FileThere(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// fVantelProfile replaces fRGBICCProfile only when fUseVantel is set and its file is a regular
// file at the moment of asking; otherwise fRGBICCProfile is returned, even when it is empty.
std::filesystem::path ProfilingWorkingSpace(const WizardRecord& w, const cvx::core::AppSettings& s) {
    return s.fUseVantel && FileThere(w.fVantelProfile) ? w.fVantelProfile : w.fRGBICCProfile;
}

// Preview index 1 picks fVantelProfile if its file is there; any other index, or a missing file,
// gives fAdobeRGBProfile.
std::filesystem::path PreviewWorkingSpace(const WizardRecord& w, const cvx::core::AppSettings& s) {
    return s.fWorkingSpaceForPreviewIndex == 1 && FileThere(w.fVantelProfile) ? w.fVantelProfile
                                                                               : w.fAdobeRGBProfile;
}

// Fills the four profile fields from the working-spaces folder, then alerts and calls DoQuit for
// each role still empty; a field that already held a path is not cleared first, so it counts as
// found even when no file matches.
void ProfilingMainDialog::DoInitWorkingSpaces() {
    Guarded(fMyModuleNumber, kLocDoInitWorkingSpaces, [&] {
        Corvex3PrintApp& app = App();
        const QString folder = app.fFolders ? app.fFolders->fWorkingSpacesFolder : QString();
        // The first equal name, without regard to case, takes the file.
        const std::array<std::pair<std::string, std::filesystem::path*>, 4> wanted{{
            {NVK_21_Strings::kConversionName(), &fConversionProfile},
            {NVK_21_Strings::kAdobeRGBName(), &fAdobeRGBProfile},
            {NVK_21_Strings::kVantelName(), &fVantelProfile},
            {NVK_21_Strings::kRGBICCName(), &fRGBICCProfile},
        }};
        if (!folder.isEmpty()) {
            const QDir dir(folder);
            for (const QFileInfo& item : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                           QDir::Unsorted)) {
                // A directory with a matching name is skipped; among files whose names differ only
                // in case, the one listed last wins, in the folder's unsorted order.
                if (item.isDir()) continue;
                for (const auto& [name, field] : wanted) {
                    if (item.fileName().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
                        *field = item.absoluteFilePath().toStdString();
                        break;
                    }
                }
            }
        }
        const std::array<std::pair<std::string, const std::filesystem::path*>, 4> required{{
            {NVK_21_Strings::kConversionName(), &fConversionProfile},
            {NVK_21_Strings::kAdobeRGBName(), &fAdobeRGBProfile},
            {NVK_21_Strings::kRGBICCName(), &fRGBICCProfile},
            {NVK_21_Strings::kVantelName(), &fVantelProfile},
        }};
        for (const auto& [name, field] : required) {
            if (field->empty()) {
                app.DoAlert(cvx::core::ReplaceAll(NVK_21_Strings::k21ErrMissingFile(), "#1", "\"" + name + "\""),
                            false, false);
                app.DoQuit();
            }
        }
    });
}

bool ProfilingMainDialog::DoSelectWorkingSpace() {
    return Guarded(fMyModuleNumber, kLocDoSelectWorkingSpace, [&] {
        const cvx::core::AppSettings& s = App().fSettings;
        // Throws when there is no profiling job; otherwise returns the job's answer for the same
        // three paths that DoBuildProfile sends.
        if (!fRBProfiler) throw cvx::fw::NilObjectException("no profiling job");
        return fRBProfiler->UseRGBSetup(ProfilingWorkingSpace(*this, s).string(), fConversionProfile.string(),
                                        PreviewWorkingSpace(*this, s).string());
    });
}

void ProfilingMainDialog::IntentPopup_Change() {
    // Changes that arrive while fOpening is set write no preference and redraw nothing.
    if (fOpening) return;
    Corvex3PrintApp& app = App();
    app.fSettings.fPrintPreviewIntent = IntentPopup().ListIndex();
    app.PrefsWrite();
    app.PlaySound(1);
    DoUpdatePreviewImage(false);
}

}  // namespace cvx::wizard
