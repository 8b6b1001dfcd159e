// The value-labelled slider: where its label goes and what it shows for a
// value, and whom it tells of changes.
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "SpectroSlider.h"

namespace cvx::wizard {
namespace {

struct CountingOwner : SpectroSliderOwner {
    void DoPresetDirty() override { ++dirty; }
    int dirty = 0;
};

// A slider and its label in one parent whose origin is the window's.
struct SliderFixture {
    SliderFixture(int left, int width, int minimum, int maximum, int labelWidth) {
        parent.resize(998, 676);
        slider = new SpectroSlider(&parent);
        slider->setGeometry(left, 349, width, 16);
        slider->setRange(minimum, maximum);
        label = new cvx::fw::Label(&parent);
        label->setGeometry(left + 52, 329, labelWidth, 14);
        label->SetText("0");
    }
    bool app = (cvx::fwtest::TestApp(), true);  // before any widget
    QWidget parent;
    SpectroSlider* slider;
    cvx::fw::Label* label;
};

struct Placement {
    int left, width, minimum, maximum, labelWidth, value;
    int labelLeft;
    const char* text;
};

TEST(SpectroSliderTest, CentresTheLabelOverTheValuesPointAndShowsTheValue) {
    const Placement cases[] = {
        // The brightness slider and its 18-pixel label.
        {295, 121, -20, 20, 18, 0, 346, "0"},
        {295, 121, -20, 20, 18, 20, 407, "20"},
        {295, 121, -20, 20, 18, -20, 286, "-20"},
        {295, 121, -20, 20, 18, -1, 343, "-1"},
        // A highlight tint slider: 0 stands on the left edge, 20 on the right.
        {575, 121, 0, 20, 18, 0, 566, "0"},
        {575, 121, 0, 20, 18, 20, 687, "20"},
        // An odd width keeps its half pixel before truncation.
        {295, 121, -20, 20, 19, 0, 345, "0"},
    };
    for (const Placement& c : cases) {
        SliderFixture f(c.left, c.width, c.minimum, c.maximum, c.labelWidth);
        f.slider->HookToLabel(f.label, nullptr);
        // Move off the value first, so setting it raises a change.
        f.slider->setValue(c.value == c.maximum ? c.minimum : c.maximum);
        f.slider->setValue(c.value);
        EXPECT_EQ(f.label->Left(), c.labelLeft) << c.left << " value " << c.value;
        EXPECT_EQ(f.label->Text(), c.text);
        EXPECT_EQ(f.label->Top(), 329);
        EXPECT_EQ(f.label->Width(), c.labelWidth);
    }
}

TEST(SpectroSliderTest, HookingAloneChangesNothingAndAnUnhookedSliderMovesNoLabel) {
    SliderFixture f(295, 121, -20, 20, 18);
    f.slider->setValue(5);
    EXPECT_EQ(f.label->Left(), 347);
    EXPECT_EQ(f.label->Text(), "0");
    CountingOwner owner;
    f.slider->HookToLabel(f.label, &owner);
    EXPECT_EQ(f.label->Left(), 347);
    EXPECT_EQ(f.label->Text(), "0");
    EXPECT_EQ(f.slider->GetValue(), 5);
}

TEST(SpectroSliderTest, TellsItsOwnerOfEveryValueChangeButNotOfDrags) {
    SliderFixture f(295, 121, -20, 20, 18);
    CountingOwner owner;
    f.slider->HookToLabel(f.label, &owner);
    f.slider->setValue(3);
    f.slider->setValue(4);
    EXPECT_EQ(owner.dirty, 2);
    f.slider->Event_MouseDrag(0, 0);
    EXPECT_EQ(owner.dirty, 2);
    EXPECT_EQ(f.label->Text(), "4");

    // Without an owner (the information editor's sliders) nobody is told.
    SliderFixture lone(295, 121, -20, 20, 18);
    lone.slider->HookToLabel(lone.label, nullptr);
    lone.slider->setValue(-7);
    EXPECT_EQ(lone.label->Text(), "-7");
}

TEST(SpectroSliderTest, ADragStepUpdatesTheLabel) {
    SliderFixture f(295, 121, -20, 20, 18);
    f.slider->HookToLabel(f.label, nullptr);
    f.slider->setSliderDown(true);
    f.slider->setSliderPosition(10);  // a drag step: sliderMoved, then valueChanged
    f.slider->setSliderDown(false);
    EXPECT_EQ(f.label->Text(), "10");
    EXPECT_EQ(f.label->Left(), 295 + static_cast<int>(30 * (121.0 / 40)) - 9);
}

}  // namespace
}  // namespace cvx::wizard
