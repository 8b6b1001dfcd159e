/*
 * Builds the second-model configuration window from a fixed design table, then moves five
 * automatic-trigger values between its at1 to at5 fields, the instrument controller and the saved
 * settings. Reading (on opening, Read and Defaults) goes through GetParms, which fills the fields.
 * Writing goes through SetParms: FieldValues parses the fields, the controller receives them, and
 * only if it accepts them are they stored and saved. GiveUp is the shared failure path: it plays
 * the failure note, sets fGaveUp and hides the window.
 */
#include "ConfigDialog.h"

#include <cmath>

#include "Corvex3PrintApp.h"
#include "NumberText.h"
#include "RB_JX3.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

// The short note of a failure (PlaySound 5) and the click of a write.
constexpr int kSoundFailure = 5;
constexpr int kSoundClick = 1;
// Largest value the instrument can hold in one byte; FieldValues refuses anything above it.
constexpr int64_t kByteMax = 255;

constexpr WindowDesign ConfigDesign() {
    WindowDesign d = DialogDesign({.width = 624, .height = 237, .title = "Configure WJ"});
    d.hasCloseButton = true;
    return d;
}
const WindowDesign kDesign = ConfigDesign();

// Tool tips indexed by the `value` argument of Field, in parameter order. The at1 to at5 fields
// take entries 0 to 4 in turn, so an index must stay below five.
constexpr const char* kTips[] = {
    "LED warmup time in msec",
    "For stable: A/D converter counts considered a \"change\"",
    "Number of stable cycles needed to consider the signal stable",
    "For unstable: A/D converter counts considered a \"change\"",
    "Number of unstable cycles needed to consider the signal unstable",
};

constexpr ControlDesign Caption(std::string_view name, int left, int width, const char* text, int tabIndex) {
    return {.name = name, .kind = ControlKind::Label, .bounds = {left, 128, width, 20}, .tabIndex = tabIndex,
            .text = text, .fontSize = 11, .textColor = kLabelColor, .align = Align::Center, .transparent = true};
}

// A value field; `value` (0 to 4) picks its tip.
constexpr ControlDesign Field(std::string_view name, int left, int top, int width, int value, int tabIndex) {
    return {.name = name, .kind = ControlKind::TextField, .bounds = {left, top, width, 22}, .tabIndex = tabIndex,
            .tooltip = kTips[value], .fontSize = 12, .textColor = Rgb(0, 0, 0), .fillColor = Rgb(255, 255, 255),
            .align = Align::Center};
}

constexpr ControlDesign Button(std::string_view name, int left, const char* caption, const char* tip,
                               int tabIndex) {
    return {.name = name, .kind = ControlKind::PushButton, .bounds = {left, 174, 106, 20}, .tabIndex = tabIndex,
            .text = caption, .tooltip = tip, .fontSize = 13};
}

// Tab indices run from 0 to 19 in array order. The at1 to at5 fields on the row at top 94 are the
// ones GetParms and FieldValues use, left to right in parameter order.
const ControlDesign kControls[] = {
    {.name = "StaticText1", .kind = ControlKind::Label, .bounds = {216, 30, 205, 18}, .tabIndex = 0,
     .text = "WJ Configuration Values", .fontSize = 15, .textColor = kLabelColor, .align = Align::Center,
     .transparent = true},
    Button("GetButton", 65, "Read from WJ", "Get the current values from the spectro", 1),
    Button("SetButton", 216, "Write to WJ", "Put the visible values into the spectro", 2),
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {464, 174, 106, 20}, .tabIndex = 3,
     .text = "Finished", .tooltip = "Close dialog", .fontSize = 13, .isDefault = true},
    Field("v1", 40, 352, 64, 0, 4),
    Field("v2", 160, 352, 64, 1, 5),
    Field("v3", 280, 352, 64, 2, 6),
    Field("v5", 508, 352, 64, 4, 7),
    {.name = "DefaultsButton", .kind = ControlKind::PushButton, .bounds = {40, 48, 82, 16}, .tabIndex = 8,
     .text = "Defaults", .tooltip = "Fill the fields with the normal \"default\" values", .fontSize = 10},
    Caption("StaticText2", 285, 84, "stable_cycles", 9),
    Caption("StaticText3", 161, 98, "stable_threshold", 10),
    Caption("StaticText4", 28, 120, "warmup_time", 11),
    Caption("StaticText5", 516, 84, "unstable_cycles", 12),
    Field("v4", 390, 352, 64, 3, 13),
    Caption("StaticText6", 389, 114, "unstable_threshold", 14),
    Field("at1", 42, 94, 80, 0, 15),
    Field("at2", 179, 94, 80, 1, 16),
    Field("at3", 289, 94, 80, 2, 17),
    Field("at4", 406, 94, 80, 3, 18),
    Field("at5", 516, 94, 80, 4, 19),
};

const HandlerBinding<ConfigDialog> kHandlers[] = {
    CVX_HANDLER(ConfigDialog, GetButton, Action),
    CVX_HANDLER(ConfigDialog, SetButton, Action),
    CVX_HANDLER(ConfigDialog, OKButton, Action),
    CVX_HANDLER(ConfigDialog, DefaultsButton, Action),
};

}  // namespace

// Create must run first so the at fields exist for GetParms to fill. The first read comes from the
// instrument; if it gives up, fGaveUp is set and the window is never shown.
ConfigDialog::ConfigDialog(cvx::instrument::InstrumentOwner* owner) : fOwner(owner) {
    Create<ConfigDialog>(kDesign, kControls, kHandlers);
    GetParms(0, 0, 0, 0, 0, 0);
    if (!fGaveUp) Show();
}

void ConfigDialog::Event_Open() { DialogFrame::Event_Open(); }

void ConfigDialog::GiveUp() {
    App().PlaySound(kSoundFailure);
    fGaveUp = true;
    Hide();
}

void ConfigDialog::GetParms(int64_t useGiven, int64_t value1, int64_t value2, int64_t value3, int64_t value4,
                            int64_t value5) {
    // Without a wizard there is nothing to read, so the dialog gives up. Without a controller, or
    // with one that is not the second model, the fields are left as they are.
    if (fOwner == nullptr) return GiveUp();
    cvx::instrument::RB_JX3* jx3 = fOwner->JX3();
    if (jx3 == nullptr || !jx3->IsTorvane()) return;
    std::array<int64_t, 5> v{value1, value2, value3, value4, value5};
    // With useGiven 0 the instrument's bytes overwrite v, and a failed read gives up with the
    // fields unchanged. Any other useGiven keeps the passed values, as Defaults does.
    if (useGiven == 0 && !jx3->GetAutoTriggerBytes(v[0], v[1], v[2], v[3], v[4])) return GiveUp();
    TextField* fields[] = {&at1(), &at2(), &at3(), &at4(), &at5()};
    for (size_t i = 0; i < v.size(); ++i) fields[i]->SetText(std::to_string(v[i]));
}

void ConfigDialog::GetButton_Action() { GetParms(0, 0, 0, 0, 0, 0); }

// Defaults only fills the fields; nothing reaches the instrument or the settings until Write.
// GetParms still checks for a second-model controller first.
void ConfigDialog::DefaultsButton_Action() {
    GetParms(1, kDefaults[0], kDefaults[1], kDefaults[2], kDefaults[3], kDefaults[4]);
}

void ConfigDialog::SetButton_Action() {
    // A true result from the confirmation takes the abort path and nothing is sent; otherwise the
    // click plays and SetParms writes.
    if (App().DoAlert("Are you sure that you want to update the configuration in the spectro?", false, true)) {
        App().DoAlert("Aborted.", false, false);
        return;
    }
    App().PlaySound(kSoundClick);
    SetParms();
}

// Example: "12.9" truncates to 12, "-0.5" to -0, which passes the range check and is stored as 0,
// and "256" makes the whole result nullopt. One bad field discards all five.
std::optional<std::array<int64_t, 5>> ConfigDialog::FieldValues() {
    std::array<int64_t, 5> values{};
    TextField* fields[] = {&at1(), &at2(), &at3(), &at4(), &at5()};
    for (size_t i = 0; i < values.size(); ++i) {
        // The leading number counts, cut toward zero; no number is 0.
        const std::optional<double> number = cvx::datafiles::ReadNumber(fields[i]->Text());
        if (!number) return std::nullopt;
        const double whole = std::trunc(*number);
        if (whole < 0 || whole > kByteMax) return std::nullopt;
        values[i] = static_cast<int64_t>(whole);
    }
    return values;
}

void ConfigDialog::SetParms() {
    if (fOwner == nullptr) return GiveUp();
    cvx::instrument::RB_JX3* jx3 = fOwner->JX3();
    if (jx3 == nullptr || !jx3->IsTorvane()) return;
    // The instrument holds each value in one byte: a value it cannot hold
    // is refused before anything is written.
    const std::optional<std::array<int64_t, 5>> values = FieldValues();
    if (!values) {
        App().DoAlert("Each value must be a whole number from 0 to 255. Nothing was written.", false, false);
        return;
    }
    const auto& v = *values;
    if (!jx3->SetAutoTriggerBytes(v[0], v[1], v[2], v[3], v[4])) {
        App().DoAlert("The values could not be written to the spectro. Nothing was stored.", false, false);
        return;
    }
    // The settings are touched only after the instrument has accepted the values. A shorter array
    // is grown to five entries, and entries past index 4 are kept. PrefsWrite then saves the
    // preferences.
    std::vector<int64_t>& saved = App().fSettings.fTorvaneConfigArray;
    if (saved.size() < v.size()) saved.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) saved[i] = v[i];
    App().PrefsWrite();
}
