// The folder-open commands hand the folder to the desktop's default file
// browser; nothing runs through a shell.
#include <QDesktopServices>
#include <QUrl>

#include "FolderTree.h"

namespace cvx::core {

namespace {

class DesktopFolderOpener final : public FolderOpener {
public:
    void Open(const QString& folder) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
};

}  // namespace

std::unique_ptr<FolderOpener> MakeDesktopFolderOpener() {
    return std::make_unique<DesktopFolderOpener>();
}

}  // namespace cvx::core
