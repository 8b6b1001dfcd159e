// The wizard's own operations on the edit page's adjustment controls: the
// show-edits and absolute-grays boxes with the settings they mirror,
// clearing every adjustment, and the switch between the basic and the
// advanced slider panel.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoInitShowEditsBox = 26;
constexpr std::int64_t kLocDoInitAbsoluteGraysBox = 126;

// The two panel buttons keep their pressed state until code releases them.
void SetPressed(cvx::fw::BevelButton& button, bool pressed) {
    button.setCheckable(true);
    button.setChecked(pressed);
}

}  // namespace

void ProfilingMainDialog::DoInitShowEditsBox() {
    Guarded(fMyModuleNumber, kLocDoInitShowEditsBox, [&] {
        fShowEditsInPreview = App().fSettings.fShowEdits;
        ShowEditsBox().SetValue(fShowEditsInPreview);
        ShowEditsBox().update();
    });
}

void ProfilingMainDialog::DoInitAbsoluteGraysBox() {
    Guarded(fMyModuleNumber, kLocDoInitAbsoluteGraysBox, [&] {
        fAbsoluteGrays = App().fSettings.fAbsoluteGrays;
        AbsoluteGraysBox().SetValue(fAbsoluteGrays);
        AbsoluteGraysBox().update();
    });
}

void ProfilingMainDialog::SetShowEdits(cvx::fw::CheckBox& box, bool fromWizard) {
    fChangingShowEdits = true;
    if (fromWizard) {
        box.SetValue(fShowEditsInPreview);
    } else {
        fShowEditsInPreview = box.Value();
    }
    App().fSettings.fShowEdits = fShowEditsInPreview;
    App().PrefsWrite();
    fChangingShowEdits = false;
}

void ProfilingMainDialog::SetAbsoluteGrays(cvx::fw::CheckBox& box, bool fromWizard) {
    fChangingAbsoluteGrays = true;
    if (fromWizard) {
        box.SetValue(fAbsoluteGrays);
        fChangingAbsoluteGrays = false;
        return;
    }
    fAbsoluteGrays = box.Value();
    App().fSettings.fAbsoluteGrays = fAbsoluteGrays;
    App().PrefsWrite();
    fChangingAbsoluteGrays = false;
}

void ProfilingMainDialog::DoClearAdvanced(bool askFirst) {
    if (askFirst && App().DoAlert(NVK_21_Strings::k20ClearAdjustmentsWarning(), false, true)) return;
    for (SpectroSlider* slider :
         {&RedSlider(), &GreenSlider(), &BlueSlider(), &BrightnessSlider(), &ContrastSlider(), &SaturationSlider(),
          &ViewingLightTempSlider(), &ViewingLightBrightnessSlider(), &RSTintSlider(), &GSTintSlider(),
          &BSTintSlider(), &RHTintSlider(), &GHTintSlider(), &BHTintSlider(), &ShadowSlider(), &HighlightSlider()}) {
        slider->setValue(0);
    }
    AbsoluteGraysBox().SetValue(true);
    App().fSettings.fAbsoluteGrays = true;
    ShowEditsBox().SetValue(true);
    // No preset stands for the cleared values, even when the popup already
    // shows its first row.
    fPresetName = NVK_21_Strings::kHuh();
    fPresetLastListIndex = 0;
    if (PresetsPopup().ListIndex() != 0) {
        PresetsPopup().SetListIndex(0);
        PresetsPopup().update();
    }
    DoCurveClear(false);
}

void ProfilingMainDialog::DoUpdateSlidersButtons(std::int64_t panel, bool force) {
    const std::int64_t previous = fLastSlidersButton;
    fSlidersButton = panel;
    fLastSlidersButton = panel;
    if (panel == previous && !force) return;
    SlidersTabs().SetValue(static_cast<int>(panel));
    if (panel == 0) {
        if (force) SetPressed(BasicButton(), true);
        SetPressed(AdvancedButton(), false);
    } else if (panel == 1) {
        SetPressed(BasicButton(), false);
        if (force) SetPressed(AdvancedButton(), true);
    }
}

}  // namespace cvx::wizard
