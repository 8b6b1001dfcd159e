// The folder-open commands and the wizard's help pages go to the desktop's
// default viewer; nothing runs through a shell.
#include <QDesktopServices>
#include <QUrl>

#include "FolderTree.h"

namespace cvx::core {

namespace {

class DesktopFolderOpener final : public FolderOpener {
public:
    bool Open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

}  // namespace

std::unique_ptr<FolderOpener> MakeDesktopFolderOpener() {
    return std::make_unique<DesktopFolderOpener>();
}

}  // namespace cvx::core
