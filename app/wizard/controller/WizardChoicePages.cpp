// The welcome page (0) and the begin-profiling page (2): two choices each,
// kept as settings of the application so that the wizard opens with the
// last choice; Next follows them.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoPageWelcome = 41;
constexpr std::int64_t kLocDoPageBeginProfiling = 61;
// The chosen frame's fill; SelectChoice gives it to the frame of the radio that turned on, and
// kOtherFill to the frame of the other radio.
constexpr cvx::fw::Color kChosenFill = cvx::fw::Grey(91);
constexpr cvx::fw::Color kOtherFill = cvx::fw::Grey(77);

// update() follows the assignment so that the new colour is drawn.
void Fill(cvx::fw::Rectangle& rect, cvx::fw::Color color) {
    rect.FillColor = color;
    rect.update();
}

}  // namespace

// Turning a radio on here raises its action, which refills both frames and writes the preferences
// again. Back is off because no page comes before page 0.
void ProfilingMainDialog::DoPageWelcome() {
    Guarded(fMyModuleNumber, kLocDoPageWelcome, [&] {
        const std::int64_t choice = App().fSettings.fWelcomeChoice;
        // The mapping is crossed: stored 0 turns on WelcomeRadio2 and stored 1 turns on
        // WelcomeRadio1, matching the values the two actions store. Any other stored value leaves
        // both radios as they are.
        if (choice == 0) WelcomeRadio2().SetValue(true);
        if (choice == 1) WelcomeRadio1().SetValue(true);
        // Cleared so that the next BumpPage does not quit the run.
        fSpecialQuitPage = false;
        BackEnabled(false);
        NextEnabled(true);
        PToggleEditButton().SetVisible(false);
    });
}

void ProfilingMainDialog::DoPageBeginProfiling() {
    Guarded(fMyModuleNumber, kLocDoPageBeginProfiling, [&] {
        const std::int64_t choice = App().fSettings.fBeginProfilingChoice;
        if (choice == 0) PrintAndMeasureRadio().SetValue(true);
        if (choice == 1) SelectExistingRadio().SetValue(true);
        // PToggleEditButton_Action sets this to true on the way from the proof view to the edit
        // page; here it is reset.
        fBuildWIthSliders = false;
        fSpecialQuitPage = false;
        BackEnabled(true);
        NextEnabled(true);
        PToggleEditButton().SetVisible(false);
    });
}

// `setting` refers to the application's own field, so the choice lasts through PrefsWrite. With
// skipSameFill true, a frame is refilled only when its colour differs, which avoids an update that
// would change nothing. The welcome pair passes true and the begin-profiling pair passes false.
void ProfilingMainDialog::SelectChoice(RadioButton& other, Rectangle& own, Rectangle& otherRect,
                                       std::int64_t& setting, std::int64_t value, bool skipSameFill) {
    other.SetValue(false);
    if (!skipSameFill || own.FillColor != kChosenFill) Fill(own, kChosenFill);
    if (!skipSameFill || otherRect.FillColor != kOtherFill) Fill(otherRect, kOtherFill);
    setting = value;
    App().PrefsWrite();
}

// The radio buttons raise their action only when they turn on.
void ProfilingMainDialog::WelcomeRadio1_Action() {
    // The guard keeps a radio that is turning off from storing a choice or recolouring the frames.
    if (!WelcomeRadio1().Value()) return;
    SelectChoice(WelcomeRadio2(), WelcomeRect1(), WelcomeRect2(), App().fSettings.fWelcomeChoice, 1, true);
}
void ProfilingMainDialog::WelcomeRadio2_Action() {
    if (!WelcomeRadio2().Value()) return;
    SelectChoice(WelcomeRadio1(), WelcomeRect2(), WelcomeRect1(), App().fSettings.fWelcomeChoice, 0, true);
}
void ProfilingMainDialog::PrintAndMeasureRadio_Action() {
    if (!PrintAndMeasureRadio().Value()) return;
    SelectChoice(SelectExistingRadio(), PrintAndMeasureRect(), SelectExistingRect(),
                 App().fSettings.fBeginProfilingChoice, 0, false);
}
void ProfilingMainDialog::SelectExistingRadio_Action() {
    if (!SelectExistingRadio().Value()) return;
    SelectChoice(PrintAndMeasureRadio(), SelectExistingRect(), PrintAndMeasureRect(),
                 App().fSettings.fBeginProfilingChoice, 1, false);
}

// A press anywhere in a choice's frame selects it.
bool ProfilingMainDialog::WelcomeRect1_MouseDown(int, int) {
    // Setting the value raises WelcomeRadio1_Action, and that action does the storing and the
    // filling.
    WelcomeRadio1().SetValue(true);
    return false;
}
bool ProfilingMainDialog::WelcomeRect2_MouseDown(int, int) {
    WelcomeRadio2().SetValue(true);
    return false;
}
bool ProfilingMainDialog::PrintAndMeasureRect_MouseDown(int, int) {
    PrintAndMeasureRadio().SetValue(true);
    return false;
}
bool ProfilingMainDialog::SelectExistingRect_MouseDown(int, int) {
    SelectExistingRadio().SetValue(true);
    return false;
}

}  // namespace cvx::wizard
