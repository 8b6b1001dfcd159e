// A quit asked for by SIGTERM or SIGINT while a profile build runs events
// (its progress window): the build ends, then the program, with the usual
// exit status, no temporary profile and no file half-written. Each case runs
// the application object in a second process of this test program, through
// Application::Run as the program does, so that an abort fails the case
// instead of ending the test program.
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "QuitOnSignal.h"
#include "TextCatalogue.h"
#include "WizardProfileTestSupport.h"

namespace cvx::wizard::testing {
namespace {

namespace fs = std::filesystem;

// Where the work starts: the wizard set up on its page, then the action that
// starts the work, both inside one entry from the event loop.
struct QuitCase {
    const char* name;
    int signal;
    int page;
    std::function<void(ProfilingMainDialog&)> start;
};
std::ostream& operator<<(std::ostream& out, const QuitCase& c) { return out << c.name; }

const QuitCase kCases[] = {
    {"SaveBuildSigterm", SIGTERM, 9,
     [](ProfilingMainDialog& w) {
         w.PNameAndSaveText().SetText("Quit Glossy");
         w.PNameAndSaveButton().Push();
     }},
    {"SaveBuildSigint", SIGINT, 9,
     [](ProfilingMainDialog& w) {
         w.PNameAndSaveText().SetText("Quit Glossy");
         w.PNameAndSaveButton().Push();
     }},
    // The proof view builds into the temporary profile (its build button is
    // pushed by a timer once the page shows).
    {"ProofViewBuild", SIGTERM, 8, [](ProfilingMainDialog&) {}},
    {"EditPageSave", SIGTERM, 7,
     [](ProfilingMainDialog& w) {
         w.PEditFileName().SetText("Quit Edited");
         w.PEditSaveButton().Push();
     }},
};
const QuitCase* CaseNamed(const std::string& name) {
    for (const QuitCase& c : kCases)
        if (name == c.name) return &c;
    return nullptr;
}

// Every file under `folder`, by path relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_directory()) files.insert(fs::relative(it->path(), folder).string());
    }
    return files;
}

constexpr const char* kCaseVariable = "CVX_QUIT_DURING_WORK_CASE";

// The second process: the case named by the environment, run once.
class QuitDuringWorkRun : public WizardProfileTest {
protected:
    void SetUp() override {
        // The application object is started by Run, as in the program.
        if (qEnvironmentVariableIsEmpty(kCaseVariable)) GTEST_SKIP() << "runs as the second process of QuitDuringWorkTest";
        SeedReturningUserPrefs();
        keys->command = true;
    }
};

TEST_F(QuitDuringWorkRun, TheCaseOfTheEnvironment) {
    const QuitCase* c = CaseNamed(qEnvironmentVariable(kCaseVariable).toStdString());
    ASSERT_NE(c, nullptr);
    cvx::core::QuitOnTerminationSignals();
    const fs::path data = folders.DataHome().toStdString();
    std::set<std::string> before;
    std::string tempProfile;
    bool askedWhileBuilding = false;

    // The signal goes once the build has begun: the timer fires in the
    // progress window's event handling, the quit arrives at its next round.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (Wizard() == nullptr || !W().IsBuilding()) return;
        watch.stop();
        askedWhileBuilding = true;
        ::raise(c->signal);
    });
    QTimer::singleShot(0, [&] {
        cvx::fw::Dispatch([&] {
            LoadSource();
            Show(c->page);
            tempProfile = app.fTempProfileName + NVK_21_Strings::kExtensionICC();
            before = FilesUnder(data);
            watch.start();
            c->start(W());
        });
    });
    const int status = app.Run();

    EXPECT_EQ(status, 0) << "the usual exit status";
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_TRUE(askedWhileBuilding) << "the quit was asked for while the build ran";
    // Nothing was built: every file is as it was before the work began, but
    // for the proof view's temporary profile, which the quit removed.
    std::set<std::string> expected = before;
    expected.erase("icc/" + tempProfile);
    EXPECT_EQ(FilesUnder(data), expected);
}

class QuitDuringWorkTest : public ::testing::TestWithParam<QuitCase> {
protected:
    void SetUp() override { cvx::fwtest::TestApp(); }
};

TEST_P(QuitDuringWorkTest, TheWorkEndsThenTheProgramWithNothingLeftBehind) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCaseVariable), QString::fromLatin1(GetParam().name));
    cvx::fwtest::ExpectSecondRunEndsCleanly(QStringLiteral("QuitDuringWorkRun.TheCaseOfTheEnvironment"), env, 120000);
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitDuringWorkTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cvx::wizard::testing
