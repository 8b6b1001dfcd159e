// The page builder: the grid of every chart kind and page (cell colours,
// positions, sizes, measured colours, frames, labels and row markers), the
// layout rounding and gap minima, the font fit, and the pages without a grid.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "ChartKinds.h"
#include "ChartShapes.h"
#include "Globals422.h"
#include "Target.h"
#include "TargetPageLayout.h"
#include "TargetPatch.h"
#include "TargetRowIndicator.h"
#include "TargetString.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::ChartUnderTest;
using testing::FindString;
using testing::Strings;
using testing::TextOf;

using Generator = std::function<bool(const TargetCellGenerators&, Integer&, Integer&, Integer&, Integer, Integer,
                                     Integer placed, Integer page)>;

// Adapts a member function that takes only the row and column into a Generator, ignoring the
// placed count and the page.
Generator Plain(bool (TargetCellGenerators::*next)(Integer&, Integer&, Integer&, Integer, Integer) const) {
    return [next](const TargetCellGenerators& g, Integer& R, Integer& G, Integer& B, Integer row, Integer column,
                  Integer, Integer) { return (g.*next)(R, G, B, row, column); };
}

// The generator of each kind and page, as the layout table gives them.
Generator GeneratorOf(Integer kind, Integer page) {
    using C = TargetCellGenerators;
    // NextColorB also receives the count of patches already placed and the page number.
    const Generator colorB = [](const C& g, Integer& R, Integer& G, Integer& B, Integer row, Integer column,
                                Integer placed, Integer p) { return g.NextColorB(R, G, B, row, column, placed, p); };
    // Kinds without a case get an empty function, and the walk below then checks no cells because
    // its loop condition tests next.
    switch (kind) {
        case 1:
        case 2: return Plain(&C::NextColorA);
        case 3: return colorB;
        case 4:
        case 13: return Plain(&C::NextColorC);
        case 5:
            return Plain(page == 1   ? &C::NextColor225EZ1
                         : page == 2 ? &C::NextColor225EZ2
                         : page == 3 ? &C::NextColorEZGrays1
                                     : &C::NextColorEZGrays2);
        case 7: return Plain(&C::NextColorG);
        case 8: return Plain(page == 1 ? &C::NextColorA : &C::NextColorG);
        case 9: return page <= 3 ? colorB : Plain(&C::NextColorG);
        case 10: return Plain(page == 1 ? &C::NextColor225EZ1 : &C::NextColor225EZ2);
        case 11: return Plain(page == 1 ? &C::NextColor729EZ1 : &C::NextColor729EZN);
        case 12:
            return Plain(page == 1   ? &C::NextColor729EZ1
                         : page <= 7 ? &C::NextColor729EZN
                         : page == 8 ? &C::NextColorEZGrays1
                                     : &C::NextColorEZGrays2);
        case 14: return Plain(&C::NextColorD);
        default: return {};
    }
}

struct PageCase {
    Integer kind;
    std::vector<Integer> patchesPerPage;  // one entry per page
};

// Kinds 0, 6, 15 and 16 have a single page with no grid patches.
const std::vector<PageCase> kPageCases = {
    {0, {0}},
    {1, {150}},
    {2, {225}},
    {3, {243, 243, 243}},
    {4, {729}},
    {5, {120, 120, 120, 120}},
    {6, {0}},
    {7, {238}},
    {8, {225, 238}},
    {9, {243, 243, 243, 238}},
    {10, {120, 120}},
    {11, {108, 108, 108, 108, 108, 108, 108}},
    {12, {108, 108, 108, 108, 108, 108, 108, 120, 120}},
    {13, {729}},
    {14, {56}},
    {15, {0}},
    {16, {0}},
};

TEST(TargetPageBuilder, EveryKindAndPageLaysItsCellsOnTheGrid) {
    for (const PageCase& c : kPageCases) {
        ChartUnderTest t(c.kind);
        // Only kinds up to 12 are built with labelling on.
        t.host.labelling = c.kind <= 12;  // as the wizard makes its windows
        for (std::size_t p = 0; p < c.patchesPerPage.size(); ++p) {
            const auto pageNumber = static_cast<Integer>(p + 1);
            SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << pageNumber);
            const Target& page = t.Build(pageNumber);
            EXPECT_TRUE(t.services.failures.empty());
            const ChartGrid grid = ChartGridOfPage(c.kind, pageNumber);
            const TargetPageLayout L = LayOutPage(*t.chart);
            Integer gridPatches = 0;  // blank label lines are simple squares
            // Counts only patches that are not simple squares, so blank label lines are left out
            // of the grid count.
            for (Integer i = 0; i < page.PatchCount(); ++i) gridPatches += !page.Patch(i)->IsSimpleSquare();
            ASSERT_EQ(gridPatches, c.patchesPerPage[p]);
            EXPECT_EQ(page.fColumns, grid.columns);
            EXPECT_EQ(page.fRows, grid.rows);
            EXPECT_EQ(page.RowIndicatorCount(), grid.rows);

            // Walk the cells as the generator sees them; every cell that
            // holds a patch is the next patch, at its cell's place.
            const Generator next = GeneratorOf(c.kind, pageNumber);
            // placed indexes the page's patches in order and grows only when the generator fills a
            // cell; a cell that returns false holds no patch.
            Integer placed = 0;
            // The left margin is rounded to even before the columns are offset from it.
            const auto x0 = static_cast<double>(Globals422::RoundToEven(L.left));
            for (Integer row = 0; next && row < grid.rows; ++row) {
                for (Integer column = 0; column < grid.columns; ++column) {
                    Integer R = 0, G = 0, B = 0;
                    if (!next(t.chart->Cells(), R, G, B, row, column, placed, pageNumber)) continue;
                    const TargetPatch* patch = page.Patch(placed);
                    ASSERT_NE(patch, nullptr);
                    EXPECT_EQ(patch->DoGetPureColor(), MakeColor(R, G, B)) << row << "," << column;
                    EXPECT_EQ(patch->DoGetMeasuredColor(), testing::FakeChartHost::MeasuredOf(placed));
                    EXPECT_EQ(patch->Width(), Trunc(L.patchWidth));
                    EXPECT_EQ(patch->Height(), Trunc(L.patchHeight));
                    // Centred half a patch right of and below its cell's corner.
                    EXPECT_NEAR(static_cast<double>(patch->XPos()),
                                x0 + static_cast<double>(column) * L.pitchX + std::round(L.patchWidth / 2), 1.0);
                    EXPECT_NEAR(static_cast<double>(patch->YPos()),
                                static_cast<double>(L.firstRowTop) + static_cast<double>(row) * L.pitchY +
                                    std::round(L.patchHeight / 2),
                                1.0);
                    ++placed;
                }
            }
            // Everything lies on the page: the 778-pixel chart is centred on
            // its 850 pixels, the labels may reach into the margin below.
            constexpr Integer kPageBottom = 778 + (850 - 778) / 2;
            for (Integer i = 0; i < page.PatchCount(); ++i) {
                EXPECT_GE(page.Patch(i)->XPos(), 0);
                EXPECT_LE(page.Patch(i)->XPos(), 1000);
                EXPECT_LE(page.Patch(i)->YPos(), kPageBottom);
            }
            for (const TargetString* s : Strings(page)) {
                EXPECT_GE(s->XPos(), 0) << TextOf(*s).toStdString();
                EXPECT_LE(s->XPos(), 1000) << TextOf(*s).toStdString();
                EXPECT_GE(s->YPos(), 0) << TextOf(*s).toStdString();
                EXPECT_LE(s->YPos(), kPageBottom) << TextOf(*s).toStdString();
            }
            // Row numbers at both sides and column letters, on labelled grids.
            if (c.kind <= 12 && grid.rows > 0) {
                for (Integer row = 0; row < grid.rows; ++row) {
                    int found = 0;
                    // Each row's number must appear at least twice, once on each side of the grid.
                    for (const TargetString* s : Strings(page)) found += TextOf(*s) == QString::number(row + 1);
                    EXPECT_GE(found, 2) << "row " << row + 1;
                }
                // The last column's letter is 'A' plus columns - 1, so a 15-column grid must show
                // 'O'.
                EXPECT_NE(FindString(page, QString(QChar(static_cast<char16_t>(u'A' + grid.columns - 1)))), nullptr);
            }
            if (c.kind <= 12) {
                EXPECT_NE(FindString(page, QString::fromStdString(t.chart->fName)), nullptr) << "title";
                // The host is also handed the chart's name as its title.
                EXPECT_EQ(t.host.title, t.chart->fName);
            }
        }
    }
}

TEST(TargetPageBuilder, LayoutRoundsToEvenAndKeepsTheGapMinima) {
    struct Case {
        Integer kind;
        TargetPageGeometry geometry;
        double left, top, gapX, patchWidth, patchHeight, pitchX, pitchY;
        Integer firstRowTop;
    };
    // A page shorter than the letter page, used to trigger the 729 grid's minimum row gap.
    constexpr TargetPageGeometry kShort{1000, 600, 11, 8.5, 10, 6, 1.0};
    const Case cases[] = {
        {2, testing::kLetterGeometry, 50, 38.9, 5, 58, 40, 62, 44, 38},
        {1, testing::kLetterGeometry, 50, 38.9, 5, 58, 58, 62, 62, 38},
        // EZ grid: the wider rounded pitch moves the left margin left.
        {5, testing::kLetterGeometry, 47, 38.9, 7.5, 86, 50, 94, 56, 38},
        // No gaps, pitches rounded down, still 4 pixels between patches.
        {13, testing::kLetterGeometry, 50, 38.9, 0, 27, 22, 31, 22, 38},
        {4, testing::kLetterGeometry, 50, 38.9, 2.7777777777777777, 32, 22, 34, 24, 38},
        // The large 729 grid keeps 2 pixels between rows: the pitch grows and
        // the top margin gives up half the growth.
        {4, kShort, 50, 15, 2.7777777777777777, 32, 18, 34, 20, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " height " << c.geometry.targetHeight);
        ChartUnderTest t(c.kind, c.geometry);
        t.chart->fPage = 1;
        const TargetPageLayout L = LayOutPage(*t.chart);
        EXPECT_DOUBLE_EQ(L.left, c.left);
        EXPECT_NEAR(L.top, c.top, 1e-9);
        EXPECT_NEAR(L.gapX, c.gapX, 1e-9);
        EXPECT_EQ(L.patchWidth, c.patchWidth);
        EXPECT_EQ(L.patchHeight, c.patchHeight);
        EXPECT_EQ(L.pitchX, c.pitchX);
        EXPECT_EQ(L.pitchY, c.pitchY);
        EXPECT_EQ(L.firstRowTop, c.firstRowTop);
        // The logo spans three patch widths at 18 or more columns, and two otherwise.
        EXPECT_EQ(L.logoWidth, (L.columns >= 18 ? 3 : 2) * L.patchWidth);
    }
}

TEST(TargetPageBuilder, FontFitTakesTheLargestSizeWhoseLineFits) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter measuring(&scratch);
    QFont font = measuring.font();
    SetDesignFamily(font, kChartFont);
    font.setBold(true);
    measuring.setFont(font);
    // Liberation Sans Bold, loaded from its file: the same heights everywhere.
    EXPECT_EQ(QFontInfo(measuring.font()).family(), QStringLiteral("Liberation Sans"));
    const auto heightAt = [&](Integer size) {
        SetMeasuringSize(measuring, size);
        // The height of "A" at the given size, truncated to whole pixels.
        return Trunc(TextHeightIn(measuring, QStringLiteral("A")));
    };
    struct Case {
        double limit;
        Integer size;
    };
    // A short label's small patch, a long label's large one, and the ends.
    for (const Case& c : {Case{8, 8}, Case{11, 10}, Case{17, 16}, Case{2, 4}, Case{500, 64}}) {
        SCOPED_TRACE(::testing::Message() << "limit " << c.limit);
        EXPECT_EQ(FitFontSize(measuring, c.limit), c.size);
        // At the floor of 4, the chosen size may be taller than the limit, so the fit is checked
        // only above it.
        if (c.size > 4) {
            EXPECT_LE(static_cast<double>(heightAt(c.size)), c.limit);
        }
        // Outside the clamped ends, the next size up must no longer fit, which proves the largest
        // fitting size was taken.
        if (c.size > 4 && c.size < 64) {
            EXPECT_GT(static_cast<double>(heightAt(c.size + 1)), c.limit);
        }
    }
}

TEST(TargetPageBuilder, FittedFontsFollowThePatchSize) {
    struct Case {
        Integer kind;
        Integer fontA, fontB;  // 0.3 and 0.2 of the larger patch side; EZ 0.2 and 0.15
    };
    for (const Case& c : {Case{2, 16, 10}, Case{5, 16, 11}, Case{4, 8, 6}}) {
        ChartUnderTest t(c.kind);
        const Target& page = t.Build(1);
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        // The page's first string is the first row number, which uses the larger of the two fitted
        // sizes.
        EXPECT_EQ(page.String(0)->Shape()->TextSize, static_cast<double>(c.fontA)) << "row number";
        const TargetString* title = FindString(page, QString::fromStdString(t.chart->fName));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Shape()->TextSize, static_cast<double>(c.fontB));
    }
}

TEST(TargetPageBuilder, BlackFramesOnlyWhileTheWizardPrints) {
    ChartUnderTest t(2);
    Integer framed = 0;
    // Counts the cells flagged for a black frame in the 225-patch list; there must be at least one
    // for the comparison to mean anything.
    for (bool flag : t.chart->BlackFrameLists().fBlackGapList225) framed += flag;
    ASSERT_GT(framed, 0);
    const Integer plain = t.Build(1).Group().Count();
    // Wizard page 3 is the printing step, where frames are added.
    t.host.wizardPage = 3;
    // Each frame is one more shape behind its patch.
    EXPECT_EQ(t.Build(1).Group().Count(), plain + framed);
}

TEST(TargetPageBuilder, RowMarkersSpanTheGridAndHalveOnTheSmall729Pages) {
    struct Case {
        Integer kind, page;
        bool halfLast;
    };
    for (const Case& c : {Case{2, 1, false}, Case{3, 1, true}, Case{3, 3, true}, Case{9, 2, true},
                          Case{9, 4, false}, Case{12, 8, false}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << c.page);
        ChartUnderTest t(c.kind);
        const Target& page = t.Build(c.page);
        // Example: with fPatchesLeft 50, 15 columns and pitch 62, fPatchesRight is 50 + 930 - 2 =
        // 978, the width is 927, and a full marker sits at x 50 + 463 = 513.
        const Integer width = page.fPatchesRight - page.fPatchesLeft - 1;
        const TargetPageLayout L = LayOutPage(*t.chart);
        ASSERT_EQ(page.RowIndicatorCount(), page.fRows);
        EXPECT_EQ(page.fPatchesRight, Trunc(static_cast<double>(page.fPatchesLeft) + page.fColumns * L.pitchX - 2));
        for (Integer row = 0; row < page.fRows; ++row) {
            const TargetRowIndicator* marker = page.RowIndicator(row);
            // On the pages marked halfLast, only the last row's marker is half width; every other
            // row spans the grid.
            const bool half = c.halfLast && row == page.fRows - 1;
            EXPECT_EQ(marker->Width(), half ? width / 2 : width) << row;
            EXPECT_EQ(marker->Color(), MakeColor(238, 0, 0));
            // Each marker's x is its centre: the grid's left edge plus half the marker's own
            // width.
            EXPECT_EQ(marker->XPos(), page.fPatchesLeft + (half ? width / 2 : width) / 2);
        }
    }
}

TEST(TargetPageBuilder, HeadersOfThePrintQualityAndWideGrids) {
    ChartUnderTest quality(14);
    quality.host.labelling = false;
    const Target& check = quality.Build(1);
    QString header;
    // Collects the one-letter strings in page order; for kind 14 they must spell the colour header
    // RGBCMYK.
    for (const TargetString* s : Strings(check))
        if (TextOf(*s).size() == 1 && TextOf(*s)[0].isLetter()) header += TextOf(*s);
    EXPECT_EQ(header, QStringLiteral("RGBCMYK"));
    EXPECT_EQ(FindString(check, QStringLiteral("1")), nullptr) << "no row numbers";

    // Kind 14's header does not depend on labelling, and it never has row numbers.
    quality.host.labelling = true;
    // Rebuilt with labelling on, kind 14 still shows no row numbers.
    EXPECT_EQ(FindString(quality.Build(1), QStringLiteral("1")), nullptr);

    // The 27th column's letter is the character after "Z".
    ChartUnderTest large(4);
    EXPECT_NE(FindString(large.Build(1), QStringLiteral("[")), nullptr);
    // Without labelling, the 729 grid carries no strings and no pixmaps at all.
    large.host.labelling = false;
    const Target& bare = large.Build(1);
    EXPECT_EQ(bare.StringCount(), 0) << "no letters, numbers, title or labels";
    EXPECT_EQ(bare.PixmapCount(), 0);
}

// Pages without a grid used to divide by their zero columns and rows.
TEST(TargetPageBuilder, PagesWithoutAGridBuildTheirFurnitureOnly) {
    // For each kind without a grid, every layout value must be finite and the horizontal pitch
    // positive.
    for (Integer kind : {0, 6, 15, 16}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        ChartUnderTest t(kind);
        t.host.labelling = kind <= 12;
        t.host.logo = testing::SolidPicture(200, 50, MakeColor(0, 0, 200));
        t.host.texts.printer = "Printer P";
        t.host.texts.date = "Today";
        const Target& page = t.Build(1);
        EXPECT_TRUE(t.services.failures.empty());
        EXPECT_EQ(page.RowIndicatorCount(), 0);
        EXPECT_EQ(page.fRows, 0);
        const TargetPageLayout L = LayOutPage(*t.chart);
        for (double v : {L.left, L.top, L.cellWidth, L.cellHeight, L.gapX, L.gapY, L.patchWidth, L.patchHeight,
                         L.pitchX, L.pitchY, L.logoWidth}) {
            EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_GT(L.pitchX, 0);
        // Labelled kinds show a "Printer:" label with a readable size and the single logo pixmap;
        // the others put printer and date on one line.
        if (kind <= 12) {
            ASSERT_NE(FindString(page, QStringLiteral("Printer:")), nullptr);
            EXPECT_EQ(page.PixmapCount(), 1);
            EXPECT_GT(FindString(page, QStringLiteral("Printer:"))->Shape()->TextSize, 4.0);
        } else {
            EXPECT_NE(FindString(page, QStringLiteral("Printer P, Today")), nullptr);
        }
        // The only patches are blank lines: one pixel high, with positive width.
        for (Integer i = 0; i < page.PatchCount(); ++i) {  // blank lines only
            EXPECT_EQ(page.Patch(i)->Height(), 1);
            EXPECT_GT(page.Patch(i)->Width(), 0);
            EXPECT_LT(page.Patch(i)->XPos(), 1000);
        }
        for (const TargetString* s : Strings(page)) {
            EXPECT_GT(s->XPos(), 0);
            EXPECT_LT(s->XPos(), 1000);
            EXPECT_GT(s->YPos(), 0);
            // Strings stay above 778, the chart's own height.
            EXPECT_LT(s->YPos(), 778);
        }
        // And it draws.
        QImage image(1100, 850, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Drawing the page must not report any failure to the recording services.
        t.Page().DrawWithin(painter, true);
        EXPECT_TRUE(t.services.failures.empty());
    }
}

}  // namespace
}  // namespace cvx::target
