#pragma once
// Shared by the GUI tests: one QApplication per test program and a modal
// script whose failures fail the running test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>

#include <string>

#include "ModalSeam.h"

namespace cvx::fwtest {

inline QApplication& TestApp() {
    static QApplication* app = [] {
        static int argc = 1;
        static char name[] = "cvx_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

// This test program run again as a second process, on the tests that
// `filter` names and with environment `env`, so that an abort there fails
// the calling case instead of ending this program. Fails the calling test
// unless the second process ends within `timeoutMs` with status 0; what it
// wrote is shown with the failure.
inline void ExpectSecondRunEndsCleanly(const QString& filter, const QProcessEnvironment& env, int timeoutMs) {
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(run.waitForStarted());
    const bool ended = run.waitForFinished(timeoutMs);
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    const std::string output = run.readAll().toStdString();
    ASSERT_TRUE(ended) << output;
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode(), 0) << output;
}

class ScriptedModals : public cvx::fw::ModalScript {
public:
    ScriptedModals() {
        OnFailure = [](const std::string& message) { ADD_FAILURE() << message; };
    }
    ~ScriptedModals() { EXPECT_EQ(Pending(), 0u) << "scripted answers left unused"; }
};

}  // namespace cvx::fwtest
