#pragma once
// The page-1 help buttons that lead to the check pages: each shows its
// normal, hover and pressed pictures.

#include "Framework.h"

namespace cvx::wizard::check {

// Sets the help button's picture; with `onlyIfOther`, a picture already
// shown is not set and drawn again.
inline void ShowHelpPicture(cvx::fw::Canvas& button, const char* picture, bool onlyIfOther) {
    static constexpr const char* kShownPicture = "cvxShownPicture";
    if (onlyIfOther && button.property(kShownPicture).toString() == QLatin1String(picture)) return;
    button.setProperty(kShownPicture, QString::fromLatin1(picture));
    button.Backdrop = cvx::fw::FindPicture(picture);
    button.Invalidate();
}

}  // namespace cvx::wizard::check
