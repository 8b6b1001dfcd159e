// The chart elements: patch shapes, display modes, selection colour,
// measured colour, texts, pictures and row markers.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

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

// Tests the chart's drawing elements (patches, row markers, texts and pictures) by reading back
// the shapes they build. Each ChartElements test starts from a page made in SetUp with the
// sRGB-to-Lab conversion, wrapped by the recording services and owned by the fake owner. A patch's
// selection colour comes from its page's conversion, so tests that need a set lightness rebuild
// the page with MakePage before making their patches. MakePatch sets the owner, the scaler and the
// colours before the shape, the order in which the page builds a patch.
constexpr PackedColor kRed = MakeColor(255, 0, 0);
constexpr PackedColor kBlack = MakeColor(0, 0, 0);

// Each test gets a fresh owner, services and page. MakePage assigns a new unique_ptr, which
// destroys the previous page, so a test must make its patches after the MakePage call they depend
// on.
class ChartElements : public ::testing::Test {
protected:
    void SetUp() override { MakePage(testing::SRGBToLab()); }
    void MakePage(RGBToLabFunction convert) {
        // The page keeps a pointer to the fixture's owner, so owner fields a test sets later (such
        // as kind) still reach patches made on this page.
        page = std::make_unique<Target>(1000, 1000, 8.5, 11, 8, 8, 1.0, -1, &owner,
                                        services.Make(std::move(convert)));
    }
    // A full patch set up the way the page does it.
    std::unique_ptr<TargetPatch> MakePatch(PackedColor pure, PackedColor measured, double scaler = 1,
                                           Integer size = 40) {
        // false gives the full patch with its measured-colour triangle; a patch made with true
        // ignores selection (see SelectNeedsTheTriangle).
        auto patch = std::make_unique<TargetPatch>(false);
        patch->SetOwner(page.get());
        patch->SetDPIScaler(scaler);
        patch->SetColor(pure);
        patch->SetMeasuredColor(measured);
        // The shape comes last because it sizes the square and triangle and applies the colours
        // set above; the tests expect the square filled with the pure colour and the triangle with
        // the measured one.
        patch->SetShape(size, size);
        return patch;
    }

    FakeOwner owner;
    RecordingServices services;
    std::unique_ptr<Target> page;
};

TEST_F(ChartElements, PatchShapeSizesSquareOutlineAndTriangle) {
    auto patch = MakePatch(MakeColor(10, 20, 30), MakeColor(40, 50, 60));
    EXPECT_EQ(patch->Square()->Width, 40);
    EXPECT_EQ(patch->Square()->Height, 40);
    EXPECT_EQ(patch->Square()->BorderWidth, 6);
    EXPECT_EQ(patch->Square()->FillColor, MakeColor(10, 20, 30));
    EXPECT_EQ(patch->Square()->Border, 0);
    ASSERT_TRUE(patch->Triangle());
    const auto& pts = patch->Triangle()->Points();
    ASSERT_EQ(pts.size(), 3u);
    // The points are centred on the patch, half of the 40-unit size either way; with y pointing
    // down they cover the lower-right half of the square.
    EXPECT_EQ(pts[0], QPointF(-20, 20));
    EXPECT_EQ(pts[1], QPointF(20, -20));
    EXPECT_EQ(pts[2], QPointF(20, 20));
    EXPECT_EQ(patch->Triangle()->Fill, 0) << "hidden until a display is applied";
    EXPECT_EQ(patch->Triangle()->FillColor, MakeColor(40, 50, 60));
    EXPECT_EQ(patch->GroupShape()->Count(), 2);
    EXPECT_TRUE(patch->HasShapes());

    // The outline is 6 units times the scaler, cut to a whole number: 0.5 gives 3, and 0.1 gives
    // 0.6 and so 0.
    for (auto [scaler, width] : {std::pair{0.5, 3.0}, std::pair{0.1, 0.0}})
        EXPECT_EQ(MakePatch(0, 0, scaler)->Square()->BorderWidth, width) << scaler;
}

TEST_F(ChartElements, SelectionColourFollowsLightnessAndWhite) {
    struct Case {
        float L;
        PackedColor color;
        PackedColor expected;
    };
    // The split is at L 40: 39.9 gives a red mark and 40.0 a black one. Only exact 255,255,255
    // counts as white and is red at any lightness; with red at 254 the lightness rule applies
    // again.
    const Case cases[] = {
        {39.9f, MakeColor(10, 10, 10), kRed},
        {40.0f, MakeColor(10, 10, 10), kBlack},
        {90.0f, MakeColor(255, 255, 255), kRed},  // white is always red
        {90.0f, MakeColor(254, 255, 255), kBlack},
    };
    for (const Case& c : cases) {
        // Each case needs its own page, because the lightness the patch sees comes from the page's
        // conversion.
        MakePage(testing::FixedLightness(c.L));
        EXPECT_EQ(MakePatch(c.color, 0)->SelectionColor(), c.expected) << c.L;
    }
    // Through the real conversion: a dark and a light colour.
    MakePage(testing::SRGBToLab());
    EXPECT_EQ(MakePatch(MakeColor(30, 30, 30), 0)->SelectionColor(), kRed);
    EXPECT_EQ(MakePatch(MakeColor(200, 200, 200), 0)->SelectionColor(), kBlack);
    EXPECT_EQ(MakePatch(MakeColor(254, 255, 255), 0)->SelectionColor(), kBlack);
    // No profiling job: the engine writes nothing and every mark is red.
    MakePage([](Integer, Integer, Integer, float*, float*, float*) { return false; });
    EXPECT_EQ(MakePatch(MakeColor(200, 200, 200), 0)->SelectionColor(), kRed);
}

TEST_F(ChartElements, MissingEngineFunctionLeavesGroupEmpty) {
    MakePage(nullptr);
    TargetPatch patch(false);
    patch.SetOwner(page.get());
    patch.SetDPIScaler(1);
    // The square is sized before the missing conversion is found, so the throw leaves a 40-unit
    // square and a group with no shapes.
    EXPECT_THROW(patch.SetShape(40, 40), TargetFunctionNotFound);
    EXPECT_EQ(patch.Square()->Width, 40);
    EXPECT_EQ(patch.GroupShape()->Count(), 0);
}

TEST_F(ChartElements, MissingOwnerWindowFailsAfterColouring) {
    page->Release();  // the page forgets its window
    TargetPatch patch(false);
    patch.SetOwner(page.get());
    patch.SetDPIScaler(1);
    patch.SetColor(MakeColor(1, 2, 3));
    // Colouring happens before the window is needed: the throw leaves the fill set and the group
    // empty.
    EXPECT_THROW(patch.SetShape(40, 40), TargetNilObjectError);
    EXPECT_EQ(patch.Square()->FillColor, MakeColor(1, 2, 3));
    EXPECT_EQ(patch.GroupShape()->Count(), 0);
}

TEST_F(ChartElements, MeasuredWhiteIsStoredAsGrey) {
    const PackedColor grey = MakeColor(248, 248, 248);
    const std::pair<PackedColor, PackedColor> cases[] = {
        {MakeColor(255, 255, 255), grey},
        {MakeColor(254, 255, 255), grey},
        {MakeColor(255, 255, 254), MakeColor(255, 255, 254)},
        {MakeColor(12, 34, 56), MakeColor(12, 34, 56)},
    };
    // Full white, and white with red at 254, are both stored as 248 grey; white with blue at 254
    // and an ordinary colour are stored as given. The triangle shows the stored value.
    for (auto [given, stored] : cases) {
        auto patch = MakePatch(0, 0);
        // Mode 1 is set first so that the triangle is visible and takes the stored colour.
        patch->DoShowMeas(1);  // the split display shows the measured colour
        patch->SetMeasuredColor(given);
        EXPECT_EQ(patch->DoGetMeasuredColor(), stored);
        EXPECT_EQ(patch->Triangle()->FillColor, stored);
    }
}

TEST_F(ChartElements, DisplayModesColourSquareOutlineAndTriangle) {
    const PackedColor pure = MakeColor(0, 100, 200);
    const PackedColor meas = MakeColor(50, 60, 70);
    struct Case {
        int mode;
        bool selected;
        bool highlighted;
        // Mode 0 fills the square, outline and triangle with the pure colour; mode 1 puts the
        // measured colour in the triangle; mode 2 puts it in the square as well. Selection turns
        // the triangle red, and highlighting turns the outline red and sets its Border to 100.
        PackedColor fill, outline, triangle;
    };
    // The selection colour of this dark blue is red (L below 40).
    const Case cases[] = {
        {0, false, false, pure, pure, pure},
        {0, true, false, pure, pure, kRed},
        {0, false, true, pure, kRed, pure},
        {1, false, false, pure, pure, meas},
        {1, true, true, pure, kRed, kRed},
        {2, false, false, meas, meas, meas},
        {2, true, false, meas, meas, kRed},
        {2, false, true, meas, kRed, meas},
    };
    for (const Case& c : cases) {
        // A lightness of 20 makes both the selection mark and the highlight outline red.
        MakePage(testing::FixedLightness(20));
        auto patch = MakePatch(pure, meas);
        patch->DoHighlight(c.highlighted);
        patch->DoSelect(c.selected);
        // Highlight and selection are set first; DoShowMeas then applies them together with the
        // mode.
        patch->DoShowMeas(c.mode);
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " sel " << c.selected << " hl " << c.highlighted);
        EXPECT_EQ(patch->ShowType(), c.mode);
        EXPECT_EQ(patch->Square()->FillColor, c.fill);
        EXPECT_EQ(patch->Square()->BorderColor, c.outline);
        EXPECT_EQ(patch->Square()->Border, c.highlighted ? 100 : 0);
        EXPECT_EQ(patch->Triangle()->FillColor, c.triangle);
        EXPECT_EQ(patch->Triangle()->BorderColor, c.triangle);
        EXPECT_EQ(patch->Triangle()->Fill, 100);
        EXPECT_EQ(patch->Triangle()->Border, 0);
    }
    // A light patch gets a black mark in the pure display.
    MakePage(testing::FixedLightness(80));
    auto light = MakePatch(pure, meas);
    light->DoSelect(true);
    // At L 80 a selected patch in the default pure display gets a black triangle.
    EXPECT_EQ(light->Triangle()->FillColor, kBlack);
}

TEST_F(ChartElements, UnknownModeIsOnlyRecorded) {
    auto patch = MakePatch(MakeColor(1, 2, 3), MakeColor(4, 5, 6));
    patch->DoShowMeas(1);
    patch->DoShowMeas(3);
    // An unknown mode is stored, but the triangle keeps the fill of the mode before it.
    EXPECT_EQ(patch->ShowType(), 3);
    EXPECT_EQ(patch->Triangle()->FillColor, MakeColor(4, 5, 6));
    patch->DoSelect(true);
    EXPECT_EQ(patch->Triangle()->FillColor, MakeColor(4, 5, 6)) << "no colour change in mode 3";
    patch->SetMeasuredColor(MakeColor(7, 8, 9));
    // A new measured colour still refills the triangle in mode 3, while its outline and the square
    // stay unchanged.
    EXPECT_EQ(patch->Triangle()->FillColor, MakeColor(7, 8, 9));
    EXPECT_EQ(patch->Triangle()->BorderColor, MakeColor(4, 5, 6));
    EXPECT_EQ(patch->Square()->FillColor, MakeColor(1, 2, 3));
}

TEST_F(ChartElements, ShowAndHideTriangleKeepsMode) {
    auto patch = MakePatch(0, 0);
    patch->DoShowMeas(2);
    // A bool argument hides or shows the triangle (Fill 0 or 100) without changing the recorded
    // mode.
    patch->DoShowMeas(false);
    EXPECT_EQ(patch->Triangle()->Fill, 0);
    EXPECT_EQ(patch->ShowType(), 2);
    patch->DoShowMeas(true);
    EXPECT_EQ(patch->Triangle()->Fill, 100);
}

TEST_F(ChartElements, SelectNeedsTheTriangle) {
    TargetPatch simple(true);
    simple.DoSelect(true);
    // A patch made with true has no triangle, so selecting it changes nothing.
    EXPECT_FALSE(simple.IsSelected());
    TargetPatch unshaped(false);
    unshaped.DoSelect(true);
    EXPECT_FALSE(unshaped.IsSelected());
    // A patch whose shape was never set is neither selected nor marked dirty.
    EXPECT_FALSE(unshaped.IsDirty());
    auto patch = MakePatch(0, 0);
    patch->DoSelect(true);
    EXPECT_TRUE(patch->IsSelected());
    EXPECT_TRUE(patch->IsDirty());
}

TEST_F(ChartElements, HighlightTogglesOnlyOnChange) {
    auto patch = MakePatch(0, 0);
    // A marker value shows whether DoHighlight writes Border: it writes only when the highlight
    // state changes.
    patch->Square()->Border = 42;  // a marker to see whether anything is written
    patch->DoHighlight(false);
    EXPECT_EQ(patch->Square()->Border, 42);
    patch->DoHighlight(true);
    EXPECT_EQ(patch->Square()->Border, 100);
    patch->Square()->Border = 42;
    patch->DoHighlight(true);
    EXPECT_EQ(patch->Square()->Border, 42);
    EXPECT_TRUE(patch->IsHighlighted());
}

TEST_F(ChartElements, MediaSettingCheckPatchHasNoOutline) {
    // Kind 13 on the owner makes patches drop their outline.
    owner.kind = 13;
    auto patch = std::make_unique<TargetPatch>(false);
    patch->SetOwner(page.get());
    patch->SetDPIScaler(1);
    patch->SetColor(MakeColor(9, 9, 9));
    // The highlight is set before the shape; SetShape keeps the visible Border of 100 but gives it
    // width 0 and the patch's own colour.
    patch->DoHighlight(true);
    patch->SetShape(40, 40);
    EXPECT_EQ(patch->Square()->BorderWidth, 0);
    EXPECT_EQ(patch->Square()->Border, 100);
    EXPECT_EQ(patch->Square()->BorderColor, MakeColor(9, 9, 9));
}

TEST_F(ChartElements, PositionTruncatesAndRotationIsInRadians) {
    TargetPatch patch(true);
    patch.SetDPIScaler(4.1666);
    patch.SetPos(3, 5);
    // Positions are scaled and then truncated toward zero: 3 × 4.1666 = 12.4998 gives 12, 5 ×
    // 4.1666 = 20.833 gives 20, and -3 gives -12, not -13.
    EXPECT_EQ(patch.XPos(), 12);
    EXPECT_EQ(patch.YPos(), 20);
    EXPECT_EQ(patch.Square()->X, 12);
    patch.SetPos(-3, 0);
    EXPECT_EQ(patch.XPos(), -12);
    // Rotation is given in degrees and stored in radians on both the patch and its square.
    patch.SetRot(90);
    EXPECT_DOUBLE_EQ(patch.Rotation(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(patch.Square()->Rotation, std::numbers::pi / 2);
}

TEST_F(ChartElements, RowMarkerGrowsByHalfItsOutline) {
    struct Case {
        double scaler;
        double border, width, height;
    };
    // The outline is 6 × scaler, and each side grows by half of it: at scaler 1, 100 + 3 = 103 and
    // 20 + 3 = 23; at 1.5, 150 + 4.5 = 154.5 is cut to 154, and 30 + 4.5 to 34.
    for (const Case& c : {Case{1, 6, 103, 23}, Case{1.5, 9, 154, 34}}) {
        TargetRowIndicator marker;
        marker.SetDPIScaler(c.scaler);
        marker.SetShape(100, 20);
        EXPECT_EQ(marker.Rect()->BorderWidth, c.border);
        EXPECT_EQ(marker.Rect()->Width, c.width);
        EXPECT_EQ(marker.Rect()->Height, c.height);
    }
    TargetRowIndicator marker;
    // A new marker is hidden (Border and Fill 0) until DoShow.
    EXPECT_EQ(marker.Rect()->Border, 0);
    EXPECT_EQ(marker.Rect()->Fill, 0);
    marker.DoShow(true);
    EXPECT_TRUE(marker.IsShown());
    EXPECT_EQ(marker.Rect()->Border, 100);
    marker.DoShow(false);
    EXPECT_EQ(marker.Rect()->Border, 0);
}

TEST_F(ChartElements, TextSizeIsScaledNotRounded) {
    TargetString text;
    text.SetDPIScaler(4.1666);
    text.SetTextSize(10, true);
    // 10 × 4.1666 is kept as 41.666 with no rounding.
    EXPECT_DOUBLE_EQ(text.Shape()->TextSize, 41.666);
    EXPECT_DOUBLE_EQ(text.NativeTextSize(), 41.666);
    // SetShape stores width and height unscaled, even with a scaler of 4.1666.
    text.SetShape(33, 12);
    EXPECT_EQ(text.Width(), 33);
    EXPECT_EQ(text.Height(), 12);
}

TEST_F(ChartElements, PixmapTakesWholePictureAndRefusesNone) {
    TargetPixmap pixmap;
    // A null picture throws and leaves the shape without an image.
    EXPECT_THROW(pixmap.SetPixmap(QImage()), TargetNilObjectError);
    EXPECT_TRUE(pixmap.Shape()->Image.isNull());
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    pixmap.SetPixmap(picture);
    EXPECT_EQ(pixmap.Shape()->SourceWidth, 30);
    EXPECT_EQ(pixmap.Shape()->SourceHeight, 20);
    // A fully transparent ARGB picture is stored without its alpha channel, at the source size of
    // 30 by 20.
    EXPECT_FALSE(pixmap.Shape()->Image.hasAlphaChannel());
    pixmap.SetDPIScaler(2);
    // The shape size is scaled: 15 × 2 = 30 and 10 × 2 = 20.
    pixmap.SetShape(15, 10);
    EXPECT_EQ(pixmap.Shape()->Width, 30);
    EXPECT_EQ(pixmap.Shape()->Height, 20);
}

TEST_F(ChartElements, EmptyGroupShapeAndRelease) {
    auto patch = MakePatch(0, 0);
    // false empties the group but keeps it; true drops the group, and calling it again with no
    // group does nothing.
    patch->EmptyGroupShape(false);
    ASSERT_TRUE(patch->GroupShape());
    EXPECT_EQ(patch->GroupShape()->Count(), 0);
    patch->EmptyGroupShape(true);
    EXPECT_FALSE(patch->GroupShape());
    patch->EmptyGroupShape(true);  // nothing left to do

    auto other = MakePatch(0, 0);
    // Release clears the owner, the object reference and the group; setters called afterwards
    // still update the element's fields.
    other->Release();
    EXPECT_EQ(other->Owner(), nullptr);
    EXPECT_FALSE(other->GetObject2DRef());
    EXPECT_FALSE(other->GroupShape());
    other->SetPos(1, 1);  // a released element only updates its fields
    other->SetColor(MakeColor(1, 1, 1));
    EXPECT_EQ(other->Color(), MakeColor(1, 1, 1));
}

}  // namespace
}  // namespace cvx::target
