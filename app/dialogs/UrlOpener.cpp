/*
 * Supplies the desktop opener: one static instance that passes each address to
 * QDesktopServices::openUrl and ignores its result.
 */
#include "UrlOpener.h"

#include <QDesktopServices>

namespace cvx::dialogs {

namespace {
class QtDesktopUrlOpener final : public UrlOpener {
public:
    void Open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};
}  // namespace

UrlOpener& DesktopUrlOpener() {
    static QtDesktopUrlOpener opener;
    return opener;
}

}  // namespace cvx::dialogs
