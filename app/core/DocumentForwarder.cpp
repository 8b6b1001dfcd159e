/*
 * Receives document paths from later launches and sends them from one. The running copy calls
 * Listen once; each connection is read line by line as data arrives and once more when it closes,
 * and every non-empty line becomes a path queued to the receiver. Forward is the sending side: it
 * writes all paths as UTF-8 lines, waits until they are flushed and disconnects.
 */
#include "DocumentForwarder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

#include "Framework.h"

namespace cvx::core {

DocumentForwarder::DocumentForwarder(Receiver receiver, QObject* parent)
    : QObject(parent), receiver_(std::move(receiver)) {}

DocumentForwarder::~DocumentForwarder() = default;

QString DocumentForwarder::SocketName(const std::string& appName) {
    // The user id in the name gives each user a socket of their own.
    return QString::fromStdString(appName) + QStringLiteral("-documents-") +
           QString::number(static_cast<qulonglong>(getuid()));
}

bool DocumentForwarder::Listen(const QString& name) {
    if (server_ == nullptr) {
        server_ = new QLocalServer(this);
        // Only the same user may connect.
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, [this] { Accept(); });
    }
    // The single-instance lock is ours, so a socket left by a crashed copy
    // is stale.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void DocumentForwarder::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Lines that arrived together with the close are read before the socket goes.
            Read(socket);
            socket->deleteLater();
        });
        // Data may already be buffered before the first readyRead arrives.
        Read(socket);
    }
}

void DocumentForwarder::Read(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kMaxLine + 1);
        if (!line.endsWith('\n')) {  // too long: not ours
            socket->abort();
            return;
        }
        line.chop(1);
        if (line.isEmpty()) continue;
        Deliver(std::filesystem::path(QString::fromUtf8(line).toStdString()));
    }
    // An unfinished line already past the limit drops the connection rather than buffering
    // further.
    if (socket->bytesAvailable() > kMaxLine) socket->abort();
}

void DocumentForwarder::Deliver(std::filesystem::path item) {
    // The receiver may show a modal window, whose event loop could end and
    // delete the socket under this read: it runs later, from the event loop.
    QMetaObject::invokeMethod(
        this, [this, item = std::move(item)] { cvx::fw::Dispatch([&] { receiver_(item); }); },
        Qt::QueuedConnection);
}

bool DocumentForwarder::Forward(const QString& name, const std::vector<std::filesystem::path>& files,
                                int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray data;
    for (const auto& f : files) {
        QByteArray line = QString::fromStdString(f.string()).toUtf8();
        // Paths holding a newline or too long to be accepted are skipped, not sent; true is still
        // returned.
        if (line.contains('\n') || line.size() > kMaxLine) continue;
        data += line + '\n';
    }
    socket.write(data);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

}  // namespace cvx::core
