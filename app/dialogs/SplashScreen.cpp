/*
 * Builds and runs the window that serves as both splash and about box. The constructor creates the
 * controls, sets the title, shows the window and centres it horizontally. Event_Open writes the
 * version line and sets up a single-shot close timer. A mouse press is routed through Dispatch
 * into Event_MouseDown, which hides and closes the window. Each of these steps runs inside Guarded
 * with a module number and its own location code, and DoAbout picks the timer length from the
 * splash flag before running the window modally.
 */
#include "SplashScreen.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <cstdio>

#include "Corvex3PrintApp.h"
#include "DialogFrame.h"
#include "TextCatalogue.h"

using namespace cvx::fw;

namespace {

// Codes passed to Guarded so that each guarded step has its own location.
enum Location : int64_t { kLocConstructor = 1, kLocMouseDown = 2, kLocOpen = 3 };
// Module number DoAbout passes to Guarded, separate from the window's own 14.
constexpr int64_t kAppModule = 1;
constexpr int64_t kLocDoAbout = 4;
constexpr int64_t kSplashSecs = 3;
constexpr int64_t kAboutSecs = 15;

const WindowDesign kDesign{
    .width = 660,
    .height = 249,
    .frame = FrameKind::MovableModal,
    .title = NVK_21_Strings::kEmptyString,
    .resizable = false,
    .hasCloseButton = true,
    .hasMinimizeButton = false,
    .hasMaximizeButton = false,
    .visible = false,
    .hasBackgroundColor = true,
    .backgroundColor = Rgb(10, 15, 15),
    .placement = Placement::MainScreenCentred,
};

const ControlDesign kControls[] = {
    {.name = "BackgroundCanvas", .kind = ControlKind::Canvas, .bounds = {0, 0, 660, 250}, .tabIndex = 0,
     .picture = "SplashScreenImage", .enabled = false, .takesFocus = false},
    {.name = "AllVersionText", .kind = ControlKind::Label, .bounds = {372, 129, 277, 16}, .tabIndex = 1,
     .text = NVK_21_Strings::kAboutVersionText, .textColor = cvx::dialogs::kLabelColor,
     .align = Align::Left},
    {.name = "InitText", .kind = ControlKind::Label, .bounds = {372, 154, 277, 16}, .tabIndex = 2,
     .text = NVK_21_Strings::kInitializing, .textColor = cvx::dialogs::kLabelColor, .align = Align::Left,
     .multiline = true},
};

// Moves only the left edge and keeps the current top; does nothing when there is no primary
// screen.
void CentreHorizontally(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(SplashScreen::CentredLeft(area.left(), area.width(), window.width()), window.y());
    }
}

}  // namespace

const WindowDesign& SplashScreen::Design() { return kDesign; }
std::span<const ControlDesign> SplashScreen::ControlDesigns() { return kControls; }

int SplashScreen::CentredLeft(int screenLeft, int screenWidth, int windowWidth) {
    // For example, screen left 0, width 1921 and window width 660 give trunc(630.5) = 630.
    return static_cast<int>(std::trunc((screenWidth - windowWidth) / 2.0 + screenLeft));
}

std::string SplashScreen::FormatLibraryVersion(double version) {
    // A non-finite value prints as "0.0".
    if (!std::isfinite(version)) version = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", version);
    std::string s = text;
    // For example, 2.5 prints "2.50" and becomes "2.5", 2.25 stays "2.25", and 3 becomes "3.0"
    // because only one zero is dropped.
    if (s.size() > 1 && s.back() == '0') s.pop_back();  // "#.0#": the second decimal only when set
    return s;
}

SplashScreen::SplashScreen(bool onStartup, int64_t delaySecs) {
    // Assigned before Guarded is called so that the guard receives this module number.
    fMyModuleNumber = 14;
    fDelayTimeSecs = delaySecs;
    fOnStartup = onStartup;
    Guarded(fMyModuleNumber, kLocConstructor, [&] {
        // No handler table is passed; clicks arrive through mousePressEvent instead.
        Create<SplashScreen>(kDesign, kControls, std::span<const HandlerBinding<SplashScreen>>{});
        // Clicks on the picture are clicks in the window.
        BackgroundCanvas().setAttribute(Qt::WA_TransparentForMouseEvents);
        Corvex3PrintApp& app = App();
        SetTitle(app.GetVersionString(app.fAppName, true));
        Show();
        // The first showing placed it; its left edge stays the open step's.
        CentreHorizontally(*this);
    });
}

SplashScreen::~SplashScreen() {
    // The timer goes first, so it can never fire on a window being destroyed.
    fDelayTimer.reset();
}

void SplashScreen::Event_Open() {
    Guarded(fMyModuleNumber, kLocOpen, [&] {
        cvx::dialogs::frame::BackgroundStep(*this);
        // Centred again at open, after the background step has run.
        CentreHorizontally(*this);
        Corvex3PrintApp& app = App();
        const std::string line = app.GetVersionString(NVK_21_Strings::kAboutVersionText(), false) + ", " +
                                 NVK_21_Strings::kAboutLibraryVersion() + " " +
                                 FormatLibraryVersion(app.GetLibVersion());
        AllVersionText().SetText(line);
        // As the about box, the Initializing line is blanked.
        if (!fOnStartup) InitText().SetText("");

        fDelayTimer = std::make_unique<Timer>();
        // The QPointer becomes null once the window object is destroyed, so a late firing does
        // nothing.
        QPointer<SplashScreen> self(this);
        fDelayTimer->Action = [self] {
            // A window closed by a click or its close button is left alone.
            if (self && !self->IsClosed()) self->Close();
        };
        // For example, the 15 s about box gives a period of 15000 ms, and Single makes it fire
        // once.
        fDelayTimer->SetPeriod(fDelayTimeSecs * 1000);
        fDelayTimer->SetMode(Timer::RunMode::Single);
    });
}

void SplashScreen::Event_Activate() { cvx::dialogs::frame::ActivationStep(*this); }

void SplashScreen::Event_Close() {
    // Stops the timer on every close path; the timer object itself lives until the destructor.
    if (fDelayTimer) fDelayTimer->SetMode(Timer::RunMode::Off);
}

// The coordinates are unused: any click hides and closes the window, and the step returns false.
bool SplashScreen::Event_MouseDown(int, int) {
    return Guarded(fMyModuleNumber, kLocMouseDown, [&] {
        Hide();
        Close();
        return false;
    });
}

void SplashScreen::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Only the point is captured, not the event pointer.
    Dispatch([this, p] { Event_MouseDown(p.x(), p.y()); });
}

namespace cvx::dialogs {

void DoAbout(bool splash, bool) {
    Guarded(kAppModule, kLocDoAbout, [&] {
        // 3 s for the splash and 15 s otherwise; the second parameter is ignored.
        auto window = std::make_unique<SplashScreen>(splash, splash ? kSplashSecs : kAboutSecs);
        // The window is owned here and destroyed when the guarded step returns after ShowModal.
        window->ShowModal();
    });
}

}  // namespace cvx::dialogs
