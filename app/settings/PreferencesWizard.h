#pragma once
// The wizard window as the preferences window uses it: the instrument
// controller it owns (status, switching on and off) and the hand-over of the
// working spaces to its profiling job after the workflow setting changed.
// The preferences window finds it on the application's wizard window; the
// wizard implements it.

#include <cstdint>

namespace cvx::settingsui {

class PreferencesWizard {
public:
    virtual ~PreferencesWizard() = default;

    // Without a controller: the flags False (`emulating` untouched) and
    // both numbers 0.
    virtual void GetJX3Status(bool& loaded, bool& connected, bool& emulating, std::int64_t& unitID,
                              std::int64_t& firmwareRev) = 0;
    // Drops the controller, opens a new one and registers the button.
    virtual void DoJX3Init() = 0;
    virtual void DoJX3Emulation() = 0;
    // Closes the connection of a ready instrument.
    virtual void DoJX3Disconnect() = 0;
    // Hands the profiling, conversion and preview working spaces to the
    // profiling job again.
    virtual bool DoSelectWorkingSpace() = 0;
};

}  // namespace cvx::settingsui
