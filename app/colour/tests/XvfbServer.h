/*
 * Runs a private Xvfb for one test and talks to it over xcb. Start launches the server, learns its
 * display number from the server's own output, and opens a connection. SetRootProperty publishes
 * bytes on the root window the way a colour manager would, and the destructor closes the
 * connection and stops the server. DisplayProfileTest skips when Xvfb is absent, otherwise starts
 * the server and builds an X11 display profile reader for its display. ExpectCachedDisplayProfile
 * checks that the folders handed back the screen-0 cache file holding the published bytes.
 */
#pragma once
// A private X server for the display-profile tests, and their fixture.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "ColourTestSupport.h"
#include "DisplayProfileReader.h"
#include "ProfileFolders.h"

namespace cvx::colour::test {

// A private X server for one test; it picks a free display number itself.
class XvfbServer {
public:
    static bool Installed() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    bool Start() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        // "-displayfd 1" makes the server write its display number to its standard output once it
        // is ready. "-nolisten tcp" keeps it local, and a tiny 64x64 screen is enough.
        fProcess.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "64x64x24"});
        if (!fProcess.waitForStarted(10000)) return false;
        // The server writes its display number once it takes connections.
        QByteArray line;
        // The number may arrive in pieces, so output is gathered until the newline. Each wait
        // gives up after 20 seconds.
        while (!line.contains('\n')) {
            if (!fProcess.waitForReadyRead(20000)) return false;
            line += fProcess.readAllStandardOutput();
        }
        // The trimmed number, e.g. "5\n", becomes ":5".
        fDisplay = ":" + line.trimmed();
        fConnection = xcb_connect(fDisplay.constData(), nullptr);
        // On a connection error fConnection is still set, so the destructor disconnects it.
        return !xcb_connection_has_error(fConnection);
    }
    ~XvfbServer() {
        if (fConnection) xcb_disconnect(fConnection);
        // Terminate politely, kill after 5 seconds, then wait again so the process is reaped.
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.terminate();
            if (!fProcess.waitForFinished(5000)) fProcess.kill();
            fProcess.waitForFinished(5000);
        }
    }
    const QByteArray& Display() const { return fDisplay; }

    void SetRootProperty(const QByteArray& name, const QByteArray& value) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            fConnection,
            xcb_intern_atom(fConnection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
            nullptr);
        // ASSERT in a void method returns early when the atom cannot be interned.
        ASSERT_NE(atom, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root;
        xcb_void_cookie_t cookie = xcb_change_property_checked(
            fConnection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
            static_cast<std::uint32_t>(value.size()), value.constData());
        std::free(atom);
        // Waiting for the server's answer ensures the property is in place before the test reads
        // it back.
        xcb_generic_error_t* error = xcb_request_check(fConnection, cookie);
        EXPECT_EQ(error, nullptr);
        std::free(error);
    }

private:
    QProcess fProcess;
    QByteArray fDisplay;
    xcb_connection_t* fConnection = nullptr;
};

class DisplayProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing Xvfb skips the test instead of failing it.
        if (!XvfbServer::Installed()) GTEST_SKIP() << "no Xvfb to run";
        ASSERT_TRUE(fServer.Start()) << "Xvfb did not start";
        // The reader is created for this server's display only after the server is running.
        fReader = std::make_shared<X11DisplayProfileReader>(fServer.Display());
    }
    // Standard locations, so the cache file lands under the test's temporary home.
    ProfileFolders Folders() const { return ProfileFolders(ProfileFolderLocations::Standard(), fReader); }

    TempHome fHome;
    XvfbServer fServer;
    std::shared_ptr<X11DisplayProfileReader> fReader;
};

// The display profile file the folders gave: the cache's file for screen 0,
// holding the published bytes.
inline void ExpectCachedDisplayProfile(const TempHome& home, const QString& file, const QByteArray& bytes) {
    // Screen 0's profile is cached as display-0.icc in the application's cache folder.
    EXPECT_EQ(file, home.Sub("cache/CorvexPRINT/display-0.icc"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
}

}  // namespace cvx::colour::test
