#pragma once
// A small HTTPS server on 127.0.0.1 for the update check's tests, with
// certificates made by the test (the openssl command). Each request gets
// the reply set for its path (404 otherwise), at once or, while held, when
// the test releases it. The tests make the client trust one certificate
// alone through the default TLS configuration (TrustOnly).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace cvx::dialogs::testing {

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

// A self-signed certificate for 127.0.0.1, valid for two days.
inline TestCertificate MakeTestCertificate() {
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem");
    const QString cert = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1"});
    EXPECT_TRUE(openssl.waitForFinished(30000)) << "openssl did not finish";
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(key), certFile(cert);
    EXPECT_TRUE(keyFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(certFile.open(QIODevice::ReadOnly));
    TestCertificate made{QSslCertificate(certFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Ec)};
    EXPECT_FALSE(made.certificate.isNull());
    EXPECT_FALSE(made.key.isNull());
    return made;
}

// While it lives, TLS clients of the process trust `certificate` alone.
class TrustOnly {
public:
    explicit TrustOnly(const QSslCertificate& certificate) : saved_(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration config = saved_;
        config.setCaCertificates({certificate});
        QSslConfiguration::setDefaultConfiguration(config);
    }
    ~TrustOnly() { QSslConfiguration::setDefaultConfiguration(saved_); }
    TrustOnly(const TrustOnly&) = delete;
    TrustOnly& operator=(const TrustOnly&) = delete;

private:
    QSslConfiguration saved_;
};

// A whole HTTP/1.1 reply; the body is delimited by the connection's close
// unless the length is announced.
inline QByteArray HttpReply(int status, const QByteArray& body, const QByteArray& extraHeaders = {},
                            bool announceLength = true) {
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n" +
                       "Content-Type: text/xml\r\n" + extraHeaders;
    if (announceLength) reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return reply + "\r\n" + body;
}

class LocalHttpsServer {
public:
    explicit LocalHttpsServer(const TestCertificate& identity) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(identity.certificate);
        config.setPrivateKey(identity.key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(config);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] { Accept(); });
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    }

    QString BaseAddress() const { return "https://127.0.0.1:" + QString::number(server_.serverPort()); }
    void Serve(const QByteArray& path, const QByteArray& reply) { replies_[path] = reply; }
    // Held requests are answered by Release.
    bool hold = false;
    void Release() {
        hold = false;
        for (auto& [socket, path] : held_)
            if (socket) Answer(socket, path);
        held_.clear();
    }
    const std::vector<QByteArray>& Requests() const { return requests_; }
    // Waits (handling events) until `count` requests have come.
    bool WaitForRequests(size_t count) {
        return QTest::qWaitFor([&] { return requests_.size() >= count; }, 10000);
    }

private:
    void Accept() {
        while (server_.hasPendingConnections()) {
            auto* socket = static_cast<QSslSocket*>(server_.nextPendingConnection());
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                const QByteArray path = buffer->split(' ').value(1);
                buffer->clear();
                requests_.push_back(path);
                if (hold) {
                    held_.emplace_back(socket, path);
                } else {
                    Answer(socket, path);
                }
            });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        }
    }
    void Answer(QSslSocket* socket, const QByteArray& path) {
        socket->write(replies_.value(path, HttpReply(404, "<html><body><h1>Not Found</h1><br></body></html>")));
        socket->disconnectFromHost();
    }

    QSslServer server_;
    QMap<QByteArray, QByteArray> replies_;
    std::vector<QByteArray> requests_;
    std::vector<std::pair<QPointer<QSslSocket>, QByteArray>> held_;
};

}  // namespace cvx::dialogs::testing
