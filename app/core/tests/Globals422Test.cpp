/*
 * Checks small helpers from Globals422: repeated characters, file-name splitting, rounding to
 * even, the reference-black decrease and the tick count, plus two dialog helpers. The dialog tests
 * build real windows from design tables, one with default and cancel buttons for key handling and
 * one with labels for measuring and fitting text. The tick count follows the VirtualClock, so
 * timing is checked without waiting.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "CoreTestSupport.h"
#include "Globals422.h"

using namespace Globals422;
using namespace cvx::fw;

namespace {

TEST(Globals422, Characters) {
    EXPECT_EQ(quoteChar(), "\"");
    // A count of zero or below gives an empty string rather than failing.
    EXPECT_EQ(tabChar(3), "\t\t\t");
    EXPECT_EQ(tabChar(0), "");
    EXPECT_EQ(tabChar(-2), "");
    EXPECT_EQ(lineFeed(2), "\n\n");
    EXPECT_EQ(lineFeed(-1), "");
}

TEST(Globals422, FileNameHelpers) {
    struct Case {
        const char* name;
        bool has;
        const char* noExtension;
        const char* base;
        const char* extension;
    };
    // The cases fix which names count as having an extension; base and extension start as "old" to
    // show they are overwritten with empty strings when none is found, while
    // GetFileNameNoExtension then returns the name whole.
    const Case cases[] = {
        {"profile.icc", true, "profile", "profile", ".icc"},
        {"a.b.xml", true, "a.b", "a.b", ".xml"},
        {"photo.jpeg", false, "photo.jpeg", "", ""},
        {"archive.tar.gz", false, "archive.tar.gz", "", ""},
        {"", false, "", "", ""},
        {"README", false, "README", "", ""},
        {".xml", true, "", "", ".xml"},
        {".ab", true, "", "", ".ab"},
        {"ab", false, "ab", "", ""},
        {"caf\xc3\xa9.xml", true, "caf\xc3\xa9", "caf\xc3\xa9", ".xml"},        // characters, not bytes
        {"r\xc3\xa9sum\xc3\xa9.t\xc3\xa9x", true, "r\xc3\xa9sum\xc3\xa9", "r\xc3\xa9sum\xc3\xa9", ".t\xc3\xa9x"},
        {"x\xc3\xa9\xc3\xa9\xc3\xa9", false, "x\xc3\xa9\xc3\xa9\xc3\xa9", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasExtension(c.name), c.has) << c.name;
        EXPECT_EQ(GetFileNameNoExtension(c.name), c.noExtension) << c.name;
        std::string base = "old";
        std::string extension = "old";
        GetFileNameAndExtension(c.name, base, extension);
        EXPECT_EQ(base, c.base) << c.name;
        EXPECT_EQ(extension, c.extension) << c.name;
    }
}

TEST(Globals422, RoundingToEven) {
    // Integral values stay as they are, and others go to the nearest even integer: 3.2 goes to 4,
    // which is 0.8 away against 1.2 to 2, and 2.9 goes to 2; halves go to the even neighbour, so
    // 2.5 gives 2 and -1.5 gives -2.
    const std::pair<double, int64_t> rounding[] = {
        {2.5, 2}, {3.5, 4}, {3.2, 4}, {2.9, 2}, {4.0, 4}, {3.0, 3}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
    };
    for (auto [x, expected] : rounding) EXPECT_EQ(RoundToEven(x), expected) << x;
    // The cases agree with testing the floor: -2.5 floors to -3, so it is not even, and 4.9 floors
    // to 4, so it is.
    const std::pair<double, bool> evenness[] = {{-1.0, false}, {-2.5, false}, {-1.5, true}, {4.9, true}, {0.0, true}};
    for (auto [x, expected] : evenness) EXPECT_EQ(IsEven(x), expected) << x;
}

TEST(Globals422, ReferenceBlackAndTicks) {
    // The decrease takes 30 percent off, so 10 becomes 7 and 0 stays 0; the 3.3 case is written
    // with the same double arithmetic and float narrowing, so the comparison is exact.
    EXPECT_EQ(RefBlackDecrease(10.0f), 7.0f);
    EXPECT_EQ(RefBlackDecrease(0.0f), 0.0f);
    EXPECT_EQ(RefBlackDecrease(3.3f), static_cast<float>(3.3f - 0.3 * 3.3f));

    VirtualClock clock(123456789);
    const int32_t before = TickCount();
    EXPECT_EQ(before, 7407);
    // One second of virtual time is 60 ticks.
    clock.AdvanceMs(1000);
    EXPECT_EQ(TickCount() - before, 60);
}

using DialogKeysTest = CoreTest;

const WindowDesign kKeysDesign{.width = 300, .height = 100, .frame = FrameKind::MovableModal};
// Two buttons are marked default and one cancel; the bevel button comes first but has neither
// mark, so no key pushes it.
const ControlDesign kKeysControls[] = {
    {.name = "Bevel", .kind = ControlKind::BevelButton, .bounds = {0, 0, 60, 20}, .text = "B"},
    {.name = "First", .kind = ControlKind::PushButton, .bounds = {0, 30, 60, 20}, .text = "1", .isDefault = true},
    {.name = "Second", .kind = ControlKind::PushButton, .bounds = {70, 30, 60, 20}, .text = "2", .isDefault = true},
    {.name = "Quit", .kind = ControlKind::PushButton, .bounds = {140, 30, 60, 20}, .text = "Q", .isCancel = true},
};

class KeysWindow : public Window {
public:
    KeysWindow();
    CVX_CONTROL(PushButton, First)
    CVX_CONTROL(PushButton, Second)
    CVX_CONTROL(PushButton, Quit)
    void Bevel_Action() { pushed += "B"; }
    void First_Action() { pushed += "1"; }
    void Second_Action() { pushed += "2"; }
    void Quit_Action() { pushed += "Q"; }
    std::string pushed;
};
const HandlerBinding<KeysWindow> kKeysHandlers[] = {
    CVX_HANDLER(KeysWindow, Bevel, Action), CVX_HANDLER(KeysWindow, First, Action),
    CVX_HANDLER(KeysWindow, Second, Action), CVX_HANDLER(KeysWindow, Quit, Action)};
// Create builds the controls from the design table and joins each control's Action to the handler
// bound to its name.
KeysWindow::KeysWindow() { Create<KeysWindow>(kKeysDesign, kKeysControls, kKeysHandlers); }

TEST_F(DialogKeysTest, ReturnEnterAndEscapePushTheFirstQualifyingButton) {
    KeysWindow w;
    // Return and Enter push the first default button and Escape the cancel button, so pushed reads
    // "11Q".
    EXPECT_TRUE(ProcessKeyDown(w, "\r"));
    EXPECT_TRUE(ProcessKeyDown(w, "\x03"));
    EXPECT_TRUE(ProcessKeyDown(w, "\x1b"));
    EXPECT_EQ(w.pushed, "11Q");

    w.First().SetEnabled(false);
    EXPECT_TRUE(ProcessKeyDown(w, "\r"));
    EXPECT_EQ(w.pushed, "11Q2") << "a disabled default button is passed over";

    w.Second().SetVisible(false);
    EXPECT_TRUE(ProcessKeyDown(w, "\r"));
    EXPECT_EQ(w.pushed, "11Q22") << "a hidden default button still counts";

    w.Second().SetEnabled(false);
    w.Quit().SetEnabled(false);
    // With every default and cancel button disabled, these keys are not handled, and other keys
    // never are.
    EXPECT_FALSE(ProcessKeyDown(w, "\r"));
    EXPECT_FALSE(ProcessKeyDown(w, "\x1b"));
    for (const char* other : {"a", "\t", ""}) EXPECT_FALSE(ProcessKeyDown(w, other));
    EXPECT_FALSE(PushNormalButton(w, 2));
    EXPECT_EQ(w.pushed, "11Q22");
}

using LabelWidthTest = CoreTest;

const ControlDesign kLabelControls[] = {
    {.name = "Right", .kind = ControlKind::Label, .bounds = {200, 10, 123, 20}, .fontSize = 14,
     .align = Align::Right},
    {.name = "Middle", .kind = ControlKind::Label, .bounds = {200, 40, 123, 20}, .fontSize = 14,
     .align = Align::Center},
    {.name = "Plain", .kind = ControlKind::Label, .bounds = {200, 70, 123, 20}, .fontSize = 14},
};
class LabelWindow : public Window {
public:
    LabelWindow() {
        Create<LabelWindow>(kKeysDesign, kLabelControls, std::span<const HandlerBinding<LabelWindow>>());
    }
    CVX_CONTROL(Label, Right)
    CVX_CONTROL(Label, Middle)
    CVX_CONTROL(Label, Plain)
};

TEST_F(LabelWidthTest, MeasuresAndFitsKeepingTheAnchor) {
    LabelWindow w;
    // An empty label measures 0, and fitting still sets its width to the text width plus 2,
    // keeping a left-aligned label's left edge.
    EXPECT_EQ(GetStaticTextWidth(w.Plain(), true), 0);
    EXPECT_EQ(w.Plain().Width(), 2);
    EXPECT_EQ(w.Plain().Left(), 200);

    for (const char* text : {"Short", "A text far longer than the label is wide"}) {
        SCOPED_TRACE(text);
        // Each pass resets the text, left edge and width, so the second text is fitted from the
        // same starting box.
        w.Right().SetText(text);
        w.Right().SetLeft(200);
        w.Right().SetWidth(123);
        w.Middle().SetText(text);
        w.Middle().SetLeft(200);
        w.Middle().SetWidth(123);
        const int64_t measured =
            static_cast<int64_t>(QFontMetricsF(w.Right().font()).horizontalAdvance(QString(text)));
        EXPECT_EQ(GetStaticTextWidth(w.Right(), false), measured);
        EXPECT_EQ(w.Right().Width(), 123) << "not fitted";
        EXPECT_EQ(GetStaticTextWidth(w.Right(), true), measured);
        // Fitting sets the width to measured + 2 and moves the left edge by d for a right-aligned
        // label and by d / 2, truncated toward zero, for a centered one; if measured were 40, d is
        // -83, so Right's left becomes 283 and Middle's becomes 200 - (-41) = 241.
        const int64_t d = measured - 123;
        EXPECT_EQ(w.Right().Left(), 200 - d);
        EXPECT_EQ(w.Right().Width(), measured + 2);
        EXPECT_EQ(GetStaticTextWidth(w.Middle(), true), measured);
        EXPECT_EQ(w.Middle().Left(), 200 - static_cast<int64_t>(std::trunc(d / 2.0)));
        EXPECT_EQ(w.Middle().Width(), measured + 2);
    }
}

}  // namespace
