/*
 * Builds the build-progress window from static designs and keeps its counters. SetMaxProgress
 * resets the bar and the wells. BumpProgressBy adds units to a well and moves the bar once the
 * well reaches the increment or the bar would reach its maximum. Cancel only sets a flag and hides
 * the window. The constructor and each operation and handler run their bodies through Guarded with
 * module 12 and one location code. ValueBar keeps raw values and mirrors them, clamped, into Qt's
 * int range.
 */
#include "ProgressWindowModal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using cvx::dialogs::ValueBar;

namespace {

// Passed with the module number to Guarded to tell its entry points apart.
enum Location : int64_t {
    kLocConstructor = 1, kLocBump = 2, kLocDestructor = 3, kLocEnableCancel = 4, kLocIsCancelled = 5,
    kLocReveal = 6, kLocSetMax = 7, kLocSetText = 8, kLocCancel = 9,
};

// Ticks of event handling granted on each bump, whether or not the bar moved.
constexpr int64_t kBumpPauseTicks = 5;

const WindowDesign kDesign = cvx::dialogs::DialogDesign(
    {.width = 459, .height = 142, .title = "", .placement = Placement::Default, .visible = true});

Control* MakeValueBar(QWidget* parent) { return new ValueBar(parent); }

const ControlDesign kControls[] = {
    cvx::dialogs::LozengeCanvas("CorvexCanvas", 30, 26, 0),
    {.name = "ProgressBar1", .kind = ControlKind::ProgressBar, .bounds = {139, 59, 275, 25}, .tabIndex = 1,
     .minimum = 0, .maximum = 100, .value = 0, .factory = MakeValueBar},
    {.name = "ProgressText", .kind = ControlKind::Label, .bounds = {139, 26, 275, 20}, .tabIndex = 2,
     .textColor = cvx::dialogs::kLabelColor, .align = Align::Center, .transparent = true},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {290, 105, 99, 20}, .tabIndex = 3,
     .text = NVK_21_Strings::kCancel, .visible = false, .enabled = false},
};

const HandlerBinding<ProgressWindowModal> kHandlers[] = {
    CVX_HANDLER(ProgressWindowModal, CancelButton, Action),
};

// Non-finite values give 0, and others saturate at the int limits before truncating toward zero.
// For example, 3e10 gives INT_MAX and -2.7 gives -2.
int ClampToInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

}  // namespace

namespace cvx::dialogs {

void ValueBar::SetValue(double value) {
    value_ = value;
    Mirror();
}

void ValueBar::SetMaximum(int64_t maximum) {
    maximum_ = maximum;
    Mirror();
}

void ValueBar::Mirror() {
    // Drawn within 0 to the maximum; a maximum of 0 or less draws empty.
    const int top = ClampToInt(static_cast<double>(std::max<int64_t>(maximum_, 0)));
    // A floor of 1 keeps Qt's range non-empty. Maximum 0 draws range 0–1 with value 0, and maximum
    // 50 with value 70 draws 50 of 50.
    setRange(0, std::max(top, 1));
    setValue(top <= 0 ? 0 : std::clamp(ClampToInt(value_), 0, top));
}

}  // namespace cvx::dialogs

const WindowDesign& ProgressWindowModal::Design() { return kDesign; }
std::span<const ControlDesign> ProgressWindowModal::ControlDesigns() { return kControls; }

ProgressWindowModal::ProgressWindowModal() {
    fMyModuleNumber = 12;
    Guarded(fMyModuleNumber, kLocConstructor, [&] {
        Create<ProgressWindowModal>(kDesign, kControls, kHandlers);
        ProgressBar1().SetMaximum(100);
        ProgressBar1().SetValue(0);
        fCancelled = false;
        fCanCancel = true;
    });
}

ProgressWindowModal::~ProgressWindowModal() = default;

bool ProgressWindowModal::IsCancelled() {
    return Guarded(fMyModuleNumber, kLocIsCancelled, [&] { return fCancelled; });
}

void ProgressWindowModal::SetMaxProgress(int64_t maximum, int64_t progressIncr, int64_t cancelIncr) {
    Guarded(fMyModuleNumber, kLocSetMax, [&] {
        ValueBar& bar = ProgressBar1();
        bar.SetMaximum(maximum);
        bar.SetValue(0);
        // Otherwise the previous increments stay: SetMaxProgress(-1, 1, 10) leaves both as they
        // were, though the bar and the wells are still reset.
        if (maximum > 0 && progressIncr > 0) {
            fProgressIncr = progressIncr;
            fCancelIncr = cancelIncr;
        }
        fProgressWell = 0;
        fCancelWell = 0;
        fProgressBarUpdates = 0;
    });
}

bool ProgressWindowModal::BumpProgressBy(int64_t units) {
    return Guarded(fMyModuleNumber, kLocBump, [&] {
        fProgressWell += units;
        fCancelWell += units;
        bool done = false;
        ValueBar& bar = ProgressBar1();
        // Example: value 40, increment 5 and maximum 100 leave the bar still until the well
        // reaches 5, or until 40 plus the well reaches 100, which returns true.
        const int64_t current = static_cast<int64_t>(std::trunc(bar.Value()));
        const int64_t candidate = current + fProgressWell;
        if (fProgressWell >= fProgressIncr || candidate >= bar.Maximum()) {
            bar.SetValue(static_cast<double>(candidate));
            bar.repaint();
            done = candidate >= bar.Maximum();
            fProgressWell = 0;
            fProgressBarUpdates += 1;
        }
        // Events run inside each bump, so a Cancel press or any other handler can act before the
        // caller continues.
        App().AllowEventsFor(kBumpPauseTicks);
        if (fCanCancel && fCancelWell >= fCancelIncr) fCancelWell = 0;
        return done;
    });
}

void ProgressWindowModal::EnableCancel(bool enable) {
    Guarded(fMyModuleNumber, kLocEnableCancel, [&] {
        fCanCancel = enable;
        CancelButton().SetEnabled(enable);
        CancelButton().update();
    });
}

void ProgressWindowModal::SetText(const std::string& text) {
    Guarded(fMyModuleNumber, kLocSetText, [&] { ProgressText().SetText(text); });
}

void ProgressWindowModal::RevealProgressDisplay(Window* owner) {
    Guarded(fMyModuleNumber, kLocReveal, [&] {
        if (owner != nullptr) {
            // Shown over its owner, as a sheet would be.
            move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
        }
        Show();
    });
}

void ProgressWindowModal::CancelButton_Action() {
    Guarded(fMyModuleNumber, kLocCancel, [&] {
        // IsCancelled reports this later. The window is only hidden, not closed or freed.
        fCancelled = true;
        Hide();
    });
}
