/*
 * A slider that, once HookToLabel has given it a label, writes its value into that label and
 * centres the label over the point of its own width that matches the value; value changes also
 * tell the hooked owner its preset is dirty. Both Qt signals reach these handlers through
 * cvx::fw::Dispatch.
 */
#include "SpectroSlider.h"

#include "Application.h"

namespace cvx::wizard {

cvx::fw::Control* MakeSpectroSlider(QWidget* parent) { return new SpectroSlider(parent); }

SpectroSlider::SpectroSlider(QWidget* parent) : Slider(parent) {
    setTracking(true);
    setTickPosition(QSlider::NoTicks);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QSlider::valueChanged, this, [this](int) { cvx::fw::Dispatch([this] { Event_ValueChanged(); }); });
    connect(this, &QSlider::sliderMoved, this, [this](int) { cvx::fw::Dispatch([this] { Event_MouseDrag(0, 0); }); });
}

void SpectroSlider::HookToLabel(cvx::fw::Label* label, SpectroSliderOwner* owner) {
    fValueLabel = label;
    fOwner = owner;
}

void SpectroSlider::Event_ValueChanged() {
    DoShowSliderValue();
    if (fOwner != nullptr) fOwner->DoPresetDirty();
}

void SpectroSlider::Event_MouseDrag(int, int) { DoShowSliderValue(); }

void SpectroSlider::DoShowSliderValue() {
    // Until a window hooks its label the slider has nothing to show.
    if (fValueLabel.isNull()) return;
    const int range = maximum() - minimum();
    // Equal minimum and maximum would divide by zero, so the label keeps its old text and place.
    if (range <= 0) return;
    const double scale = static_cast<double>(Width()) / range;
    // Example: minimum -40, maximum 40 and Width 160 give scale 2; value 0 gives offset 80, and
    // with Left 100 and a label 30 wide the label's left becomes 165.
    const int offset = static_cast<int>((value() - minimum()) * scale);
    const int centre = Left() + offset;
    fValueLabel->SetLeft(static_cast<int>(centre - fValueLabel->Width() / 2.0));
    fValueLabel->SetText(std::to_string(value()));
}

}  // namespace cvx::wizard
