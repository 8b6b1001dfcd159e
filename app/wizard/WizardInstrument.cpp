/*
 * Owns the instrument controller in fJX3 and runs each operation inside Guarded with module 2 and
 * its own location number, so a failure goes to the coded report. Init replaces the controller
 * through the makeController hook and registers the button. The status, disconnect and presence
 * calls read the current controller. Presence calls return false when there is none.
 */
#include "WizardInstrument.h"

#include "Corvex3PrintApp.h"

namespace cvx::wizard {

WizardInstrument::WizardInstrument(Hooks hooks) : fHooks(std::move(hooks)) {}

// The controller closes its connection (and joins the driver's thread) as
// it goes.
WizardInstrument::~WizardInstrument() = default;

void WizardInstrument::DoJX3Init() {
    Guarded(kModuleNumber, kLocDoJX3Init, [&] {
        // The old controller is destroyed first, closing its connection before a new one is made.
        DoJX3Shutdown();
        // With no hook, the throw is reported through Guarded and fJX3 is left empty.
        if (!fHooks.makeController) throw cvx::fw::NilObjectException("no instrument controller");
        fJX3 = fHooks.makeController();
        // The button callback is registered only when a controller came back.
        if (fJX3 && fHooks.registerButton) fHooks.registerButton();
    });
}

void WizardInstrument::DoJX3Shutdown() {
    Guarded(kModuleNumber, kLocDoJX3Shutdown, [&] { fJX3.reset(); });
}

void WizardInstrument::GetJX3Status(bool& loaded, bool& connected, bool& emulating, std::int64_t& unitID,
                                    std::int64_t& firmwareRev) {
    Guarded(kModuleNumber, kLocGetJX3Status, [&] {
        // Defaults are written first, so without a controller the caller sees false and 0.
        loaded = false;
        connected = false;
        unitID = 0;
        firmwareRev = 0;
        if (!fJX3) return;
        loaded = fJX3->IsLoaded();
        connected = fJX3->IsConnected();
        emulating = fJX3->IsEmulating();
        unitID = fJX3->GetUnitID();
        firmwareRev = fJX3->GetFirmwareRev();
    });
}

void WizardInstrument::GetJX3Status(bool& loaded, bool& connected) {
    bool emulating = false;
    std::int64_t unitID = 0, firmwareRev = 0;
    GetJX3Status(loaded, connected, emulating, unitID, firmwareRev);
}

void WizardInstrument::DoJX3Disconnect() {
    Guarded(kModuleNumber, kLocDoJX3Disconnect, [&] {
        if (!fJX3) return;
        bool loaded = false, connected = false;
        GetJX3Status(loaded, connected);
        // Only a loaded and connected instrument is disconnected; fJX3 keeps its controller.
        if (loaded && connected) fJX3->Disconnect();
    });
}

void WizardInstrument::DoJX3Emulation() {
    Guarded(kModuleNumber, kLocDoJX3Emulation, [] {});
}

void WizardInstrument::DoJX3Action() {
    Guarded(kModuleNumber, kLocDoJX3Action, [&] {
        // Any other fEnterKeyProc value, or a missing performWhiteCal hook, makes a press do
        // nothing.
        if (fEnterKeyProc == 2 && fHooks.performWhiteCal) fHooks.performWhiteCal();
    });
}

// Each query short-circuits to false when fJX3 is empty.
bool WizardInstrument::IsAlive() { return fJX3 && fJX3->IsAlive(false); }
bool WizardInstrument::IsTorvane() { return fJX3 && fJX3->IsTorvane(); }
bool WizardInstrument::TakePulse() { return fJX3 && fJX3->TakePulse(); }
bool WizardInstrument::IsFullyCalibrated() { return fJX3 && fJX3->IsFullyCalibrated(); }

}  // namespace cvx::wizard
