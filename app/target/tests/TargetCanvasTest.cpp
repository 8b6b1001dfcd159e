// The wizard's chart canvas showing a real chart page: the embedded chart
// window draws its page into the canvas's picture, which the canvas hands
// matched to the display's profile (sRGB here, so the colours stay). A picture of it goes to the
// build folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "CMAwareCanvas.h"
#include "LcmsHandles.h"
#include "ColourCanvases.h"
#include "Target.h"
#include "TargetChartDrawing.h"
#include "TargetPatch.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::ChartUnderTest;

// The wizard as the canvas sees it: its embedded chart window's page.
struct WizardWithChart : cvx::colour::ChartCanvasOwner {
    explicit WizardWithChart(ChartUnderTest& chart) : chart(chart) {}
    cmsHPROFILE DisplayProfileColorSpace() const override { return display.get(); }
    void DrawEmbeddedChart(QImage& picture) override {
        TargetChartDrawing::DoDrawIntoPicture(*chart.chart, chart.host, picture);
    }
    ChartUnderTest& chart;
    cvx::colour::LcmsProfile display{cmsCreate_sRGBProfile()};
};

TEST(ChartCanvas, ShowsTheEmbeddedChartPage) {
    ChartUnderTest t(2);
    t.host.texts = {"Studio 3800", "Luster 260", "K3 Vivid", "Premium Luster", "", ""};
    const Target& page = t.Build(1);
    WizardWithChart wizard(t);
    QWidget window;
    window.resize(244, 244);
    auto* canvas = dynamic_cast<cvx::colour::CMAwareCanvas*>(cvx::colour::MakeCMAwareCanvas(&window));
    ASSERT_NE(canvas, nullptr);
    canvas->setGeometry(12, 12, 220, 220);
    canvas->HookInto(&wizard, 0);
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown.save(QDir(QString::fromStdString(testing::PictureOutputFolder()))
                               .filePath(QStringLiteral("chart-canvas.png"))));
    // The page was drawn fitted to the canvas; its patches are where the
    // drawing placed them.
    for (Integer i : {Integer{0}, Integer{112}, Integer{224}}) {
        const TargetPatch& patch = *page.Patch(i);
        const double s = page.GroupScaleFactor();
        const int x = static_cast<int>(page.GroupOffsetX() + s * static_cast<double>(patch.XPos()) - 1);
        const int y = static_cast<int>(page.GroupOffsetY() + s * static_cast<double>(patch.YPos()) - 1);
        const QColor seen = shown.pixelColor(x, y);
        const PackedColor pure = patch.DoGetPureColor();
        EXPECT_NEAR(seen.red(), RedOf(pure), 1) << "patch " << i;
        EXPECT_NEAR(seen.green(), GreenOf(pure), 1) << "patch " << i;
        EXPECT_NEAR(seen.blue(), BlueOf(pure), 1) << "patch " << i;
    }
    EXPECT_EQ(canvas->Bitmap().Block().size(), 220u * 3 * 220);
}

}  // namespace
}  // namespace cvx::target
