// The two colour canvases in a window made from design rows, driven by
// object name offscreen: the chart canvas's tagged drawing and its
// fallbacks, the proof canvas's quadrants, clicks, pointer and cache; a
// picture of the window in the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cstdlib>

#include "CMAwareCanvas.h"
#include "ColourCanvases.h"
#include "Framework.h"
#include "FrameworkTestSupport.h"
#include "LcmsHandles.h"
#include "ProofCanvas.h"

namespace cvx::colour {
namespace {

using namespace cvx::fw;

// The black background makes any pixel a canvas leaves unpainted read as black, not white.
const WindowDesign kDesign{.width = 1000, .height = 480, .title = "Canvases", .hasBackgroundColor = true,
                           .backgroundColor = Rgb(0, 0, 0)};

// Each name is what ControlAs and ControlByName look up. The bounds give the sizes the tests rely
// on, such as 574 x 446 for the proof canvas.
const ControlDesign kControls[] = {
    {.name = "SelectTargetCanvasFull", .kind = ControlKind::Canvas, .bounds = {12, 12, 220, 220},
     .factory = MakeCMAwareCanvas},
    {.name = "QualityCheckCanvas", .kind = ControlKind::Canvas, .bounds = {12, 250, 190, 190},
     .factory = MakeCMAwareCanvas},
    {.name = "OurProofCanvas", .kind = ControlKind::Canvas, .bounds = {260, 12, 574, 446},
     .factory = MakeProofCanvas},
};

class CanvasWindow : public Window {
public:
    CanvasWindow() {
        // No handler bindings, so events reach only the canvases' own overrides.
        Create<CanvasWindow>(kDesign, kControls, std::span<const HandlerBinding<CanvasWindow>>());
        Show();
    }
    CMAwareCanvas& SelectTargetCanvasFull() { return ControlAs<CMAwareCanvas>("SelectTargetCanvasFull"); }
    CMAwareCanvas& QualityCheckCanvas() { return ControlAs<CMAwareCanvas>("QualityCheckCanvas"); }
    ProofCanvas& OurProofCanvas() { return ControlAs<ProofCanvas>("OurProofCanvas"); }
};

// A wizard with an embedded chart: four coloured quarters.
struct FakeWizard : ChartCanvasOwner {
    // With hasChart false, DrawEmbeddedChart leaves the picture as given. draws counts calls even
    // then, so a test can tell the canvas never asked.
    bool hasChart = true;
    LcmsProfile sRGB{cmsCreate_sRGBProfile()};
    cmsHPROFILE display = sRGB.get();
    int draws = 0;
    cmsHPROFILE DisplayProfileColorSpace() const override { return display; }
    void DrawEmbeddedChart(QImage& picture) override {
        ++draws;
        if (!hasChart) return;
        QPainter p(&picture);
        const int w = picture.width(), h = picture.height();
        p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 30));
        // Using w - w / 2 for the right and lower quarters covers odd sizes: a 221 wide picture
        // splits 110 + 111.
        p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 200, 30));
        p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(30, 30, 200));
        p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 230, 30));
    }
};

// Converting to RGB32 gives every grab the same format before pixels are compared.
QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }
QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
// Matching to an sRGB display may move a channel by a unit.
::testing::AssertionResult Near(const QColor& c, int r, int g, int b) {
    // A tolerance of one unit per channel, since matching to an sRGB display may round a channel.
    if (std::abs(c.red() - r) <= 1 && std::abs(c.green() - g) <= 1 && std::abs(c.blue() - b) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.red() << ", " << c.green() << ", " << c.blue() << ") is not ("
                                         << r << ", " << g << ", " << b << ")";
}

QImage Quarters(int w, int h, QColor a, QColor b) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(a);
    QPainter p(&image);
    // Only the bottom right quarter gets b. For 40 x 30 that is x 20 to 39 and y 15 to 29;
    // stretched to 574 x 446, (100, 100) reads a and (500, 400) reads b.
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, b);
    return image;
}

class ColourCanvases : public ::testing::Test {
protected:
    // Declared before window, so the application exists when the window's constructor runs;
    // members are built in declaration order.
    QApplication& app = cvx::fwtest::TestApp();  // before the window
    CanvasWindow window;
};

TEST_F(ColourCanvases, FactoriesMakeTheCanvasClassesByName) {
    EXPECT_NE(dynamic_cast<CMAwareCanvas*>(window.ControlByName("SelectTargetCanvasFull")), nullptr);
    EXPECT_NE(dynamic_cast<ProofCanvas*>(window.ControlByName("OurProofCanvas")), nullptr);
    EXPECT_EQ(window.OurProofCanvas().Width(), 574);
    EXPECT_EQ(window.QualityCheckCanvas().Height(), 190);
}

TEST_F(ColourCanvases, UnhookedCanvasesPaintNothing) {
    const QImage chart = Grab(window.SelectTargetCanvasFull());
    const QImage proof = Grab(window.OurProofCanvas());
    // With nothing hooked, the chart canvas shows the black background, not a white picture.
    EXPECT_FALSE(Near(At(chart, 110, 110), 255, 255, 255)) << "no white picture drawn";
    EXPECT_FALSE(window.SelectTargetCanvasFull().Bitmap().HasBlock());
    EXPECT_FALSE(window.OurProofCanvas().Bitmap().HasBlock());
    (void)proof;
}

TEST_F(ColourCanvases, ChartCanvasDrawsTheChartThroughItsTaggedBlock) {
    FakeWizard wizard;
    CMAwareCanvas& canvas = window.SelectTargetCanvasFull();
    // With the second argument 0 the canvas asks the wizard for its chart; with 1 (see the
    // fallback test) it does not.
    canvas.HookInto(&wizard, 0);
    QImage shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 50, 50), 200, 30, 30));
    EXPECT_TRUE(Near(At(shown, 170, 170), 230, 230, 30));
    ASSERT_TRUE(canvas.Bitmap().HasBlock());
    // Three bytes per pixel with no row padding: 220 x 3 x 220 = 145200 bytes.
    EXPECT_EQ(canvas.Bitmap().Block().size(), 220u * 3 * 220);
    // Red, green, blue bytes, rows from the top.
    EXPECT_EQ(canvas.Bitmap().Block()[0], 200);
    EXPECT_EQ(canvas.Bitmap().Block()[1], 30);
    const unsigned char* block = canvas.Bitmap().Block().data();
    Grab(canvas);
    // Same data pointer: a repaint at an unchanged size reuses the block.
    EXPECT_EQ(canvas.Bitmap().Block().data(), block) << "same size, same block";
    canvas.resize(200, 180);
    Grab(canvas);
    // After the resize the block is rebuilt to 200 x 3 x 180 = 108000 bytes.
    EXPECT_EQ(canvas.Bitmap().Block().size(), 200u * 3 * 180);

    // Without the wizard's display colour space the plain drawing shows the
    // same chart.
    wizard.display = nullptr;
    shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 50, 50), 200, 30, 30));

    // Without an embedded chart window the blank picture goes the tagged way.
    wizard.display = wizard.sRGB.get();
    wizard.hasChart = false;
    shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 50, 50), 255, 255, 255));
}

// A display with sRGB primaries and a linear tone curve.
LcmsProfile LinearDisplay() {
    cmsCIExyY d65;
    cmsWhitePointFromTemp(&d65, 6504);
    // The xy chromaticities are sRGB's, so only the linear curve makes this display differ from
    // sRGB.
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    LcmsProfile profile(cmsCreateRGBProfile(&d65, &primaries, curves));
    // The profile holds its own copies of the curves once created, so the shared curve is freed
    // here.
    cmsFreeToneCurve(linear);
    return profile;
}

// Such a display needs darker values for the same colour: the canvases
// match to the display's profile.
TEST_F(ColourCanvases, BothCanvasesMatchToTheDisplayProfile) {
    const LcmsProfile display = LinearDisplay();
    FakeWizard wizard;
    wizard.display = display.get();
    wizard.hasChart = false;  // the white picture
    CMAwareCanvas& canvas = window.SelectTargetCanvasFull();
    canvas.HookInto(&wizard, 0);
    EXPECT_TRUE(Near(At(Grab(canvas), 50, 50), 255, 255, 255)) << "white stays white";

    ProofViewState view;
    view.fDisplayProfile = LinearDisplay();
    window.OurProofCanvas().HookInto(&view);
    view.fMatchedPicture = Quarters(20, 20, QColor(128, 128, 128), QColor(128, 128, 128));
    const QColor grey = At(Grab(window.OurProofCanvas()), 100, 100);
    // Linear light 0.216 encoded with a gamma of 1 is 0.216 x 255, about 55.
    EXPECT_NEAR(grey.red(), 55, 2) << "sRGB 128 is 21.6 % linear light";
    // A neutral grey stays neutral after matching.
    EXPECT_EQ(grey.red(), grey.green());
}

TEST_F(ColourCanvases, ChartCanvasFallsBackToThePlainDrawing) {
    FakeWizard wizard;
    CMAwareCanvas& canvas = window.QualityCheckCanvas();
    // Under 1 the canvas draws the blank white picture without calling DrawEmbeddedChart, so draws
    // stays 0.
    canvas.HookInto(&wizard, 1);
    const QImage shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 95, 95), 255, 255, 255)) << "another type: the blank picture";
    EXPECT_EQ(wizard.draws, 0);

    canvas.HookInto(&wizard, 0);
    QImage picture(190, 190, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The chart is drawn into the picture before the missing painter makes the call return false.
    EXPECT_FALSE(canvas.DrawUsingBitmapContext(picture, nullptr, 190, 190)) << "no paint";
    EXPECT_TRUE(Near(At(picture, 10, 10), 200, 30, 30)) << "the chart is drawn all the same";
    QImage wrongSize(10, 10, QImage::Format_RGB32);
    QPainter painter(&picture);
    // A 10 x 10 picture cannot be copied into a 190 x 190 block, so the call returns false.
    EXPECT_FALSE(canvas.DrawUsingBitmapContext(wrongSize, &painter, 190, 190)) << "the copy fails";
}

TEST_F(ColourCanvases, ProofQuadrantsCountTheCentreLinesRightAndTop) {
    struct Case {
        double x, y;
        int quadrant;
    };
    // Halves of 574 x 446 are 287 and 223. Each case sits on or just beside a centre line, plus a
    // negative x.
    for (const Case& c : {Case{0, 0, 1}, Case{286.9, 223, 1}, Case{287, 223, 2}, Case{573, 0, 2},
                          Case{0, 223.1, 3}, Case{287, 445, 4}, Case{-1, 10, 2}}) {
        EXPECT_EQ(ProofCanvas::QuadrantAt(c.x, c.y, 574, 446), c.quadrant) << c.x << "," << c.y;
    }
}

TEST_F(ColourCanvases, ProofClicksAskTheWizardUnlessShiftIsHeld) {
    ProofViewState view;
    ProofCanvas& canvas = window.OurProofCanvas();
    canvas.HookInto(&view);
    // (500, 400) lies right of 287 and below 223, so it is 4. The shifted click is dropped and the
    // last gives 1, hence {4, 1}.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(view.fClickedQuadrants, (std::vector<int>{4, 1}));

    canvas.SetCursor();
    EXPECT_EQ(canvas.CurrentPointer(), ProofCanvas::Pointer::ZoomIn);
    // The magnifier is built from a pixmap, so Qt reports a bitmap cursor.
    EXPECT_EQ(canvas.cursor().shape(), Qt::BitmapCursor);
    view.fImageGrid = 999;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // Entering re-reads ImageGrid, now 999, so the pointer becomes the zoom-out magnifier.
    QApplication::sendEvent(&canvas, &enter);
    EXPECT_EQ(canvas.CurrentPointer(), ProofCanvas::Pointer::ZoomOut);
    QEvent leave(QEvent::Leave);
    // Leaving always restores the arrow, whatever the zoom state.
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_EQ(canvas.CurrentPointer(), ProofCanvas::Pointer::Standard);
    EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ColourCanvases, ProofShowsTheMatchedPictureAndKeepsItsCacheWhilePrinting) {
    ProofViewState view;
    ProofCanvas& canvas = window.OurProofCanvas();
    canvas.HookInto(&view);
    view.fMatchedPicture = Quarters(40, 30, QColor(20, 90, 160), QColor(250, 120, 0));
    QImage shown = Grab(canvas);
    // Stretched to the canvas in both directions.
    EXPECT_TRUE(Near(At(shown, 100, 100), 20, 90, 160));
    EXPECT_TRUE(Near(At(shown, 500, 400), 250, 120, 0));
    // The cache is kept at the canvas size, which is what lets paintEvent reuse it.
    EXPECT_EQ(canvas.fCachedScaledPicture.size(), QSize(574, 446));

    // While the preview prints, the printer's picture is not shown.
    view.fUseSoftProofCache = true;
    // The new picture is all black; seeing the old colours proves the cached copy was drawn.
    view.fMatchedPicture = Quarters(40, 30, QColor(0, 0, 0), QColor(0, 0, 0));
    shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 100, 100), 20, 90, 160));
    view.fUseSoftProofCache = false;
    shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 100, 100), 0, 0, 0));

    // The cache flag without a cache scales as usual.
    ProofCanvas& fresh = *dynamic_cast<ProofCanvas*>(MakeProofCanvas(&window));
    fresh.setGeometry(0, 0, 100, 80);
    fresh.HookInto(&view);
    view.fUseSoftProofCache = true;
    view.fMatchedPicture = Quarters(10, 10, QColor(5, 6, 7), QColor(5, 6, 7));
    EXPECT_TRUE(Near(At(Grab(fresh), 50, 40), 5, 6, 7));

    // Without a display colour space the picture is drawn plainly, stretched.
    view.fUseSoftProofCache = false;
    // A default LcmsProfile gives a null display colour space, which sends paintEvent to the plain
    // draw.
    view.fDisplayProfile = LcmsProfile();
    view.fMatchedPicture = Quarters(40, 30, QColor(60, 60, 60), QColor(10, 200, 100));
    shown = Grab(canvas);
    EXPECT_TRUE(Near(At(shown, 500, 400), 10, 200, 100));
}

TEST_F(ColourCanvases, PictureOfTheCanvases) {
    FakeWizard wizard;
    ProofViewState view;
    window.SelectTargetCanvasFull().HookInto(&wizard, 0);
    window.QualityCheckCanvas().HookInto(&wizard, 0);
    window.OurProofCanvas().HookInto(&view);
    QImage preview(400, 300, QImage::Format_RGB32);
    QPainter p(&preview);
    QLinearGradient gradient(0, 0, 400, 300);
    gradient.setColorAt(0, QColor(20, 60, 140));
    gradient.setColorAt(1, QColor(240, 200, 60));
    p.fillRect(preview.rect(), gradient);
    p.end();
    view.fMatchedPicture = preview;
    const QImage picture = window.grab().toImage();
    // The folder comes from the CVX_COLOUR_PICTURE_FOLDER macro, set at build time.
    EXPECT_TRUE(picture.save(QStringLiteral(CVX_COLOUR_PICTURE_FOLDER "/colour-canvases.png")));
    // Window point (60, 60) is (48, 48) inside SelectTargetCanvasFull, which lies in the chart's
    // red quarter.
    EXPECT_TRUE(Near(At(picture.convertToFormat(QImage::Format_RGB32), 60, 60), 200, 30, 30));
}

}  // namespace
}  // namespace cvx::colour
