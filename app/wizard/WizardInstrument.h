#pragma once
// The wizard's instrument connection: the application's one instrument
// controller (fJX3) and the small layer through which the wizard, the menu
// enabling, the calibration command and the button timer open it, ask for
// its state, close its connection and hand it the instrument's button.
// Everything runs on the main thread; an unexpected failure goes to the
// coded report with the wizard's module number.

#include <cstdint>
#include <functional>
#include <memory>

#include "InstrumentOwner.h"
#include "MenuEnabling.h"
#include "RB_JX3.h"

namespace cvx::wizard {

class WizardInstrument : public cvx::core::InstrumentPresence, public cvx::instrument::InstrumentOwner {
public:
    static constexpr std::int64_t kModuleNumber = 2;
    enum Location : std::int64_t {
        kLocDoJX3Action = 11,
        kLocDoJX3Disconnect = 12,
        kLocDoJX3Emulation = 13,
        kLocDoJX3Init = 14,
        kLocDoJX3Shutdown = 16,
        kLocGetJX3Status = 74,
    };

    struct Hooks {
        // A new controller: binds the driver and opens the connection.
        std::function<std::unique_ptr<cvx::instrument::RB_JX3>()> makeController;
        // Registers the instrument-button callback for the new connection.
        std::function<void()> registerButton;
        // The white calibration a press starts while it is awaited.
        std::function<void()> performWhiteCal;
    };
    explicit WizardInstrument(Hooks hooks);
    ~WizardInstrument() override;

    // Drops the controller, makes a new one (kept also when its connection
    // did not come up) and registers the button callback.
    void DoJX3Init() override;
    void DoJX3Shutdown();
    // loaded, connected, unitID and firmwareRev start False and 0;
    // `emulating` is written only when there is a controller.
    void GetJX3Status(bool& loaded, bool& connected, bool& emulating, std::int64_t& unitID,
                      std::int64_t& firmwareRev);
    void GetJX3Status(bool& loaded, bool& connected) override;
    // Closes the connection of a ready instrument; the controller stays.
    void DoJX3Disconnect() override;
    void DoJX3Emulation() override;
    // The button's action: the white calibration when fEnterKeyProc is 2.
    void DoJX3Action();

    // The controller as the presence check asks it (False without one).
    bool IsAlive() override;
    bool IsTorvane() override;
    bool TakePulse() override;
    bool IsFullyCalibrated() override;
    // The controller the instrument windows work on.
    cvx::instrument::RB_JX3* JX3() override { return fJX3.get(); }

    std::unique_ptr<cvx::instrument::RB_JX3> fJX3;
    // 2 while the white calibration waits for the button.
    std::int64_t fEnterKeyProc = 0;

private:
    Hooks fHooks;
};

}  // namespace cvx::wizard
