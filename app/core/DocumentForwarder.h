#pragma once
// Hands documents from a second launch to the running copy over a local
// socket named per user. The running copy listens; a second launch that
// names files connects, sends one absolute path a line (UTF-8) and ends.

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace cvx::core {

class DocumentForwarder : public QObject {
public:
    using Receiver = std::function<void(const std::filesystem::path&)>;

    explicit DocumentForwarder(Receiver receiver, QObject* parent = nullptr);
    ~DocumentForwarder() override;

    // The socket name for the application name and this user.
    static QString SocketName(const std::string& appName);

    // Starts listening; false when the name cannot be taken.
    bool Listen(const QString& name);

    // Second launch: sends `files` to the running copy. False when no copy
    // listens or the files could not be sent within the time limit.
    static bool Forward(const QString& name, const std::vector<std::filesystem::path>& files,
                        int timeoutMs = 3000);

    // Longest line accepted; longer input is dropped with its connection.
    static constexpr qsizetype kMaxLine = 8192;

private:
    void Accept();
    void Read(QLocalSocket* socket);
    // Hands one path to the receiver from the event loop, never from inside
    // a socket read.
    void Deliver(std::filesystem::path item);

    Receiver receiver_;
    QLocalServer* server_ = nullptr;
};

}  // namespace cvx::core
