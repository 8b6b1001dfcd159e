// The wizard as the owner of its target windows: the page-3 preview made
// embedded and painted by the page's canvas, its full-size view and its
// return into the page, its unloading at a page change, and the full-size
// measuring window held as the application's target window.
#include <QDir>
#include <QImage>

#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

class WizardEmbeddedTargetTest : public WizardTest {
protected:
    void Show(int page) {
        W().fPage = page;
        W().fLastIncrement = -100;
        W().WizardPanel().SetValue(page);
        W().DoPage(page);
    }
    // A pixel of the preview canvas that is neither white nor the page's
    // dark ground: the chart's patches were painted.
    static bool ShowsColouredPatches(const QImage& image) {
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) {
                const QColor c = image.pixelColor(x, y);
                if (c.saturation() > 80 && c.value() > 60) return true;
            }
        }
        return false;
    }
};

TEST_F(WizardEmbeddedTargetTest, PageThreeHoldsAnEmbeddedPreviewPaintedByItsCanvas) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    AttachInstrument();
    Show(3);
    ProfilingMainDialog& w = W();
    cvx::target::TargetWindow* target = w.EmbeddedTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->fEmbedded);
    EXPECT_FALSE(target->IsOnScreen());
    EXPECT_EQ(target->Chart().fTemplate, 2);
    EXPECT_EQ(w.OurTargetWindow(), target);
    EXPECT_EQ(w.fEmbeddedCanvas, &w.SelectTargetCanvasFull());
    EXPECT_EQ(w.fEmbeddedDisplayMode, 0);
    EXPECT_TRUE(w.PLFullSizeButtonFullTarget().Enabled());
    EXPECT_TRUE(w.PTargetFullButton().Enabled());
    // The canvas takes the page's shape and stays inside the page panel.
    const auto& canvas = w.SelectTargetCanvasFull();
    const double pageAspect = static_cast<double>(app.fPrinterWidth) / static_cast<double>(app.fPrinterHeight);
    EXPECT_NEAR(static_cast<double>(canvas.Width()) / canvas.Height(), pageAspect, 0.02);
    EXPECT_LE(canvas.Height(), w.fEmbeddedCanvasOriginalHeight);
    EXPECT_LE(canvas.Left() + canvas.Width(), w.WizardPanel().Left() + w.WizardPanel().Width() - 6);

    w.Show();
    const QImage shown = w.SelectTargetCanvasFull().grab().toImage();
    EXPECT_TRUE(ShowsColouredPatches(shown));
}

TEST_F(WizardEmbeddedTargetTest, FullSizeViewOpensFromTheLinkAndReturnsIntoThePage) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    AttachInstrument();
    Show(3);
    ProfilingMainDialog& w = W();
    cvx::target::TargetWindow* target = w.EmbeddedTarget();
    ASSERT_NE(target, nullptr);

    w.PLFullSizeButtonFullTarget().onMouseDown(2, 2);
    EXPECT_TRUE(target->IsOnScreen());
    EXPECT_FALSE(w.PLFullSizeButtonFullTarget().Enabled());
    // A second request only brings it to the front.
    w.PLFullSizeTargetMagnifier().onMouseDown(2, 2);
    EXPECT_TRUE(target->IsOnScreen());
    EXPECT_FALSE(w.PLFullSizeButtonFullTarget().Enabled());

    // Closing the full-size view keeps the window, back in the page.
    target->Close();
    EXPECT_EQ(w.EmbeddedTarget(), target);
    EXPECT_FALSE(target->IsClosed());
    EXPECT_FALSE(target->IsOnScreen());
    EXPECT_TRUE(w.PLFullSizeButtonFullTarget().Enabled());

    // The host canvas opens it too.
    w.SelectTargetCanvasFull().onMouseDown(5, 5);
    EXPECT_TRUE(target->IsOnScreen());
}

TEST_F(WizardEmbeddedTargetTest, APageChangeUnloadsThePreviewAndTheCanvasKeepsItsSize) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    AttachInstrument();
    Show(3);
    ProfilingMainDialog& w = W();
    ASSERT_NE(w.EmbeddedTarget(), nullptr);
    const int width = w.SelectTargetCanvasFull().Width();
    Show(2);
    EXPECT_EQ(w.EmbeddedTarget(), nullptr);
    EXPECT_EQ(w.OurTargetWindow(), nullptr);
    EXPECT_EQ(w.SelectTargetCanvasFull().Width(), width);
    EXPECT_EQ(w.fEmbeddedCanvas, &w.SelectTargetCanvasFull());
}

TEST_F(WizardEmbeddedTargetTest, AWindowOfItsOwnBecomesTheApplicationsTargetWindow) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    AttachInstrument();
    Show(3);
    ProfilingMainDialog& w = W();
    w.fRGBArray.assign(225, 0xFFFFFF);
    w.fLabArray.assign(225, cvx::profiling::LabColor(100, 0, 0));
    w.DoCreateOurTarget(w.fRGBArray, w.fLabArray, true, false, 0, false, true, 0, 0);
    // The embedded preview went as well.
    EXPECT_EQ(w.EmbeddedTarget(), nullptr);
    auto* measuring = dynamic_cast<cvx::target::TargetWindow*>(app.fTargetWindow);
    ASSERT_NE(measuring, nullptr);
    EXPECT_FALSE(measuring->fEmbedded);
    EXPECT_TRUE(measuring->IsOnScreen());
    measuring->fUnloading = true;
    measuring->Close();
}

// The page-3 preview without an instrument controller is still made.
TEST_F(WizardEmbeddedTargetTest, ThePreviewNeedsNoInstrumentController) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 10; });
    W().InstrumentConnection().fJX3.reset();
    Show(3);
    ASSERT_NE(W().EmbeddedTarget(), nullptr);
    EXPECT_EQ(W().EmbeddedTarget()->Chart().fTemplate, 10);
}

}  // namespace
}  // namespace cvx::wizard::testing
