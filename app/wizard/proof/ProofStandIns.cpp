// Minimal bodies of the profile build, naming and page-setup steps that the
// proof view calls, kept in this one file so that they give way to the save
// page's and the print page's own when those land.
#include <QDir>
#include <QFileInfo>

#include "AtomicFile.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

void ProfilingMainDialog::DoInitWorkingSpaces() {
    const QDir folder(App().fFolders ? App().fFolders->fWorkingSpacesFolder : QString());
    const auto file = [&](const std::string& name) {
        return std::filesystem::path(folder.filePath(QString::fromStdString(name)).toStdString());
    };
    fConversionProfile = file(NVK_21_Strings::kConversionName());
    fAdobeRGBProfile = file(NVK_21_Strings::kAdobeRGBName());
    fRGBICCProfile = file(NVK_21_Strings::kRGBICCName());
    fVantelProfile = file(NVK_21_Strings::kVantelName());
}

void ProfilingMainDialog::DoSetupProfileName(bool useTempName) {
    if (useTempName) {
        fProfileName = App().fTempProfileName + NVK_21_Strings::kExtensionICC();
        fOverwriteHasBeenWarned = true;
    }
}

void ProfilingMainDialog::DoSelectProfileName(bool, bool) {
    const Corvex3PrintApp& app = App();
    const QString folder = app.fFolders ? (app.fSettings.fOSXAllUsers ? app.fFolders->fSystemProfilesFolder
                                                                      : app.fFolders->fUserProfilesFolder)
                                        : QString();
    fUserCancel = folder.isEmpty() || fProfileName.empty();
    if (fUserCancel) return;
    QDir().mkpath(folder);
    fDestProfileAbsolutePath = QDir(folder).filePath(QString::fromStdString(fProfileName)).toStdString();
    fDestProfileNativePath = fDestProfileAbsolutePath;
    fGotProfileName = true;
}

std::int64_t ProfilingMainDialog::DoBuildProfile() {
    std::int64_t status = -1;
    if (fRBProfiler && !fDestProfileAbsolutePath.empty()) {
        cvx::profiling::ByteBuffer nameBlock(256, 0);
        const std::size_t n = std::min<std::size_t>(fProfileName.size(), 255);
        nameBlock[0] = static_cast<std::uint8_t>(n);
        std::copy_n(fProfileName.begin(), n, nameBlock.begin() + 1);
        const std::uint8_t* data = nullptr;
        std::uint64_t size = 0;
        status = fRBProfiler->BuildProfile(1, 0, 0, 0, 0, 0, 0, 0, 0, true, true, nameBlock,
                                           GetProfilingWorkingSpaceAbsolutePath(), fConversionProfile.string(),
                                           GetWorkingSpaceProfileAbsolutePath(), fRefWhiteLab, fRefBlackLab, data,
                                           size);
        if (data != nullptr && size > 0) {
            const std::string_view bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
            if (!cvx::datafiles::WriteFileAtomically(fDestProfileAbsolutePath, bytes))
                fPrinterProfile = fDestProfileAbsolutePath;
            fRBProfiler->FreeProfileMem();
        }
    }
    if (!fSkipCorvexProof) DoPageCorvexProof();
    return status;
}

void ProfilingMainDialog::BuildButton_Action() { DoBuildProfile(); }

bool ProfilingMainDialog::DoOurPageSetup() { return App().DoPageSetup(); }

void ProfilingMainDialog::DoPrintTargetWindow() {
    if (fOurTargetWindow) fOurTargetWindow->DoPrint();
}

void ProfilingMainDialog::IntentPopup_Change() {
    if (fOpening) return;
    Corvex3PrintApp& app = App();
    app.fSettings.fPrintPreviewIntent = IntentPopup().ListIndex();
    app.PrefsWrite();
    app.PlaySound(1);
    DoUpdatePreviewImage(false);
}

}  // namespace cvx::wizard
