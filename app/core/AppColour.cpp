// The application object's display colour management: the colour state built
// at the end of start-up, and the picture conversions of the wizard's
// previews.
#include <QDir>
#include <QWindow>

#include "Corvex3PrintApp.h"
#include "PictureMatcher.h"
#include "ProfileFolders.h"
#include "TextCatalogue.h"

// The display profile is read for the wizard's window. With no wizard, the window is null.
void Corvex3PrintApp::DoColorSettings() {
    const QWindow* window = fProfilingMainDialog ? fProfilingMainDialog->windowHandle() : nullptr;
    cvx::colour::ProfileFolders profiles;
    // An empty result leaves the display conversions as sRGB's.
    DoColorSettings(profiles.DoGetDisplayProfileFolderItem(window));
}

void Corvex3PrintApp::DoColorSettings(const QString& displayProfileFile) {
    // The wizard's RGB conversion working space is the RGB.icc of the
    // working-spaces folder.
    QString conversionRGB;
    // The RGB working space is set only when the wizard, the folder tree and its working-spaces
    // folder all exist. Otherwise it is passed on empty.
    if (fProfilingMainDialog && fFolders && !fFolders->fWorkingSpacesFolder.isEmpty()) {
        conversionRGB = QDir(fFolders->fWorkingSpacesFolder)
                            .filePath(QString::fromStdString(NVK_21_Strings::kRGBICCName()));
    }
    // The colour state is rebuilt from the display profile file and the optional RGB working
    // space.
    fColour.DoColorSettings(displayProfileFile, conversionRGB);
}

cvx::colour::PictureMatcher& Corvex3PrintApp::PictureConversions() {
    // The matcher is built on first use and kept for every later conversion.
    if (!fPictureMatcher) {
        fPictureMatcher = std::make_unique<cvx::colour::PictureMatcher>(
            fColour,
            [this](const QString& message) { DoAlert(message.toStdString(), false, false); },
            // The wizard's gamut-warning box holds fGamutWarning; a soft proof
            // needs the wizard.
            [this] {
                // Deref is applied to the wizard before the setting is read, so a soft proof
                // without a wizard goes no further.
                cvx::fw::Deref(fProfilingMainDialog.get());
                return fSettings.fGamutWarning;
            },
            [this] {
                const auto& c = fSettings.fGamutWarningColor;
                // The preview intent is passed as an int. The warning colour's red, green and blue
                // settings are packed into a QRgb.
                return cvx::colour::PictureMatcher::PreviewSettings{
                    static_cast<int>(fSettings.fPrintPreviewIntent), qRgb(c.red, c.green, c.blue)};
            });
    }
    return *fPictureMatcher;
}

void Corvex3PrintApp::DoMakePictureUsingDisplayProfile(const QImage& source, QImage& result,
                                                       cmsHPROFILE sourceProfile,
                                                       cmsHPROFILE displayProfile) {
    // Every conversion below goes through PictureConversions so the matcher exists first.
    PictureConversions().DoMakePictureUsingDisplayProfile(source, result, sourceProfile, displayProfile);
}

bool Corvex3PrintApp::DoMakePictureUsingPrinterProfile(const QImage& source, QImage& result,
                                                       cmsHPROFILE sourceProfile,
                                                       cmsHPROFILE printerProfile) {
    return PictureConversions().DoMakePictureUsingPrinterProfile(source, result, sourceProfile,
                                                                 printerProfile);
}

bool Corvex3PrintApp::DoMakePictureUsingProofingTransform(const QImage& source, QImage& result,
                                                          cmsHPROFILE inputProfile,
                                                          cmsHPROFILE outputProfile,
                                                          cmsHPROFILE proofingProfile) {
    return PictureConversions().DoMakePictureUsingProofingTransform(source, result, inputProfile,
                                                                    outputProfile, proofingProfile);
}
