/*
 * Gives each test its own HOME and XDG folders inside a QTemporaryDir. The constructor saves the
 * four variables and then points them at new home, config, data and runtime folders, and the
 * destructor restores them. WriteBytes and ReadBytes are small file helpers that report no errors.
 */
#include "TestFolders.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace cvx::core::test {

namespace {
const char* const kVars[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"};
}

TestFolders::TestFolders() {
    for (int i = 0; i < 4; ++i) {
        // had_ tells an unset variable apart from one set to an empty value, so the destructor can
        // restore either state exactly.
        had_[i] = qEnvironmentVariableIsSet(kVars[i]);
        saved_[i] = qgetenv(kVars[i]);
    }
    QDir(dir_.path()).mkpath("home/.local/share");
    QDir(dir_.path()).mkpath("home/.config");
    QDir(dir_.path()).mkpath("run");
    qputenv("HOME", Home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toLocal8Bit());
    qputenv("XDG_DATA_HOME", DataHome().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (dir_.path() + "/run").toLocal8Bit());
}

TestFolders::~TestFolders() {
    for (int i = 0; i < 4; ++i) {
        if (had_[i]) qputenv(kVars[i], saved_[i]);
        else qunsetenv(kVars[i]);
    }
}

QString TestFolders::Home() const { return dir_.path() + "/home"; }
QString TestFolders::ConfigHome() const { return Home() + "/.config"; }
QString TestFolders::DataHome() const { return Home() + "/.local/share"; }

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // When the file cannot be opened, nothing is written and the caller is not told.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    // A failed open and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace cvx::core::test
