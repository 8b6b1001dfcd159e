/*
 * Turns SIGTERM and SIGINT into an ordinary quit on the main thread through a socket pair. The
 * handler writes one byte to one end, and a QSocketNotifier on the other end fires in the event
 * loop. The notifier drains up to 16 bytes, then dispatches DoQuit unless quitting is already
 * under way, so repeated signals quit once.
 */
#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Corvex3PrintApp.h"

namespace cvx::core {

namespace {
int gSignalFds[2] = {-1, -1};

void OnSignal(int) {
    char byte = 1;
    // Nothing more is safe here.
    [[maybe_unused]] ssize_t n = ::write(gSignalFds[0], &byte, 1);
}
}  // namespace

void QuitOnTerminationSignals() {
    // A second call returns at once, keeping one pair and one notifier.
    if (gSignalFds[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalFds) != 0) return;
    ::fcntl(gSignalFds[0], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        [[maybe_unused]] ssize_t n = ::read(gSignalFds[1], buffer, sizeof buffer);
        cvx::fw::Dispatch([] {
            if (!App().fQuitting) App().DoQuit();
        });
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace cvx::core
