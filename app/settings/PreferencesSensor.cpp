// The preferences window's instrument section: the sensor popup switches
// the wizard's instrument on or off at once, and the read-outs show the
// instrument's unit identifier and firmware revision while it is ready.
// Nothing here is a setting: OK and Cancel neither read nor undo it.
#include <QPalette>
#include <cstdio>

#include "Corvex3PrintApp.h"
#include "PreferencesDialog.h"
#include "TextCatalogue.h"

namespace {

struct Status {
    bool loaded = false;
    bool connected = false;
    bool emulating = false;
    std::int64_t unitID = 0;
    std::int64_t firmwareRev = 0;
};

Status AskStatus(cvx::settingsui::PreferencesWizard& wizard) {
    Status s;
    wizard.GetJX3Status(s.loaded, s.connected, s.emulating, s.unitID, s.firmwareRev);
    return s;
}

std::string Hex(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

void SetTextColour(cvx::fw::Label& label, int r, int g, int b) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(r, g, b));
    label.setPalette(palette);
    label.update();
}

}  // namespace

cvx::settingsui::PreferencesWizard* PreferencesDialog::Wizard() {
    return dynamic_cast<cvx::settingsui::PreferencesWizard*>(App().fProfilingMainDialog.get());
}

// The window's own moves of the popup (fUserChange False) do nothing.
void PreferencesDialog::SensorPopup_Change() {
    if (!fUserChange) return;
    DoToggleJX3(SensorPopup().ListIndex() != 0);
    DoUpdateSensorControls(true);
}

void PreferencesDialog::DoToggleJX3(bool on) {
    Guarded(kModuleNumber, kLocToggleJX3, [&] {
        auto* wizard = Wizard();
        if (wizard == nullptr) return;
        if (on) {
            wizard->DoJX3Init();
        } else {
            wizard->DoJX3Emulation();
            wizard->DoJX3Disconnect();
        }
    });
}

// An update for the user never moves the popup; the one made when the
// window opens sets it from the instrument's status.
void PreferencesDialog::DoUpdateSensorControls(bool userAction) {
    Guarded(kModuleNumber, kLocUpdateSensorControls, [&] {
        const bool chosen = IsDeviceJX3();
        if (!userAction) {
            fUserChange = false;
            SensorPopup().SetListIndex(0);
        }
        UnitIDText().SetText(NVK_21_Strings::kHuh());
        FirmwareRevText().SetText(NVK_21_Strings::kHuh());
        if (auto* wizard = Wizard()) {
            Status status = AskStatus(*wizard);
            const bool ready = status.loaded && status.connected;
            if (userAction && !ready && chosen) {
                App().DoAlert(NVK_21_Strings::kPrefsCantConnect(), false, false);
                DoToggleJX3(false);
                status = AskStatus(*wizard);
            }
            if (fFirstTime && !ready) {
                DoToggleJX3(false);
                status = AskStatus(*wizard);
            }
            if (status.connected || status.emulating) {
                const int row = status.emulating ? 0 : 1;
                if (!userAction && SensorPopup().ListIndex() != row) SensorPopup().SetListIndex(row);
                if (ready && SensorPopup().ListIndex() == 1) {
                    UnitIDText().SetText(std::to_string(status.unitID));
                    FirmwareRevText().SetText(Hex(status.firmwareRev));
                }
            }
        }
        fUserChange = true;
        fFirstTime = false;
    });
}

bool PreferencesDialog::IsDeviceJX3() {
    return Guarded(kModuleNumber, kLocIsDeviceJX3, [&] { return SensorPopup().ListIndex() == 1; });
}

bool PreferencesDialog::IsDeviceNone() {
    return Guarded(kModuleNumber, kLocIsDeviceNone, [&] { return SensorPopup().ListIndex() == 0; });
}

void PreferencesDialog::VelmarRefreshButton_Action() {
    VelmarPopup().clear();
    VelmarPopup().AddRow(NVK_21_Strings::kPrefsNone());
}

bool PreferencesDialog::DidConnectToDevice(const std::string&) {
    SetTextColour(VelmarLabel(), 0, 255, 0);
    return false;
}

bool PreferencesDialog::DidDisconnectFromDevice() {
    SetTextColour(VelmarLabel(), 154, 154, 154);
    return false;
}
