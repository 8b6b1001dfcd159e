#pragma once
// Opening an address with the desktop's default application (the browser
// for web pages); tests give their own opener.

#include <QUrl>

namespace cvx::dialogs {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const QUrl& url) = 0;
};

// The desktop's opener.
UrlOpener& DesktopUrlOpener();

}  // namespace cvx::dialogs
