/*
 * Tests two helpers of the application: IsMeasureKey, which accepts a fixed set of lower-case keys
 * and control characters, and the fitting of bevel buttons to their captions. A fitted width is
 * the caption's horizontal advance in the 12-point System design font plus a margin, truncated;
 * Fitted recomputes it with the same formula for comparison. A single button keeps the edge it is
 * told to keep, and a pair gives both buttons the larger fitted width while the point where they
 * meet stays put.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "CoreTestSupport.h"

using namespace cvx::fw;

namespace {

TEST(MeasureKeys, OnlyTheListedKeysInLowerCase) {
    // A string of two m's is accepted too, so the check does not demand a single character.
    for (const char* key : {"z", "x", "c", "v", "b", "n", "m", ",", ".", "/", " ", "\r", "\x03", "mm"}) {
        EXPECT_TRUE(Corvex3PrintApp::IsMeasureKey(key)) << key;
    }
    // Upper-case letters, other letters, digits, tab, escape, the empty string and a two-byte
    // non-ASCII string are all refused.
    for (const char* key : {"M", "Z", "a", "\t", "", "\x1b", "1", "\xc3\xa9"}) {
        EXPECT_FALSE(Corvex3PrintApp::IsMeasureKey(key)) << key;
    }
}

const WindowDesign kDesign{.width = 500, .height = 100};
// LeftButton spans 100 to 220 and RightButton starts at 220, so the pair meets at x = 220; Single
// spans 100 to 120.
const ControlDesign kControls[] = {
    {.name = "LeftButton", .kind = ControlKind::BevelButton, .bounds = {100, 10, 120, 24},
     .text = "Easy", .fontSize = 12},
    {.name = "RightButton", .kind = ControlKind::BevelButton, .bounds = {220, 10, 120, 24},
     .text = "Classic Targets", .fontSize = 12},
    {.name = "Single", .kind = ControlKind::BevelButton, .bounds = {100, 50, 20, 24},
     .text = "Grows", .fontSize = 12},
};
class PairWindow : public Window {
public:
    PairWindow() { Create<PairWindow>(kDesign, kControls, std::span<const HandlerBinding<PairWindow>>()); }
    CVX_CONTROL(BevelButton, LeftButton)
    CVX_CONTROL(BevelButton, RightButton)
    CVX_CONTROL(BevelButton, Single)
};

// For example an advance of 30.6 with margin 15 gives 45.6, truncated to 45.
int Fitted(const char* caption, int margin) {
    const QFontMetricsF metrics(DesignFont("System", 12));
    return static_cast<int>(std::trunc(metrics.horizontalAdvance(QString(caption)) + margin));
}

using BevelFitTest = CoreTest;

TEST_F(BevelFitTest, APairMeetsAtItsSeamWithTheLargerWidth) {
    PairWindow w;
    const int left = Fitted("Easy", 15);
    const int right = Fitted("Classic Targets", 15);
    ASSERT_LT(left, right);
    // The right button keeps its left edge and takes its fitted width; the narrower left button
    // widens to the same width and moves left so that its right edge stays at 220.
    app.ResizeBevelButtonPair(w, w.LeftButton(), w.RightButton(), 15);
    EXPECT_EQ(w.RightButton().Left(), 220);
    EXPECT_EQ(w.RightButton().Width(), right);
    EXPECT_EQ(w.LeftButton().Width(), right) << "widened to the larger";
    EXPECT_EQ(w.LeftButton().Left() + w.LeftButton().Width(), 220) << "the seam stays";

    // The other way round: the right one grows to the right.
    w.LeftButton().SetCaption("Classic Targets");
    w.RightButton().SetCaption("Easy");
    app.ResizeBevelButtonPair(w, w.LeftButton(), w.RightButton(), 25);
    EXPECT_EQ(w.LeftButton().Left() + w.LeftButton().Width(), 220);
    EXPECT_EQ(w.LeftButton().Width(), Fitted("Classic Targets", 25));
    EXPECT_EQ(w.RightButton().Left(), 220);
    EXPECT_EQ(w.RightButton().Width(), Fitted("Classic Targets", 25));
}

TEST_F(BevelFitTest, OneButtonKeepsTheChosenEdge) {
    PairWindow w;
    const int fitted = Fitted("Grows", 15);
    ASSERT_GT(fitted, 20);
    // true keeps the left edge at 100 and grows to the right.
    app.ResizeBevelButton(w, w.Single(), 15, true);
    EXPECT_EQ(w.Single().Left(), 100);
    EXPECT_EQ(w.Single().Width(), fitted);
    // Width 20 puts the right edge back at 120 before the right-anchored fit.
    w.Single().SetWidth(20);
    app.ResizeBevelButton(w, w.Single(), 15, false);
    // false keeps the right edge at 120 and grows to the left.
    EXPECT_EQ(w.Single().Left() + w.Single().Width(), 120);
    EXPECT_EQ(w.Single().Width(), fitted);
}

}  // namespace
