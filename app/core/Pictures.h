#pragma once
// The pictures of the user interface, one accessor each, named after the
// picture. Each opens "<name>.png" from the application's resources folder at
// its first successful request and keeps it for the rest of the run; a
// picture that is missing gives nullptr and is looked up again next time.

#include <QString>
#include <span>

class QImage;

namespace cvx::core {

struct PictureInfo {
    const char* name;  // accessor name
    const char* file;  // file in the resources folder
    int width;         // size it is drawn at
    int height;
};

// The thirty pictures; plain data, shared with the resource generator.
std::span<const PictureInfo> PictureTable();

// Where the pictures and sound files are: the "Resources" folder of the
// application folder (beside bin/ and Frameworks/).
QString ApplicationResourcesFolder(const QString& appFolder);

// Set once at start-up, before the first picture is asked for.
void SetPictureFolder(const QString& resourcesFolder);

// The picture of that name, or nullptr while it cannot be opened.
const QImage* Picture(const char* name);

#define CVX_PICTURES(X)                                                                        \
    X(CorvexPRINT5backgroundempty) X(CorvexPRINT_logo_2019) X(Lumora_logo)                     \
    X(ProgressBarCompletedImage) X(ProgressBarCurrentImage) X(ProgressBarIncompleteImage)      \
    X(ProfilingIcon) X(HelpIcon) X(PrinterIcon) X(Popdown) X(Checkmark)                        \
    X(MagnifyingGlassButtonNormal) X(MagnifyingGlassButtonOver) X(MagnifyingGlassButtonDown)   \
    X(QuestionButtonNormal) X(QuestionButtonOver) X(QuestionButtonDown) X(RedArrow)            \
    X(SpectroCalUp) X(SpectroCalMiddle) X(SpectroCalDown) X(TorvaneCalUp) X(TorvaneCalMiddle)  \
    X(TorvaneCalDown) X(LumoraLogo) X(TorvaneTopView) X(SplashScreenImage) X(OurPortrait)      \
    X(OurLandscape) X(CorvexPrintLozenge)

#define CVX_DECLARE_PICTURE(name) const QImage* name();
CVX_PICTURES(CVX_DECLARE_PICTURE)
#undef CVX_DECLARE_PICTURE

}  // namespace cvx::core
