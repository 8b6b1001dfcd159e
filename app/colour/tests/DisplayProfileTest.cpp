/*
 * Checks that an ICC profile published as a property on the X root window reaches the colour code.
 * The reader returns the property's bytes for each screen, ProfileFolders caches them as a file
 * under the private home, and ColourState loads that file, so Lab conversions with the display
 * profile differ from those without it. The fixture provides fServer, fReader and fHome. A last
 * test runs with no X server and under the offscreen platform.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>

#include <memory>

#include "ColourState.h"
#include "ColourTestSupport.h"
#include "ProfileFolders.h"
#include "XvfbServer.h"

namespace cvx::colour {
namespace {

using test::DisplayProfileTest;
using test::TempHome;

TEST(DisplayProfileNames, PropertyOfEachScreen) {
    // Screen 0 uses the bare property name, and screen n adds "_n".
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
    // The cached file must hold exactly the bytes that were published.
    test::ExpectCachedDisplayProfile(fHome, file, bytes);

    ColourState state;
    state.DoColorSettings(file, {});
    EXPECT_EQ(state.fDisplayProfileFolderItem, file);
    LcmsProfile lab(cmsCreateLab2Profile(nullptr));
    const auto packed = ColourState::PackLab8(53, 80, 67);
    const auto expected = test::TransformPixel8(lab.get(), TYPE_Lab_8, wide.get(), TYPE_RGB_8, packed.data());
    int R, G, B;
    // The two calls differ only in their last argument. With the wide profile loaded, their
    // results must differ; with no profile, the later test expects them to agree.
    ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(53, 80, 67, R, G, B, 999));
    EXPECT_EQ((std::array<int, 3>{R, G, B}), (std::array<int, 3>{expected[0], expected[1], expected[2]}));
    int r0, g0, b0;
    ASSERT_TRUE(state.DoMatchLabToRGBLCMS2(53, 80, 67, r0, g0, b0, 0));
    EXPECT_NE((std::array<int, 3>{R, G, B}), (std::array<int, 3>{r0, g0, b0}));
}

TEST_F(DisplayProfileTest, EachScreenHasItsOwnPropertyAndLargeProfilesArriveWhole) {
    // Just over 3 MiB, with varied bytes, so a truncated or shuffled read would not compare equal.
    QByteArray large(3 * 1024 * 1024 + 5, '\0');
    for (qsizetype i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) >> 3);
    fServer.SetRootProperty("_ICC_PROFILE_1", large);
    EXPECT_TRUE(fReader->ScreenProfile(0).isEmpty());
    EXPECT_EQ(fReader->ScreenProfile(1), large);
    EXPECT_TRUE(fReader->ScreenProfile(2).isEmpty());
    // The cache file for screen n is display-n.icc under the application's cache folder.
    EXPECT_EQ(Folders().DisplayProfileFileForScreen(1), fHome.Sub("cache/CorvexPRINT/display-1.icc"));
}

TEST_F(DisplayProfileTest, NoPropertyMeansSRGB) {
    EXPECT_TRUE(fReader->ScreenProfile(0).isEmpty());
    const QString file = Folders().DoGetDisplayProfileFolderItem(QStringLiteral("Display"), nullptr);
    EXPECT_TRUE(file.isEmpty());
    // With no profile, not even the cache folder is created.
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

TEST(DisplayProfileFallback, NoXServerGivesNoProfile) {
    TempHome home;
    EXPECT_TRUE(X11DisplayProfileReader("unix:no/such/socket").ScreenProfile(0).isEmpty());
    // A negative screen number also gives an empty result rather than failing.
    EXPECT_TRUE(X11DisplayProfileReader(":0").ScreenProfile(-1).isEmpty());

    // Off X11 (here the offscreen platform) displays publish nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "cvx_colour_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    // Guards that the platform really is not xcb, otherwise the check below would prove nothing.
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    const ProfileFolders folders;
    EXPECT_TRUE(folders.DoGetDisplayProfileFolderItem(nullptr).isEmpty());
}

}  // namespace
}  // namespace cvx::colour
