#pragma once
// What the application core needs of the windows that other parts of the
// application build (target window, test measurement window, wizard,
// calibration window, image window). Each of those window classes derives
// from cvx::fw::Window and from the roles below that it plays; the core
// finds a role with dynamic_cast, so it never names the window classes.

#include <cstdint>

#include "Framework.h"

namespace cvx::core {

// Takes a reading when the instrument's button is pressed (target window,
// test measurement window).
class MeasuringWindow {
public:
    virtual ~MeasuringWindow() = default;
    virtual void DoGetMeas(bool fromKey) = 0;
};

// Runs its instrument action when the button is pressed (wizard,
// calibration window): the white calibration when it waits for it.
class InstrumentActionWindow {
public:
    virtual ~InstrumentActionWindow() = default;
    virtual void DoJX3Action() = 0;
};

// The target window as the deferred-action timers and the menus see it.
class TargetWindowRole {
public:
    virtual ~TargetWindowRole() = default;
    // Code 0 rewrites the measurement data file.
    virtual void Dispatch(int64_t code) = 0;
    virtual bool DoPrint() = 0;
    virtual bool IsMeasuring() const = 0;  // fIsMeasuring
    virtual bool IsOnScreen() const = 0;   // fVisible
};

// The image window prints itself.
class ImageWindowRole {
public:
    virtual ~ImageWindowRole() = default;
    virtual bool DoPrint() = 0;
};

class InstrumentPresence;

// The wizard window (ProfilingMainDialog) as the application object sees
// it. The defaults are what a wizard without those pages does.
class WizardWindowRole {
public:
    virtual ~WizardWindowRole() = default;
    virtual cvx::fw::Window* OurTargetWindow() { return nullptr; }  // fOurTargetWindow
    virtual void BumpPage(int step, int page) {}
    virtual void DoDeleteTempProfile() {}
    virtual bool IsaPageSetupPage() const { return false; }
    // DoPageSetup and the current page laid out again.
    virtual bool DoOurPageSetup() { return false; }
    virtual void DoHelp(bool general, int page) {}
    // The instrument controller's presence; null while the wizard has none.
    virtual InstrumentPresence* Instrument() { return nullptr; }
};

// The front window as the application sees it: the first visible window,
// front to back, that is a document or a (movable) modal dialog.
cvx::fw::Window* FirstVisibleWindow();

}  // namespace cvx::core
