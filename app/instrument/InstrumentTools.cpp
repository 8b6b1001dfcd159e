/*
 * Runs the Tools menu's instrument commands, each inside Guarded with the application's module
 * number and a location of its own. Each command builds its window from the wizard's
 * InstrumentOwner, found through WizardInstrumentOwner, and passes it to RunModally. Calibrate
 * alone first checks that the instrument answers. If it does not, Calibrate re-initialises the
 * connection once and shows the NoInstrumentMessage alert when the instrument still does not
 * answer. Measure and ConfigureWJ hand the owner on even when it is null.
 */
#include "InstrumentTools.h"

#include "ConfigDialog.h"
#include "Corvex3PrintApp.h"
#include "MenuEnabling.h"
#include "NoInstrumentMessage.h"
#include "RB_JX3.h"
#include "TestMeasWindow.h"
#include "TextCatalogue.h"
#include "ToolsCalWindow.h"

namespace cvx::instrument {

namespace {

enum Location : int64_t { kLocCalibrate = 59, kLocMeasure = 60, kLocConfigureWJ = 521 };

// True only with an owner whose controller exists and reports alive without a probe, so only the
// controller's stored connection flags decide and no driver call is made.
bool IsAlive(InstrumentOwner* owner) {
    RB_JX3* jx3 = owner != nullptr ? owner->JX3() : nullptr;
    return jx3 != nullptr && jx3->IsAlive(false);
}

// Shows a window modally and closes it once it has hidden itself.
void RunModally(cvx::fw::Window& window) {
    // A window that has already hidden itself skips the modal loop but is still closed.
    if (window.isVisible()) window.ShowModal();
    window.Close();
}

}  // namespace

InstrumentOwner* WizardInstrumentOwner() {
    cvx::core::WizardWindowRole* wizard = App().Wizard();
    // dynamic_cast gives null when the wizard's instrument is not an InstrumentOwner, so callers
    // must handle a null owner.
    return wizard != nullptr ? dynamic_cast<InstrumentOwner*>(wizard->Instrument()) : nullptr;
}

void DoToolsFullCalibrate() {
    Corvex3PrintApp& app = App();
    Guarded(app.fMyModuleNumber, kLocCalibrate, [&] {
        cvx::core::WizardWindowRole* wizard = app.Wizard();
        if (wizard == nullptr) return;
        InstrumentOwner* owner = WizardInstrumentOwner();
        if (!IsAlive(owner)) {
            // A fresh connection, in case the instrument was plugged in since.
            if (cvx::core::InstrumentPresence* presence = wizard->Instrument()) presence->DoJX3Init();
            // The owner is looked up again after the re-initialisation instead of reusing the
            // earlier pointer.
            owner = WizardInstrumentOwner();
        }
        if (!IsAlive(owner)) {
            app.DoBeep();
            // Passing the controller, when there is one, lets the alert add the driver's reason
            // for a refused open.
            app.DoAlert(NoInstrumentMessage(app.fAppName, owner != nullptr ? owner->JX3() : nullptr), false, false);
            return;
        }
        ToolsCalWindow window(*owner);
        RunModally(window);
    });
}

void DoToolsMeasure() {
    Corvex3PrintApp& app = App();
    Guarded(app.fMyModuleNumber, kLocMeasure, [&] {
        TestMeasWindow window(WizardInstrumentOwner());
        RunModally(window);
    });
}

void DoToolsConfigureWJ() {
    Corvex3PrintApp& app = App();
    Guarded(app.fMyModuleNumber, kLocConfigureWJ, [&] {
        ConfigDialog dialog(WizardInstrumentOwner());
        RunModally(dialog);
    });
}

}  // namespace cvx::instrument
