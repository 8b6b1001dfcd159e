#pragma once
// Points HOME and the XDG folders at a fresh temporary folder for the life of
// a test, so no test touches the real user's folders.

#include <QString>
#include <QTemporaryDir>

namespace cvx::core::test {

class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    QString Root() const { return dir_.path(); }
    QString Home() const;
    QString ConfigHome() const;
    QString DataHome() const;

private:
    QTemporaryDir dir_;
    QByteArray saved_[4];
    bool had_[4] = {};
};

// Writes `bytes` to `path`.
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

}  // namespace cvx::core::test
