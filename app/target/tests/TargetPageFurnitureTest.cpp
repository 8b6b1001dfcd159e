// The page furniture: title, printer-description labels with their values or
// blank lines, logo and page number, the check-page captions, and the
// preview and media-setting check picture pages.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ChartShapes.h"
#include "Target.h"
#include "TargetPageFurniture.h"
#include "TargetPageLayout.h"
#include "TargetPatch.h"
#include "TargetPixmap.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::ChartUnderTest;
using testing::FindString;
using testing::SolidPicture;
using testing::Strings;
using testing::TextOf;

// Left and right ends of an element placed by its top-left corner.
Integer LeftOf(const TargetElement& e, Integer width) {
    // XPos holds the centre, so half the width is subtracted after std::round, which rounds halves
    // away from zero. A 7-wide element at XPos 4 therefore starts at 4 - 4 = 0.
    return e.XPos() - Trunc(std::round(static_cast<double>(width) / 2));
}

// Patches are collected in page order, and IsSimpleSquare picks out the one-pixel rules drawn for
// empty values. The ends array below depends on this order.
std::vector<const TargetPatch*> BlankLines(const Target& page) {
    std::vector<const TargetPatch*> lines;
    for (Integer i = 0; i < page.PatchCount(); ++i)
        if (page.Patch(i)->IsSimpleSquare()) lines.push_back(page.Patch(i));
    return lines;
}

// Where each empty label's line ends: the first block's two, the second's three.
TEST(TargetPageFurniture, EmptyValuesGiveBlackLinesToTheBlockEnds) {
    // kind selects the chart built by ChartUnderTest, and page is the page number passed to Build.
    struct Case {
        Integer kind, page;
        double firstEnd, secondEnd;  // in pitches from the left margin
        double shift;                // of the second block, in pitches
    };
    // Only kind 11 on page 3 moves its second block, three quarters of a pitch to the left.
    for (const Case& c : {Case{2, 1, 5, 12, 0}, Case{10, 1, 3, 7, 0}, Case{11, 3, 3, 7, 0.75},
                          Case{12, 8, 3, 7, 0}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << c.page);
        ChartUnderTest t(c.kind);
        const Target& page = t.Build(c.page);
        const TargetPageLayout L = testing::FittedLayout(*t.chart);
        // The first block ends a whole number of pitches from the left margin; with a left margin
        // of 50 and a pitch of 40, the 5 pitches of the first case give Trunc(5 * 40 + 50) = 250.
        const Integer firstEnd = Trunc(c.firstEnd * L.pitchX + L.left);
        const Integer secondEnd =
            Trunc(static_cast<double>(Trunc(L.pitchX * c.secondEnd + L.left)) - c.shift * L.pitchX);
        const std::vector<const TargetPatch*> lines = BlankLines(page);
        // No host texts are set, so every label is empty and exactly five rules appear.
        ASSERT_EQ(lines.size(), 5u);
        const Integer ends[] = {firstEnd, firstEnd, secondEnd, secondEnd, secondEnd};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->Height(), 1);
            EXPECT_EQ(lines[i]->DoGetPureColor(), MakeColor(0, 0, 0));
            // The right end of a rule is its left edge plus its width. Each rule is checked
            // against the block end that its label belongs to.
            EXPECT_EQ(LeftOf(*lines[i], lines[i]->Width()) + lines[i]->Width(), ends[i]) << "line " << i;
        }
        // The second block starts a pitch after the first block's end.
        const TargetString* printer = FindString(page, QStringLiteral("Printer:"));
        ASSERT_NE(printer, nullptr);
        EXPECT_NEAR(static_cast<double>(LeftOf(*printer, printer->Width())),
                    static_cast<double>(firstEnd) + L.pitchX - c.shift * L.pitchX, 1.0);
        // Each line sits half a text height below its label's top; the date
        // line starts where a value would.
        const TargetString* date = FindString(page, QStringLiteral("Date:"));
        ASSERT_NE(date, nullptr);
        // The date rule begins two gaps past the right end of the Date label, which is where a
        // date value would start.
        EXPECT_NEAR(static_cast<double>(LeftOf(*lines[4], lines[4]->Width())),
                    static_cast<double>(LeftOf(*date, date->Width()) + date->Width()) + 2 * L.gapX, 1.0);
    }
}

TEST(TargetPageFurniture, ValuesFollowTheirLabelsAndTheDateTwoGapsFurther) {
    ChartUnderTest t(2);
    // The pairs below show the order of the texts: printer, paper, inkset, media setting, notes,
    // then the date.
    t.host.texts = {"Studio 3800", "Luster 260", "K3 Vivid", "Premium Luster", "notes", "12/17/2026"};
    const Target& page = t.Build(1);
    const TargetPageLayout L = testing::FittedLayout(*t.chart);
    // Once every value is filled in, no blank rules remain.
    EXPECT_TRUE(BlankLines(page).empty());
    struct Pair {
        const char* label;
        const char* value;
        double gaps;
    };
    for (const Pair& p : {Pair{"Inkset:", "K3 Vivid", 2}, Pair{"Media Setting:", "Premium Luster", 2},
                          Pair{"Printer:", "Studio 3800", 2}, Pair{"Paper:", "Luster 260", 2},
                          Pair{"Date:", "12/17/2026", 4}}) {
        SCOPED_TRACE(p.label);
        const TargetString* label = FindString(page, QString::fromLatin1(p.label));
        const TargetString* value = FindString(page, QString::fromLatin1(p.value));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        // Tops are compared rather than centres, because a bold value and its label can differ in
        // height.
        EXPECT_EQ(value->YPos() - value->Height() / 2, label->YPos() - label->Height() / 2);
        const Integer labelRight = LeftOf(*label, label->Width()) + label->Width();
        // Both ends come from rounded centres, so up to 1.5 pixels of drift is allowed.
        EXPECT_NEAR(static_cast<double>(LeftOf(*value, value->Width()) - labelRight), p.gaps * L.gapX, 1.5);
        EXPECT_TRUE(value->Shape()->Bold);
    }
    // Title, then the label rows half a pitch apart.
    const TargetString* title = FindString(page, QStringLiteral("225 Patch Target"));
    const TargetString* inkset = FindString(page, QStringLiteral("Inkset:"));
    const TargetString* media = FindString(page, QStringLiteral("Media Setting:"));
    ASSERT_NE(title, nullptr);
    // The title's top sits 15.2 pitches below the rounded top margin, plus three vertical gaps.
    const Integer y0 = Trunc(std::round(L.top) + L.pitchY * (15 + 0.2) + 3 * L.gapY);
    // Here the half height is rounded rather than halved by integer division as in the checks
    // above, which matches how the title is placed.
    EXPECT_EQ(title->YPos() - Trunc(std::round(title->Height() / 2.0)), y0);
    EXPECT_NEAR(static_cast<double>(inkset->YPos() - title->YPos()), L.pitchY / 2, 1.0);
    EXPECT_NEAR(static_cast<double>(media->YPos() - inkset->YPos()), L.pitchY / 2, 1.0);
}

TEST(TargetPageFurniture, LogoAndPageNumberOfMultiPageCharts) {
    struct Case {
        Integer kind, page;
        double pitches;  // logo column from the left margin
        bool pageNumber;
    };
    for (const Case& c : {Case{2, 1, 13, false}, Case{3, 2, 13, true}, Case{5, 3, 8, true},
                          Case{12, 2, 8 - 7.0 / 8, true}, Case{12, 9, 8, true}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " page " << c.page);
        ChartUnderTest t(c.kind);
        // The logo is 300 by 100, so its placed height is a third of the layout's logo width.
        t.host.logo = SolidPicture(300, 100, MakeColor(0, 40, 160));
        const Target& page = t.Build(c.page);
        const TargetPageLayout L = testing::FittedLayout(*t.chart);
        ASSERT_EQ(page.PixmapCount(), 1);
        const TargetPixmap& logo = *page.Pixmap(0);
        // With a logo width of 240, h is 240 / 300 * 100 = 80.
        const double h = L.logoWidth / 300 * 100;
        EXPECT_EQ(logo.Shape()->Width, static_cast<double>(Trunc(L.logoWidth)));
        EXPECT_EQ(logo.Shape()->Height, static_cast<double>(Trunc(h)));
        const Integer x = Trunc(std::round(L.left) + L.pitchX * c.pitches);
        // The logo's top lies 0.4 pitches below the last row of patches, measured from the rounded
        // top margin.
        const Integer y = Trunc(std::round(L.top) + (0.4 + static_cast<double>(L.rows)) * L.pitchY);
        EXPECT_NEAR(static_cast<double>(logo.XPos()), static_cast<double>(x) + std::round(L.logoWidth / 2), 1.0);
        EXPECT_EQ(logo.YPos(), y + Trunc(std::round(static_cast<double>(Trunc(h)) / 2)));
        const TargetString* number = FindString(page, QString::number(c.page));
        // Only strings at twice fontA are counted. Any other string with the same digits therefore
        // cannot pass as the page number, and at most one may match.
        int numbers = 0;
        for (const TargetString* s : Strings(page))
            numbers += TextOf(*s) == QString::number(c.page) && s->Shape()->TextSize == 2.0 * L.fontA;
        EXPECT_EQ(numbers, c.pageNumber ? 1 : 0);
        if (c.pageNumber) {
            ASSERT_NE(number, nullptr);
            const std::vector<const TargetString*> texts = Strings(page);
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TargetString* s) {
                return TextOf(*s) == QString::number(c.page) && s->Shape()->TextSize == 2.0 * L.fontA &&
                       s->XPos() == Trunc(static_cast<double>(x) - L.logoWidth / 4);
            }));
        }
    }
}

TEST(TargetPageFurniture, CheckPageCaptionsJoinTheirPartsAndEndWithTheDate) {
    using T = ChartPageTexts;
    // With empty parts left out, kind 13 joins printer, media and date. Kind 14 shows the fifth
    // text instead of the media, and kind 15 keeps only printer and date. An empty date still
    // leaves a trailing ", ", while all-empty texts give an empty caption.
    const struct {
        Integer kind;
        T texts;
        const char* caption;
    } cases[] = {
        {13, T{"P1", "", "", "Matte", "", "Monday"}, "P1, Matte, Monday"},
        {14, T{"P1", "", "", "Matte", "n1", "Monday"}, "P1, n1, Monday"},
        {15, T{"P1", "", "", "Matte", "n1", "Monday"}, "P1, Monday"},
        {16, T{"P1", "", "", "", "", ""}, "P1, "},
        {14, T{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " " << c.caption);
        ChartUnderTest t(c.kind);
        t.host.labelling = false;
        t.host.texts = c.texts;
        const Target& page = t.Build(1);
        // In the last case the string sought is empty, so the caption string exists even when it
        // has no text.
        const TargetString* caption = FindString(page, QString::fromLatin1(c.caption));
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->Shape()->Bold);
        const TargetPageLayout L = testing::FittedLayout(*t.chart);
        double size = L.fontB;
        // By default the caption's top lies 0.1 pitches below the patch rows, plus three vertical
        // gaps.
        Integer y = Trunc(std::round(L.top) + (static_cast<double>(L.rows) + 0.1) * L.pitchY + 3 * L.gapY);
        // Kind 13 uses a caption 2.3 times fontB, truncated, and moves it two pitches lower.
        if (c.kind == 13) {
            size = Trunc(L.fontB * 2.3);
            y = Trunc(static_cast<double>(y) + 2 * L.pitchY);
        }
        // Kind 14 instead takes three quarters of fontA, truncated.
        if (c.kind == 14) size = Trunc(L.fontA * 0.75);
        EXPECT_EQ(caption->Shape()->TextSize, size);
        EXPECT_EQ(caption->YPos() - Trunc(std::round(caption->Height() / 2.0)), y);
        // With labelling off, no label strings such as "Printer:" are added.
        EXPECT_EQ(FindString(page, QStringLiteral("Printer:")), nullptr) << "no labels without labelling";
    }
}

TEST(TargetPageFurniture, PreviewPageFitsThePictureAndCaptionsIt) {
    struct Case {
        Integer kind;
        Integer command;
        int width, height;
        bool showsPreview;           // the unmatched picture
        Integer x, y, W, H;          // placed picture
        Integer askedCommand;
    };
    // A 400 by 200 picture is scaled to 1000 by 500. A 200 by 400 picture becomes 389 by 778 and
    // starts 305 from the left, near the middle of the 1000 width. Only command 3 shows the
    // unmatched picture, and kind 16 asks for command 1 even though the host was given 2.
    for (const Case& c : {Case{15, 2, 400, 200, false, 0, 139, 1000, 500, 2},
                          Case{15, 0, 200, 400, false, 305, 0, 389, 778, 0},
                          Case{15, 3, 300, 300, true, 0, -111, 1000, 1000, 3},  // square: fills the width
                          Case{16, 2, 400, 200, false, 0, 139, 1000, 500, 1}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " command " << c.command);
        ChartUnderTest t(c.kind);
        t.host.labelling = false;
        t.host.previewPictures = true;
        t.host.matchingCommand = c.command;
        t.host.preview = SolidPicture(c.width, c.height, MakeColor(10, 200, 10));
        t.host.matched = SolidPicture(c.width, c.height, MakeColor(200, 10, 10));
        t.host.profileName = "My Profile";
        t.host.intentText = "Perceptual";
        t.host.texts.date = "Today";
        const Target& page = t.Build(1);
        // The fake host records each matching command it is asked for, and exactly one request is
        // expected.
        EXPECT_EQ(t.host.matchCommands, std::vector<Integer>{c.askedCommand});
        EXPECT_EQ(page.PatchCount(), 0);
        EXPECT_EQ(page.RowIndicatorCount(), 0);
        ASSERT_EQ(page.PixmapCount(), 1);
        const TargetPixmap& picture = *page.Pixmap(0);
        // Masking the QRgb pixel drops its alpha byte before it is compared with MakeColor.
        EXPECT_EQ(picture.Shape()->Image.pixel(0, 0) & 0xFFFFFFu,
                  c.showsPreview ? MakeColor(10, 200, 10) : MakeColor(200, 10, 10));
        EXPECT_EQ(picture.Shape()->Width, static_cast<double>(c.W));
        EXPECT_EQ(picture.Shape()->Height, static_cast<double>(c.H));
        EXPECT_EQ(LeftOf(picture, c.W), c.x);
        EXPECT_EQ(picture.YPos() - Trunc(std::round(c.H / 2.0)), c.y);
        const TargetString* caption = FindString(page, QStringLiteral("My Profile, Perceptual, Today"));
        ASSERT_NE(caption, nullptr);
        // The caption is set at size 10 whatever the layout's fonts are.
        EXPECT_EQ(caption->Shape()->TextSize, 10.0);
        EXPECT_EQ(LeftOf(*caption, caption->Width()), c.x);
        // The caption's centre lies below the picture's bottom edge.
        EXPECT_GT(caption->YPos(), c.y + c.H);
    }
}

TEST(TargetPageFurniture, AnUnmatchedPreviewLeavesTheCaptionAlone) {
    ChartUnderTest t(15);
    t.host.labelling = false;
    t.host.previewPictures = true;
    // When matching fails no picture is placed. The caption alone remains at the left edge, and it
    // keeps the trailing ", " because no date is set.
    t.host.matchSucceeds = false;
    t.host.preview = SolidPicture(40, 20, MakeColor(1, 2, 3));
    t.host.profileName = "P";
    t.host.intentText = "Saturation";
    const Target& page = t.Build(1);
    EXPECT_EQ(page.PixmapCount(), 0);
    ASSERT_EQ(page.StringCount(), 1);
    EXPECT_EQ(TextOf(*page.String(0)), QStringLiteral("P, Saturation, "));
    EXPECT_EQ(LeftOf(*page.String(0), page.String(0)->Width()), 0);
}

TEST(TargetPageFurniture, MediaSettingCheckPictureSitsAtTheTopLeft) {
    for (bool portrait : {false, true}) {
        ChartUnderTest t(13);
        t.host.labelling = false;
        t.host.mediaCheckLoaded = true;
        t.host.mediaCheck = portrait ? SolidPicture(100, 200, MakeColor(9, 9, 9))
                                     : SolidPicture(500, 250, MakeColor(9, 9, 9));
        t.host.texts = {"Printer P", "", "", "Matte", "", ""};
        const Target& page = t.Build(1);
        ASSERT_EQ(page.PixmapCount(), 1);
        const TargetPixmap& picture = *page.Pixmap(0);
        // These are the same fitted sizes as on the preview page. Here, though, a portrait picture
        // is not centred: it starts at 0.
        const double W = portrait ? 389 : 1000;
        const double H = portrait ? 778 : 500;
        EXPECT_EQ(picture.Shape()->Width, W);
        EXPECT_EQ(picture.Shape()->Height, H);
        EXPECT_EQ(LeftOf(picture, Trunc(W)), 0);
        // The top edge is at 0, so the stored centre is half the height.
        EXPECT_EQ(picture.YPos(), Trunc(std::round(H / 2)));
        EXPECT_EQ(page.PatchCount(), 0);
        ASSERT_NE(FindString(page, QStringLiteral("Printer P, Matte, ")), nullptr);
    }
}

TEST(TargetPageFurniture, CaptionPartsAreJoinedWithCommas) {
    // JoinCaption drops empty parts, joins the rest with ", ", and always appends ", " plus the
    // date. It gives an empty string only when every part and the date are empty.
    EXPECT_EQ(JoinCaption({"a", "", "b"}, "d"), "a, b, d");
    EXPECT_EQ(JoinCaption({"a"}, ""), "a, ");
    EXPECT_EQ(JoinCaption({"", ""}, ""), "");
}

}  // namespace
}  // namespace cvx::target
