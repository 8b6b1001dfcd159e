// A quit asked for while a system dialog (file, folder, page setup, print)
// is open, as a termination signal asks for it: the dialog goes, the handler
// that opened it is unwound, and the run ends with its exit status. The
// dialogs need a real window system: each case runs this test program again
// as a second process on a private X server, so that an abort fails the case
// instead of ending the test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <string>
#include <vector>

#include "Application.h"
#include "FrameworkTestSupport.h"
#include "ModalSeam.h"

using namespace cvx::fw;

namespace {

constexpr const char* kCaseVariable = "CVX_SYSTEM_DIALOG_QUIT_CASE";

struct DialogCase {
    const char* name;
    SystemDialogRequest::Kind kind;
};
const DialogCase kCases[] = {
    {"OpenFile", SystemDialogRequest::Kind::OpenFile},
    {"SaveFile", SystemDialogRequest::Kind::SaveFile},
    {"SelectFolder", SystemDialogRequest::Kind::SelectFolder},
    {"PageSetup", SystemDialogRequest::Kind::PageSetup},
    {"Print", SystemDialogRequest::Kind::Print},
};
std::ostream& operator<<(std::ostream& out, const DialogCase& c) { return out << c.name; }

class LoggingApp : public Application {
public:
    std::vector<std::string> log;
    void Event_Close() override { log.push_back("close"); }
};

// The second process: opens the case's dialog from a handler and quits, as
// the signal handler does, once the dialog is up.
TEST(SystemDialogQuitRun, TheCaseOfTheEnvironment) {
    const std::string name = qEnvironmentVariable(kCaseVariable).toStdString();
    if (name.empty()) GTEST_SKIP() << "runs as the second process of SystemDialogQuitTest";
    const DialogCase* which = nullptr;
    for (const DialogCase& c : kCases)
        if (name == c.name) which = &c;
    ASSERT_NE(which, nullptr);
    cvx::fwtest::TestApp();
    LoggingApp app;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    bool quitWhileOpen = false;

    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == nullptr) return;
        watch.stop();
        quitWhileOpen = true;
        Dispatch([&] { app.Quit(0); });
    });
    QTimer::singleShot(0, [&] {
        Dispatch([&] {
            watch.start();
            SystemDialogRequest request;
            request.kind = which->kind;
            request.title = "Choose";
            request.defaultName = "chart.xml";
            request.printer = &printer;
            RunSystemDialog(request);
            app.log.push_back("after the dialog");  // must never run
        });
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(quitWhileOpen) << "the quit came while the dialog was open";
    EXPECT_EQ(app.log, (std::vector<std::string>{"close"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog is gone";
}

class SystemDialogQuitTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(SystemDialogQuitTest, TheDialogGoesAndTheRunEndsCleanly) {
    cvx::fwtest::TestApp();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb to run the dialogs on";
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray line;
    while (!line.contains('\n')) {
        ASSERT_TRUE(server.waitForReadyRead(20000)) << "Xvfb gave no display number";
        line += server.readAllStandardOutput();
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCaseVariable), QString::fromLatin1(GetParam().name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(line.trimmed()));
    // In the sanitizer build: the X platform plugin's keymap loader
    // (libxkbcommon) reads strings past their end under the strict string
    // check, and the X and D-Bus client libraries keep what they allocate
    // for the whole process; none of it is this program's.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
    cvx::fwtest::ExpectSecondRunEndsCleanly(QStringLiteral("SystemDialogQuitRun.TheCaseOfTheEnvironment"), env, 60000);
    server.terminate();
    server.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SystemDialogQuitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
