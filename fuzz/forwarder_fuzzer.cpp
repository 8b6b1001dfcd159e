// The message a second launch sends to the running copy over the local
// socket: the input is written to the listening forwarder by a client, as
// DocumentForwarder::Forward does, and the forwarder hands on each line as a
// document. Every document handed on is one non-empty line within the limit.
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <string>
#include <vector>

#include "DocumentForwarder.h"
#include "FuzzQt.h"
#include "FuzzSupport.h"

namespace {

std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

struct Listening {
    QString name;
    cvx::core::DocumentForwarder* forwarder;
};

int& Accepted() {
    static int accepted = 0;
    return accepted;
}

const Listening& Forwarder() {
    static const Listening listening = [] {
        const QString name = QStringLiteral("cvx-fuzz-forwarder-%1").arg(QCoreApplication::applicationPid());
        auto* forwarder = new cvx::core::DocumentForwarder(
            [](const std::filesystem::path& item) { Received().push_back(item.string()); });
        CVX_FUZZ_CHECK(forwarder->Listen(name));
        // After the forwarder's own handler, which takes the connection.
        auto* server = forwarder->findChild<QLocalServer*>();
        CVX_FUZZ_CHECK(server != nullptr);
        QObject::connect(server, &QLocalServer::newConnection, [] { ++Accepted(); });
        return Listening{name, forwarder};
    }();
    return listening;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cvx::fuzz::EnsureQtApplication();
    const Listening& listening = Forwarder();
    Received().clear();
    Accepted() = 0;
    {
        QLocalSocket client;
        client.connectToServer(listening.name);
        CVX_FUZZ_CHECK(client.waitForConnected(3000));
        client.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        while (client.bytesToWrite() > 0 && client.state() == QLocalSocket::ConnectedState)
            if (!client.waitForBytesWritten(1000)) break;
        client.disconnectFromServer();
        if (client.state() != QLocalSocket::UnconnectedState) client.waitForDisconnected(1000);
    }
    // The running copy reads on its event loop until its end of the socket
    // has seen the client go and is deleted.
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while ((Accepted() == 0 || !listening.forwarder->findChildren<QLocalSocket*>().isEmpty()) &&
             timer.elapsed() < 5000);
    CVX_FUZZ_CHECK(Accepted() == 1);
    CVX_FUZZ_CHECK(listening.forwarder->findChildren<QLocalSocket*>().isEmpty());
    for (const std::string& item : Received()) {
        CVX_FUZZ_CHECK(!item.empty());
        CVX_FUZZ_CHECK(item.find('\n') == std::string::npos);
        CVX_FUZZ_CHECK(item.size() <= static_cast<std::size_t>(cvx::core::DocumentForwarder::kMaxLine) * 3);
    }
    return 0;
}
