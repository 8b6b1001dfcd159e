// The wizard window as its design makes it: every control in creation
// order, in its container and place, of its class, bound and in its
// initial state.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ControlGroups.h"
#include "FrameworkTestSupport.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {
namespace {

using cvx::fw::Control;
using cvx::fw::ControlDesign;
using cvx::fw::ControlKind;

// The order of this list is creation order: AllDesigns and the window's control list are compared
// index by index.
std::vector<ControlGroup> Groups() {
    return {ControlGroup0(), ControlGroup1(), ControlGroup2(), ControlGroup3(), ControlGroup4(),
            ControlGroup5(), ControlGroup6(), ControlGroup7(), ControlGroup8(), ControlGroup9()};
}

// Flattens the groups in order, so index i names the i-th created control.
std::vector<const ControlDesign*> AllDesigns() {
    std::vector<const ControlDesign*> all;
    for (const ControlGroup& g : Groups()) {
        for (const ControlDesign& d : g.controls) all.push_back(&d);
    }
    return all;
}

class ProfilingMainDialogTest : public ::testing::Test {
protected:
    // One window serves every test; TestApp runs first so the widgets have an application to live
    // in. The tests only read the window's state, so their order does not matter.
    static void SetUpTestSuite() {
        cvx::fwtest::TestApp();
        window = new ProfilingMainDialog();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    static ProfilingMainDialog* window;
};
ProfilingMainDialog* ProfilingMainDialogTest::window = nullptr;

TEST_F(ProfilingMainDialogTest, CreatesTheControlsInTenGroupsInCreationOrderUnderUniqueNames) {
    const auto groups = Groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        // Nine groups of 30 and a last group of 28 make the 298 controls.
        EXPECT_EQ(groups[g].controls.size(), g == 9 ? 28u : 30u) << "group " << g;
    }
    const auto designs = AllDesigns();
    const auto& controls = window->Controls();
    // ASSERT stops the test if either count is off, since the loop below indexes both lists
    // together.
    ASSERT_EQ(controls.size(), 298u);
    ASSERT_EQ(designs.size(), 298u);
    std::set<std::string> names;
    for (size_t i = 0; i < controls.size(); ++i) {
        // Names and order must match: control i was built from design i.
        EXPECT_EQ(controls[i]->Name(), designs[i]->name) << "control " << i + 1;
        // insert returns false in second for a name already seen, which flags a duplicate.
        EXPECT_TRUE(names.insert(controls[i]->Name()).second) << controls[i]->Name();
    }
    // Numbers as the design counts them, from 1.
    const std::pair<int, const char*> numbered[] = {
        {1, "BackgroundCanvas"},  {2, "WizardPanel"},         {30, "WhiteCalWaitingText"},
        {31, "WhiteCalPrompt1Text"}, {150, "ContrastSlider"}, {151, "SaturationSlider"},
        {211, "Y2HTLabel"},       {240, "Target225EZRect"},   {241, "Target225EZButton"},
        {271, "Target729EZPlusGraysButtonText"},              {293, "ProgressStatusBar"},
        {298, "CorvexPRINTLogoCanvas1"},
    };
    // Design numbers start at 1, so number n is at index n - 1.
    for (const auto& [number, name] : numbered) EXPECT_EQ(controls[number - 1]->Name(), name);
}

TEST_F(ProfilingMainDialogTest, BindsEveryHandlerToItsControlsEvent) {
    size_t bindings = 0;
    for (const ControlGroup& g : Groups()) {
        for (const auto& h : g.handlers) {
            ++bindings;
            Control* c = window->ControlByName(h.control);
            // ASSERT ends the test at the first handler whose control is missing.
            ASSERT_NE(c, nullptr) << h.control;
            bool bound = true;
            // Each handler row names a control and an event; the check is that the control's
            // callback slot for that event is set.
            switch (h.event) {
                case cvx::fw::EventKind::Action: bound = bool(c->onAction); break;
                case cvx::fw::EventKind::Change: bound = bool(c->onChange); break;
                case cvx::fw::EventKind::TextChange: bound = bool(c->onTextChange); break;
                case cvx::fw::EventKind::KeyDown: bound = bool(c->onKeyDown); break;
                case cvx::fw::EventKind::MouseDown: bound = bool(c->onMouseDown); break;
                case cvx::fw::EventKind::MouseUp: bound = bool(c->onMouseUp); break;
                case cvx::fw::EventKind::MouseEnter: bound = bool(c->onMouseEnter); break;
                case cvx::fw::EventKind::MouseExit: bound = bool(c->onMouseExit); break;
                case cvx::fw::EventKind::Paint: bound = bool(c->onPaint); break;
                case cvx::fw::EventKind::Open: bound = true; break;  // ran at construction
            }
            EXPECT_TRUE(bound) << h.control;
        }
    }
    // 187 handler rows across the ten groups; a lost or extra row changes this count.
    EXPECT_EQ(bindings, 187u);
}

TEST_F(ProfilingMainDialogTest, EveryContainerIsMadeBeforeItsChildren) {
    std::map<std::string_view, size_t, std::less<>> made;
    const auto designs = AllDesigns();
    for (size_t i = 0; i < designs.size(); ++i) {
        const ControlDesign& d = *designs[i];
        // A name is recorded only after its own check, so a control naming itself as parent fails.
        if (!d.parent.empty()) {
            // A parent created later than its child fails here even if it exists.
            EXPECT_TRUE(made.count(d.parent)) << d.parent << " before " << d.name;
        }
        made.emplace(d.name, i);
    }
}

TEST_F(ProfilingMainDialogTest, TabIndicesAreUniqueAmongTheTabStopsOfEachPanel) {
    std::set<std::tuple<std::string_view, int, int>> seen;
    for (const ControlDesign* d : AllDesigns()) {
        // Controls without a tab stop and lines are left out; the key is container, stored panel
        // and tab index, so the same index may repeat on another page.
        if (!d->tabStop || d->kind == ControlKind::Line) continue;
        EXPECT_TRUE(seen.emplace(d->parent, d->panel, d->tabIndex).second)
            << d->name << " repeats tab " << d->tabIndex << " in " << d->parent << " " << d->panel;
    }
}

// Checks the concrete class by dynamic_cast; a Slider design must be a SpectroSlider, not just any
// framework slider.
bool IsOfKind(Control* c, ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return dynamic_cast<cvx::fw::Label*>(c) != nullptr;
        case ControlKind::TextField: return dynamic_cast<cvx::fw::TextField*>(c) != nullptr;
        case ControlKind::Rectangle: return dynamic_cast<cvx::fw::Rectangle*>(c) != nullptr;
        case ControlKind::Canvas: return dynamic_cast<cvx::fw::Canvas*>(c) != nullptr;
        case ControlKind::PagePanel: return dynamic_cast<cvx::fw::PagePanel*>(c) != nullptr;
        case ControlKind::PopupMenu: return dynamic_cast<cvx::fw::PopupMenu*>(c) != nullptr;
        case ControlKind::PushButton: return dynamic_cast<cvx::fw::PushButton*>(c) != nullptr;
        case ControlKind::BevelButton: return dynamic_cast<cvx::fw::BevelButton*>(c) != nullptr;
        case ControlKind::RadioButton: return dynamic_cast<cvx::fw::RadioButton*>(c) != nullptr;
        case ControlKind::CheckBox: return dynamic_cast<cvx::fw::CheckBox*>(c) != nullptr;
        case ControlKind::GroupBox: return dynamic_cast<cvx::fw::GroupBox*>(c) != nullptr;
        case ControlKind::Line: return dynamic_cast<cvx::fw::Line*>(c) != nullptr;
        case ControlKind::ProgressWheel: return dynamic_cast<cvx::fw::ProgressWheel*>(c) != nullptr;
        case ControlKind::Slider: return dynamic_cast<SpectroSlider*>(c) != nullptr;
        // Kinds not listed count as a mismatch.
        default: return false;
    }
}

// Every design must resolve to a control by name before its class is checked.
TEST_F(ProfilingMainDialogTest, EveryControlIsOfItsClass) {
    std::map<ControlKind, int> counts;
    for (const ControlDesign* d : AllDesigns()) {
        Control* c = window->ControlByName(d->name);
        ASSERT_NE(c, nullptr) << d->name;
        EXPECT_TRUE(IsOfKind(c, d->kind)) << d->name;
        ++counts[d->kind];
    }
    // The counts sum to 298, every control once.
    const std::map<ControlKind, int> expected = {
        {ControlKind::Label, 164},     {ControlKind::TextField, 14},  {ControlKind::Rectangle, 21},
        {ControlKind::Canvas, 22},     {ControlKind::PagePanel, 3},   {ControlKind::PopupMenu, 6},
        {ControlKind::PushButton, 14}, {ControlKind::BevelButton, 12}, {ControlKind::RadioButton, 13},
        {ControlKind::CheckBox, 7},    {ControlKind::GroupBox, 4},    {ControlKind::Line, 1},
        {ControlKind::ProgressWheel, 1}, {ControlKind::Slider, 16},
    };
    EXPECT_EQ(counts, expected);
    // The status bar's design kind is only Canvas, so its own class is checked here.
    EXPECT_NE(dynamic_cast<StatusBarCanvas*>(&window->ProgressStatusBar()), nullptr);
}

TEST_F(ProfilingMainDialogTest, AccessorsReturnTheControlOfTheirNameAndRefuseAnotherClass) {
    EXPECT_EQ(&window->DeviceNameText(), window->ControlByName("DeviceNameText"));
    EXPECT_EQ(&window->CorvexPRINTLogoCanvas1(), window->ControlByName("CorvexPRINTLogoCanvas1"));
    // A second call returns the same control, not a new one.
    EXPECT_EQ(&window->BuildButton(), &window->BuildButton());
    // ControlAs throws IllegalCastException for a control of another class and NilObjectException
    // for a name with no control.
    EXPECT_THROW(window->ControlAs<cvx::fw::PushButton>("DeviceNameText"), cvx::fw::IllegalCastException);
    EXPECT_THROW(window->ControlAs<cvx::fw::Label>("NoSuchControl"), cvx::fw::NilObjectException);
}

// The widget a control sits in: the window, a page of a page container or
// the container itself.
QWidget* ExpectedParent(ProfilingMainDialog& w, const ControlDesign& d) {
    if (d.parent.empty()) return &w;
    Control* container = w.ControlByName(d.parent);
    // Panels are stored from 1 while Page counts from 0: stored panel 2 is Page(1). Other
    // containers ignore the panel and are the parent themselves.
    if (auto* panel = dynamic_cast<cvx::fw::PagePanel*>(container)) return panel->Page(d.panel - 1);
    return container->Widget();
}

TEST_F(ProfilingMainDialogTest, EveryControlSitsOnThePageOrPanelItsRowGives) {
    for (const ControlDesign* d : AllDesigns()) {
        Control* c = window->ControlByName(d->name);
        // Each control's widget must sit in the widget ExpectedParent derives from its design.
        EXPECT_EQ(c->Widget()->parentWidget(), ExpectedParent(*window, *d)) << d->name;
    }
    // Places as the design tables give them: container and stored panel.
    const std::tuple<const char*, const char*, int> places[] = {
        {"DeviceNameText", "WizardPanel", 2},        {"WelcomeTexta", "WizardPanel", 1},
        {"PMSCButton", "WizardPanel", 13},           {"OurProofCanvas", "WizardPanel", 9},
        {"ContrastSlider", "SlidersTabs", 1},        {"Y2HTLabel", "SlidersTabs", 2},
        {"Target225EZPlusGraysRect", "TargetTabs", 1}, {"Target729LRect", "TargetTabs", 2},
        {"WelcomeRadio1", "WelcomeRect1", 1},        {"Target729EZPlusGraysButtonText", "Target729EZPlusGraysRect", 1},
        {"LText", "LabBox", 8},                      {"Quad2Button4", "GroupBox3", 13},
        {"PageTitle", "", 0},                        {"ProgressStatusBar", "", 0},
    };
    // The design reached through the control must carry the table's container and panel; an empty
    // container means the window, with panel 0.
    for (const auto& [name, parent, panel] : places) {
        const ControlDesign* d = window->ControlByName(name)->Design();
        EXPECT_EQ(d->parent, parent) << name;
        EXPECT_EQ(d->panel, panel) << name;
    }
    int onWindow = 0;
    for (const ControlDesign* d : AllDesigns()) onWindow += d->parent.empty() ? 1 : 0;
    // Eleven controls sit directly on the window, PageTitle and ProgressStatusBar among them.
    EXPECT_EQ(onWindow, 11);
}

TEST_F(ProfilingMainDialogTest, EveryControlsRectangleInTheWindowIsItsDesignBounds) {
    for (const ControlDesign* d : AllDesigns()) {
        Control* c = window->ControlByName(d->name);
        // Left, Top, Width and Height must report the design bounds unchanged.
        EXPECT_EQ(c->Left(), d->bounds.left) << d->name;
        EXPECT_EQ(c->Top(), d->bounds.top) << d->name;
        EXPECT_EQ(c->Width(), d->bounds.width) << d->name;
        EXPECT_EQ(c->Height(), d->bounds.height) << d->name;
        // Bounds are window coordinates even for nested controls, so the widget's origin mapped
        // through its parents must land on the design's left and top.
        const QPoint inWindow = c->Widget()->mapTo(window, QPoint(0, 0));
        EXPECT_EQ(inWindow, QPoint(d->bounds.left, d->bounds.top)) << d->name;
    }
}

TEST_F(ProfilingMainDialogTest, StartsHiddenOnPageZeroWithTheStoredStates) {
    // Title, size, background and each page selector's starting page are the stored values.
    EXPECT_EQ(window->Title(), " d");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->width(), 998);
    EXPECT_EQ(window->height(), 676);
    EXPECT_TRUE(window->HasBackgroundColor());
    EXPECT_EQ(window->BackgroundColor(), cvx::fw::Grey(0));
    EXPECT_EQ(window->WizardPanel().PageCount(), 13);
    // Value 0 selects the first page of each page panel.
    EXPECT_EQ(window->WizardPanel().Value(), 0);
    EXPECT_EQ(window->TargetTabs().PageCount(), 2);
    EXPECT_EQ(window->TargetTabs().Value(), 0);
    EXPECT_EQ(window->SlidersTabs().PageCount(), 2);
    EXPECT_EQ(window->SlidersTabs().Value(), 0);

    EXPECT_FALSE(window->BackButton().Enabled());
    EXPECT_TRUE(window->NextButton().Enabled());
    for (Control* hidden : std::initializer_list<Control*>{
             &window->BackgroundCanvas(), &window->BuildButton(), &window->PToggleEditButton(),
             &window->BlackPointBox(), &window->BlackPointText(), &window->WelcomeTexta(),
             &window->PLSaveAsTemplate(), &window->PEditSaveButton(), &window->SelectFilePagePopup(),
             &window->PAnalyzeButton(), &window->PrinterDescriptionTextb12(), &window->BrightText()}) {
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    }
    EXPECT_TRUE(window->SoftProofBox().Value());
    EXPECT_FALSE(window->GamutWarningBox().Value());
    EXPECT_TRUE(window->PNameAndSaveButton().IsDefault());
    EXPECT_FALSE(window->NextButton().IsDefault());

    EXPECT_EQ(window->PageTitle().Text(), "");
    EXPECT_EQ(window->AddCurveName().Text(), "");
    // WL and the measurement popup's single row hold the same placeholder text as stored.
    EXPECT_EQ(window->WL().Text(), "????");
    EXPECT_EQ(window->ContrastValue().Text(), "0");
    // Popup rows come from the design rows: none for the presets, one placeholder for the
    // measurements and four intents.
    EXPECT_EQ(window->PresetsPopup().count(), 0);
    EXPECT_EQ(window->SelectMeasPopup().count(), 1);
    EXPECT_EQ(window->SelectMeasPopup().RowText(0), "????");
    ASSERT_EQ(window->IntentPopup().count(), 4);
    EXPECT_EQ(window->IntentPopup().RowText(0), "Saturation");
    EXPECT_EQ(window->IntentPopup().RowText(3), "Absolute Colorimetric");
    EXPECT_EQ(window->PagePopupTargetFull().RowText(3), "Page 4");
    EXPECT_EQ(window->PagePopupTargetFull().ListIndex(), 0);
    EXPECT_EQ(window->PNameAndSaveText().maxLength(), 255);
    // The two-word end labels show their words on two lines.
    EXPECT_EQ(window->MoreSDetailText().Text(), "More\nPunch");
    EXPECT_EQ(window->BasicButton().TextSize(), window->AdvancedButton().TextSize());
    EXPECT_EQ(window->EZTargetsButton().TextSize(), window->AdvancedButton().TextSize());
    EXPECT_EQ(window->Quad2Button3().Caption(), "1");
    EXPECT_EQ(window->Quad1Button3().Caption(), "2");
    EXPECT_FALSE(window->ShowEditsText().toolTip().isEmpty());
    EXPECT_EQ(window->ShowEditsText().toolTip(), window->ShowEditsBox().toolTip());
    // RedSlider's range starts at -40 and RHTintSlider's runs 0 to 20, each from its own row
    // rather than the row default of 0 to 100.
    EXPECT_EQ(window->RedSlider().minimum(), -40);
    EXPECT_EQ(window->RHTintSlider().minimum(), 0);
    EXPECT_EQ(window->RHTintSlider().maximum(), 20);
}

TEST_F(ProfilingMainDialogTest, EveryAdjustmentSliderIsHookedToItsValueLabelWithTheWizardAsOwner) {
    // Sixteen pairs, one per slider the design counts, each slider with its own value label.
    const std::pair<SpectroSlider*, cvx::fw::Label*> hooks[] = {
        {&window->BrightnessSlider(), &window->BrightnessValue()},
        {&window->ContrastSlider(), &window->ContrastValue()},
        {&window->SaturationSlider(), &window->SaturationValue()},
        {&window->RedSlider(), &window->RedValue()},
        {&window->GreenSlider(), &window->GreenValue()},
        {&window->BlueSlider(), &window->BlueValue()},
        {&window->ViewingLightBrightnessSlider(), &window->VLBValue()},
        {&window->ViewingLightTempSlider(), &window->VLCTValue()},
        {&window->ShadowSlider(), &window->ShadowValue()},
        {&window->HighlightSlider(), &window->HighlightValue()},
        {&window->RHTintSlider(), &window->HRValue()},
        {&window->GHTintSlider(), &window->HGValue()},
        {&window->BHTintSlider(), &window->HBValue()},
        {&window->RSTintSlider(), &window->SRValue()},
        {&window->GSTintSlider(), &window->SGValue()},
        {&window->BSTintSlider(), &window->SBValue()},
    };
    for (const auto& [slider, label] : hooks) {
        EXPECT_EQ(slider->ValueLabel(), label) << slider->Name();
        // The window itself is the owner, so a value change reaches the window's DoPresetDirty.
        EXPECT_EQ(slider->Owner(), window) << slider->Name();
        // Hooking leaves the label where the layout put it.
        EXPECT_EQ(label->Left(), label->Design()->bounds.left) << label->Name();
    }
}

}  // namespace
}  // namespace cvx::wizard
