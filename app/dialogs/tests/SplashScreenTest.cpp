/*
 * Checks the splash screen in both its roles, the startup splash and the about box, under a
 * running version of 6.0.1 at stage 3. It covers the fixed design, the version texts, the number
 * and placement helpers, and the delay after which each role closes itself. It also covers closing
 * by a click or a close event, and the staged background picture. Time comes from the fixture's
 * VirtualClock, and the timer test advances it from a scripted answer while DoAbout shows the
 * window modally.
 */
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "DialogsTestSupport.h"
#include "SplashScreen.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

class SplashScreenTest : public DialogTest {
protected:
    // Stage 3 with a zero non-release number leaves no suffix, so the title and version line read
    // 6.0.1.
    SplashScreenTest() {
        app.MajorVersion = 6;
        app.MinorVersion = 0;
        app.BugVersion = 1;
        app.StageCode = 3;
        app.NonReleaseVersion = 0;
    }
    // Advancing this clock by hand is what fires the splash's delay timer in these tests.
    VirtualClock clock;
};

TEST_F(SplashScreenTest, ControlsSitWhereTheDesignPutsThem) {
    SplashScreen splash(true, 3);
    EXPECT_EQ(splash.size(), QSize(660, 249));
    EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
    EXPECT_EQ(splash.Frame(), FrameKind::MovableModal);
    EXPECT_TRUE(splash.HasCloseButton());
    EXPECT_FALSE(splash.HasBackgroundColor());
    EXPECT_EQ(splash.fMyModuleNumber, 14);
    ExpectPlaces(splash, {{"BackgroundCanvas", 0, 0, 660, 250},
                          {"AllVersionText", 372, 129, 277, 16},
                          {"InitText", 372, 154, 277, 16}});
    EXPECT_FALSE(splash.BackgroundCanvas().Enabled());
    EXPECT_EQ(splash.AllVersionText().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_TRUE(splash.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Only the left edge is checked, against CentredLeft over the primary screen's geometry.
    EXPECT_EQ(splash.x(), SplashScreen::CentredLeft(screen.left(), screen.width(), 660));
}

TEST_F(SplashScreenTest, BothRolesShowTheVersionsAndTheTitle) {
    SplashScreen splash(true, 3);
    SplashScreen about(false, 15);
    for (SplashScreen* w : {&splash, &about}) {
        // Both roles share the title and the version line; only InitText differs between them.
        EXPECT_EQ(w->Title(), "CorvexPRINT 6.0.1");
        EXPECT_EQ(w->AllVersionText().Text(), "Version 6.0.1, Library Version 3.0");
    }
    EXPECT_EQ(splash.InitText().Text(), "Initializing...");
    EXPECT_EQ(about.InitText().Text(), "");
}

TEST_F(SplashScreenTest, NumbersAndPlacesFollowTheirRules) {
    // The library version prints with at most two decimals and at least one, so 2.999 rounds up to
    // 3.0 and 3.25 keeps both digits.
    const std::pair<double, const char*> versions[] = {
        {3.0, "3.0"}, {3.1, "3.1"}, {3.25, "3.25"}, {10.5, "10.5"}, {0.0, "0.0"}, {2.999, "3.0"}};
    for (const auto& [value, text] : versions) EXPECT_EQ(SplashScreen::FormatLibraryVersion(value), text);
    // CentredLeft gives left + (width - window) / 2: 0 + (1440 - 660) / 2 = 390, and 1440 + (1920
    // - 660) / 2 = 2070 on a second screen.
    EXPECT_EQ(SplashScreen::CentredLeft(0, 1440, 660), 390);
    EXPECT_EQ(SplashScreen::CentredLeft(1440, 1920, 660), 2070);
    // (661 - 660) / 2 is 0.5, which integer division cuts to 0.
    EXPECT_EQ(SplashScreen::CentredLeft(0, 661, 660), 0) << "truncated toward zero";
}

// The startup role must close after exactly 3000 ms and the about box after 15000 ms, not a
// millisecond sooner.
TEST_F(SplashScreenTest, TheCloseTimerEndsEachRoleAfterItsDelay) {
    const struct {
        bool onStartup;
        int64_t delayMs;
    } roles[] = {{true, 3000}, {false, 15000}};
    for (const auto& role : roles) {
        SCOPED_TRACE(role.onStartup ? "splash" : "about box");
        int64_t closedAfter = -1;
        script.Answer([&](Window& w) {
            auto& splash = static_cast<SplashScreen&>(w);
            const int64_t start = clock.NowMicros();
            // One millisecond short of the delay, the window must still be open and showing its
            // role's InitText.
            clock.AdvanceMs(role.delayMs - 1);
            EXPECT_TRUE(splash.isVisible());
            EXPECT_FALSE(splash.IsClosed());
            EXPECT_EQ(splash.InitText().Text(), role.onStartup ? "Initializing..." : "");
            clock.AdvanceMs(1);
            EXPECT_TRUE(splash.IsClosed());
            // Elapsed time is read in microseconds and turned into whole milliseconds for the
            // comparison below.
            closedAfter = (clock.NowMicros() - start) / 1000;
        });
        cvx::dialogs::DoAbout(role.onStartup, !role.onStartup);
        EXPECT_EQ(closedAfter, role.delayMs);
    }
    clock.AdvanceMs(60000);  // nothing is left to fire on a released window
}

// Three ways of closing: a click on the window, a click on the background canvas, and a close
// event like the one the close button sends.
TEST_F(SplashScreenTest, AClickOrTheCloseButtonClosesItAndTheTimerLeavesItAlone) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        SplashScreen splash(true, 3);
        switch (way) {
            case 0: QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(20, 20)); break;
            case 1: QTest::mouseClick(&splash.BackgroundCanvas(), Qt::LeftButton, {}, QPoint(300, 100)); break;
            case 2: {
                QCloseEvent close;
                QCoreApplication::sendEvent(&splash, &close);
                break;
            }
        }
        EXPECT_TRUE(splash.IsClosed());
        EXPECT_FALSE(splash.isVisible());
        // Closing must disarm the delay timer, so advancing past the startup delay afterwards
        // leaves the window as it was.
        EXPECT_FALSE(splash.fDelayTimer->IsArmed()) << "the timer stops with the window";
        clock.AdvanceMs(5000);
        EXPECT_TRUE(splash.IsClosed());
    }
}

// The generated picture under the window: where the version and
// "Initializing..." labels sit it holds nothing but its top-to-bottom
// background, so no art of its own shows through their text.
TEST_F(SplashScreenTest, TheStagedPictureLeavesTheLabelsPlacesEmpty) {
    const QImage picture(QStringLiteral(CVX_STAGE_DIR "/Resources/SplashScreenImage.png"));
    ASSERT_FALSE(picture.isNull());
    int checked = 0;
    for (const ControlDesign& control : SplashScreen::ControlDesigns()) {
        if (control.kind != ControlKind::Label) continue;
        SCOPED_TRACE(control.name);
        // The label's box and a margin of 3 pixels around it.
        const QRect box = QRect(control.bounds.left, control.bounds.top, control.bounds.width,
                                control.bounds.height)
                              .adjusted(-3, -3, 3, 3)
                              .intersected(picture.rect());
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // The reference colour is taken from each row's leftmost pixel, so the background may
            // change from top to bottom but not across the box.
            const QRgb background = picture.pixel(box.left(), y);
            for (int x = box.left(); x <= box.right(); ++x) {
                ASSERT_EQ(picture.pixel(x, y), background) << "art at " << x << "," << y;
            }
        }
        ++checked;
    }
    // Exactly two label designs, AllVersionText and InitText, must have been checked.
    EXPECT_EQ(checked, 2);

    // The window as the program shows it, for a look.
    cvx::fw::SetPictureProvider([&](std::string_view name) {
        // Only the splash picture is supplied; any other name gets an empty pixmap.
        return name == "SplashScreenImage" ? QPixmap::fromImage(picture) : QPixmap();
    });
    SplashScreen splash(true, 3);
    EXPECT_EQ(Render(splash, "SplashScreenStaged").pixel(500, 60), picture.pixel(500, 60));
}

TEST_F(SplashScreenTest, RendersOffscreenToAPicture) {
    SplashScreen splash(true, 3);
    const QImage image = Render(splash, "SplashScreen");
    EXPECT_EQ(image.size(), QSize(660, 249));
    // The top-left pixel must come from the picture, not from the frame colour the other dialogs
    // show there.
    EXPECT_EQ(image.pixelColor(5, 5), PictureColour("SplashScreenImage")) << "the picture covers the window";
}

}  // namespace
