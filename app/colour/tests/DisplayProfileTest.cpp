#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "ColourState.h"
#include "ColourTestSupport.h"
#include "ProfileFolders.h"

namespace cvx::colour {
namespace {

using test::TempHome;

// A private X server for one test; it picks a free display number itself.
class XvfbServer {
public:
    static bool Installed() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    bool Start() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        fProcess.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "64x64x24"});
        if (!fProcess.waitForStarted(10000)) return false;
        // The server writes its display number once it takes connections.
        QByteArray line;
        while (!line.contains('\n')) {
            if (!fProcess.waitForReadyRead(20000)) return false;
            line += fProcess.readAllStandardOutput();
        }
        fDisplay = ":" + line.trimmed();
        fConnection = xcb_connect(fDisplay.constData(), nullptr);
        return !xcb_connection_has_error(fConnection);
    }
    ~XvfbServer() {
        if (fConnection) xcb_disconnect(fConnection);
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
        ASSERT_NE(atom, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root;
        xcb_void_cookie_t cookie = xcb_change_property_checked(
            fConnection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
            static_cast<std::uint32_t>(value.size()), value.constData());
        std::free(atom);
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
        if (!XvfbServer::Installed()) GTEST_SKIP() << "no Xvfb to run";
        ASSERT_TRUE(fServer.Start()) << "Xvfb did not start";
        fReader = std::make_shared<X11DisplayProfileReader>(fServer.Display());
    }
    ProfileFolders Folders() const { return ProfileFolders(ProfileFolderLocations::Standard(), fReader); }

    TempHome fHome;
    XvfbServer fServer;
    std::shared_ptr<X11DisplayProfileReader> fReader;
};

TEST(DisplayProfileNames, PropertyOfEachScreen) {
    EXPECT_EQ(X11DisplayProfileReader::PropertyName(0), "_ICC_PROFILE");
    EXPECT_EQ(X11DisplayProfileReader::PropertyName(1), "_ICC_PROFILE_1");
    EXPECT_EQ(X11DisplayProfileReader::PropertyName(12), "_ICC_PROFILE_12");
}

TEST_F(DisplayProfileTest, ProfileOfTheRootWindowDrivesTheDisplayConversions) {
    auto wide = test::MakeWideGamutProfile();
    const QByteArray bytes = test::ProfileBytes(wide.get());
    ASSERT_FALSE(bytes.isEmpty());
    fServer.SetRootProperty("_ICC_PROFILE", bytes);

    EXPECT_EQ(fReader->ScreenProfile(0), bytes);
    const QString file = Folders().DoGetDisplayProfileFolderItem(nullptr);
    EXPECT_EQ(file, fHome.Sub("cache/CorvexPRINT/display-0.icc"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);

    ColourState state;
    state.DoColorSettings(file, {});
    EXPECT_EQ(state.fDisplayProfileFolderItem, file);
    LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    const auto packed = ColourState::PackLab8(53, 80, 67);
    const auto expected = test::TransformPixel8(lab.get(), TYPE_Lab_8, wide.get(), TYPE_RGB_8, packed.data());
    int R, G, B;
    ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(53, 80, 67, R, G, B, 999));
    EXPECT_EQ((std::array<int, 3>{R, G, B}), (std::array<int, 3>{expected[0], expected[1], expected[2]}));
    int r0, g0, b0;
    ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(53, 80, 67, r0, g0, b0, 0));
    EXPECT_NE((std::array<int, 3>{R, G, B}), (std::array<int, 3>{r0, g0, b0}));
}

TEST_F(DisplayProfileTest, EachScreenHasItsOwnPropertyAndLargeProfilesArriveWhole) {
    QByteArray large(3 * 1024 * 1024 + 5, '\0');
    for (qsizetype i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) >> 3);
    fServer.SetRootProperty("_ICC_PROFILE_1", large);
    EXPECT_TRUE(fReader->ScreenProfile(0).isEmpty());
    EXPECT_EQ(fReader->ScreenProfile(1), large);
    EXPECT_TRUE(fReader->ScreenProfile(2).isEmpty());
    EXPECT_EQ(Folders().DisplayProfileFileForScreen(1), fHome.Sub("cache/CorvexPRINT/display-1.icc"));
}

TEST_F(DisplayProfileTest, NoPropertyMeansSRGB) {
    EXPECT_TRUE(fReader->ScreenProfile(0).isEmpty());
    const QString file = Folders().DoGetDisplayProfileFolderItem(QStringLiteral("Display"), nullptr);
    EXPECT_TRUE(file.isEmpty());
    EXPECT_FALSE(QFile::exists(fHome.Sub("cache/CorvexPRINT")));

    ColourState state;
    state.DoColorSettings(file, {});
    for (const auto& lab : {std::array<float, 3>{53, 80, 67}, {40, -20, 30}, {90, 0, 0}}) {
        int R1, G1, B1, R0, G0, B0;
        ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(lab[0], lab[1], lab[2], R1, G1, B1, 999));
        ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(lab[0], lab[1], lab[2], R0, G0, B0, 0));
        EXPECT_EQ((std::array<int, 3>{R1, G1, B1}), (std::array<int, 3>{R0, G0, B0}));
    }
}

// The way the application itself goes: Qt on the X server, the screen of a
// shown window, the platform's reader and the cache file.
TEST_F(DisplayProfileTest, TheApplicationReadsTheProfileOfItsXServer) {
    qputenv("DISPLAY", fServer.Display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[] = "cvx_colour_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWindow window;
    window.resize(32, 32);
    window.show();
    const ProfileFolders folders;
    LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    const std::array<float, 3> colour = {53, 80, 67};
    const auto packed = ColourState::PackLab8(colour[0], colour[1], colour[2]);
    auto displayRGB = [&](const ColourState& state) {
        std::array<int, 3> rgb{-1, -1, -1};
        EXPECT_TRUE(state.DoMatchLabToRGBLCMS2(colour[0], colour[1], colour[2], rgb[0], rgb[1],
                                               rgb[2], 999));
        return rgb;
    };
    auto asInts = [](const std::array<std::uint8_t, 3>& p) {
        return std::array<int, 3>{p[0], p[1], p[2]};
    };

    // No property: no file, and the display conversions are sRGB's.
    const QString none = folders.DoGetDisplayProfileFolderItem(&window);
    EXPECT_TRUE(none.isEmpty());
    ColourState plain;
    plain.DoColorSettings(none, {});
    EXPECT_TRUE(plain.fDisplayProfileFolderItem.isEmpty());
    LcmsProfile srgb(cmsCreate_sRGBProfile());
    EXPECT_EQ(displayRGB(plain),
              asInts(test::TransformPixel8(lab.get(), TYPE_Lab_8, srgb.get(), TYPE_RGB_8, packed.data())));

    // With the property: its bytes in the cache file, and the display
    // conversions go through that profile.
    auto wide = test::MakeWideGamutProfile();
    const QByteArray bytes = test::ProfileBytes(wide.get());
    fServer.SetRootProperty("_ICC_PROFILE", bytes);
    const QString file = folders.DoGetDisplayProfileFolderItem(&window);
    ASSERT_EQ(file, fHome.Sub("cache/CorvexPRINT/display-0.icc"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
    ColourState managed;
    managed.DoColorSettings(file, {});
    EXPECT_EQ(managed.fDisplayProfileFolderItem, file);
    EXPECT_EQ(displayRGB(managed),
              asInts(test::TransformPixel8(lab.get(), TYPE_Lab_8, wide.get(), TYPE_RGB_8, packed.data())));
    EXPECT_NE(displayRGB(managed), displayRGB(plain));
}

TEST(DisplayProfileFallback, NoXServerGivesNoProfile) {
    TempHome home;
    EXPECT_TRUE(X11DisplayProfileReader("unix:no/such/socket").ScreenProfile(0).isEmpty());
    EXPECT_TRUE(X11DisplayProfileReader(":0").ScreenProfile(-1).isEmpty());

    // Off X11 (here the offscreen platform) displays publish nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "cvx_colour_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    const ProfileFolders folders;
    EXPECT_TRUE(folders.DoGetDisplayProfileFolderItem(nullptr).isEmpty());
}

}  // namespace
}  // namespace cvx::colour
