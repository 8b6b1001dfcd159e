// The folder-open commands and the wizard's help pages go to the desktop's
// default viewer through its launcher, which says by its exit status whether
// it found one (a minimal desktop has the launcher but no browser).
#include "DesktopFolderOpener.h"

#include <QObject>
#include <QProcess>
#include <QUrl>
#include <memory>

#include "Application.h"

namespace cvx::core {

namespace {

class DesktopFolderOpener final : public FolderOpener {
public:
    ~DesktopFolderOpener() override {
        // Launchers still running are stopped unheard; the viewer one of
        // them started stays open.
        for (QProcess* process : running_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
            process->disconnect();
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    void Open(const QString& path, Report report) override {
        auto* process = new QProcess(&running_);
        process->setProgram(QStringLiteral("xdg-open"));
        process->setArguments({QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
        // The launcher's messages go where the program's go; a viewer it
        // starts holds no pipe of ours.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        auto reported = std::make_shared<bool>(false);
        auto ended = [process, report = std::move(report), reported](bool opened) {
            if (*reported) return;
            *reported = true;
            process->deleteLater();
            Tell(report, opened);
        };
        // Queued: the report comes as an entry of its own, also when the
        // launcher cannot be started at all.
        QObject::connect(
            process, &QProcess::finished, &running_,
            [ended](int code, QProcess::ExitStatus status) { ended(status == QProcess::NormalExit && code == 0); },
            Qt::QueuedConnection);
        QObject::connect(
            process, &QProcess::errorOccurred, &running_,
            [ended](QProcess::ProcessError error) {
                // A crash is told by finished as well.
                if (error == QProcess::FailedToStart) ended(false);
            },
            Qt::QueuedConnection);
        process->start();
    }

private:
    static void Tell(const Report& report, bool opened) {
        if (report) cvx::fw::Dispatch([&] { report(opened); });
    }

    // Parent of the launchers that have not ended (and of those that ended,
    // until their deletion).
    QObject running_;
};

}  // namespace

std::unique_ptr<FolderOpener> MakeDesktopFolderOpener() { return std::make_unique<DesktopFolderOpener>(); }

}  // namespace cvx::core
