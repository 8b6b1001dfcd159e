#pragma once
// A start-up of the application object in a temporary home, with the staged
// tree's libraries and resources, launch keys the test holds down, stored
// preferences of an earlier run and scripted answers to the page setup.

#include <QDir>
#include <functional>
#include <memory>

#include "CoreTestSupport.h"
#include "PrinterSetup.h"
#include "TestFolders.h"
#include "TextCatalogue.h"

struct FakeKeys : cvx::core::LaunchKeys {
    bool command = false, shift = false;
    bool CommandHeld() const override { return command; }
    bool ShiftHeld() const override { return shift; }
};

class StartUpTest : public CoreTest {
protected:
    explicit StartUpTest(std::unique_ptr<cvx::core::AppParts> parts) {
        auto& env = app.fEnvironment;
        env.appFolder = QStringLiteral(CVX_STAGE_DIR);
        env.libraryFolder = QStringLiteral(CVX_STAGE_DIR "/Frameworks");
        env.roots.configHome = folders.ConfigHome();
        env.roots.dataHome = folders.DataHome();
        env.roots.sharedDataDir = folders.Root() + "/shared";
        env.lockFolder = folders.Root();
        env.listenForDocuments = false;
        app.SetParts(std::move(parts));
        auto k = std::make_unique<FakeKeys>();
        keys = k.get();
        app.SetLaunchKeys(std::move(k));
    }
    ~StartUpTest() override {
        cvx::fw::Dispatch([&] { app.Event_Close(); });
    }

    QString PrefsFolder() const {
        return folders.ConfigHome() + "/" + QString::fromStdString(NVK_21_Strings::kCompanyName()) + "/CorvexPRINT";
    }
    // Writes a preferences file as an earlier run left it.
    void SeedPrefs(const std::function<void(cvx::core::AppSettings&)>& change) {
        QDir().mkpath(PrefsFolder());
        cvx::core::AppSettings s;
        s.SetDefaults();
        change(s);
        cvx::core::PrefsFile file(s, "CorvexPRINT", {});
        file.SetFolder(PrefsFolder());
        ASSERT_TRUE(file.PrefsWrite());
        if (earlierRunMadeDataFolders) MakeDataFolders();
    }
    // The preferences of a returning user: no welcome window or update check,
    // the page set up and its restore confirmed; `change` adds to them.
    void SeedReturningUserPrefs(const std::function<void(cvx::core::AppSettings&)>& change = {}) {
        SeedPrefs([&](cvx::core::AppSettings& s) {
            s.fDSAWelcome = true;
            s.fCheckForUpdates = false;
            s.fRestorePageSetup = true;
            s.fPrintSetupString = cvx::core::PrinterSetup().SetupString();
            if (change) change(s);
        });
    }
    // An earlier run made the user's measurement-file and presets folders,
    // so a returning user's start fills nothing from the seed files.
    void MakeDataFolders() {
        const QString data = folders.DataHome() + "/" + QString::fromStdString(NVK_21_Strings::kCompanyName()) +
                             "/" + QString::fromStdString(NVK_21_Strings::kAppName()) + "/" +
                             QString::fromStdString(NVK_21_Strings::kDataFolderName());
        for (const std::string& name : {NVK_21_Strings::kXMLUserFolderName(), NVK_21_Strings::kXMLPresetsFolderName()})
            QDir().mkpath(data + "/" + QString::fromStdString(name));
    }
    cvx::core::AppSettings ReadPrefs() {
        cvx::core::AppSettings s;
        s.SetDefaults();
        cvx::core::PrefsFile file(s, "CorvexPRINT", {});
        file.SetFolder(PrefsFolder());
        file.PrefsOpen(false);
        return s;
    }
    void Start() {
        cvx::fw::Dispatch([&] { app.Event_Open(); });
    }
    void AnswerPageSetup(bool accept, bool landscape = true) {
        script.AnswerSystem([accept, landscape](const cvx::fw::SystemDialogRequest& r) {
            EXPECT_EQ(r.kind, cvx::fw::SystemDialogRequest::Kind::PageSetup);
            if (r.printer != nullptr) {
                r.printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            }
            cvx::fw::SystemDialogResult result;
            result.accepted = accept;
            return result;
        });
    }

    cvx::core::test::TestFolders folders;
    FakeKeys* keys = nullptr;
    // False where a test watches the first run fill the data folders.
    bool earlierRunMadeDataFolders = true;
};
