#pragma once
// The application object as the measurement data files see it: the printer
// description and other settings, the alerts and prompts, the export
// folder, the wizard, and the one header record (fXMLInfo). It also holds
// the open and merge commands of the documents handed to the application.

#include <memory>
#include <string>

#include "DataFileHost.h"
#include "MeasurementFileCommands.h"
#include "XMLInfo.h"

class Corvex3PrintApp;

namespace cvx::core {

class AppDataFileHost : public cvx::datafiles::DataFileApplication {
public:
    explicit AppDataFileHost(Corvex3PrintApp& app);
    ~AppDataFileHost() override;

    std::string GetText(Text which) const override;
    void SetText(Text which, const std::string& value) override;
    std::int64_t Template() const override;
    void SetTemplate(std::int64_t templateNumber) override;
    std::string AppName() const override;
    std::string VersionText() const override;
    std::string OSName() const override;
    bool OSXAllUsers() const override;
    bool HighPrecision() const override;
    std::int64_t FingerprintFactor() const override { return cvx::datafiles::kDefaultFingerprintFactor; }
    cvx::datafiles::DataFileWizard* Wizard() override;
    void Alert(const std::string& message) override;
    bool AlertWithCancel(const std::string& message) override;
    std::optional<std::string> TextPrompt(const std::string& prompt, const std::string& reply) override;
    void Beep() override;
    std::string LastSaveName(cvx::datafiles::SaveNamePrompt prompt) const override;
    std::filesystem::path ExportFolder() const override;
    cvx::datafiles::XMLInfo& HeaderRecord() override { return *info_; }
    std::unique_ptr<cvx::datafiles::MeasurementJob> NewDataOnlyJob() override;
    void SetQuickSwitchXMLFileName(const std::string& name) override { quickSwitch_ = name; }
    void SetBeginProfilingChoice(int choice) override;
    void HandleExceptionByCode(const std::exception& e, int module, int location) override;

    cvx::datafiles::MeasurementFileCommands& Commands() { return commands_; }
    const std::string& QuickSwitchXMLFileName() const { return quickSwitch_; }

private:
    std::string* Field(Text which) const;

    Corvex3PrintApp& app_;
    std::unique_ptr<cvx::datafiles::XMLInfo> info_;
    cvx::datafiles::MeasurementFileCommands commands_;
    std::string quickSwitch_;
};

}  // namespace cvx::core
