/*
 * Sends one HTTPS GET at a time through a QNetworkAccessManager and reports each request once,
 * either as a Page or as a failure code, through Dispatch. Get first abandons any pending request
 * and bumps a request counter, so a queued report of an older request is dropped; a non-https
 * address is failed through the event queue rather than inside Get. While the reply downloads,
 * CheckSize aborts it once the announced or buffered size passes MaxBodyBytes. Finish then uses
 * tooLarge_, the final URL and the status to choose between PageReceived and Error.
 */
#include "HTTPSocket.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "Application.h"

namespace cvx::fw {

namespace {

// Used both on the requested address and on the reply's final URL after redirects.
bool IsHttps(const QUrl& url) { return url.isValid() && url.scheme() == QLatin1String("https"); }

// Errors that Qt derives from the HTTP status of a reply that came; the
// lower numbers are those of the connection, TLS, redirects and proxies.
bool IsStatusError(QNetworkReply::NetworkError error) { return error >= QNetworkReply::ContentAccessDenied; }

}  // namespace

// The manager is parented to the socket, so Qt deletes it with the socket.
HTTPSocket::HTTPSocket(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

// Abort disconnects any running reply, so it cannot call back into a destroyed socket.
HTTPSocket::~HTTPSocket() { Abort(); }

void HTTPSocket::Get(const QUrl& url) {
    Abort();
    busy_ = true;
    tooLarge_ = false;
    url_ = url;
    // For example, two Gets in a row: the first queued failure holds 1 while request_ is 2, so it
    // is dropped.
    const uint64_t request = ++request_;
    if (!IsHttps(url)) {
        // Reported later, like every other answer.
        QMetaObject::invokeMethod(
            this,
            [this, request] {
                if (request == request_ && busy_) Fail(kErrorNotHttps);
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest req(url);
    // With this policy Qt follows redirects except those from https to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Every request goes to the network, never to a cached answer.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setTransferTimeout(kTransferTimeoutMs);
    reply_ = manager_->get(req);
    // Qt stops reading once one byte more than the cap is buffered.
    reply_->setReadBufferSize(MaxBodyBytes + 1);
    // metaDataChanged brings Content-Length before any body, so an announced oversize is refused
    // early.
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { CheckSize(); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { CheckSize(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { Finish(); });
}

void HTTPSocket::Abort() {
    ++request_;
    busy_ = false;
    if (reply_ == nullptr) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // Disconnected before abort, so the finished signal that abort raises never reaches Finish for
    // an abandoned request.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void HTTPSocket::CheckSize() {
    if (reply_ == nullptr || tooLarge_) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // For example, with the default cap of 65536, a Content-Length of 70000 aborts before the body
    // arrives.
    const bool announced = length.isValid() && length.toLongLong() > MaxBodyBytes;
    if (announced || reply_->bytesAvailable() > MaxBodyBytes) {
        tooLarge_ = true;
        reply_->abort();  // finishes the reply
    }
}

void HTTPSocket::Finish() {
    // A null reply_ means the request was already abandoned or handled.
    if (reply_ == nullptr) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // deleteLater leaves the reply readable for the rest of this method.
    reply->deleteLater();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (tooLarge_) {
        Fail(kErrorReplyTooLarge);
    } else if (!IsHttps(reply->url())) {
        Fail(kErrorNotHttps);
    } else if (status.isValid() && (error == QNetworkReply::NoError || IsStatusError(error))) {
        // The handler may delete the socket: it is called from a copy.
        busy_ = false;
        const Page page{url_, status.toInt(), reply->rawHeaderPairs(), reply->readAll()};
        Dispatch([handler = PageReceived, page] {
            if (handler) handler(page);
        });
    } else {
        // A reply with neither a status nor an error code is reported as UnknownNetworkError, so
        // no failure is given as 0.
        Fail(error == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : error);
    }
}

// busy_ is cleared before the handler runs, so the handler can call Get again; Error is copied for
// the same reason as PageReceived.
void HTTPSocket::Fail(int code) {
    busy_ = false;
    Dispatch([handler = Error, code] {
        if (handler) handler(code);
    });
}

}  // namespace cvx::fw
