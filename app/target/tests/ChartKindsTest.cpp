// The chart kinds: the kind table, page titles, patches per page, kind
// tests, page bases and the grid queries.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include <QImage>
#include <QPainter>

#include "ChartKinds.h"
#include "TargetChartModel.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::RecordingServices;

// Checks the chart kind table and the chart model's kind tests, titles, page bases and grid
// queries against fixed tables of expected values. kKindTable gives, for each kind from 0 to 16,
// the patch count, page count, patches per page, grid per page and short name; the first test
// walks it through FindChartKind, MaxPatchIndex, ChartGridOfPage and ChartShortName. The model
// tests build a TargetChartModel for a kind on this small page geometry, with a patch set whose
// extra-patch options Make sets first. They then read back its kind flags, title, page offset and
// grid.
TargetPageGeometry SmallGeometry() { return {1000, 1000, 8.5, 11, 8, 8, 1.0}; }

// A patch count of -1 with a null short name marks a kind whose count the table does not fix; for
// such a kind the name is built from the count passed in. perPage is 0 for single-page kinds.
struct KindRow {
    Integer kind;
    Integer patches;
    Integer pages;
    Integer perPage;
    std::vector<ChartGrid> grids;  // one per page, or one for every page
    const char* shortName;
};

// Grids are columns then rows. The totals add up page by page: kind 12 is 7 × 108 + 2 × 120 = 996,
// kind 9 is 3 × 243 + 238 = 967, kind 8 is 225 + 238 = 463, and kind 5 is 4 × 120 = 480.
const KindRow kKindTable[] = {
    {0, 27, 1, 0, {{0, 0}}, "27 patches"},
    {1, 150, 1, 0, {{15, 10}}, "150 Patches"},
    {2, 225, 1, 0, {{15, 15}}, "225 Patches"},
    {3, 729, 3, 243, {{18, 14}}, "729 Patches, 3 Sheets"},
    {4, 729, 1, 0, {{27, 27}}, "729 Patches, 1 Sheet"},
    {5, 480, 4, 120, {{10, 12}}, "225 EZ Colors Plus Grays, 4 sheets"},
    {6, -1, 1, 0, {{0, 0}}, nullptr},
    {7, 238, 1, 0, {{17, 14}}, "Extended Grays"},
    {8, 463, 2, 225, {{15, 15}, {17, 14}}, "225 Colors + 238 Grays, 2 sheets"},
    {9, 967, 4, 243, {{18, 14}, {18, 14}, {18, 14}, {17, 14}}, "729 Colors + 238 Grays, 4 sheets"},
    {10, 240, 2, 120, {{10, 12}}, "225 EZ Colors, 2 sheets"},
    {11, 756, 7, 108, {{9, 12}}, "729 EZ Colors, 7 sheets"},
    {12, 996, 9, 108, {{9, 12}, {9, 12}, {9, 12}, {9, 12}, {9, 12}, {9, 12}, {9, 12}, {10, 12}, {10, 12}},
     "729 EZ Colors Plus Grays, 9 sheets"},
    {13, -1, 1, 0, {{27, 27}}, nullptr},
    {14, 56, 1, 0, {{7, 8}}, nullptr},
    {15, -1, 1, 0, {{0, 0}}, nullptr},
    {16, -1, 1, 0, {{0, 0}}, nullptr},
};

TEST(ChartKinds, TableGivesCountsPagesAndGrids) {
    for (const KindRow& row : kKindTable) {
        SCOPED_TRACE(row.kind);
        const ChartKindInfo* info = FindChartKind(row.kind);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->patches, row.patches);
        EXPECT_EQ(info->pages, row.pages);
        EXPECT_EQ(info->perPage, row.perPage);
        // The patch set the wizard chooses for the kind gives the same count.
        if (info->flags) {
            // Where the table records patch-set flags, the highest index they give plus one must
            // equal the table's count.
            EXPECT_EQ(MaxPatchIndex(info->levels, *info->flags) + 1, row.patches);
        }
        for (Integer page = 1; page <= row.pages; ++page) {
            const ChartGrid expected = row.grids.size() == 1 ? row.grids[0] : row.grids[static_cast<std::size_t>(page - 1)];
            EXPECT_EQ(ChartGridOfPage(row.kind, page), expected) << "page " << page;
        }
        if (row.shortName) {
            EXPECT_EQ(ChartShortName(row.kind, row.patches), row.shortName);
        }
        // Only kinds 0 to 12 count as measuring charts.
        EXPECT_EQ(IsMeasuringChartKind(row.kind), row.kind <= 12);
    }
    // Numbers outside 0 to 16 have no entry.
    EXPECT_EQ(FindChartKind(17), nullptr);
    EXPECT_EQ(FindChartKind(-1), nullptr);
    EXPECT_EQ(ChartShortName(6, 100), "100 patches");
    EXPECT_EQ(ChartShortName(14, 56), "56 patches");
    EXPECT_EQ(ChartShortName(16, 0), "0 patches");
    // Three levels with no flags give 27 patches, the count of kind 0.
    EXPECT_EQ(MaxPatchIndex(3, {}) + 1, 27);
}

TEST(ChartKinds, PageBasesCountOverTheWholeChart) {
    struct Case {
        Integer kind, page, first;
    };
    // A page's first patch counts the pages before it: kind 12 page 8 is 7 × 108 = 756 and page 9
    // is 756 + 120 = 876; kind 9 page 4 is 3 × 243 = 729; kind 5 page 4 is 3 × 120 = 360; kind 11
    // page 7 is 6 × 108 = 648. A single-page kind starts at 0.
    for (const Case& c : {Case{12, 8, 756}, Case{12, 9, 876}, Case{12, 1, 0}, Case{9, 4, 729}, Case{8, 2, 225},
                          Case{3, 3, 486}, Case{5, 4, 360}, Case{11, 7, 648}, Case{4, 1, 0}})
        EXPECT_EQ(PageFirstPatch(c.kind, c.page), c.first) << c.kind << "/" << c.page;
}

class ChartWindowKinds : public ::testing::Test {
protected:
    std::unique_ptr<TargetChartModel> Make(Integer kind, bool use75 = true) {
        // The extra-patch options go on the patch set before the model is built, because the
        // constructor reads them: kind 2's title depends on use75.
        job.SetExtraPatches(true, use75, false, false);
        return std::make_unique<TargetChartModel>(kind, SmallGeometry(), 0, &job, services.Make(testing::FixedLightness(50)));
    }
    TargetPatchSet job;
    RecordingServices services;
};

TEST_F(ChartWindowKinds, EveryKindTestAnswersForItsKinds) {
    using Test = bool (TargetChartModel::*)() const;
    const std::vector<std::pair<Test, std::set<Integer>>> tests = {
        {&TargetChartModel::IsExtendedGrays3Target, {7}},
        {&TargetChartModel::IsColorsAndGraysTarget, {8}},
        {&TargetChartModel::Is729PatchSmallTarget, {3}},
        {&TargetChartModel::Is729ColorsSmallTarget, {3}},
        {&TargetChartModel::Is729ColorsLargeTarget, {4}},
        {&TargetChartModel::IsLargeTarget, {4, 13}},
        {&TargetChartModel::Is729ColorsAndGraysTarget, {9}},
        {&TargetChartModel::Is225EZColorsTarget, {10}},
        {&TargetChartModel::Is225EZColorsAndGraysTarget, {5}},
        {&TargetChartModel::Is225EZTarget, {5, 10}},
        {&TargetChartModel::Is729EZColorsTarget, {11}},
        {&TargetChartModel::Is729EZColorsAndGraysTarget, {12}},
        {&TargetChartModel::Is729EZTarget, {11, 12}},
        {&TargetChartModel::IsEZTarget, {5, 10, 11, 12}},
        {&TargetChartModel::IsMultiPageTarget, {3, 5, 8, 9, 10, 11, 12}},
    };
    for (Integer kind = 0; kind <= 16; ++kind) {
        auto window = Make(kind);
        for (std::size_t t = 0; t < tests.size(); ++t)
            EXPECT_EQ(((*window).*tests[t].first)(), tests[t].second.count(kind) == 1) << "kind " << kind << " test " << t;
        // A multi-page kind is one with more than one page in the table.
        EXPECT_EQ(window->IsMultiPageTarget(), FindChartKind(kind)->pages > 1) << kind;
    }
}

TEST_F(ChartWindowKinds, CompositeTestsAskTheirOverriddenParts) {
    struct Custom : TargetChartModel {
        using TargetChartModel::TargetChartModel;
        bool Is225EZColorsTarget() const override { return true; }
    };
    // Kind 0 with one overridden part: the composite tests call the virtual part, so all three
    // composite tests turn true.
    Custom window(0, SmallGeometry(), 0, &job, services.Make(nullptr));
    EXPECT_TRUE(window.Is225EZTarget());
    EXPECT_TRUE(window.IsEZTarget());
    EXPECT_TRUE(window.IsMultiPageTarget());
}

TEST_F(ChartWindowKinds, TitlesAndPatchesPerPageFollowKindAndPage) {
    struct Case {
        Integer kind, page;
        const char* title;  // null: keeps the title it had
        Integer perPage;
    };
    const Case cases[] = {
        {3, 1, "729 Patch Target, Page One", 243},
        {3, 2, "729 Patch Target, Page Two", 243},
        {3, 3, "729 Patch Target, Page Three", 243},
        {3, 4, nullptr, 243},
        {3, 0, nullptr, 243},
        {4, 1, "729 Patch Target", 0},
        {4, 7, "729 Patch Target", 0},
        {5, 1, "225 EZ Colors Plus Grays, Page 1", 120},
        {5, 2, "225 EZ Colors Plus Grays, Page 2", 120},
        {5, 3, "225 EZ Colors Plus Grays, Page 3", 120},
        {5, 4, "225 EZ Colors Plus Grays, Page 4", 120},
        {5, 5, nullptr, 120},
        {8, 1, "High Quality Target Plus Grays, Page 1", 225},
        {8, 2, "High Quality Target Plus Grays, Page 2", 225},
        {8, 3, nullptr, 225},
        {9, 1, "Expert Target Plus Grays, Page 1", 243},
        {9, 2, "Expert Target Plus Grays, Page 2", 243},
        {9, 3, "Expert Target Plus Grays, Page 3", 243},
        {9, 4, "Expert Target Plus Grays, Page 4", 243},
        {9, 5, nullptr, 243},
        {10, 1, "225 EZ Colors, Page 1", 120},
        {10, 2, "225 EZ Colors, Page 2", 120},
        {10, 3, nullptr, 120},
        {11, 1, "729 EZ Colors, Page 1", 108},
        {11, 3, "729 EZ Colors, Page 3", 108},
        {11, 7, "729 EZ Colors, Page 7", 108},
        {11, 12, "729 EZ Colors, Page 12", 108},
        {12, 1, "729 EZ Colors Plus Grays, Page 1", 108},
        {12, 8, "729 EZ Colors Plus Grays, Page 8", 108},
        {12, 9, "729 EZ Colors Plus Grays, Page 9", 108},
        {13, 1, "Media Setting Check Image", 0},
        {13, 2, "Media Setting Check Image", 0},
        {14, 1, "Print Quality Check Image", 0},
        {14, 3, "Print Quality Check Image", 0},
        {15, 1, "Profile Preview Image", 0},
        {15, 2, "Profile Preview Image", 0},
        {2, 3, "225 Patch Target", 0},
        {0, 1, nullptr, 0},
        {1, 1, nullptr, 0},
        {6, 1, nullptr, 0},
        {7, 1, nullptr, 0},
        {16, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto window = Make(c.kind);
        if (!c.title) {
            EXPECT_EQ(window->fName, "") << "a new window keeps its empty title, kind " << c.kind;
        }
        window->fName = "previous";
        window->fPage = c.page;
        // DoSetTemplateParms sets the title for a page the kind names and leaves the old title
        // otherwise (kind 3 at pages 0 and 4, kind 8 at page 3). Kind 11 names any page, page 12
        // included. fPage2Offset follows the kind alone.
        window->DoSetTemplateParms();
        EXPECT_EQ(window->fName, c.title ? c.title : "previous") << c.kind << "/" << c.page;
        EXPECT_EQ(window->fPage2Offset, c.perPage) << c.kind;
    }
    // Kind 2 gets its title when it is built, and with use75 off the title is "Invalid target".
    EXPECT_EQ(Make(2, true)->fName, "225 Patch Target");
    EXPECT_EQ(Make(2, false)->fName, "Invalid target");
    EXPECT_TRUE(services.failures.empty());
}

TEST_F(ChartWindowKinds, KindTwoWithoutJobIsReported) {
    // With no patch set, a kind-2 model is still built, and its construction records a failure in
    // the services.
    TargetChartModel window(2, SmallGeometry(), 0, nullptr, services.Make(nullptr));
    ASSERT_FALSE(services.failures.empty());
    EXPECT_EQ(services.failures.front().module, 15);
    EXPECT_EQ(services.failures.front().location, 19);
}

TEST_F(ChartWindowKinds, GridQueriesReadThePageModel) {
    auto window = Make(4);
    // With no page model, every grid query gives 0.
    EXPECT_EQ(window->GetCols(), 0);
    EXPECT_EQ(window->GetRows(), 0);
    EXPECT_EQ(window->GetPatchWidth(), 0);

    Target& page = window->NewPageModel();
    page.fColumns = 27;
    page.fRows = 27;
    page.fPatchesLeft = 0;
    page.fPatchesRight = 1000;
    ASSERT_TRUE(page.AddPatch(500, 500, 0, 10, 10, 0, 1, 0, 0, false));
    // The page is marked visible and then drawn, and the grid queries read the result of that
    // drawing.
    window->fVisible = true;
    // A 1000-unit page drawn 1000 pixels wide: the patches span 1000 pixels.
    QImage canvas(1000, 1000, QImage::Format_RGB32);
    QPainter painter(&canvas);
    window->PageModel()->DrawWithin(painter, true);
    EXPECT_EQ(window->GetCols(), 27);
    EXPECT_EQ(window->GetRows(), 27);
    // 1000 pixels over 27 columns is 37.04, cut to 37.
    EXPECT_EQ(window->GetPatchWidth(), 37);

    page.fColumns = 0;
    // With no columns the patch width is 0 rather than a division by zero.
    EXPECT_EQ(window->GetPatchWidth(), 0);
    window->DeleteTarget();
    EXPECT_EQ(window->GetCols(), 0);
    EXPECT_EQ(window->GetPatchWidth(), 0);
}

TEST_F(ChartWindowKinds, NewPageModelKeepsTheInitialScale) {
    auto window = Make(2);
    window->fMyInitialGroupScalingFactor = 0.25;
    Target& first = window->NewPageModel();
    // The new page model takes the window's initial scale and has the window as its owner.
    EXPECT_EQ(first.InitialGroupScaleFactor(), 0.25);
    EXPECT_EQ(first.Owner(), window.get());
    window->fPage = 3;
    // Kind 2 has one page, so its first patch is 0 even when fPage is 3.
    EXPECT_EQ(window->PageFirstPatch(), 0);
}

}  // namespace
}  // namespace cvx::target
