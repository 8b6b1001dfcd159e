/*
 * Sets which menu items are on. InstrumentCheck::Run probes the wizard's instrument controller,
 * re-creates it at a throttled pace when it is gone, and returns InstrumentTerms.
 * ApplyEnablingRules combines those terms with the window and picker state in EnablingInputs, so
 * the three instrument rows depend on Run's result.
 */
#include "MenuEnabling.h"

#include "Framework.h"
#include "Menu.h"

namespace cvx::core {

InstrumentTerms InstrumentCheck::Run(InstrumentPresence& wizard, bool takeSpectroPulse,
                                     const std::function<void()>& communicationsAlert,
                                     const std::function<void()>& removeTorvaneItems) {
    InstrumentTerms t;
    if (!wizard.IsAlive()) {
        int64_t now = cvx::fw::CurrentClock().NowMicros();
        // The interval is in milliseconds and the clock in microseconds, so 3000 ms becomes
        // 3,000,000 µs. A try at 10,000,000 µs lets the next one start at 13,000,000 µs. kNever
        // makes the first try due at once.
        bool due = lastRecreateMicros_ == kNever || now - lastRecreateMicros_ >= kRecreateIntervalMs * 1000;
        if (due) {
            lastRecreateMicros_ = now;
            wizard.DoJX3Init();
        }
    }
    bool loaded = false, connected = false;
    if (wizard.IsAlive()) wizard.GetJX3Status(loaded, connected);
    // This also covers a controller that could not be re-created; every term stays false.
    if (!(loaded && connected)) {
        if (removeTorvaneItems) removeTorvaneItems();
        return t;
    }
    // A working controller clears the throttle, so if it dies later the next Run may re-create it
    // at once.
    lastRecreateMicros_ = kNever;
    t.secondModel = wizard.IsTorvane();
    // With no pulse asked for, the instrument counts as ready without one. A failed pulse alerts,
    // switches to emulation and disconnects, and only secondModel may be set.
    if (!takeSpectroPulse || wizard.TakePulse()) {
        t.ready = true;
        t.calibrated = wizard.IsFullyCalibrated();
        return t;
    }
    if (communicationsAlert) communicationsAlert();
    wizard.DoJX3Emulation();
    wizard.DoJX3Disconnect();
    return t;
}

void ApplyEnablingRules(Menu& menu, const EnablingInputs& in, const InstrumentTerms& instrument) {
    menu.SetEnabled("About", true);
    menu.SetEnabled("FileOpen", true);
    menu.SetEnabled("FileClose", in.targetActive);
    menu.SetEnabled("FileSaveAs", false);
    menu.SetEnabled("FileQuit", !in.picking);
    menu.SetEnabled("FilePageSetup", true);
    menu.SetEnabled("FilePrint", in.targetActive || in.wizardTarget);
    menu.SetEnabled("EditPreferences", !in.targetActive);
    // Without the Tools menu only the rows above apply.
    if (menu.FindMenu("ToolsMenu") == nullptr) return;
    menu.SetEnabled("ToolsDelete", !in.targetActive);
    menu.SetEnabled("ToolsAverage", !in.targetActive);
    menu.SetEnabled("ToolsExport", !in.targetActive);
    menu.SetEnabled("ToolsInfo", !in.targetActive && in.numInfoWindows < in.maxInfoWindows);
    menu.SetEnabled("ToolsCalibrate", instrument.ready);
    menu.SetEnabled("ToolsMeasure", instrument.calibrated);
    menu.SetEnabled("ToolsConfigureWJ", instrument.secondModel);
}

}  // namespace cvx::core
