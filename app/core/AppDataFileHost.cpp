/*
 * Adapts Corvex3PrintApp to the interface the measurement data files use. Text fields, the
 * template, the last save names and the export folder are read and written straight in the
 * application's settings and folder tree. Alerts, prompts, beeps and error reports are passed on
 * to the application's own methods. The host also owns the header record and the command object,
 * both built with a reference back to the host in the constructor.
 */
#include "AppDataFileHost.h"

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

namespace cvx::core {

AppDataFileHost::AppDataFileHost(Corvex3PrintApp& app)
    : app_(app), info_(std::make_unique<cvx::datafiles::XMLInfo>(*this)), commands_(*this) {}

AppDataFileHost::~AppDataFileHost() = default;

// Returns a pointer into the settings, so GetText and SetText act on the application's live
// values.
std::string* AppDataFileHost::Field(Text which) const {
    AppSettings& s = app_.fSettings;
    switch (which) {
        case Text::DeviceName: return &s.fDeviceName;
        case Text::MediaType: return &s.fMediaType;
        case Text::Colorant: return &s.fColorant;
        case Text::MediaSetting: return &s.fMediaSetting;
        case Text::Date: return &s.fDate;
    }
    // A value outside the enum falls back to the date field.
    return &s.fDate;
}

std::string AppDataFileHost::GetText(Text which) const { return *Field(which); }
void AppDataFileHost::SetText(Text which, const std::string& value) { *Field(which) = value; }
std::int64_t AppDataFileHost::Template() const { return app_.fSettings.fTemplate; }
void AppDataFileHost::SetTemplate(std::int64_t templateNumber) { app_.fSettings.fTemplate = templateNumber; }
std::string AppDataFileHost::AppName() const { return app_.fAppName; }

std::string AppDataFileHost::VersionText() const {
    return app_.GetVersionString(NVK_21_Strings::kAboutVersionText(), false);
}

std::string AppDataFileHost::OSName() const { return app_.mOSName; }
bool AppDataFileHost::OSXAllUsers() const { return app_.fSettings.fOSXAllUsers; }
bool AppDataFileHost::HighPrecision() const { return app_.fSettings.fHighPrecision; }

cvx::datafiles::DataFileWizard* AppDataFileHost::Wizard() {
    // Null when no wizard is open or the open dialog is not a DataFileWizard.
    return dynamic_cast<cvx::datafiles::DataFileWizard*>(app_.fProfilingMainDialog.get());
}

void AppDataFileHost::Alert(const std::string& message) { app_.DoAlert(message, false, false); }
// True means the user pressed Cancel.
bool AppDataFileHost::AlertWithCancel(const std::string& message) { return app_.DoAlert(message, false, true); }

std::optional<std::string> AppDataFileHost::TextPrompt(const std::string& prompt, const std::string& reply) {
    std::string text = reply;
    // DoTextPrompt returns true on Cancel, which becomes nullopt. Otherwise the edited text is
    // returned, starting from reply.
    if (app_.DoTextPrompt(prompt, text)) return std::nullopt;
    return text;
}

void AppDataFileHost::Beep() { app_.DoBeep(); }

std::string AppDataFileHost::LastSaveName(cvx::datafiles::SaveNamePrompt prompt) const {
    using P = cvx::datafiles::SaveNamePrompt;
    switch (prompt) {
        case P::Export: return app_.fSettings.fLastExportName;
        case P::Average: return app_.fSettings.fLastAverageName;
        case P::Merge: return app_.fSettings.fLastMergeName;
        // Prompts without a remembered name start empty.
        default: return {};
    }
}

std::filesystem::path AppDataFileHost::ExportFolder() const {
    // Empty path when the folder tree is not set up.
    if (!app_.fFolders) return {};
    return app_.fFolders->fExportFolder.toStdString();
}

void AppDataFileHost::SetBeginProfilingChoice(int choice) { app_.fSettings.fBeginProfilingChoice = choice; }

void AppDataFileHost::HandleExceptionByCode(const std::exception& e, int module, int location) {
    // Inside a catch block the exception in flight keeps its real type. Called outside one, the
    // message is wrapped in a runtime_error.
    std::exception_ptr error = std::current_exception();
    if (!error) error = std::make_exception_ptr(std::runtime_error(e.what()));
    app_.HandleExceptionByCode(error, module, location, true);
}

std::unique_ptr<cvx::datafiles::MeasurementJob> AppDataFileHost::NewDataOnlyJob() {
    return app_.Parts().CreateDataOnlyJob();
}

}  // namespace cvx::core
