#pragma once
// The page-1 link labels and help buttons that lead to the check pages: the
// link's text lights up white under the pointer, the help button shows its
// normal, hover and pressed pictures.

#include <QPalette>

#include "Framework.h"

namespace cvx::wizard::check {

inline void SetLinkLit(cvx::fw::Label& link, bool lit) {
    const QColor colour = lit ? QColor(255, 255, 255) : QColor(111, 205, 228);
    QPalette palette = link.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    link.setPalette(palette);
}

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
