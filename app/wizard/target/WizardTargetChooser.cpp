// Page 3's chart chooser: the nine chart rows in two families, the family
// buttons above them and the description of the chosen chart.
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr cvx::fw::Color kChosenRowFill = cvx::fw::Grey(91);
constexpr cvx::fw::Color kOtherRowFill = cvx::fw::Grey(77);

}  // namespace

// The rows in the order each row action visits them.
const std::array<ProfilingMainDialog::ChartRow, 9>& ProfilingMainDialog::ChartRows() {
    using D = ProfilingMainDialog;
    static const std::array<ChartRow, 9> kRows = {{
        {&D::Target225EZButton, &D::Target225EZRect, 10, 0, &Q7R_VQ1_Strings::kVQ1EZPatchDescription},
        {&D::Target225EZPlusGraysButton, &D::Target225EZPlusGraysRect, 5, 0,
         &Q7R_VQ3_Strings::kVQ3EZColorsAndGraysPatchDescription},
        {&D::Target729EZButton, &D::Target729EZRect, 11, 0, &Q7R_VQ5_Strings::kVQ5729EZColorsDescription},
        {&D::Target729EZPlusGraysButton, &D::Target729EZPlusGraysRect, 12, 0,
         &Q7R_VQ5_Strings::kVQ5729EZColorsAndGraysDescription},
        {&D::Target225Button, &D::Target225Rect, 2, 1, &Q7R_VQ_Strings::kVQ225PatchDescription},
        {&D::Target500Button, &D::Target500Rect, 8, 1, &Q7R_VQ_Strings::kVQ500PatchDescription},
        {&D::Target729SButton, &D::Target729SRect, 3, 1, &Q7R_VQ_Strings::kVQ729SPatchDescription},
        {&D::Target1000Button, &D::Target1000Rect, 9, 1, &Q7R_VQ_Strings::kVQ1000ColorsAndGraysDescription},
        {&D::Target729LButton, &D::Target729LRect, 4, 1, &Q7R_VQ_Strings::kVQ729LPatchDescription},
    }};
    return kRows;
}

const ProfilingMainDialog::ChartRow* ProfilingMainDialog::ChartRowOfTemplate(std::int64_t templateNumber) {
    for (const ChartRow& row : ChartRows()) {
        if (row.templateNumber == templateNumber) return &row;
    }
    return nullptr;
}

void ProfilingMainDialog::DoChooseChartRow(std::size_t index) {
    const ChartRow& chosen = ChartRows().at(index);
    // The radio turns on as it raises its action; only that raises it.
    if (!(this->*chosen.radio)().Value()) return;
    SetTemplate(chosen.templateNumber, true);
    for (std::size_t i = 0; i < ChartRows().size(); ++i) {
        const ChartRow& row = ChartRows()[i];
        DoSelect((this->*row.radio)(), (this->*row.rect)(), i == index);
    }
    SelectedTargetDescription().SetText(chosen.description({}));
}

void ProfilingMainDialog::DoSelect(RadioButton& radio, Rectangle& rectangle, bool selected) {
    if (!selected) {
        // Each radio is alone in its row, so it must not hold itself on.
        radio.setAutoExclusive(false);
        radio.SetValue(false);
    }
    rectangle.FillColor = selected ? kChosenRowFill : kOtherRowFill;
    rectangle.update();
}

void ProfilingMainDialog::DoUpdateTargetsButtons(std::int64_t family, bool force) {
    const std::int64_t previous = fLastTargetsButton;
    fTargetsButton = family;
    fLastTargetsButton = family;
    if (family == previous && !force) return;
    // The family buttons stay pressed while their family is shown.
    EZTargetsButton().setCheckable(true);
    ClassicTargetsButton().setCheckable(true);
    TargetTabs().SetValue(static_cast<int>(family));
    if (family == 1) {
        EZTargetsButton().setChecked(false);
        if (force) ClassicTargetsButton().setChecked(true);
        Target225Button().SetValue(true);
    } else {
        if (force) EZTargetsButton().setChecked(true);
        ClassicTargetsButton().setChecked(false);
        Target225EZButton().SetValue(true);
    }
}

// The row that a stored chart kind shows when page 3 opens, and its family.
void ProfilingMainDialog::ShowStoredChartRow() {
    const ChartRow* row = ChartRowOfTemplate(App().fSettings.fTemplate);
    const std::int64_t family = row != nullptr ? row->family : 0;
    if (row != nullptr) {
        (this->*row->radio)().SetValue(true);
    } else {
        // A kind of a loaded file or of an older run that has no row here.
        for (const ChartRow& other : ChartRows()) DoSelect((this->*other.radio)(), (this->*other.rect)(), false);
    }
    if (TargetTabs().Value() != family) TargetTabs().SetValue(static_cast<int>(family));
    if (fLastTargetsButton == -1) DoUpdateTargetsButtons(family, true);
}

void ProfilingMainDialog::EZTargetsButton_Action() {
    // A click leaves its own button pressed, also when it was pressed.
    EZTargetsButton().setCheckable(true);
    EZTargetsButton().setChecked(true);
    DoUpdateTargetsButtons(0, false);
}
void ProfilingMainDialog::ClassicTargetsButton_Action() {
    ClassicTargetsButton().setCheckable(true);
    ClassicTargetsButton().setChecked(true);
    DoUpdateTargetsButtons(1, false);
}

void ProfilingMainDialog::TargetTabs_MouseEnter() { fMouseInTab = true; }
void ProfilingMainDialog::TargetTabs_MouseExit() { fMouseInTab = false; }
// Only a change the user makes inside the tabs chooses the family's first
// chart; the family buttons change them from outside.
void ProfilingMainDialog::TargetTabs_Change() {
    if (!fMouseInTab) return;
    if (TargetTabs().Value() == 0) {
        Target225EZButton().SetValue(true);
    } else {
        Target225Button().SetValue(true);
    }
}

void ProfilingMainDialog::Target225EZButton_Action() { DoChooseChartRow(0); }
void ProfilingMainDialog::Target225EZPlusGraysButton_Action() { DoChooseChartRow(1); }
void ProfilingMainDialog::Target729EZButton_Action() { DoChooseChartRow(2); }
void ProfilingMainDialog::Target729EZPlusGraysButton_Action() { DoChooseChartRow(3); }
void ProfilingMainDialog::Target225Button_Action() { DoChooseChartRow(4); }
void ProfilingMainDialog::Target500Button_Action() { DoChooseChartRow(5); }
void ProfilingMainDialog::Target729SButton_Action() { DoChooseChartRow(6); }
void ProfilingMainDialog::Target1000Button_Action() { DoChooseChartRow(7); }
void ProfilingMainDialog::Target729LButton_Action() { DoChooseChartRow(8); }

// A press anywhere in a row chooses it.
bool ProfilingMainDialog::Target225EZRect_MouseDown(int, int) {
    Target225EZButton().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target225EZPlusGraysRect_MouseDown(int, int) {
    Target225EZPlusGraysButton().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target729EZRect_MouseDown(int, int) {
    Target729EZButton().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target729EZPlusGraysRect_MouseDown(int, int) {
    Target729EZPlusGraysButton().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target225Rect_MouseDown(int, int) {
    Target225Button().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target500Rect_MouseDown(int, int) {
    Target500Button().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target729SRect_MouseDown(int, int) {
    Target729SButton().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target1000Rect_MouseDown(int, int) {
    Target1000Button().SetValue(true);
    return false;
}
bool ProfilingMainDialog::Target729LRect_MouseDown(int, int) {
    Target729LButton().SetValue(true);
    return false;
}

}  // namespace cvx::wizard
