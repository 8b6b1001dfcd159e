/*
 * Builds the profiling wizard window: a fixed design, a backdrop picture painted behind the
 * controls, and controls created from ten groups of design rows with their handlers bound. The
 * constructor wires the instrument connection's hooks back into the window, then runs Layout and
 * CreateControls in that order. Only once every group exists does it run the Open handlers that
 * binding collected in fPendingOpens. Each CreateControlsN passes its group's rows and bindings
 * through CreateGroup, and the last one also gives the step bar its pictures.
 */
#include "ProfilingMainDialog.h"

#include <QPainter>

#include "Callbacks.h"
#include "ControlGroups.h"

namespace cvx::wizard {

namespace {

// The window is fixed-size, starts hidden and is centred on the main screen; Design() hands out
// this same object.
const cvx::fw::WindowDesign kDesign{
    .width = 998,
    .height = 676,
    .frame = cvx::fw::FrameKind::Document,
    .title = " d",
    .resizable = false,
    .hasCloseButton = true,
    .hasMinimizeButton = true,
    .hasMaximizeButton = false,
    .visible = false,
    .hasBackgroundColor = true,
    .backgroundColor = cvx::fw::Grey(0),
    .placement = cvx::fw::Placement::MainScreenCentred,
};

}  // namespace

// fInstrument is built first, with hooks that capture this: its controller comes from
// MakeController, its white calibration runs DoPerformWhiteCal, and the button hook goes to the
// shared callbacks.
ProfilingMainDialog::ProfilingMainDialog()
    : fInstrument(WizardInstrument::Hooks{
          .makeController = [this] { return MakeController(); },
          .registerButton = [] { cvx::profiling::Callbacks::DoSetupJX3MouseClickCallback(); },
          .performWhiteCal = [this] { DoPerformWhiteCal(); },
      }) {
    setObjectName(QStringLiteral("ProfilingMainDialog"));
    Layout();
    // Layout applies the window design before any control is built from its rows.
    CreateControls();
    // The sliders' Open handlers hook value labels of later groups, so they
    // run only now.
    for (auto& open : fPendingOpens) open();
    // Clearing the list means each collected Open handler runs once.
    fPendingOpens.clear();
}

const cvx::fw::WindowDesign& ProfilingMainDialog::Design() { return kDesign; }

// The application installs its one shared menu bar on the window when it
// makes it.
void ProfilingMainDialog::Layout() {
    // FindPicture may give a null pixmap; Event_Paint then draws nothing behind the controls.
    fBackdrop = cvx::fw::FindPicture("CorvexPRINT5backgroundempty");
    ApplyDesign(kDesign);
}

void ProfilingMainDialog::Event_Paint(QPainter& g, const QRect&) {
    if (!fBackdrop.isNull()) g.drawPixmap(0, 0, fBackdrop);
}

void ProfilingMainDialog::CreateControls() {
    using Step = void (ProfilingMainDialog::*)();
    // The table fixes the order 0 to 9, which the deferred Open handlers and the step-bar set-up
    // rely on.
    static constexpr Step kGroups[] = {
        &ProfilingMainDialog::CreateControls0, &ProfilingMainDialog::CreateControls1,
        &ProfilingMainDialog::CreateControls2, &ProfilingMainDialog::CreateControls3,
        &ProfilingMainDialog::CreateControls4, &ProfilingMainDialog::CreateControls5,
        &ProfilingMainDialog::CreateControls6, &ProfilingMainDialog::CreateControls7,
        &ProfilingMainDialog::CreateControls8, &ProfilingMainDialog::CreateControls9,
    };
    for (Step group : kGroups) (this->*group)();
}

void ProfilingMainDialog::CreateGroup(const ControlGroup& group) {
    BuildControls(group.controls);
    // Open handlers are not run here; BindHandlers appends them to fPendingOpens.
    BindHandlers<ProfilingMainDialog>(group.handlers, fPendingOpens);
}

void ProfilingMainDialog::CreateControls0() { CreateGroup(ControlGroup0()); }
void ProfilingMainDialog::CreateControls1() { CreateGroup(ControlGroup1()); }
void ProfilingMainDialog::CreateControls2() { CreateGroup(ControlGroup2()); }
void ProfilingMainDialog::CreateControls3() { CreateGroup(ControlGroup3()); }
void ProfilingMainDialog::CreateControls4() { CreateGroup(ControlGroup4()); }
void ProfilingMainDialog::CreateControls5() { CreateGroup(ControlGroup5()); }
void ProfilingMainDialog::CreateControls6() { CreateGroup(ControlGroup6()); }
void ProfilingMainDialog::CreateControls7() { CreateGroup(ControlGroup7()); }
void ProfilingMainDialog::CreateControls8() { CreateGroup(ControlGroup8()); }
void ProfilingMainDialog::CreateControls9() {
    // ProgressStatusBar is created by group 9, so its pictures can only be set after CreateGroup
    // returns.
    CreateGroup(ControlGroup9());
    // The step bar's three pictures come from code, not from its design row.
    StatusBarCanvas& bar = ProgressStatusBar();
    bar.SetPictureComplete(cvx::fw::FindPicture("ProgressBarCompletedImage"));
    bar.SetPictureCurrent(cvx::fw::FindPicture("ProgressBarCurrentImage"));
    bar.SetPictureIncomplete(cvx::fw::FindPicture("ProgressBarIncompleteImage"));
}

// Each adjustment slider shows its value in the label above it, with the
// wizard as its owner.
void ProfilingMainDialog::BrightnessSlider_Open() { BrightnessSlider().HookToLabel(&BrightnessValue(), this); }
// ContrastSlider comes from group 4 but ContrastValue from group 5; run during group 4's binding,
// this lookup would come before the label was created.
void ProfilingMainDialog::ContrastSlider_Open() { ContrastSlider().HookToLabel(&ContrastValue(), this); }
void ProfilingMainDialog::SaturationSlider_Open() { SaturationSlider().HookToLabel(&SaturationValue(), this); }
void ProfilingMainDialog::RedSlider_Open() { RedSlider().HookToLabel(&RedValue(), this); }
void ProfilingMainDialog::GreenSlider_Open() { GreenSlider().HookToLabel(&GreenValue(), this); }
void ProfilingMainDialog::BlueSlider_Open() { BlueSlider().HookToLabel(&BlueValue(), this); }
void ProfilingMainDialog::ViewingLightBrightnessSlider_Open() {
    ViewingLightBrightnessSlider().HookToLabel(&VLBValue(), this);
}
void ProfilingMainDialog::ViewingLightTempSlider_Open() { ViewingLightTempSlider().HookToLabel(&VLCTValue(), this); }
void ProfilingMainDialog::ShadowSlider_Open() { ShadowSlider().HookToLabel(&ShadowValue(), this); }
void ProfilingMainDialog::HighlightSlider_Open() { HighlightSlider().HookToLabel(&HighlightValue(), this); }
void ProfilingMainDialog::RHTintSlider_Open() { RHTintSlider().HookToLabel(&HRValue(), this); }
void ProfilingMainDialog::GHTintSlider_Open() { GHTintSlider().HookToLabel(&HGValue(), this); }
void ProfilingMainDialog::BHTintSlider_Open() { BHTintSlider().HookToLabel(&HBValue(), this); }
void ProfilingMainDialog::RSTintSlider_Open() { RSTintSlider().HookToLabel(&SRValue(), this); }
void ProfilingMainDialog::GSTintSlider_Open() { GSTintSlider().HookToLabel(&SGValue(), this); }
void ProfilingMainDialog::BSTintSlider_Open() { BSTintSlider().HookToLabel(&SBValue(), this); }

}  // namespace cvx::wizard
