#pragma once
// The adjustment slider: shows its value as a whole number in a label of
// the same window, centred over the point of the slider's width that stands
// for the value, and tells its owner window of every value change.

#include <QPointer>

#include "Controls.h"

namespace cvx::wizard {

// The window told of a slider's value changes (the wizard marks its preset
// as changed).
class SpectroSliderOwner {
public:
    virtual void DoPresetDirty() = 0;

protected:
    ~SpectroSliderOwner() = default;
};

class SpectroSlider : public cvx::fw::Slider {
public:
    explicit SpectroSlider(QWidget* parent = nullptr);

    // Makes label the value label and owner the window to tell; changes
    // nothing on screen until the next update.
    void HookToLabel(cvx::fw::Label* label, SpectroSliderOwner* owner);
    int GetValue() const { return value(); }
    cvx::fw::Label* ValueLabel() const { return fValueLabel; }
    SpectroSliderOwner* Owner() const { return fOwner; }

    // Raised by the toolkit: every change of value (also while dragging,
    // since the slider tracks live) and every drag step of the thumb.
    void Event_ValueChanged();
    void Event_MouseDrag(int x, int y);

    bool fChanged = false;

private:
    void DoShowSliderValue();

    QPointer<cvx::fw::Label> fValueLabel;
    SpectroSliderOwner* fOwner = nullptr;
};

}  // namespace cvx::wizard
