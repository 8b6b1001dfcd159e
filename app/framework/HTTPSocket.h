#pragma once
// The framework's HTTPS client: one GET at a time, answered once, on the
// main thread and as one entry, either with the whole reply (the page
// handler) or with a failure code (the error handler).
//
// Only https addresses are requested, certificates are checked against the
// default TLS configuration's authorities, redirects are followed only to
// https, the body is capped, and a request that moves no data for 30 s
// fails.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <cstdint>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace cvx::fw {

class HTTPSocket : public QObject {
public:
    struct Page {
        QUrl url;         // the address that was requested
        int status = 0;   // the HTTP status code
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray content;
    };

    // Failure codes of the socket itself; all others are Qt's network error
    // numbers (QNetworkReply::NetworkError, 1 to 499).
    static constexpr int kErrorNotHttps = 1001;
    static constexpr int kErrorReplyTooLarge = 1002;
    static constexpr int64_t kDefaultMaxBodyBytes = 64 * 1024;
    static constexpr int kTransferTimeoutMs = 30000;

    explicit HTTPSocket(QObject* parent = nullptr);
    ~HTTPSocket() override;
    HTTPSocket(const HTTPSocket&) = delete;
    HTTPSocket& operator=(const HTTPSocket&) = delete;

    // A reply with an HTTP status, whatever the status.
    std::function<void(const Page&)> PageReceived;
    // No reply: the connection, the certificate, a redirect, the time-out or
    // the cap failed.
    std::function<void(int code)> Error;
    int64_t MaxBodyBytes = kDefaultMaxBodyBytes;

    // Sends the request and returns at once; a pending one is abandoned.
    void Get(const QUrl& url);
    // Abandons the pending request: neither handler runs for it.
    void Abort();
    bool Busy() const { return busy_; }

private:
    void CheckSize();
    void Finish();
    void Fail(int code);

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    bool busy_ = false;
    bool tooLarge_ = false;
    uint64_t request_ = 0;  // counts requests, so a late report of an abandoned one is dropped
};

}  // namespace cvx::fw
