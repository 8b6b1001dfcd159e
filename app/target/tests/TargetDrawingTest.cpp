// A page model drawn into a picture puts each patch's colour at its cell in
// the pure, split and measured displays; it also draws into a PDF.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include "TargetChartModel.h"
#include "TargetPatch.h"
#include "TargetPatchSet.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::RecordingServices;

constexpr Integer kColumns = 5;
constexpr Integer kRows = 4;
constexpr Integer kCell = 150;  // page units from one patch to the next
constexpr Integer kPatch = 100;

PackedColor PixelAt(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFu;
}

// Measured colours differ from the pure ones so that every display shows.
PackedColor MeasuredFor(PackedColor pure) { return MakeColor(255 - RedOf(pure), 128, 255 - BlueOf(pure)); }

class TargetDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // 1000 x 1000 page units on a 10-inch page drawn 1000 pixels wide:
        // one pixel per page unit, the chart centred at (0, 0).
        window = std::make_unique<TargetChartModel>(2, TargetPageGeometry{1000, 1000, 10, 10, 10, 10, 1.0}, 0, &job,
                                                    services.Make(testing::SRGBToLab()));
        Target& page = window->NewPageModel();
        const TargetCellGenerators& cells = window->Cells();
        for (Integer row = 0; row < kRows; ++row) {
            for (Integer column = 0; column < kColumns; ++column) {
                Integer R, G, B;
                ASSERT_TRUE(cells.NextColorA(R, G, B, row, column));
                const PackedColor pure = MakeColor(R, G, B);
                ASSERT_TRUE(page.AddPatch(50 + column * kCell, 50 + row * kCell, 0, kPatch, kPatch, 1, 1, pure,
                                          MeasuredFor(pure), row == 3));
            }
        }
        page.fColumns = kColumns;
        page.fRows = kRows;
    }
    QImage Draw() {
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        window->PageModel()->DrawWithin(painter, true);
        return image;
    }
    static double CentreX(Integer column) { return 50 + column * kCell + kPatch / 2.0; }
    static double CentreY(Integer row) { return 50 + row * kCell + kPatch / 2.0; }
    // A point in the upper-left (square only) and lower-right (triangle) half.
    static constexpr double kInset = 25;

    TargetPatchSet job{ExtraPatchFlags{true, true, false, false}};
    RecordingServices services;
    std::unique_ptr<TargetChartModel> window;
};

TEST_F(TargetDrawing, EachDisplayPutsItsColoursAtEveryCell) {
    struct Mode {
        int mode;
        bool upperLeftMeasured, lowerRightMeasured;
    };
    for (const Mode& m : {Mode{0, false, false}, Mode{1, false, true}, Mode{2, true, true}}) {
        window->PageModel()->DoUpdatePatches(m.mode);
        const QImage image = Draw();
        for (Integer row = 0; row < kRows; ++row) {
            for (Integer column = 0; column < kColumns; ++column) {
                const Integer index = row * kColumns + column;
                const PackedColor pure = window->PageModel()->DoGetPurePatchColor(index);
                const PackedColor measured = window->PageModel()->DoGetMeasuredPatchColor(index);
                SCOPED_TRACE(::testing::Message() << "mode " << m.mode << " cell " << row << "," << column);
                EXPECT_EQ(PixelAt(image, CentreX(column) - kInset, CentreY(row) - kInset),
                          m.upperLeftMeasured ? measured : pure);
                EXPECT_EQ(PixelAt(image, CentreX(column) + kInset, CentreY(row) + kInset),
                          m.lowerRightMeasured ? measured : pure);
            }
        }
        // Between the cells the page stays white.
        EXPECT_EQ(PixelAt(image, CentreX(0) + 75, CentreY(0)), MakeColor(255, 255, 255));
    }
    EXPECT_TRUE(services.failures.empty());
}

TEST(TargetDrawingFullPage, EveryPatchOfA225PageShowsAtItsCellWithItsFrame) {
    // The 15 x 15 page as the builder lays it out: each cell's colour from
    // its generator, black frames from the page's list.
    TargetPatchSet job{ExtraPatchFlags{true, true, false, false}};
    RecordingServices services;
    TargetChartModel window(2, TargetPageGeometry{1000, 1000, 10, 10, 10, 10, 1.0}, 0, &job,
                            services.Make(testing::SRGBToLab()));
    constexpr Integer kGrid = 15, kStep = 60, kSize = 40, kLeft = 50;
    Target& page = window.NewPageModel();
    for (Integer row = 0; row < kGrid; ++row) {
        for (Integer column = 0; column < kGrid; ++column) {
            Integer R, G, B;
            ASSERT_TRUE(window.Cells().NextColorA(R, G, B, row, column));
            const PackedColor pure = MakeColor(R, G, B);
            const bool framed = window.BlackFrameLists().fBlackGapList225[static_cast<std::size_t>(row * kGrid + column)];
            ASSERT_TRUE(page.AddPatch(kLeft + column * kStep, kLeft + row * kStep, 0, kSize, kSize, 1, 1, pure,
                                      MeasuredFor(pure), framed));
        }
    }
    const auto centre = [](Integer cell) { return kLeft + cell * kStep + kSize / 2.0; };
    for (int mode : {0, 1, 2}) {
        page.DoUpdatePatches(mode);
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            page.DrawWithin(painter, true);
        }
        for (Integer row = 0; row < kGrid; ++row) {
            for (Integer column = 0; column < kGrid; ++column) {
                const Integer index = row * kGrid + column;
                const PackedColor pure = page.DoGetPurePatchColor(index);
                const PackedColor measured = page.DoGetMeasuredPatchColor(index);
                SCOPED_TRACE(::testing::Message() << "mode " << mode << " cell " << row << "," << column);
                // Upper-left half: the square; lower-right half: the triangle.
                EXPECT_EQ(PixelAt(image, centre(column) - 10, centre(row) - 10), mode == 2 ? measured : pure);
                EXPECT_EQ(PixelAt(image, centre(column) + 10, centre(row) + 10), mode == 0 ? pure : measured);
                // Just past the patch's right edge: the frame, or the page.
                const bool framed = window.BlackFrameLists().fBlackGapList225[static_cast<std::size_t>(index)];
                EXPECT_EQ(PixelAt(image, centre(column) + kSize / 2.0 + 3, centre(row)),
                          framed ? MakeColor(0, 0, 0) : MakeColor(255, 255, 255));
            }
        }
    }
    EXPECT_TRUE(services.failures.empty());
}

TEST_F(TargetDrawing, SelectionHighlightAndBlackFrameShow) {
    Target& page = *window->PageModel();
    page.DoSelectPatch(0);  // black (0, 0, 0): a red mark
    // The outline takes its colour when the display is applied.
    page.DoHighlightPatch(6, true);
    page.DoUpdatePatches(0);
    QImage image = Draw();
    EXPECT_EQ(PixelAt(image, CentreX(0) + kInset, CentreY(0) + kInset), MakeColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, CentreX(0) - kInset, CentreY(0) - kInset), page.DoGetPurePatchColor(0));
    // The highlight outline straddles the square's edge.
    EXPECT_EQ(PixelAt(image, CentreX(1) - kPatch / 2.0 + 1, CentreY(1)), MakeColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, CentreX(2) - kPatch / 2.0 + 1, CentreY(1)), page.DoGetPurePatchColor(7));
    // Row 3 has black frames reaching past each patch's right edge.
    EXPECT_EQ(PixelAt(image, CentreX(0) + kPatch / 2.0 + 4, CentreY(3)), MakeColor(0, 0, 0));
    EXPECT_EQ(PixelAt(image, CentreX(0) + kPatch / 2.0 + 4, CentreY(2)), MakeColor(255, 255, 255));

    // The split display marks the selection in red whatever the colour.
    page.DoSelectPatch(19);
    page.DoUpdatePatches(1);
    image = Draw();
    EXPECT_EQ(PixelAt(image, CentreX(4) + kInset, CentreY(3) + kInset), MakeColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, CentreX(0) + kInset, CentreY(0) + kInset), page.DoGetMeasuredPatchColor(0));
}

TEST_F(TargetDrawing, MeasuredWhiteShowsAsGrey) {
    Target& page = *window->PageModel();
    page.DoUpdatePatch(3, MakeColor(255, 255, 255));
    page.DoUpdatePatches(2);
    const QImage image = Draw();
    EXPECT_EQ(PixelAt(image, CentreX(3), CentreY(0) - kInset), MakeColor(248, 248, 248));
}

TEST_F(TargetDrawing, QuarterPagePlacementScalesTheChart) {
    // Quadrant 2 (top left) on a 500-pixel picture: half scale, margin 6.
    TargetChartModel quarter(2, TargetPageGeometry{1000, 1000, 10, 10, 10, 10, 1.0}, 2, &job,
                             services.Make(testing::SRGBToLab()));
    Target& page = quarter.NewPageModel();
    ASSERT_TRUE(page.AddPatch(100, 100, 0, 200, 200, 1, 1, MakeColor(10, 200, 30), 0, false));
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.DrawWithin(painter, false);
    painter.end();
    EXPECT_DOUBLE_EQ(page.GroupScaleFactor(), 0.5);
    EXPECT_DOUBLE_EQ(page.GroupOffsetX(), 6);
    EXPECT_EQ(PixelAt(image, 6 + 100, 6 + 100), MakeColor(10, 200, 30));
    EXPECT_EQ(PixelAt(image, 6 + 160, 6 + 100), MakeColor(255, 255, 255));
}

TEST_F(TargetDrawing, DrawsIntoPdfAndPicture) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        window->PageModel()->DrawWithin(painter, false);
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    QPicture picture;
    {
        QPainter painter(&picture);
        window->PageModel()->DrawWithin(painter, true);
    }
    EXPECT_GT(picture.size(), 0u);
    EXPECT_TRUE(services.failures.empty());
}

}  // namespace
}  // namespace cvx::target
