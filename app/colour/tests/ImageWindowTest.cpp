// The image window: sized to the picture within the main screen at each
// zoom, the Up and Down keys in steps of ten percentage points down to 10 %,
// the scroll bars' ranges and the canvas that follows them, its close and
// print; a picture of the window in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "FrameworkTestSupport.h"
#include "ImageWindow.h"

namespace cvx::colour {
namespace {

// Columns of colour every 100 pixels, so that a shift shows.
QImage Stripes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    for (int x = 0; x < width; x += 100) p.fillRect(x, 0, 100, height, QColor::fromHsv((x / 100 * 37) % 360, 200, 220));
    p.fillRect(0, 0, width, 20, Qt::white);
    return image;
}

class ImageWindowTest : public ::testing::Test {
protected:
    ImageWindowServices Services() {
        ImageWindowServices s;
        s.beep = [this] { ++beeps; };
        s.outputSetup = [this] {
            ++setups;
            return true;
        };
        s.notifyOnClose = [this] { ++closes; };
        s.screenRect = [] { return QRect(0, 0, 1440, 900); };
        s.availableRect = [] { return QRect(0, 0, 1440, 875); };
        return s;
    }
    // The opener's steps, for a picture of that size.
    std::unique_ptr<ImageWindow> OpenWindow(QSize size) {
        auto window = std::make_unique<ImageWindow>(Stripes(size.width(), size.height()), QImage(), "Picture.png",
                                                    Services());
        window->HookInto(Services().notifyOnClose);
        window->SetNativeSize();
        window->AdjustScrollBars();
        window->Show();
        return window;
    }
    void Press(ImageWindow& w, Qt::Key key) { QTest::keyClick(&w, key); }

    QApplication& app = cvx::fwtest::TestApp();
    int beeps = 0, setups = 0, closes = 0;
};

TEST_F(ImageWindowTest, OpensFittedToTheAvailableAreaAndCentred) {
    auto w = OpenWindow({2000, 1500});
    EXPECT_EQ(w->Title(), "Picture.png (100%)");
    EXPECT_EQ(w->maximumWidth(), 2015);
    EXPECT_EQ(w->maximumHeight(), 1515);
    EXPECT_EQ(w->width(), 1376);
    EXPECT_EQ(w->height(), 811);
    EXPECT_EQ(w->pos(), QPoint(32, 57));
    EXPECT_EQ(w->ImageCanvas().Width(), 2000);
    EXPECT_EQ(w->ImageCanvas().Height(), 1500);
    EXPECT_EQ(w->HScroll().PageStep(), 1360);
    EXPECT_EQ(w->HScroll().Maximum(), 640);
    EXPECT_EQ(w->VScroll().PageStep(), 795);
    EXPECT_EQ(w->VScroll().Maximum(), 705);
}

TEST_F(ImageWindowTest, ASmallPictureFitsTheWindowUpToTheBarsOverlap) {
    auto w = OpenWindow({300, 200});
    EXPECT_EQ(w->width(), 315);
    EXPECT_EQ(w->height(), 215);
    // The bars overlap the fitted picture by one pixel: one step to scroll.
    EXPECT_EQ(w->HScroll().Maximum(), 1);
    EXPECT_EQ(w->VScroll().Maximum(), 1);
    EXPECT_EQ(w->HScroll().PageStep(), 299);
    EXPECT_EQ(w->VScroll().PageStep(), 199);
    const QImage shown = w->grab().toImage();
    EXPECT_TRUE(shown.save(QStringLiteral(CVX_COLOUR_PICTURE_FOLDER "/image_window_small.png")));
    // The picture fills the canvas unchanged; the dark fill shows beside it.
    EXPECT_EQ(shown.pixelColor(50, 100), Stripes(300, 200).pixelColor(50, 100));
    EXPECT_EQ(shown.pixelColor(307, 207), QColor(47, 47, 47));
}

TEST_F(ImageWindowTest, UpAndDownZoomInTenPercentStepsDownToTenPercent) {
    auto w = OpenWindow({400, 300});
    struct Step {
        Qt::Key key;
        const char* title;
        int canvasWidth;
        int beeps;
    };
    const Step steps[] = {
        {Qt::Key_Up, "Picture.png (110%)", 440, 0},   {Qt::Key_Up, "Picture.png (120%)", 480, 0},
        {Qt::Key_Left, "Picture.png (120%)", 480, 0}, {Qt::Key_A, "Picture.png (120%)", 480, 0},
        {Qt::Key_Down, "Picture.png (110%)", 440, 0}, {Qt::Key_Down, "Picture.png (100%)", 400, 0},
    };
    for (const Step& s : steps) {
        Press(*w, s.key);
        EXPECT_EQ(w->Title(), s.title);
        EXPECT_EQ(w->ImageCanvas().Width(), s.canvasWidth);
        EXPECT_EQ(beeps, s.beeps);
    }
    EXPECT_EQ(w->width(), 415);
    for (int i = 0; i < 9; ++i) Press(*w, Qt::Key_Down);
    EXPECT_EQ(w->Title(), "Picture.png (10%)");
    EXPECT_EQ(beeps, 0);
    Press(*w, Qt::Key_Down);
    EXPECT_EQ(w->Title(), "Picture.png (10%)");
    EXPECT_EQ(beeps, 1);
    EXPECT_GT(w->fScaling, 0.0f);
    EXPECT_FALSE(w->Event_KeyDown(std::string(1, '\x1e')));
}

TEST_F(ImageWindowTest, TheBarsMoveTheDrawnPicture) {
    auto w = OpenWindow({2000, 1500});
    const QImage picture = Stripes(2000, 1500);
    for (int value : {300, 0, 640}) {
        w->HScroll().SetValue(value);
        EXPECT_EQ(w->ImageCanvas().curLeft, -value);
        const QImage shown = w->grab().toImage();
        EXPECT_EQ(shown.pixelColor(150, 300), picture.pixelColor(150 + value, 300)) << value;
    }
    w->VScroll().SetValue(100);
    EXPECT_EQ(w->ImageCanvas().curTop, -100);
    EXPECT_EQ(w->ImageCanvas().curLeft, -640);
    EXPECT_TRUE(w->grab().toImage().save(QStringLiteral(CVX_COLOUR_PICTURE_FOLDER "/image_window_scrolled.png")));
}

TEST_F(ImageWindowTest, CloseTellsTheOwnerAndPrintPrintsNothing) {
    auto hooked = OpenWindow({200, 100});
    EXPECT_FALSE(hooked->DoPrint());
    EXPECT_EQ(setups, 1);
    hooked->Close();
    EXPECT_EQ(closes, 1);
    // A window that was never hooked tells nobody.
    ImageWindow unhooked(Stripes(200, 100), QImage(), "Unhooked.png", Services());
    unhooked.Close();
    EXPECT_EQ(closes, 1);
    // Without a native size the canvas is empty and nothing is drawn.
    EXPECT_EQ(unhooked.ImageCanvas().Width(), 0);
}

}  // namespace
}  // namespace cvx::colour
