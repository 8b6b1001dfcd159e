// The adjustment controls as the measurement data files, the presets and the
// profile build read and set them: the sixteen sliders, the absolute-grays
// box and the show-edits setting.
#include <algorithm>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// The slider control of each adjustment, in the order of AdjustmentSlider.
constexpr const char* kSliderNames[] = {
    "BrightnessSlider", "ContrastSlider",  "SaturationSlider", "RedSlider",
    "GreenSlider",      "BlueSlider",      "ViewingLightBrightnessSlider", "ViewingLightTempSlider",
    "RSTintSlider",     "GSTintSlider",    "BSTintSlider",     "RHTintSlider",
    "GHTintSlider",     "BHTintSlider",    "ShadowSlider",     "HighlightSlider",
};

// The enum's value indexes kSliderNames directly, so AdjustmentSlider and the array must list the
// sliders in the same order; the control is then found by that name.
SpectroSlider& SliderOf(const ProfilingMainDialog& w, cvx::datafiles::AdjustmentSlider slider) {
    return w.ControlAs<SpectroSlider>(kSliderNames[static_cast<std::size_t>(slider)]);
}

}  // namespace

// fChangingShowEdits is true only while the box is set from code here; afterwards the shown value
// is also stored in the settings and the preferences are written at once.
void ProfilingMainDialog::ApplyShowEditsToBox() {
    fChangingShowEdits = true;
    ShowEditsBox().SetValue(fShowEditsInPreview);
    fChangingShowEdits = false;
    App().fSettings.fShowEdits = fShowEditsInPreview;
    App().PrefsWrite();
}

// The measuring chart kinds.
bool ProfilingMainDialog::GoodTemplate(std::int64_t templateNumber) const {
    // Both ends count, so 0 and 12 pass, while negatives and the check pages' chart kinds, 13 and
    // 14, fail.
    return templateNumber >= 0 && templateNumber <= 12;
}

std::int64_t ProfilingMainDialog::SliderValue(AdjustmentSlider slider) const {
    return SliderOf(*this, slider).GetValue();
}

// The range is read from the control on each call, so it always follows the slider's current
// minimum and maximum.
std::pair<std::int64_t, std::int64_t> ProfilingMainDialog::SliderRange(AdjustmentSlider slider) const {
    const SpectroSlider& control = SliderOf(*this, slider);
    return {control.minimum(), control.maximum()};
}

bool ProfilingMainDialog::GoodSliderValue(AdjustmentSlider slider, std::int64_t value) const {
    // Both ends are inclusive: if a slider ran from -50 to 50, then 50 passes and 51 fails.
    const auto [low, high] = SliderRange(slider);
    return value >= low && value <= high;
}

// A value beyond the control's range takes its nearer end.
void ProfilingMainDialog::SetSliderValue(AdjustmentSlider slider, std::int64_t value) {
    const auto [low, high] = SliderRange(slider);
    // The clamp works in 64 bits before the cast to int, so a huge value takes the range's end
    // instead of wrapping; with a range of 0 to 100, 250 becomes 100.
    SliderOf(*this, slider).setValue(static_cast<int>(std::clamp(value, low, high)));
}

std::string ProfilingMainDialog::ViewingLightCaption(AdjustmentSlider slider) const {
    // Any slider other than ViewingLightBrightness gets the temperature caption.
    const char* name = slider == AdjustmentSlider::ViewingLightBrightness ? "ViewingLightBrightnessText"
                                                                           : "ViewLightTempText";
    return ControlAs<Label>(name).Text();
}

void ProfilingMainDialog::SetAbsoluteGrays(bool on) {
    // The field is set before the box, so it already holds the new value while the box changes,
    // during which fChangingAbsoluteGrays is true.
    fAbsoluteGrays = on;
    fChangingAbsoluteGrays = true;
    AbsoluteGraysBox().SetValue(on);
    fChangingAbsoluteGrays = false;
}

// This gives the stored field, not the control's own state.
bool ProfilingMainDialog::AbsoluteGraysBox() const { return fAbsoluteGrays; }
// Each of these getters reads its slider's current value through SliderValue.
std::int64_t ProfilingMainDialog::ShadowSlider() const { return SliderValue(AdjustmentSlider::ShadowDetail); }
std::int64_t ProfilingMainDialog::HighlightSlider() const { return SliderValue(AdjustmentSlider::HighlightDetail); }
std::int64_t ProfilingMainDialog::RSTintSlider() const { return SliderValue(AdjustmentSlider::RedShadowTint); }
std::int64_t ProfilingMainDialog::GSTintSlider() const { return SliderValue(AdjustmentSlider::GreenShadowTint); }
std::int64_t ProfilingMainDialog::BSTintSlider() const { return SliderValue(AdjustmentSlider::BlueShadowTint); }
std::int64_t ProfilingMainDialog::RHTintSlider() const { return SliderValue(AdjustmentSlider::RedHighlightTint); }
std::int64_t ProfilingMainDialog::GHTintSlider() const { return SliderValue(AdjustmentSlider::GreenHighlightTint); }
std::int64_t ProfilingMainDialog::BHTintSlider() const { return SliderValue(AdjustmentSlider::BlueHighlightTint); }

}  // namespace cvx::wizard
