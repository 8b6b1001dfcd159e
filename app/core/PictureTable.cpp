/*
 * Holds the static table of the thirty interface pictures with their file names and drawing sizes,
 * and builds the resources folder path from the application folder. The table's names match the
 * CVX_PICTURES accessor list, and Picture() opens each one by name from the folder given to
 * SetPictureFolder.
 */
#include <QDir>

#include "Pictures.h"

namespace cvx::core {

// The table is a function-local constexpr array, so the returned span stays valid for the whole
// run and does not depend on the order in which things are initialised.
std::span<const PictureInfo> PictureTable() {
    // Sizes are those of the canvases that show them.
    static constexpr PictureInfo kTable[] = {
        {"CorvexPRINT5backgroundempty", "CorvexPRINT5backgroundempty.png", 998, 676},
        {"CorvexPRINT_logo_2019", "CorvexPRINT_logo_2019.png", 220, 40},
        {"Lumora_logo", "Lumora_logo.png", 150, 25},
        {"ProgressBarCompletedImage", "ProgressBarCompletedImage.png", 18, 18},
        {"ProgressBarCurrentImage", "ProgressBarCurrentImage.png", 18, 18},
        {"ProgressBarIncompleteImage", "ProgressBarIncompleteImage.png", 18, 18},
        {"ProfilingIcon", "ProfilingIcon.png", 237, 145},
        {"HelpIcon", "HelpIcon.png", 152, 188},
        {"PrinterIcon", "PrinterIcon.png", 190, 177},
        {"Popdown", "Popdown.png", 159, 165},
        {"Checkmark", "Checkmark.png", 96, 94},
        {"MagnifyingGlassButtonNormal", "MagnifyingGlassButtonNormal.png", 27, 28},
        {"MagnifyingGlassButtonOver", "MagnifyingGlassButtonOver.png", 27, 28},
        {"MagnifyingGlassButtonDown", "MagnifyingGlassButtonDown.png", 27, 28},
        {"QuestionButtonNormal", "QuestionButtonNormal.png", 27, 28},
        {"QuestionButtonOver", "QuestionButtonOver.png", 27, 28},
        {"QuestionButtonDown", "QuestionButtonDown.png", 27, 28},
        {"RedArrow", "RedArrow.png", 176, 23},
        {"SpectroCalUp", "SpectroCalUp.png", 346, 300},
        {"SpectroCalMiddle", "SpectroCalMiddle.png", 346, 300},
        {"SpectroCalDown", "SpectroCalDown.png", 346, 300},
        {"TorvaneCalUp", "TorvaneCalUp.png", 346, 300},
        {"TorvaneCalMiddle", "TorvaneCalMiddle.png", 346, 300},
        {"TorvaneCalDown", "TorvaneCalDown.png", 346, 300},
        {"LumoraLogo", "LumoraLogo.png", 600, 100},
        {"TorvaneTopView", "TorvaneTopView.png", 90, 140},
        {"SplashScreenImage", "SplashScreenImage.png", 660, 250},
        {"OurPortrait", "OurPortrait.png", 300, 300},
        {"OurLandscape", "OurLandscape.png", 303, 250},
        {"CorvexPrintLozenge", "CorvexPrintLozenge.png", 64, 64},
    };
    // The array converts to a span of all 30 rows. A row added here gets no accessor unless it is
    // also added to CVX_PICTURES.
    return kTable;
}

QString ApplicationResourcesFolder(const QString& appFolder) {
    // An empty application folder gives an empty path rather than a relative "Resources".
    // Picture() returns nullptr for any picture not yet kept while its folder is empty.
    if (appFolder.isEmpty()) return {};
    // filePath joins the names without checking that the folder exists: "/opt/app" gives
    // "/opt/app/Resources".
    return QDir(appFolder).filePath(QStringLiteral("Resources"));
}

}  // namespace cvx::core
