// The 21 proof pictures as a two-level matrix (overview, four quadrant
// pictures, sixteen single images), the zoom by clicks on the proof canvas,
// and the matching of the current picture by a matching command.
#include <QDir>

#include "Corvex3PrintApp.h"
#include "LcmsHandles.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocMatchPreviewPicture = 79;
constexpr std::int64_t kSingleImage = 999;

// Quadrant q is index q; image k of quadrant q is index 4q + k; quarters
// are numbered 1 top left, 2 top right, 3 bottom left, 4 bottom right.
constexpr const char* kMatrixFileNames[21] = {
    "Matrix(All).jpg",        "SaturatedColors(q1).jpg", "Skintones(q2).jpg",
    "Landscapes&Gradients(q3).jpg", "Black&White(q4).jpg",     "Colors(q1i1).jpg",
    "Pottery(q1i2).jpg",      "CorvexCheckr(q1i3).jpg",  "Fabric(q1i4).jpg",
    "PortraitColor(q2i1).jpg", "GirlWithOrchids(q2i2).jpg", "Cuba(q2i3).jpg",
    "Reflections(q2i4).jpg",  "StoneUrn(q3i1).jpg",      "AdobeChurch(q3i2).jpg",
    "Sunrise(q3i3).jpg",      "Landscape(q3i4).jpg",     "B&Wportrait(q4i1).jpg",
    "Infinity(q4i2).jpg",     "ScooterB&W(q4i3).jpg",    "B&WTestImage(q4i4).jpg",
};

// A profile file opened afresh; none when it cannot be read as a profile.
cvx::colour::LcmsProfile OpenProfile(const std::filesystem::path& file) {
    if (file.empty()) return {};
    return cvx::colour::LcmsProfile(cmsOpenProfileFromFile(file.c_str(), "r"));
}

}  // namespace

void ProfilingMainDialog::DoBuildMatrixArray() {
    const QDir proof(App().fFolders ? App().fFolders->fProofFolder : QString());
    fMatrixFiles.assign(std::size(kMatrixFileNames), {});
    for (std::size_t i = 0; i < std::size(kMatrixFileNames); ++i)
        fMatrixFiles[i] = proof.filePath(QString::fromUtf8(kMatrixFileNames[i])).toStdString();
    fImageGrid = 0;
    fImageIndex = 0;
}

void ProfilingMainDialog::DoMouseClickInQuadrant(int quadrant) {
    DoGetImageIndex(quadrant);
    DoUpdatePreviewImage(true);
}

void ProfilingMainDialog::DoGetImageIndex(int quadrant) {
    // The canvas gives 1 to 4 only; any other quarter is taken as a click
    // that zooms back out, so the index never leaves the list.
    const bool validQuarter = quadrant >= 1 && quadrant <= 4;
    if (fImageGrid == 0 && validQuarter) {
        fImageGrid = quadrant;
        fImageIndex = quadrant;
    } else if (fImageGrid >= 1 && fImageGrid <= 4 && validQuarter) {
        fImageIndex = quadrant + 4 * fImageGrid;
        fImageGrid = kSingleImage;
    } else {
        fImageGrid = 0;
        fImageIndex = 0;
    }
    if (fImageGrid == 0)
        fSoftProofPromptText = Q7R_VQ_Strings::kVQClickInOverview();
    else if (fImageGrid == kSingleImage)
        fSoftProofPromptText = Q7R_VQ_Strings::kVQClickInImage();
    else
        fSoftProofPromptText = Q7R_VQ_Strings::kVQClickInSection();
}

bool ProfilingMainDialog::DoMatchPreviewPicture(std::int64_t command) {
    return Guarded(fMyModuleNumber, kLocMatchPreviewPicture, [&]() -> bool {
        if (fPrintPreviewPicture.isNull()) return false;
        Corvex3PrintApp& app = App();
        switch (command) {
        case 0: {
            // The preview working space may have changed since the cached
            // display transform was made.
            app.fColour.fTransformNormalDirty = true;
            const cvx::colour::LcmsProfile workingSpace = OpenProfile(GetWorkingSpaceProfile());
            app.DoMakePictureUsingDisplayProfile(fPrintPreviewPicture, fMatchedPicture, workingSpace.get(),
                                                 DisplayProfileColorSpace());
            return true;
        }
        case 1:
        case 2: {
            const cvx::colour::LcmsProfile workingSpace = OpenProfile(GetWorkingSpaceProfile());
            const cvx::colour::LcmsProfile printer = OpenProfile(fPrinterProfile);
            if (!workingSpace || !printer) return false;
            // Every build rewrites the printer profile and the intent may
            // have changed: the cached printer transform is made anew.
            app.fColour.fTransformPrinterDirty = true;
            if (command == 1)
                return app.DoMakePictureUsingPrinterProfile(fPrintPreviewPicture, fMatchedPicture,
                                                            workingSpace.get(), printer.get());
            return app.DoMakePictureUsingProofingTransform(fPrintPreviewPicture, fMatchedPicture,
                                                           workingSpace.get(), DisplayProfileColorSpace(),
                                                           printer.get());
        }
        case 3: return true;
        default: return false;
        }
    });
}

}  // namespace cvx::wizard
