/*
 * Tests for LabPicker, the dialog that edits a Lab colour as whole numbers and hands it back, with
 * a converted RGB value, to the lab and rgb members of the fixture. Open builds each picker with a
 * conversion callback that the converts flag can make fail. Converted turns each Lab channel into
 * one RGB channel, so a swatch's fill shows which Lab value was converted. The cases cover
 * rounding on open, clipping of typed and stored values, the two compensation checkboxes, Cancel,
 * and a failed conversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LabPicker.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

using cvx::profiling::RGBColor;

// A conversion whose result shows its input: R from L, G from a, B from b.
RGBColor Converted(const LabColor& lab) {
    // Truncating casts: {95.37, 1.42, -3.6} gives 190, 129 and 124 (190.74, 129.42 and 124.4 cut
    // toward zero).
    return {static_cast<std::int64_t>(lab.L * 2), static_cast<std::int64_t>(lab.a + 128),
            static_cast<std::int64_t>(lab.b + 128)};
}

class LabPickerTest : public ToolsTest {
protected:
    // The prompt and the kind of compensation follow isWhite. The tests show OK writing into the
    // lab and rgb members and Cancel leaving them alone. When converts is false the callback
    // returns false and leaves to untouched.
    std::unique_ptr<LabPicker> Open(LabColor start, bool isWhite, RGBColor startRGB = {1, 2, 3}) {
        lab = start;
        rgb = startRGB;
        return std::make_unique<LabPicker>(
            isWhite ? "white?" : "black?", lab, rgb,
            [this](const LabColor& from, RGBColor& to) {
                if (!converts) return false;
                to = Converted(from);
                return true;
            },
            isWhite);
    }
    // Packs a colour the same way the swatches store their fill, so the two can be compared.
    static cvx::fw::Color Packed(const RGBColor& c) { return cvx::profiling::PackRGB(c.R, c.G, c.B); }

    LabColor lab;
    RGBColor rgb;
    // Set to false before Open to make every conversion fail.
    bool converts = true;
};

// Rounding to nearest on open: 95.37 shows 95, 1.42 shows 1, and -3.6 shows -4.
TEST_F(LabPickerTest, OpensOnTheCallersColourAndOKHandsBackTheWholeNumbersShown) {
    auto picker = Open({95.37f, 1.42f, -3.6f}, true);
    EXPECT_TRUE(app.fPicking) << "Quit stays disabled while picking";
    EXPECT_EQ(picker->PromptText().Text(), "white?");
    EXPECT_EQ(picker->LEdit().Text(), "95");
    EXPECT_EQ(picker->aEdit().Text(), "1");
    EXPECT_EQ(picker->lbEdit().Text(), "-4");
    EXPECT_EQ(picker->CompText().Text(), "Paper White Compensation");
    EXPECT_EQ(picker->Explanation().Text(), "For whitened papers, reduces -b values to 0");
    EXPECT_TRUE(picker->CompCB().Enabled());
    // The upper swatch shows the unrounded value, the lower one the caller's.
    EXPECT_EQ(picker->SwatchAfter().FillColor, Packed(Converted({95.37f, 1.42f, -3.6f})));
    EXPECT_EQ(picker->SwatchBefore().FillColor, Packed({1, 2, 3}));
    EXPECT_TRUE(picker->SwatchBefore().Visible());
    picker->Show();
    Render(*picker, "lab_picker_white");

    // An edit of L alone keeps a and b unrounded for the swatch.
    picker->LEdit().SetText("90");
    EXPECT_EQ(picker->fLabColor, LabColor(90.0f, 1.42f, -3.6f));
    EXPECT_EQ(picker->SwatchBefore().FillColor, Packed({1, 2, 3}));

    // OK hands back the rounded values shown (90, 1, -4) and an RGB converted from those, not from
    // the unrounded colour.
    picker->OKButton().Push();
    EXPECT_FALSE(picker->DidCancel());
    EXPECT_EQ(lab, LabColor(90, 1, -4));
    EXPECT_EQ(rgb, Converted({90, 1, -4}));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(app.fPicking);
}

TEST_F(LabPickerTest, TypedValuesAreClippedToTheirRange) {
    enum Field { L, A, B };
    struct Case {
        Field field;
        const char* typed;
        const char* shown;
        float value;
    };
    // Out-of-range text is replaced by the bound: L stops at 100, a and b at -128 and 127. Empty
    // text, a lone "-" and "x7" stay as typed but count as 0.
    const Case cases[] = {
        {L, "150", "100", 100}, {A, "-200", "-128", -128}, {B, "300", "127", 127},
        {L, "42", "42", 42},    {A, "-128", "-128", -128}, {L, "", "", 0},
        {A, "-", "-", 0},       {B, "x7", "x7", 0},        {B, "-12", "-12", -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto picker = Open({50, 5, 5}, false);
        // The ternaries choose one of the three fields, so a single loop covers L, a and b.
        cvx::fw::TextField& edit = c.field == L ? picker->LEdit() : c.field == A ? picker->aEdit() : picker->lbEdit();
        edit.SetText(c.typed);
        EXPECT_EQ(edit.Text(), c.shown);
        const float got = c.field == L ? picker->fLabColor.L : c.field == A ? picker->fLabColor.a : picker->fLabColor.b;
        EXPECT_EQ(got, c.value);
        picker->OKButton().Push();
        const float handed = c.field == L ? lab.L : c.field == A ? lab.a : lab.b;
        EXPECT_EQ(handed, c.value) << "OK reads the field as shown";
    }
}

// A data file may hold any finite Single, so a reference colour can lie far
// beyond what a whole number holds; its fields show the range's bound.
TEST_F(LabPickerTest, ValuesBeyondTheRangeShowAsItsBounds) {
    struct Case {
        float value;
        const char* L;
        const char* ab;
    };
    // 2^63 and larger lie beyond what std::int64_t holds. These values, and the largest float,
    // still expect the range's bounds.
    const float twoTo63 = std::ldexp(1.0f, 63);
    const Case cases[] = {
        {1e19f, "100", "127"},
        {-1e19f, "0", "-128"},
        {twoTo63, "100", "127"},
        {-twoTo63, "0", "-128"},
        {std::numeric_limits<float>::max(), "100", "127"},
        {-std::numeric_limits<float>::max(), "0", "-128"},
        {3e9f, "100", "127"},
        {127.5f, "100", "127"},
        {-128.5f, "0", "-128"},
        {100.4f, "100", "100"},
        {-5.0f, "0", "-5"},
        {-0.4f, "0", "0"},
        {42.5f, "43", "43"},
    };
    // L runs from 0 to 100 and a or b from -128 to 127. Inside the range, values round to nearest:
    // 42.5 shows "43", and -0.4 shows "0" with no sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LabPicker::FormatL(c.value), c.L);
        EXPECT_EQ(LabPicker::FormatAB(c.value), c.ab);
    }

    // A file's white of L 1e19: the picker shows the bounds and OK hands
    // them back.
    auto picker = Open({1e19f, -1e19f, twoTo63}, true);
    EXPECT_EQ(picker->LEdit().Text(), "100");
    EXPECT_EQ(picker->aEdit().Text(), "-128");
    EXPECT_EQ(picker->lbEdit().Text(), "127");
    picker->OKButton().Push();
    EXPECT_EQ(lab, LabColor(100, -128, 127));
}

TEST_F(LabPickerTest, PaperWhiteCompensationZeroesBAndGivesItBack) {
    // With b at -3.6, switching paper-white compensation on sets b to 0, shows "0" and locks the b
    // field. The swatch is converted from b 0.
    auto picker = Open({95, 1, -3.6f}, true);
    picker->CompCB().SetValue(true);
    EXPECT_EQ(picker->fLabColor.b, 0.0f);
    EXPECT_EQ(picker->lbEdit().Text(), "0");
    EXPECT_FALSE(picker->lbEdit().Enabled());
    EXPECT_EQ(picker->SwatchAfter().FillColor, Packed(Converted({95, 1, 0})));
    // An edit of L now disables the box (b is 0); the caption still
    // switches the compensation off.
    picker->LEdit().SetText("94");
    EXPECT_FALSE(picker->CompCB().Enabled());
    picker->CompText_MouseDown(1, 1);
    EXPECT_FALSE(picker->CompCB().Value());
    EXPECT_EQ(picker->fLabColor.b, -3.6f) << "the saved value keeps its precision";
    EXPECT_EQ(picker->lbEdit().Text(), "-4");
    EXPECT_TRUE(picker->lbEdit().Enabled());

    // A white of positive b offers no compensation until b is negative.
    auto yellowish = Open({95, 1, 2.1f}, true);
    EXPECT_FALSE(yellowish->CompCB().Enabled());
    yellowish->lbEdit().SetText("-");
    EXPECT_FALSE(yellowish->CompCB().Enabled());
    yellowish->lbEdit().SetText("-5");
    EXPECT_TRUE(yellowish->CompCB().Enabled());
}

TEST_F(LabPickerTest, MonitorBlackCompensationLowersLByThirtyPercent) {
    struct Case {
        float L;
        float compensated;
        const char* shown;
        float handedBack;
    };
    // L is multiplied by 0.7: 20 gives 14, and 7 gives 4.9, which shows "5". OK hands back the
    // shown 5, not 4.9.
    const Case cases[] = {{20, 14, "14", 14}, {7, 4.9f, "5", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.L);
        auto picker = Open({c.L, 0.5f, -0.5f}, false);
        EXPECT_EQ(picker->CompText().Text(), "Monitor Black Compensation");
        EXPECT_TRUE(picker->CompCB().Enabled());
        // The caption label switches it too.
        picker->CompText_MouseDown(1, 1);
        EXPECT_TRUE(picker->CompCB().Value());
        // 0.7 has no exact float form, so the product is compared within a tolerance.
        EXPECT_NEAR(picker->fLabColor.L, c.compensated, 1e-4);
        EXPECT_EQ(picker->LEdit().Text(), c.shown);
        EXPECT_FALSE(picker->LEdit().Enabled());
        // Switching off restores the exact starting L and unlocks the field.
        picker->CompCB().SetValue(false);
        EXPECT_EQ(picker->fLabColor.L, c.L);
        EXPECT_TRUE(picker->LEdit().Enabled());
        picker->CompCB().SetValue(true);
        picker->OKButton().Push();
        EXPECT_EQ(lab.L, c.handedBack);
    }
}

TEST_F(LabPickerTest, CancelLeavesTheCallersColourAsItWas) {
    // Cancel is pushed after an L edit and with compensation on. The caller's lab and rgb stay as
    // they were, and picking mode ends.
    auto picker = Open({20, 3, -2}, false, {9, 9, 9});
    picker->LEdit().SetText("60");
    picker->CompCB().SetValue(true);
    picker->CancelButton().Push();
    EXPECT_TRUE(picker->DidCancel());
    EXPECT_EQ(lab, LabColor(20, 3, -2));
    EXPECT_EQ(rgb, RGBColor(9, 9, 9));
    EXPECT_FALSE(app.fPicking);
}

TEST_F(LabPickerTest, AFailedConversionHandsBackBlackAndReportsNothing) {
    // A failed conversion fills the upper swatch with black, and OK hands back black as the RGB.
    // WindowsRun staying 0 shows that no other window was opened.
    converts = false;
    auto picker = Open({50, 0, 0}, true, {7, 7, 7});
    EXPECT_EQ(picker->SwatchAfter().FillColor, Packed({0, 0, 0}));
    EXPECT_EQ(picker->SwatchBefore().FillColor, Packed({7, 7, 7}));
    picker->OKButton().Push();
    EXPECT_EQ(lab, LabColor(50, 0, 0));
    EXPECT_EQ(rgb, RGBColor(0, 0, 0));
    EXPECT_EQ(script.WindowsRun(), 0u);
}

}  // namespace
}  // namespace cvx::tools::testing
