/*
 * Describes each wizard control as a compact WizardRow and turns it, at compile time if needed,
 * into a cvx::fw::ControlDesign. KindOf maps the seventeen wizard classes onto framework kinds,
 * FactoryOf supplies a creation function for the four program classes, and ToDesign fills what a
 * row leaves unset from the class defaults.
 */
#pragma once
// The row form of the wizard's design tables and the class defaults that
// every row relies on: a row states only what differs from its class, and
// ToDesign turns it into the framework's control design.

#include <optional>
#include <span>
#include <string_view>

#include "ColourCanvases.h"
#include "Design.h"

namespace cvx::wizard {

// Creation functions for the two program classes defined in this layout; the colour canvases come
// from cvx::colour.
cvx::fw::Control* MakeSpectroSlider(QWidget* parent);
cvx::fw::Control* MakeStatusBarCanvas(QWidget* parent);

// The classes of the wizard's controls: the framework's and the program's.
enum class WizardClass {
    Label,
    TextField,
    Rectangle,
    Canvas,
    PagePanel,
    PopupMenu,
    PushButton,
    BevelButton,
    RadioButton,
    CheckBox,
    GroupBox,
    Line,
    ProgressWheel,
    SpectroSlider,
    CMAwareCanvas,
    ProofCanvas,
    StatusBarCanvas,
};

// Defaults are chosen so a row can omit everything its class already implies; the optional fields
// tell an unset value from an explicit one.
struct WizardRow {
    std::string_view name;
    WizardClass cls = WizardClass::Label;
    std::string_view parent{};  // "WizardPanel", a container, or empty for the window
    int panel = 0;              // stored panel index: page p of WizardPanel is p + 1
    cvx::fw::Rect bounds{};     // window coordinates
    int tab = 0;
    cvx::fw::Text text{};
    cvx::fw::Text tooltip{};
    std::string_view picture{};
    std::span<const cvx::fw::Text> rows{};
    int fontSize = -1;  // -1: the class's size
    std::optional<cvx::fw::Color> textColor{};
    std::optional<cvx::fw::Color> fillColor{};
    std::optional<cvx::fw::Color> borderColor{};
    cvx::fw::Align align = cvx::fw::Align::Default;
    bool multiline = false;
    bool italic = false;
    std::optional<bool> opaque{};   // labels are transparent, everything else opaque
    std::optional<bool> tabStop{};  // labels take no tab stop, everything else does
    bool visible = true;
    bool enabled = true;
    bool isDefault = false;
    bool checked = false;
    int minimum = 0;
    int maximum = 100;
    int panels = 0;
    int maxLength = 0;
};

// Four canvas classes share the Canvas kind, so the kind alone cannot tell a status bar from a
// proof canvas; FactoryOf keeps them apart.
constexpr cvx::fw::ControlKind KindOf(WizardClass cls) {
    using cvx::fw::ControlKind;
    switch (cls) {
        case WizardClass::Label: return ControlKind::Label;
        case WizardClass::TextField: return ControlKind::TextField;
        case WizardClass::Rectangle: return ControlKind::Rectangle;
        case WizardClass::PagePanel: return ControlKind::PagePanel;
        case WizardClass::PopupMenu: return ControlKind::PopupMenu;
        case WizardClass::PushButton: return ControlKind::PushButton;
        case WizardClass::BevelButton: return ControlKind::BevelButton;
        case WizardClass::RadioButton: return ControlKind::RadioButton;
        case WizardClass::CheckBox: return ControlKind::CheckBox;
        case WizardClass::GroupBox: return ControlKind::GroupBox;
        case WizardClass::Line: return ControlKind::Line;
        case WizardClass::ProgressWheel: return ControlKind::ProgressWheel;
        case WizardClass::SpectroSlider: return ControlKind::Slider;
        case WizardClass::Canvas:
        case WizardClass::CMAwareCanvas:
        case WizardClass::ProofCanvas:
        case WizardClass::StatusBarCanvas: return ControlKind::Canvas;
    }
    // Reached only for a value outside the enumerators.
    return ControlKind::Label;
}

// Only SpectroSlider, StatusBarCanvas, CMAwareCanvas and ProofCanvas get a factory; every other
// class, plain Canvas included, gets nullptr.
constexpr cvx::fw::ControlFactory FactoryOf(WizardClass cls) {
    switch (cls) {
        case WizardClass::SpectroSlider: return &MakeSpectroSlider;
        case WizardClass::StatusBarCanvas: return &MakeStatusBarCanvas;
        case WizardClass::CMAwareCanvas: return &cvx::colour::MakeCMAwareCanvas;
        case WizardClass::ProofCanvas: return &cvx::colour::MakeProofCanvas;
        default: return nullptr;
    }
}

// The class defaults, in one place.
constexpr int ClassFontSize(WizardClass cls) {
    // Classes not listed, labels among them, get 0.
    switch (cls) {
        case WizardClass::TextField:
        case WizardClass::RadioButton: return 14;
        case WizardClass::PushButton: return 13;
        case WizardClass::BevelButton: return 12;
        case WizardClass::GroupBox: return 11;
        default: return 0;  // the system's size
    }
}

// Example: a PushButton row with fontSize -1 gets 13, one with fontSize 0 keeps 0; a Label row
// with no opaque and no tabStop comes out transparent with no tab stop; a canvas or bevel button
// never takes focus, whatever the row says.
constexpr cvx::fw::ControlDesign ToDesign(const WizardRow& r) {
    using cvx::fw::Grey;
    const bool label = r.cls == WizardClass::Label;
    const bool canvas = KindOf(r.cls) == cvx::fw::ControlKind::Canvas;
    // The designated initialisers follow ControlDesign's declaration order, which C++20 requires.
    cvx::fw::ControlDesign d{
        .name = r.name,
        .kind = KindOf(r.cls),
        .parent = r.parent,
        .panel = r.panel,
        .bounds = r.bounds,
        .tabIndex = r.tab,
        .text = r.text,
        .tooltip = r.tooltip,
        .picture = r.picture,
        .fontSize = r.fontSize >= 0 ? r.fontSize : ClassFontSize(r.cls),
        .italic = r.italic,
        .textColor = r.textColor,
        .fillColor = r.fillColor,
        .borderColor = r.borderColor,
        .align = r.align,
        .visible = r.visible,
        .enabled = r.enabled,
        .isDefault = r.isDefault,
        .multiline = r.multiline,
        .transparent = r.opaque.has_value() ? !*r.opaque : label,
        .tabStop = r.tabStop.value_or(!label),
        .takesFocus = !(canvas || r.cls == WizardClass::BevelButton),
        .checked = r.checked,
        .minimum = r.minimum,
        .maximum = r.maximum,
        .panels = r.panels,
        .maxLength = r.maxLength,
        .rows = r.rows,
        .factory = FactoryOf(r.cls),
    };
    // Colour defaults fill only unset optionals, so a colour given in the row always wins; classes
    // other than these three keep unset colours unset.
    switch (r.cls) {
        case WizardClass::TextField:
            if (!d.fillColor) d.fillColor = Grey(62);
            if (!d.textColor) d.textColor = Grey(220);
            break;
        case WizardClass::Rectangle:
            if (!d.fillColor) d.fillColor = Grey(77);
            if (!d.borderColor) d.borderColor = Grey(47);
            break;
        case WizardClass::BevelButton:
            if (!d.fillColor) d.fillColor = Grey(0);
            if (!d.textColor) d.textColor = Grey(0);
            break;
        default:
            break;
    }
    return d;
}

}  // namespace cvx::wizard
