// The quadrant selector of the two check pages: four sticky buttons, one per
// quarter of the sheet, and a Full Sheet box. The choice is stored per page
// in the settings and each change rebuilds the page's chart for it.
#include <array>
#include <optional>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "WizardPages.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocUpdateQuadrant = 67;
constexpr std::int64_t kMediaSettingCheckTemplate = 13;
constexpr std::int64_t kQualityCheckTemplate = 14;
constexpr std::int64_t kFullSheet = 5;
constexpr int kClickSound = 1;

bool IsQuadrant(std::int64_t q) { return q >= 1 && q <= 4; }

// What the selector works on for one check page. Buttons are indexed by
// quadrant number less one; the captions count in reading order, so the top
// row's captions and numbers differ.
struct CheckPageSelector {
    std::int64_t templateNumber;
    std::int64_t& quadrant;
    bool& fullSheet;
    std::array<cvx::fw::BevelButton*, 4> buttons;
    cvx::fw::CheckBox* box;

    cvx::fw::BevelButton& Button(std::int64_t q) const { return *buttons[static_cast<std::size_t>(q - 1)]; }
};

std::optional<CheckPageSelector> SelectorOf(ProfilingMainDialog& w, std::int64_t pageKind) {
    cvx::core::AppSettings& s = App().fSettings;
    if (pageKind == 3) {
        return CheckPageSelector{kQualityCheckTemplate,
                                 s.fPage3Quadrant,
                                 s.fPage3Full,
                                 {&w.Quad1Button3(), &w.Quad2Button3(), &w.Quad3Button3(), &w.Quad4Button3()},
                                 &w.FullSheetBox3()};
    }
    if (pageKind == 4) {
        return CheckPageSelector{kMediaSettingCheckTemplate,
                                 s.fPage4Quadrant,
                                 s.fPage4Full,
                                 {&w.Quad1Button4(), &w.Quad2Button4(), &w.Quad3Button4(), &w.Quad4Button4()},
                                 &w.FullSheetBox4()};
    }
    return std::nullopt;
}

// Page 11 keeps its choice as page kind 3, page 12 as page kind 4.
std::int64_t PageKindOf(std::int64_t page) {
    if (page == kQualityCheck) return 3;
    if (page == kMediaCheck) return 4;
    return 0;
}

// A quadrant button stays down once clicked; only the program releases it.
void KeepPressed(cvx::fw::BevelButton& button) {
    button.setCheckable(true);
    button.setChecked(true);
}

void SetPressed(cvx::fw::BevelButton& button, bool down) {
    button.setCheckable(true);
    button.setChecked(down);
}

}  // namespace

std::int64_t ProfilingMainDialog::GetQuadClusterValue() {
    const std::optional<CheckPageSelector> page = SelectorOf(*this, PageKindOf(fPage));
    if (!page) return 0;
    for (std::int64_t q = 1; q <= 4; ++q) {
        if (page->Button(q).isChecked()) return q;
    }
    return page->quadrant;
}

void ProfilingMainDialog::QuadrantsEnable(std::int64_t pageKind, bool enable) {
    const std::optional<CheckPageSelector> page = SelectorOf(*this, pageKind);
    if (!page) return;
    for (cvx::fw::BevelButton* button : page->buttons) button->SetEnabled(enable);
    App().PrefsWrite();
}

void ProfilingMainDialog::DoUpdateQuadrant(std::int64_t quadrant, bool fullSheet, bool refresh) {
    Guarded(fMyModuleNumber, kLocUpdateQuadrant, [&] {
        Corvex3PrintApp& app = App();
        if (app.fQuitting || app.IsQuitting()) return;
        const std::optional<CheckPageSelector> page = SelectorOf(*this, PageKindOf(fPage));
        if (!page) return;

        std::int64_t oldQuadrant = 0;
        bool changed = false;
        if (fullSheet != page->fullSheet) {
            page->fullSheet = fullSheet;
            changed = true;
            // Back from the full sheet: the button left down is the choice.
            if (!fullSheet) page->quadrant = GetQuadClusterValue();
        } else if (quadrant != page->quadrant) {
            oldQuadrant = page->quadrant;
            page->quadrant = quadrant;
            changed = true;
        }

        std::int64_t effective = quadrant;
        if (changed || refresh) {
            effective = fullSheet ? kFullSheet : page->quadrant;
            fStickyUpdating = true;
            if (IsQuadrant(effective)) SetPressed(page->Button(effective), true);
            // The box always shows the stored flag, so a flag changed
            // elsewhere cannot leave it showing the other state.
            page->box->SetValue(fullSheet);
            for (cvx::fw::BevelButton* button : page->buttons) button->SetEnabled(!fullSheet);
            fStickyUpdating = false;

            fStickyUpdating = true;
            if (IsQuadrant(oldQuadrant)) SetPressed(page->Button(oldQuadrant), false);
            fStickyUpdating = false;
        }

        DoUnloadTarget();
        if (!refresh) app.PlaySound(kClickSound);
        DoCreateOurTarget(fEmptyColorList, fEmptyLabArray, false, false, 0, true, false, page->templateNumber,
                          effective);
        if (fEmbeddedCanvas != nullptr) fEmbeddedCanvas->Invalidate();
        app.PrefsWrite();
        if (QWidget* focused = focusWidget()) focused->clearFocus();
    });
}

// The buttons are named after their quadrant number.
void ProfilingMainDialog::Quad1Button3_Action() {
    KeepPressed(Quad1Button3());
    if (!fStickyUpdating) DoUpdateQuadrant(1, false, false);
}
void ProfilingMainDialog::Quad2Button3_Action() {
    KeepPressed(Quad2Button3());
    if (!fStickyUpdating) DoUpdateQuadrant(2, false, false);
}
void ProfilingMainDialog::Quad3Button3_Action() {
    KeepPressed(Quad3Button3());
    if (!fStickyUpdating) DoUpdateQuadrant(3, false, false);
}
void ProfilingMainDialog::Quad4Button3_Action() {
    KeepPressed(Quad4Button3());
    if (!fStickyUpdating) DoUpdateQuadrant(4, false, false);
}
void ProfilingMainDialog::Quad1Button4_Action() {
    KeepPressed(Quad1Button4());
    if (!fStickyUpdating) DoUpdateQuadrant(1, false, false);
}
void ProfilingMainDialog::Quad2Button4_Action() {
    KeepPressed(Quad2Button4());
    if (!fStickyUpdating) DoUpdateQuadrant(2, false, false);
}
void ProfilingMainDialog::Quad3Button4_Action() {
    KeepPressed(Quad3Button4());
    if (!fStickyUpdating) DoUpdateQuadrant(3, false, false);
}
void ProfilingMainDialog::Quad4Button4_Action() {
    KeepPressed(Quad4Button4());
    if (!fStickyUpdating) DoUpdateQuadrant(4, false, false);
}

void ProfilingMainDialog::FullSheetBox3_Action() {
    if (!fStickyUpdating) DoUpdateQuadrant(kFullSheet, FullSheetBox3().Value(), false);
}
void ProfilingMainDialog::FullSheetBox4_Action() {
    if (!fStickyUpdating) DoUpdateQuadrant(kFullSheet, FullSheetBox4().Value(), false);
}

// The label beside each box toggles it, which runs the box's action.
bool ProfilingMainDialog::FullSheetText3_MouseDown(int, int) {
    FullSheetBox3().SetValue(!FullSheetBox3().Value());
    return false;
}
bool ProfilingMainDialog::FullSheetText4_MouseDown(int, int) {
    FullSheetBox4().SetValue(!FullSheetBox4().Value());
    return false;
}

}  // namespace cvx::wizard
