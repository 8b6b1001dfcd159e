#pragma once
// Where the ICC profile of a display comes from. On X11 a colour manager
// publishes the profile of monitor n on the root window, as the property
// _ICC_PROFILE (monitor 0) or _ICC_PROFILE_n. Other platforms (Wayland,
// offscreen) publish none here, and the display is then taken as sRGB.

#include <QByteArray>

#include <memory>

namespace cvx::colour {

class DisplayProfileReader {
public:
    virtual ~DisplayProfileReader() = default;
    // The profile bytes of screen screenIndex (0 the first); empty when the
    // display publishes none or cannot be reached.
    virtual QByteArray ScreenProfile(int screenIndex) const = 0;
};

// Reads the root-window properties of one X server.
class X11DisplayProfileReader : public DisplayProfileReader {
public:
    // displayName as in $DISPLAY (":0"); empty means $DISPLAY itself.
    explicit X11DisplayProfileReader(QByteArray displayName);
    QByteArray ScreenProfile(int screenIndex) const override;

    // The property that holds monitor n's profile.
    static QByteArray PropertyName(int screenIndex);

private:
    QByteArray fDisplayName;
};

// Reads the X server of the running application when its platform is xcb,
// and reports no profile on every other platform.
class PlatformDisplayProfileReader : public DisplayProfileReader {
public:
    QByteArray ScreenProfile(int screenIndex) const override;
};

}  // namespace cvx::colour
