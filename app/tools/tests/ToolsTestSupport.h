#pragma once
// Shared by the tool tests: an application object with its header record,
// data-only jobs and text prompt, a measurement-file folder and an export
// folder in a temporary folder, a wizard that lists that folder, and
// helpers that write measurement files and answer the modal windows.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AlertDialog.h"
#include "AppDataFileHost.h"
#include "AppProfilingHost.h"
#include "Corvex3PrintApp.h"
#include "DataOnlyJob.h"
#include "FolderTree.h"
#include "FrameworkTestSupport.h"
#include "MeasurementDataFile.h"
#include "MeasurementFileList.h"
#include "TestWizardFiles.h"
#include "TextPromptWindowModal.h"
#include "ToolsWizard.h"
#include "WindowRoles.h"

namespace cvx::tools::testing {

using cvx::datafiles::LabColor;

// A job that reads any file and holds no patch.
class NoPatchJob : public cvx::datafiles::MeasurementJob {
public:
    bool LoadMeasurementsFromFile(const std::filesystem::path&) override { return true; }
    std::int64_t GetNumLabColors() const override { return 0; }
    std::vector<LabColor> LabValues() const override { return {}; }
};

class TestParts : public cvx::core::AppParts {
public:
    std::unique_ptr<cvx::fw::Window> CreateWizard() override { return nullptr; }
    void ShowSplash(bool, bool, int) override {}
    void ShowWelcome() override {}
    void RunUpdateCheck(bool) override {}
    void ShowInitialPageSetupRequest(const std::string&) override {}
    bool StartEngine() override { return true; }
    void StopEngine() override {}
    std::unique_ptr<cvx::datafiles::MeasurementJob> CreateDataOnlyJob() override {
        const int asked = fJobsAsked++;
        return fJobs ? fJobs(asked) : RealJob();
    }
    void RunTool(const std::string&) override {}

    std::unique_ptr<cvx::datafiles::MeasurementJob> RealJob() {
        return std::make_unique<cvx::profiling::DataOnlyJob>(fHost);
    }
    // Makes the data-only jobs in place of the real ones when set: given how
    // many were asked for before, it gives one of its own or none.
    std::function<std::unique_ptr<cvx::datafiles::MeasurementJob>(int asked)> fJobs;
    int fJobsAsked = 0;

private:
    cvx::profiling::AppProfilingHost fHost;
};

// The wizard as the tools see it: its page and page-6 row are set by the
// test; it records every hand-over to page 6.
class TestWizard : public cvx::fw::Window,
                   public cvx::core::WizardWindowRole,
                   public TestWizardFiles,
                   public cvx::tools::ToolsWizard {
public:
    TestWizard() { MakeDataFolders(); }

    std::int64_t Page() const override { return fPage; }
    std::int64_t DataFilesIndex() const override { return fDataFilesIndex; }
    std::filesystem::path GetXMLFolder() const override { return XMLUserFolder(); }
    std::int64_t DoBuildXMLFilesPopup(bool, cvx::fw::PopupMenu& popup, std::vector<cvx::datafiles::XMLPopupItem>& list,
                                      std::int64_t& count, std::int64_t& index, std::int64_t patchCount,
                                      std::int64_t templateFilter, bool screen, bool) override {
        ++fBuilds;
        cvx::wizard::MeasurementFileListRequest request{.folder = XMLUserFolder(),
                                                        .patchFilter = patchCount,
                                                        .templateFilter = templateFilter,
                                                        .screen = screen};
        return cvx::wizard::BuildXMLFilesPopup(request, popup, list, count, index, *App().fXMLInfo);
    }
    void DoPageSelectMeasurementFile() override { fHandedOver.push_back(App().fSettings.fRealPopupProfileName); }
    void RefreshNow() override { ++fRefreshes; }
    cvx::datafiles::MeasurementJob* ProfilingJob() override {
        if (!fJob) fJob = App().fXMLInfo->NewDataOnlyJob();
        return fJob.get();
    }
    void BumpPage(int step, int page) override { TestWizardFiles::BumpPage(step, page); }

    std::int64_t fPage = 0;
    std::int64_t fDataFilesIndex = 0;
    int fBuilds = 0;
    int fRefreshes = 0;
    std::vector<std::string> fHandedOver;
    std::unique_ptr<cvx::datafiles::MeasurementJob> fJob;
};

class ToolsTest : public ::testing::Test {
protected:
    ToolsTest() {
        cvx::fwtest::TestApp();
        app.SetBooleanSettings(&settings);
        auto madeParts = std::make_unique<TestParts>();
        parts = madeParts.get();
        app.SetParts(std::move(madeParts));
        app.fTextPromptFactory = cvx::dialogs::TextPromptWindowFactory();
        app.fFolders = std::make_unique<cvx::core::FolderTree>(cvx::core::AppHooks{},
                                                               cvx::core::FolderTreeRoots{}, nullptr);
        const std::filesystem::path root = dir.path().toStdString();
        app.fFolders->fDataFolder = QString::fromStdString((root / "Data").string());
        app.fFolders->fExportFolder = QString::fromStdString((root / "Data" / "Export").string());
        std::filesystem::create_directories(root / "Data" / "Export");
        app.fXMLInfo = std::make_unique<cvx::core::AppDataFileHost>(app);
        auto made = std::make_unique<TestWizard>();
        wizard = made.get();
        app.fProfilingMainDialog = std::move(made);
        cvx::fw::SetPictureProvider([](std::string_view) {
            QPixmap picture(64, 64);
            picture.fill(QColor(200, 40, 40));
            return picture;
        });
    }
    ~ToolsTest() override {
        cvx::fw::SetPictureProvider(nullptr);
        app.fProfilingMainDialog.reset();
    }

    std::filesystem::path Folder() const { return wizard->GetXMLFolder(); }
    std::filesystem::path ExportFolder() const { return app.fFolders->fExportFolder.toStdString(); }

    // Writes a measurement file of the current version into the folder.
    std::filesystem::path WriteFile(const std::string& name, const std::vector<LabColor>& values,
                                    std::int64_t templateNumber = 2, const std::string& printer = "Printer") {
        cvx::datafiles::XMLInfo& record = app.fXMLInfo->HeaderRecord();
        record.fDeviceName = printer;
        record.fMediaType = printer + " paper";
        record.fTemplate = templateNumber;
        const std::filesystem::path file = Folder() / name;
        EXPECT_FALSE(cvx::datafiles::WriteMeasurementDataFile(file, record, values, true));
        return file;
    }

    // n patches whose values follow the patch number.
    static std::vector<LabColor> Ramp(int n, float offset = 0.0f) {
        std::vector<LabColor> values;
        for (int i = 0; i < n; ++i) {
            values.push_back({static_cast<float>(i % 100) + offset, static_cast<float>(i % 60) - 30.0f + offset,
                              30.0f - static_cast<float>(i % 45) - offset});
        }
        return values;
    }

    // The patch values of a measurement file as a data-only job reads them.
    std::vector<LabColor> ReadValues(const std::filesystem::path& file) {
        auto job = app.fXMLInfo->NewDataOnlyJob();
        EXPECT_TRUE(job->LoadMeasurementsFromFile(file));
        return job->LabValues();
    }

    // The next modal window is the name prompt: it takes `name` (kept as
    // proposed when empty) and OK, or Cancel.
    void AnswerPrompt(std::string* proposed, const std::string& name, bool ok = true) {
        script.Answer([=](cvx::fw::Window& w) {
            auto& prompt = dynamic_cast<TextPromptWindowModal&>(w);
            if (proposed != nullptr) *proposed = prompt.ProfileNameText().Text();
            if (!name.empty()) prompt.ProfileNameText().SetText(name);
            (ok ? prompt.OKButton() : prompt.CancelButton()).Push();
        });
    }
    // The next modal window is an alert: its text is kept, then OK (or
    // Cancel), with the don't-show box ticked when asked.
    void AnswerAlert(std::string* text, bool ok = true, bool tickBox = false) {
        script.Answer([=](cvx::fw::Window& w) {
            auto& alert = dynamic_cast<AlertDialog&>(w);
            if (text != nullptr) *text = alert.AlertText().Text();
            if (tickBox) alert.DontShowBox().SetValue(true);
            (ok ? alert.OKButton() : alert.CancelButton()).Push();
        });
    }
    // Answers the name prompt with `name` and the `count` alerts after it
    // with OK while `act` runs; gives the alerts' texts in order.
    std::vector<std::string> AlertsAfterPrompt(const std::string& name, std::size_t count,
                                               const std::function<void()>& act) {
        AnswerPrompt(nullptr, name);
        std::vector<std::string> said(count);
        for (std::string& text : said) AnswerAlert(&text);
        act();
        EXPECT_EQ(script.Pending(), 0u) << "fewer alerts than expected";
        return said;
    }
    // The next modal window is the dialog itself; `drive` acts on it.
    template <class Dialog, class Drive>
    void AnswerDialog(Drive drive) {
        script.Answer([drive](cvx::fw::Window& w) { drive(dynamic_cast<Dialog&>(w)); });
    }

    QTemporaryDir dir;
    Corvex3PrintApp app;
    InMemoryBooleanSettings settings;
    cvx::fwtest::ScriptedModals script;
    TestWizard* wizard = nullptr;
    TestParts* parts = nullptr;
};

// Every line of a text file.
inline std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A refused tool operation: what provokes it once the window is open, and
// the texts of the alerts that follow the name prompt, in order.
struct RefusalCase {
    std::int64_t code;
    std::function<void()> provoke;
    std::vector<std::string> alerts;
};

// The name prompt's question before `name` is replaced.
inline std::string ReplaceQuestion(const std::string& name) {
    return "A file named \"" + name +
           "\" already exists at this location. You will replace it if you continue. Do you still wish to use "
           "this file name?";
}

// The reader's alert about a measurement file it refuses.
inline std::string ReadingAlert(const std::string& name) {
    return "There was an unexpected error while reading measurement data. Please check \"" + name +
           "\" to make sure it is not damaged.";
}

// Cuts a measurement file before its first patch line: its header still
// reads, its patches do not.
inline void CutBeforePatches(const std::filesystem::path& file) {
    const std::string text = Slurp(file);
    const std::size_t at = text.find("<LabColor>");
    ASSERT_NE(at, std::string::npos) << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, at);
}

// The window drawn offscreen, saved as <name>.png in the build folder.
inline void Render(QWidget& window, const std::string& name) {
    const std::string path = std::string(CVX_TEST_OUTPUT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(window.grab().toImage().save(QString::fromStdString(path)));
}

}  // namespace cvx::tools::testing
