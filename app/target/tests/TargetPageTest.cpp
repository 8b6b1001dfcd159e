// The page model: limits and refusals, anchors, black frames, selection,
// row markers, release and the placement of a drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Target.h"
#include "TargetPatch.h"
#include "TargetPixmap.h"
#include "TargetRowIndicator.h"
#include "TargetString.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::FakeOwner;
using testing::RecordingServices;

// The page is 1000 by 1500 units, for an 8.5 by 11 inch sheet and a 2 by 3 inch chart. The
// services give a fixed lightness of 50.
class TargetPage : public ::testing::Test {
protected:
    void SetUp() override { page = MakePage(1.0); }
    // An initialScale of -1 means no full-size scale has been recorded yet; DrawWithin sets it
    // later.
    std::unique_ptr<Target> MakePage(double scaler, double initialScale = -1) {
        return std::make_unique<Target>(1000, 1500, 8.5, 11, 2, 3, scaler, initialScale, &owner,
                                        services.Make(testing::FixedLightness(50)));
    }
    bool AddPlainPatch(Integer x, Integer y, Integer anchor = 0, bool frame = false) {
        // A plain patch is 30 by 30, with pure colour (1,2,3) and measured colour (4,5,6). The
        // index tests below read both colours back.
        return page->AddPatch(x, y, 0, 30, 30, anchor, 1, MakeColor(1, 2, 3), MakeColor(4, 5, 6), frame);
    }

    FakeOwner owner;
    RecordingServices services;
    std::unique_ptr<Target> page;
    // At 100 pixels an inch the canvas matches the 8.5 by 11 sheet.
    QImage canvas{850, 1100, QImage::Format_RGB32};
};

TEST_F(TargetPage, BoundsIncludeTheLimits) {
    struct Case {
        Integer x, y;
        bool inside;
    };
    // Each coordinate may run from -10000 to 10000 inclusive.
    for (const Case& c : {Case{10000, -10000, true}, Case{-10000, 10000, true}, Case{10001, 0, false},
                          Case{0, -10001, false}, Case{0, 0, true}})
        EXPECT_EQ(Target::BoundsTest(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(TargetPage, AnchorMovesToCentreBeforeBoundsTest) {
    // Anchor 1 adds half the width of 30, moving the patch to 10005, so it is refused and nothing
    // is added to the group.
    EXPECT_FALSE(AddPlainPatch(9990, 0, 1)) << "moved to 10005";
    EXPECT_EQ(page->PatchCount(), 0);
    EXPECT_EQ(page->Group().Count(), 0);
    // Here 9980 + 15 = 9995 stays inside the bounds.
    EXPECT_TRUE(AddPlainPatch(9980, 0, 1));
    EXPECT_EQ(page->Patch(0)->XPos(), 9995);
    EXPECT_EQ(page->Patch(0)->YPos(), 15);
    EXPECT_TRUE(AddPlainPatch(100, 100, 0));
    EXPECT_EQ(page->Patch(1)->XPos(), 100);

    // An odd width rounds half away for patches and down for row markers.
    ASSERT_TRUE(page->AddPatch(0, 0, 0, 7, 7, 1, 1, 0, 0, false));
    // With the same anchor, a patch's half width rounds 3.5 up to 4, while the row marker below
    // uses integer division and gets 3.
    EXPECT_EQ(page->Patch(2)->XPos(), 4);
    ASSERT_TRUE(page->AddRowIndicator(0, 0, 0, 7, 7, 1, MakeColor(255, 0, 0)));
    EXPECT_EQ(page->RowIndicator(0)->XPos(), 3);
    ASSERT_TRUE(page->AddPixmap(QImage(4, 4, QImage::Format_RGB32), 0, 0, 0, 7, 7, 1));
    EXPECT_EQ(page->Pixmap(0)->XPos(), 4);
    EXPECT_TRUE(services.failures.empty());
}

TEST_F(TargetPage, EachArrayRefusesBeyondItsCapacity) {
    QPainter painter(&canvas);
    // Each framed patch puts two shapes into the group, so a full array holds twice the capacity.
    for (Integer i = 0; i < Target::kMaxPatches; ++i) ASSERT_TRUE(AddPlainPatch(0, 0, 0, true)) << i;
    const Integer shapes = page->Group().Count();
    EXPECT_EQ(shapes, 2 * Target::kMaxPatches);
    // A refused patch leaves the group count unchanged.
    EXPECT_FALSE(AddPlainPatch(0, 0, 0, true)) << "neither the patch nor its frame";
    EXPECT_EQ(page->Group().Count(), shapes);
    EXPECT_EQ(page->PatchCount(), Target::kMaxPatches);

    for (Integer i = 0; i < Target::kMaxStrings; ++i)
        ASSERT_TRUE(page->AddString(0, 0, 0, "A", 10, "Liberation Sans", 0, 0, 0, painter));
    EXPECT_FALSE(page->AddString(0, 0, 0, "A", 10, "Liberation Sans", 0, 0, 0, painter));
    QImage picture(2, 2, QImage::Format_RGB32);
    for (Integer i = 0; i < Target::kMaxPixmaps; ++i) ASSERT_TRUE(page->AddPixmap(picture, 0, 0, 0, 5, 5, 0));
    EXPECT_FALSE(page->AddPixmap(picture, 0, 0, 0, 5, 5, 0));
    for (Integer i = 0; i < Target::kMaxRowIndicators; ++i)
        ASSERT_TRUE(page->AddRowIndicator(0, 0, 0, 5, 5, 0, 0));
    EXPECT_FALSE(page->AddRowIndicator(0, 0, 0, 5, 5, 0, 0));
    // The capacities are read back as counts: 512 strings, 16 pixmaps and 30 row markers.
    EXPECT_EQ(page->StringCount(), 512);
    EXPECT_EQ(page->PixmapCount(), 16);
    EXPECT_EQ(page->RowIndicatorCount(), 30);
    // Out-of-bounds positions are refused by every add operation.
    EXPECT_FALSE(page->AddString(10001, 0, 0, "A", 10, "Liberation Sans", 0, 0, 0, painter));
    // Refusals for capacity or bounds report no failure.
    EXPECT_TRUE(services.failures.empty());
}

TEST_F(TargetPage, BlackFrameGoesUnderThePatch) {
    ASSERT_TRUE(page->AddPatch(100, 200, 0, 50, 40, 0, 1, MakeColor(9, 9, 9), 0, true));
    // The frame is item 0 and the patch is item 1, so the frame is drawn first and lies
    // underneath.
    ASSERT_EQ(page->Group().Count(), 2);
    EXPECT_EQ(page->PatchCount(), 1);
    EXPECT_EQ(page->Patch(0)->GroupIndex(), 1);
    auto frame = std::dynamic_pointer_cast<RectShape>(page->Group().Item(0));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width, 57);
    EXPECT_EQ(frame->Height, 39);
    EXPECT_EQ(frame->X, 105);
    EXPECT_EQ(frame->Y, 200);
    EXPECT_EQ(frame->FillColor, MakeColor(0, 0, 0));
    EXPECT_EQ(page->Group().Item(1), page->Patch(0)->GetObject2DRef());
}

TEST_F(TargetPage, TextAnchorCentresOnMeasuredExtent) {
    QPainter painter(&canvas);
    // In these two calls only the argument after the bold flag differs. With 0 the x is the centre
    // and the y is the top; with 1 both mark the top-left corner.
    ASSERT_TRUE(page->AddString(100, 100, 0, "Printer:", 20, "Liberation Sans", 1, 0, 0, painter));
    ASSERT_TRUE(page->AddString(100, 100, 0, "Printer:", 20, "Liberation Sans", 1, 1, 0, painter));
    const TargetString* centred = page->String(0);
    const TargetString* corner = page->String(1);
    ASSERT_GT(centred->Width(), 0);
    ASSERT_GT(centred->Height(), 0);
    EXPECT_EQ(centred->XPos(), 100);
    EXPECT_NEAR(centred->YPos(), 100 + centred->Height() / 2.0, 1);
    EXPECT_NEAR(corner->XPos(), 100 + centred->Width() / 2.0, 1);
    EXPECT_EQ(corner->YPos(), centred->YPos());
    EXPECT_TRUE(centred->Shape()->Bold);
    EXPECT_FALSE(centred->Shape()->Italic);
    // AddString measures its text with the painter and leaves the painter's font set to the family
    // it used.
    EXPECT_EQ(painter.font().family(), "Liberation Sans") << "the graphics keeps the font";
}

TEST_F(TargetPage, SelectionAndRowMarkers) {
    for (Integer i = 0; i < 8; ++i) ASSERT_TRUE(AddPlainPatch(i * 40, 0));
    for (Integer r = 0; r < 4; ++r) ASSERT_TRUE(page->AddRowIndicator(0, r * 40, 0, 300, 30, 0, 0));

    // Selection marks one patch at a time. Passing -1 removes the mark, but SelectedPatch still
    // holds 5, so DoSelectCurrentPatch(true) can show it again.
    page->DoSelectPatch(5);
    EXPECT_TRUE(page->Patch(5)->IsSelected());
    page->DoSelectPatch(2);
    EXPECT_FALSE(page->Patch(5)->IsSelected());
    page->DoSelectPatch(5);
    page->DoSelectPatch(-1);
    EXPECT_FALSE(page->Patch(5)->IsSelected());
    EXPECT_EQ(page->SelectedPatch(), 5);
    page->DoSelectCurrentPatch(true);
    EXPECT_TRUE(page->Patch(5)->IsSelected());

    page->DoSelectRow(2);
    EXPECT_TRUE(page->RowIndicator(2)->IsShown());
    // Selecting the row that is already shown keeps it shown; it does not toggle.
    page->DoSelectRow(2);
    EXPECT_TRUE(page->RowIndicator(2)->IsShown());
    page->DoSelectRow(3);
    EXPECT_FALSE(page->RowIndicator(2)->IsShown());
    EXPECT_TRUE(page->RowIndicator(3)->IsShown());
    // Passing -1 hides the row marker but remembers row 3.
    page->DoSelectRow(-1);
    EXPECT_FALSE(page->RowIndicator(3)->IsShown());
    EXPECT_EQ(page->SelectedRow(), 3);
    page->DoSelectRow(3);
    EXPECT_TRUE(page->RowIndicator(3)->IsShown());
}

TEST_F(TargetPage, IndexOperationsIgnoreIndexesThatNameNoPatch) {
    ASSERT_TRUE(AddPlainPatch(0, 0));
    EXPECT_EQ(page->DoGetPurePatchColor(0), MakeColor(1, 2, 3));
    EXPECT_EQ(page->DoGetMeasuredPatchColor(0), MakeColor(4, 5, 6));
    // An index that names no patch returns 0 or false, and setters given one do nothing. None of
    // these report a failure.
    EXPECT_EQ(page->DoGetPurePatchColor(page->PatchCount()), 0u);
    EXPECT_EQ(page->DoGetMeasuredPatchColor(-1), 0u);
    EXPECT_FALSE(page->DoGetHighlightState(-1));
    page->DoHighlightPatch(900, true);
    page->DoUpdatePatch(1, MakeColor(7, 7, 7));
    page->DoHighlightPatch(0, true);
    EXPECT_TRUE(page->DoGetHighlightState(0));
    page->DoUpdatePatch(0, MakeColor(255, 255, 255));
    // The stored measured colour is not the white that was passed in; with the services' fixed
    // lightness it reads back as 248 grey.
    EXPECT_EQ(page->DoGetMeasuredPatchColor(0), MakeColor(248, 248, 248));
    // DoUpdatePatches sets the show type on the patches, here on patch 0.
    page->DoUpdatePatches(2);
    EXPECT_EQ(page->Patch(0)->ShowType(), 2);
    EXPECT_TRUE(services.failures.empty());
}

TEST_F(TargetPage, ReleaseDetachesElementsAndKeepsCounts) {
    QPainter painter(&canvas);
    for (Integer i = 0; i < 225; ++i) ASSERT_TRUE(AddPlainPatch(i, 0));
    for (Integer i = 0; i < 40; ++i) ASSERT_TRUE(page->AddString(0, i, 0, "x", 8, "Liberation Sans", 0, 0, 0, painter));
    // Release cuts each patch's owner link and drops each string's shape, but the counts stay the
    // same.
    page->Release();
    EXPECT_EQ(page->Owner(), nullptr);
    EXPECT_EQ(page->PatchCount(), 225);
    EXPECT_EQ(page->StringCount(), 40);
    for (Integer i = 0; i < 225; ++i) EXPECT_EQ(page->Patch(i)->Owner(), nullptr);
    for (Integer i = 0; i < 40; ++i) EXPECT_FALSE(page->String(i)->GetObject2DRef());
}

TEST_F(TargetPage, FailuresAreReportedWithTheirLocation) {
    // A null image is refused and reported with module 3, location 4, as a NilObject failure.
    EXPECT_FALSE(page->AddPixmap(QImage(), 0, 0, 0, 5, 5, 0));
    EXPECT_EQ(page->PixmapCount(), 0);
    // Services made with no engine cannot find the colour conversion, so adding a patch fails and
    // reports location 3.
    auto noEngine = std::make_unique<Target>(100, 100, 8.5, 11, 2, 3, 1, -1, &owner, services.Make(nullptr));
    EXPECT_FALSE(noEngine->AddPatch(0, 0, 0, 10, 10, 0, 1, 0, 0, false));
    EXPECT_EQ(noEngine->PatchCount(), 0);
    ASSERT_EQ(services.failures.size(), 2u);
    EXPECT_EQ(services.failures[0].module, 3);
    EXPECT_EQ(services.failures[0].location, 4);
    EXPECT_EQ(services.failures[1].location, 3);
    EXPECT_NE(services.failures[1].what.find("ZK_Spectro_RGB2Lab"), std::string::npos);
    // The report names the kind of each failure.
    EXPECT_EQ(services.failures[0].kind, cvx::fw::ExceptionKind::NilObject);
    EXPECT_EQ(services.failures[1].kind, cvx::fw::ExceptionKind::FunctionNotFound);
}

TEST_F(TargetPage, DrawingPlacesThePageByQuadrant) {
    QPainter painter(&canvas);
    // An empty page only beeps, leaving the offset and the scale at 0 and 1.
    page->DrawWithin(painter, true);
    EXPECT_EQ(services.beeps, 1) << "an empty page only beeps";
    EXPECT_EQ(page->GroupOffsetX(), 0);
    EXPECT_EQ(page->GroupScaleFactor(), 1.0);

    ASSERT_TRUE(AddPlainPatch(10, 10));
    page->DoSelectPatch(0);
    owner.quadrant = 4;
    // Quadrant 4 draws a quarter print: 200 pixels over 1000 units gives a scale of 0.2, at fixed
    // offsets.
    page->DrawWithin(painter, false);
    // 100 pixels an inch across 850: the 2 x 3 inch chart is 200 x 300.
    EXPECT_DOUBLE_EQ(page->GroupScaleFactor(), 200.0 / 1000.0);
    EXPECT_NEAR(page->GroupOffsetX(), 639.8, 1e-9);
    EXPECT_NEAR(page->GroupOffsetY(), 786.8, 1e-9);
    // The selection mark is taken off for the quarter print and restored afterwards.
    EXPECT_TRUE(page->Patch(0)->IsSelected()) << "the mark comes back after the quarter print";
    EXPECT_EQ(page->InitialGroupScaleFactor(), -1) << "not shown full size yet";

    owner.quadrant = 7;
    page->DrawWithin(painter, false);
    EXPECT_NEAR(page->GroupOffsetX(), 639.8, 1e-9) << "an unknown quadrant keeps the offsets";

    owner.quadrant = 0;
    owner.shown = true;
    // Drawn full size, the page stores 0.2 as its first scale and centres the chart: (850 - 200) /
    // 2 = 325 and (1100 - 300) / 2 = 400.
    page->DrawWithin(painter, true);
    EXPECT_DOUBLE_EQ(page->InitialGroupScaleFactor(), 0.2);
    EXPECT_DOUBLE_EQ(page->GroupScaleAdjust(), 1.0);
    EXPECT_DOUBLE_EQ(page->GroupOffsetX(), 325);
    EXPECT_DOUBLE_EQ(page->GroupOffsetY(), 400);

    // A later drawing at half the width keeps the first scale.
    QImage half(425, 550, QImage::Format_RGB32);
    QPainter halfPainter(&half);
    // On a canvas half as wide, the first scale is kept and the adjustment becomes 0.5. There is
    // no beep because the page is not empty.
    page->DrawWithin(halfPainter, true);
    EXPECT_DOUBLE_EQ(page->InitialGroupScaleFactor(), 0.2);
    EXPECT_DOUBLE_EQ(page->GroupScaleAdjust(), 0.5);
    EXPECT_EQ(services.beeps, 1);
}

}  // namespace
}  // namespace cvx::target
