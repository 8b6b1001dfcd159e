// A writer killed at any moment must leave the previous file or the new one,
// never a broken one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include "PrefsFile.h"
#include "TestFolders.h"

namespace cvx::core {
namespace {

TEST(PrefsCrashTest, KilledWriterNeverLeavesABrokenFile) {
    test::TestFolders folders;
    const QString folder = folders.ConfigHome() + "/Lumora/CorvexPRINT";
    ASSERT_TRUE(QDir().mkpath(folder));

    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            AppSettings s;
            s.SetDefaults();
            PrefsFile prefs(s, "CorvexPRINT", {});
            prefs.SetFolder(folder);
            // Large set-up strings make each write long enough to be cut.
            for (int i = 0;; ++i) {
                s.fPrintSetupString.assign(PrefsFile::kMaxSetupLength - (i % 7), char('a' + i % 26));
                s.fDeviceName = "writer " + std::to_string(i);
                if (!prefs.PrefsWrite()) _exit(3);
                if (i == 0 && write(ready[1], "w", 1) != 1) _exit(4);
            }
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);  // the first file is complete
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        AppSettings back;
        back.SetDefaults();
        int alerts = 0;
        PrefsFile reader(back, "CorvexPRINT",
                         AppHooks{[&alerts](const std::string&) { ++alerts; }, nullptr});
        reader.SetFolder(folder);
        EXPECT_EQ(reader.PrefsOpen(false), PrefsFile::OpenResult::Read) << round;
        EXPECT_EQ(alerts, 0);
        EXPECT_EQ(back.fDeviceName.rfind("writer ", 0), 0u) << back.fDeviceName;
        EXPECT_GE(back.fPrintSetupString.size(), PrefsFile::kMaxSetupLength - 6);
    }
}

}  // namespace
}  // namespace cvx::core
