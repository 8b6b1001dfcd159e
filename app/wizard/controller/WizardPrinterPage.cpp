// The printer description page (1): five fields, each stored at once in its
// setting of the application and in the preferences file. They label the
// printed chart and go into the measurement file's header.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "SaveNamePrompts.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoPageConfigPrinter = 34;

}  // namespace

// The first entry after the opening (or after "Build Another Profile")
// starts a new description; the date is that of the latest entry.
void ProfilingMainDialog::DoPageConfigPrinter() {
    try {
        cvx::core::AppSettings& settings = App().fSettings;
        const std::pair<TextField*, std::string*> fields[] = {
            {&DeviceNameText(), &settings.fDeviceName},
            {&MediaTypeText(), &settings.fMediaType},
            {&ColorantText(), &settings.fColorant},
            {&MediaSettingText(), &settings.fMediaSetting}};
        if (fBlankPrinterInfo) {
            // An empty field raises no change of its own, yet its setting
            // empties too.
            for (const auto& [field, setting] : fields) {
                if (field->Text().empty()) {
                    StoreDescription(*setting, *field);
                } else {
                    field->SetText("");
                }
            }
            fBlankPrinterInfo = false;
        } else {
            for (const auto& [field, setting] : fields) {
                if (field->Text() != *setting) field->SetText(*setting);
            }
        }
        cvx::datafiles::DoRefreshAppDate(cvx::fw::Deref(App().fXMLInfo.get()));
        App().PrefsWrite();
        if (DateText().Text() != settings.fDate) DateText().SetText(settings.fDate);
        fSpecialQuitPage = false;
        BackEnabled(true);
        NextEnabled(true);
        PToggleEditButton().SetVisible(false);
    } catch (...) {
        App().HandleExceptionByCode(std::current_exception(), fMyModuleNumber, kLocDoPageConfigPrinter, true);
    }
}

void ProfilingMainDialog::StoreDescription(std::string& setting, const TextField& field) {
    setting = field.Text();
    App().PrefsWrite();
}

void ProfilingMainDialog::DeviceNameText_TextChange() { StoreDescription(App().fSettings.fDeviceName, DeviceNameText()); }
void ProfilingMainDialog::MediaTypeText_TextChange() { StoreDescription(App().fSettings.fMediaType, MediaTypeText()); }
void ProfilingMainDialog::ColorantText_TextChange() { StoreDescription(App().fSettings.fColorant, ColorantText()); }
void ProfilingMainDialog::MediaSettingText_TextChange() {
    StoreDescription(App().fSettings.fMediaSetting, MediaSettingText());
}
void ProfilingMainDialog::DateText_TextChange() { StoreDescription(App().fSettings.fDate, DateText()); }

}  // namespace cvx::wizard
