// The step status bar: its rows' pictures, captions and spacing, and how
// rows are keyed and cleared.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "Fonts.h"
#include "FrameworkTestSupport.h"
#include "StatusBarCanvas.h"

namespace cvx::wizard {
namespace {

// Builds a picture of one flat colour, so a single sampled pixel tells which state picture was
// drawn at that spot.
QPixmap Solid(int w, int h, QColor c) {
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// The three state colours differ widely, so each sampled pixel matches exactly one picture; the
// 24-pixel height is also what NextTop uses for row spacing.
const QColor kComplete(0, 200, 0);
const QColor kCurrent(0, 0, 220);
const QColor kIncomplete(200, 0, 0);
constexpr int kPictureWidth = 20;
constexpr int kPictureHeight = 24;

// Row makes a row with the caption colours the tests check: grey 154 for rows that are not current
// and white for the current one. state is one of StatusBar's constants.
std::shared_ptr<StatusBar> Row(const std::string& caption, int64_t state) {
    auto bar = std::make_shared<StatusBar>();
    bar->Caption = caption;
    bar->FontName = "System";
    bar->FontSize = 12;
    bar->ForeColor = cvx::fw::Grey(154);
    bar->ForeColorCurrent = cvx::fw::Grey(255);
    bar->ProgressBarState = state;
    return bar;
}

class StatusBarCanvasTest : public ::testing::Test {
protected:
    // The canvas gets a 160 by 344 size and all three state pictures; the OverMe test's edge
    // points depend on this size.
    StatusBarCanvasTest() {
        canvas.resize(160, 344);
        canvas.SetPictureComplete(Solid(kPictureWidth, kPictureHeight, kComplete));
        canvas.SetPictureCurrent(Solid(kPictureWidth, kPictureHeight, kCurrent));
        canvas.SetPictureIncomplete(Solid(kPictureWidth, kPictureHeight, kIncomplete));
    }
    // The image is filled with magenta first, so any area PaintRows leaves unpainted stays magenta
    // and fails the background checks.
    QImage Paint() {
        QImage image(canvas.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter g(&image);
        canvas.PaintRows(g);
        return image;
    }
    // The top of the row after one of this caption at this top.
    int NextTop(int top, const std::string& caption) {
        // Follows the spacing the canvas is expected to use. For example, with a font height of 15
        // and a top of 0, the baseline is 15 and the next row starts at 15 + 12 = 27. A caption
        // wider than the 160-pixel canvas adds 10, giving 37.
        const QFontMetricsF m(cvx::fw::DesignFont("System", 12, false, false, false));
        const int baseline = static_cast<int>(top + m.height());
        int next = static_cast<int>(baseline + kPictureHeight / 2.0);
        if (m.horizontalAdvance(QString::fromStdString(caption)) > canvas.width()) next += 10;
        return next;
    }
    // Members are built in declaration order, so this initializer runs TestApp before canvas is
    // constructed; declaring canvas above it would create a widget with no application.
    bool app = (cvx::fwtest::TestApp(), true);  // before any widget
    StatusBarCanvas canvas;
};

TEST_F(StatusBarCanvasTest, WithoutRowsShowsOnlyTheBackground) {
    const QImage image = Paint();
    // With no rows, both opposite corners must show the dark background.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(15, 15, 15));
    EXPECT_EQ(image.pixelColor(159, 343), QColor(15, 15, 15));
}

TEST_F(StatusBarCanvasTest, DrawsEachRowsStatePictureAndCaptionColour) {
    const std::vector<std::shared_ptr<StatusBar>> rows = {Row("Before You Begin", StatusBar::kComplete),
                                                          Row("Print Target", StatusBar::kCurrent),
                                                          Row("Calibrate", StatusBar::kIncomplete)};
    canvas.AddStatusBars(rows);
    // ASSERT ends the test here if the rows were not all added, because the loop below checks one
    // picture per row.
    ASSERT_EQ(canvas.RowCount(), 3u);
    const QImage image = Paint();
    int top = 0;
    const QColor expected[] = {kComplete, kCurrent, kIncomplete};
    for (size_t i = 0; i < rows.size(); ++i) {
        // One pixel near the top-left and one at the bottom-right corner of the 20×24 area confirm
        // that the whole picture sits at the row's top.
        EXPECT_EQ(image.pixelColor(2, top + 2), expected[i]) << "row " << i;
        EXPECT_EQ(image.pixelColor(kPictureWidth - 1, top + kPictureHeight - 1), expected[i]) << "row " << i;
        top = NextTop(top, rows[i]->Caption);
    }
    // Captions start at the current picture's width, in their state's colour.
    auto brightestIn = [&](int y0, int y1) {
        int best = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = kPictureWidth; x < 150; ++x) best = std::max(best, qGray(image.pixel(x, y)));
        }
        return best;
    };
    const int secondTop = NextTop(0, rows[0]->Caption);
    const int thirdTop = NextTop(secondTop, rows[1]->Caption);
    EXPECT_GT(brightestIn(secondTop, thirdTop), 200);  // white, the current row
    // The first row is complete, so its caption must reach about grey 154 but no brighter, and
    // still stand clearly above the background.
    EXPECT_LE(brightestIn(0, secondTop), 154);          // grey 154
    EXPECT_GT(brightestIn(0, secondTop), 100);
}

TEST_F(StatusBarCanvasTest, ACaptionWiderThanTheControlPushesTheNextRowTenFurther) {
    const std::string wide = "Measure every patch of the chart with the instrument, row by row";
    const std::vector<std::shared_ptr<StatusBar>> rows = {Row(wide, StatusBar::kComplete),
                                                          Row("Next", StatusBar::kCurrent)};
    canvas.AddStatusBars(rows);
    const QImage image = Paint();
    const int narrowNext = NextTop(0, "x");
    const int wideNext = NextTop(0, wide);
    // Confirms that the long caption really is wider than the canvas in the test font; without
    // that, the checks below would prove nothing.
    ASSERT_EQ(wideNext, narrowNext + 10);
    EXPECT_EQ(image.pixelColor(2, wideNext + 2), kCurrent);
    // The pixel just above the second row lies in the extra 10-pixel gap, so it shows background.
    EXPECT_EQ(image.pixelColor(2, wideNext - 1), QColor(15, 15, 15));  // the extra space
}

TEST_F(StatusBarCanvasTest, RowsAreKeyedByCaptionWhateverItsCaseAndKeepTheirOrder) {
    const std::vector<std::shared_ptr<StatusBar>> first = {Row("Edit", StatusBar::kComplete),
                                                           Row("Proof", StatusBar::kIncomplete)};
    canvas.AddStatusBars(first);
    const std::vector<std::shared_ptr<StatusBar>> second = {Row("EDIT", StatusBar::kCurrent),
                                                            Row("Save", StatusBar::kIncomplete)};
    canvas.AddStatusBars(second);
    EXPECT_EQ(canvas.RowCount(), 3u);
    // The later item shows, in the first row.
    EXPECT_EQ(Paint().pixelColor(2, 2), kCurrent);
    // A row changed after it was added shows at the next paint.
    second[0]->ProgressBarState = StatusBar::kComplete;
    EXPECT_EQ(Paint().pixelColor(2, 2), kComplete);
    canvas.Clear();
    EXPECT_EQ(canvas.RowCount(), 0u);
}

TEST_F(StatusBarCanvasTest, OverMeCountsTheRightAndBottomEdgesIn) {
    // Points exactly on x 160 or y 344 count as over the canvas; one pixel past either edge, or
    // any negative coordinate, does not.
    const std::tuple<int, int, bool> points[] = {{0, 0, true},     {160, 344, true}, {80, 100, true},
                                                 {161, 10, false}, {10, 345, false}, {-1, 10, false},
                                                 {10, -1, false}};
    for (const auto& [x, y, over] : points) EXPECT_EQ(canvas.OverMe(x, y), over) << x << "," << y;
}

TEST_F(StatusBarCanvasTest, PaintsWithoutACurrentPicture) {
    // bare has no state pictures set, so this checks that PaintRows still runs and fills the
    // background.
    StatusBarCanvas bare;
    bare.resize(160, 100);
    const std::vector<std::shared_ptr<StatusBar>> rows = {Row("Welcome", StatusBar::kCurrent)};
    bare.AddStatusBars(rows);
    QImage image(bare.size(), QImage::Format_RGB32);
    QPainter g(&image);
    bare.PaintRows(g);
    // The image was not pre-filled, so the background colour here can only come from PaintRows.
    EXPECT_EQ(image.pixelColor(150, 90), QColor(15, 15, 15));
}

}  // namespace
}  // namespace cvx::wizard
