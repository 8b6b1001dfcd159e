// The proof view's picture pair: the current proof picture as read from its
// file, with the profile embedded in it, and its colour-matched copy that
// the proof canvas paints and the print preview page prints.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "ColourState.h"
#include "Corvex3PrintApp.h"
#include "LcmsHandles.h"
#include "ProfilingMainDialog.h"
#include "ProofPictureFile.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocHasPreviewPictures = 83;
constexpr std::int64_t kLocUnloadPrintPreviews = 64;
constexpr std::int64_t kLocPrintPreview = 48;
constexpr std::int64_t kLocUpdatePreviewImage = 691;
constexpr std::int64_t kProofPreviewTemplate = 15;
constexpr std::int64_t kPrintPreviewTemplate = 16;
constexpr std::int64_t kFullSheet = 5;

bool Exists(const std::filesystem::path& file) {
    return !file.empty() && QFileInfo::exists(QString::fromStdString(file.string()));
}

std::string DescriptionOf(cmsHPROFILE profile) {
    char name[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", name, sizeof name);
    return name;
}

}  // namespace

bool ProfilingMainDialog::DoLoadPrintPreviewImage(std::int64_t index) {
    Corvex3PrintApp& app = App();
    DoUnloadPrintPreviews();

    std::filesystem::path file;
    const bool controlDown = ControlKeyDown();
    if (controlDown && app.fFolders) {
        const std::filesystem::path test =
            QDir(app.fFolders->fSupportAppSuptFolder)
                .filePath(QString::fromStdString(NVK_21_Strings::kPrintTestLargeCPictureName()))
                .toStdString();
        if (Exists(test)) file = test;
    }
    if (file.empty() && index >= 0 && static_cast<std::size_t>(index) < fMatrixFiles.size())
        file = fMatrixFiles[static_cast<std::size_t>(index)];

    // Each picture's conversion follows from its own file alone: a picture
    // without an embedded profile (or a file that is missing) must not be
    // converted as if it carried the profile of the picture before it.
    fTagProfileDataString.clear();
    if (Exists(file)) {
        ProofPictureFile loaded = ReadPictureWithProfile(file);
        fPrintPreviewPicture = loaded.picture;
        if (!fPrintPreviewPicture.isNull()) {
            fTagProfileDataString = std::move(loaded.profileData);
            fMatchedPicture = fPrintPreviewPicture.copy();
        }
    }

    cvx::colour::LcmsTransform& conversion = app.fColour.fTransformConversion;
    conversion.reset();
    if (!fTagProfileDataString.empty()) {
        const std::filesystem::path space = GetWorkingSpaceProfile();
        const cvx::colour::LcmsProfile workingSpace(space.empty() ? nullptr
                                                                  : cmsOpenProfileFromFile(space.c_str(), "r"));
        const cvx::colour::LcmsProfile embedded(cmsOpenProfileFromMem(
            fTagProfileDataString.data(), static_cast<cmsUInt32Number>(fTagProfileDataString.size())));
        // The pictures are decoded to RGB; a profile of another colour space
        // cannot describe them.
        if (workingSpace && embedded && cmsGetColorSpace(embedded.get()) == cmsSigRgbData &&
            DescriptionOf(workingSpace.get()) != DescriptionOf(embedded.get())) {
            conversion = cvx::colour::ColourState::DoMakeTransform(embedded.get(), workingSpace.get());
        }
    }
    return false;
}

void ProfilingMainDialog::DoUpdatePreviewImage(bool reload) {
    Guarded(fMyModuleNumber, kLocUpdatePreviewImage, [&] {
        if (reload) {
            DoUnloadTarget();
            DoLoadPrintPreviewImage(fImageIndex);
            // The proof preview page matches the picture while it is built.
            DoCreateOurTarget(fEmptyColorList, fEmptyLabArray, false, false, 0, true, false,
                              kProofPreviewTemplate, kFullSheet);
        } else {
            DoMatchPreviewPicture(App().fSettings.fSoftProof ? 2 : 0);
        }
        OurProofCanvas().Invalidate();
        DoUpdateSoftProofText();
        OurProofCanvas().SetCursor();
        UpdateProgressStatusBar();
    });
}

void ProfilingMainDialog::DoPrintPreview() {
    Guarded(fMyModuleNumber, kLocPrintPreview, [&] {
        DoLoadPrintPreviewImage(fImageIndex);
        fUseSoftProofCache = true;
        DoCreateOurTarget(fEmptyColorList, fEmptyLabArray, false, false, 0, true, false, kPrintPreviewTemplate,
                          kFullSheet);
        DoPrintTargetWindow();
        fUseSoftProofCache = false;
        DoUpdatePreviewImage(true);
    });
}

void ProfilingMainDialog::DoUnloadPrintPreviews() {
    Guarded(fMyModuleNumber, kLocUnloadPrintPreviews, [&] {
        fPrintPreviewPicture = QImage();
        fMatchedPicture = QImage();
    });
}

bool ProfilingMainDialog::HasPreviewPictures() const {
    return Guarded(fMyModuleNumber, kLocHasPreviewPictures,
                   [&] { return !fPrintPreviewPicture.isNull() && !fMatchedPicture.isNull(); });
}

void ProfilingMainDialog::DoHidePrintPreviewControls() {
    PSPButton().SetVisible(false);
    OurProofCanvas().SetVisible(false);
    IntentText().SetVisible(false);
    IntentPopup().SetVisible(false);
    SoftProofBox().SetVisible(false);
    SoftProofText().SetVisible(false);
    GamutWarningBox().SetVisible(false);
    GamutWarningText().SetVisible(false);
    SoftProofPromptText().SetVisible(false);
}

}  // namespace cvx::wizard
