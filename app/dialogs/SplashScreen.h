#pragma once
// The start-up splash, which also serves as the about box: a picture over
// the whole window, the version line and, as the splash, "Initializing...".
// It closes itself when its close timer fires (3 s as the splash, 15 s as
// the about box), on a click in it, or with its close button.

#include <memory>
#include <span>
#include <string>

#include "Framework.h"

class SplashScreen : public cvx::fw::Window {
public:
    SplashScreen(bool onStartup, int64_t delaySecs);
    ~SplashScreen() override;

    CVX_CONTROL(Canvas, BackgroundCanvas)
    CVX_CONTROL(Label, AllVersionText)
    CVX_CONTROL(Label, InitText)

    bool Event_MouseDown(int x, int y);
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;

    std::unique_ptr<cvx::fw::Timer> fDelayTimer;
    int64_t fDelayTimeSecs = 0;
    bool fOnStartup = false;
    int64_t fMyModuleNumber = 14;

    // The left edge that centres a window horizontally on a screen.
    static int CentredLeft(int screenLeft, int screenWidth, int windowWidth);
    // The engine's version as the version line shows it: one or two decimals.
    static std::string FormatLibraryVersion(double version);

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

namespace cvx::dialogs {
// The application's DoAbout(splash, about): start-up passes (True, False)
// for the 3 s splash, the About command (False, True) for the 15 s about
// box. The window runs modally until it has closed itself; the splash flag
// alone decides the role.
void DoAbout(bool splash, bool about);
}  // namespace cvx::dialogs
