#pragma once
// The second model's configuration dialog: shows, fills with defaults and
// writes the instrument's five automatic-trigger values (LED warm-up time,
// stable and unstable thresholds and cycle counts), and keeps the written
// values in the settings, from which the controller sets a second-model
// instrument when it connects. It works on the wizard's controller.

#include <array>
#include <cstdint>
#include <optional>

#include "DialogFrame.h"
#include "Framework.h"
#include "InstrumentOwner.h"

class ConfigDialog : public cvx::dialogs::DialogFrame {
public:
    // The values Defaults fills in, in field order.
    static constexpr std::array<int64_t, 5> kDefaults{20, 5, 10, 10, 1};

    // `owner` is the wizard; null when the application has none.
    explicit ConfigDialog(cvx::instrument::InstrumentOwner* owner);

    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(PushButton, GetButton)
    CVX_CONTROL(PushButton, SetButton)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(TextField, v1)
    CVX_CONTROL(TextField, v2)
    CVX_CONTROL(TextField, v3)
    CVX_CONTROL(TextField, v5)
    CVX_CONTROL(PushButton, DefaultsButton)
    CVX_CONTROL(Label, StaticText2)
    CVX_CONTROL(Label, StaticText3)
    CVX_CONTROL(Label, StaticText4)
    CVX_CONTROL(Label, StaticText5)
    CVX_CONTROL(TextField, v4)
    CVX_CONTROL(Label, StaticText6)
    CVX_CONTROL(TextField, at1)
    CVX_CONTROL(TextField, at2)
    CVX_CONTROL(TextField, at3)
    CVX_CONTROL(TextField, at4)
    CVX_CONTROL(TextField, at5)

    void GetButton_Action();
    void SetButton_Action();
    void OKButton_Action() { Hide(); }
    void DefaultsButton_Action();
    void Event_Open() override;

    // Fills the value fields from the instrument (useGiven 0) or with the
    // given values.
    void GetParms(int64_t useGiven, int64_t value1, int64_t value2, int64_t value3, int64_t value4,
                  int64_t value5);
    // Writes the fields' values to the instrument and, once it took them,
    // into the settings.
    void SetParms();

    // The five fields' values; nullopt when one is not a byte (0 to 255).
    std::optional<std::array<int64_t, 5>> FieldValues();

    // Set when the dialog gave up on opening (no wizard, or the values
    // could not be read): it stays hidden.
    bool fGaveUp = false;

private:
    void GiveUp();

    cvx::instrument::InstrumentOwner* fOwner;
};
