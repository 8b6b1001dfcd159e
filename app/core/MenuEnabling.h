#pragma once
// Menu enabling: the rules that switch items on and off from the state of
// the target window, the picker, the information windows and the instrument,
// and the instrument presence check that runs with them.

#include <cstdint>
#include <functional>
#include <string>

namespace cvx::core {

class Menu;

// The wizard's instrument controller as the presence check sees it.
class InstrumentPresence {
public:
    virtual ~InstrumentPresence() = default;
    virtual bool IsAlive() = 0;             // fJX3 exists and IsAlive(False)
    virtual void DoJX3Init() = 0;           // fJX3 = none, then a new controller
    virtual void GetJX3Status(bool& loaded, bool& connected) = 0;
    virtual bool IsTorvane() = 0;
    virtual bool TakePulse() = 0;
    virtual bool IsFullyCalibrated() = 0;
    virtual void DoJX3Emulation() = 0;
    virtual void DoJX3Disconnect() = 0;
};

struct EnablingInputs {
    bool targetActive = false;  // a target window measuring or on screen
    bool wizardTarget = false;  // the wizard has a target window
    bool wizardExists = false;
    bool picking = false;       // fPicking
    int64_t numInfoWindows = 0;
    int64_t maxInfoWindows = 1;
    bool takeSpectroPulse = false;
};

struct InstrumentTerms {
    bool ready = false;
    bool calibrated = false;
    bool secondModel = false;
};

// Runs the presence check. Re-creating a missing controller opens USB, so
// it is tried at most once per kRecreateIntervalMs while none is alive;
// between tries the instrument counts as absent.
class InstrumentCheck {
public:
    static constexpr int64_t kRecreateIntervalMs = 3000;

    InstrumentTerms Run(InstrumentPresence& wizard, bool takeSpectroPulse,
                        const std::function<void()>& communicationsAlert,
                        const std::function<void()>& removeTorvaneItems);
    // Forget the last try (a new wizard, a user command).
    void Reset() { lastRecreateMicros_ = kNever; }

private:
    static constexpr int64_t kNever = INT64_MIN;
    int64_t lastRecreateMicros_ = kNever;
};

// Applies the enabling rules; rows for items the menu bar does not hold are
// skipped.
void ApplyEnablingRules(Menu& menu, const EnablingInputs& in, const InstrumentTerms& instrument);

}  // namespace cvx::core
