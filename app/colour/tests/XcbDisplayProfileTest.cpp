// The application's own way to its display profile on a real X server: Qt
// on the xcb platform, the screen of a shown window, the platform's reader
// and the cache file. A program of its own: libxkbcommon-x11 reads past the
// end of a string the server sends while Qt connects, which the sanitizer
// build's strict string checks report.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>

#include <array>

#include "ColourState.h"
#include "XvfbServer.h"

namespace cvx::colour {
namespace {

using test::DisplayProfileTest;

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
    test::ExpectCachedDisplayProfile(fHome, file, bytes);
    ColourState managed;
    managed.DoColorSettings(file, {});
    EXPECT_EQ(managed.fDisplayProfileFolderItem, file);
    EXPECT_EQ(displayRGB(managed),
              asInts(test::TransformPixel8(lab.get(), TYPE_Lab_8, wide.get(), TYPE_RGB_8, packed.data())));
    EXPECT_NE(displayRGB(managed), displayRGB(plain));
}

}  // namespace
}  // namespace cvx::colour
