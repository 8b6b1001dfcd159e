// The information editor's design: the window, its 89 controls in creation
// order (the page panel, the Printer, Sliders, User and Color pages, then
// the window's own controls) and the handler bindings.
#include <QWidget>
#include <array>
#include <optional>

#include "DialogFrame.h"
#include "InfoDialog.h"
#include "TextCatalogue.h"
#include "WizardDesign.h"

namespace cvx::tools {

namespace {

using cvx::fw::Align;
using cvx::fw::Color;
using cvx::fw::ControlDesign;
using cvx::fw::ControlKind;
using cvx::fw::Rgb;
using cvx::fw::Text;

// The row classes. Each maps to one toolkit kind, and PageButton becomes a bevel button with its
// own colours.
enum class Cls { Label, TextField, Slider, PushButton, PopupMenu, Rectangle, GroupBox, Canvas, PagePanel, PageButton };

// One row: what differs from its class.
struct Row {
    // The control's name, which the accessors and the handler bindings look up.
    std::string_view name;
    Cls cls = Cls::Label;
    // A page number also sets the parent to InfoPagePanel unless parent names another container.
    int page = 0;  // 1 to 4: a page of InfoPagePanel; 0: the window
    cvx::fw::Rect bounds{};
    // Tab order within the control's container. The numbers restart on each page.
    int tab = 0;
    Text text{};
    // 0 is a real size here (AlertText uses it), so only -1 selects the class default.
    int fontSize = -1;  // -1: the class's size
    // When set, overrides the class colour after the class defaults are applied.
    std::optional<Color> textColor{};
    Align align = Align::Default;
    bool multiline = false;
    bool visible = true;
    bool enabled = true;
    // Used only by sliders, as their value range.
    int minimum = 0;
    int maximum = 0;
    // Row texts for popup menus.
    std::span<const Text> rows{};
    std::string_view parent{};  // a container other than the page panel
    // The image a canvas shows.
    std::string_view picture{};
};

// Labels and text fields share one default size. The other classes default to 0 unless a row sets
// fontSize.
constexpr int kLabelSize = 12;
constexpr int kFieldSize = 12;
// Text fields get a dark fill behind the value colour. Swatches start white with a black frame
// until Fill recolours them.
constexpr Color kFieldFill = Rgb(62, 62, 62);
constexpr Color kSwatchFill = Rgb(255, 255, 255);
constexpr Color kSwatchFrame = Rgb(0, 0, 0);
constexpr Color kPageButtonFill = Rgb(230, 230, 230);
constexpr Color kPageButtonText = Rgb(0, 0, 0);

// The fallback after the switch is reached only for a value outside the enumeration.
constexpr ControlKind KindOf(Cls cls) {
    switch (cls) {
        case Cls::Label: return ControlKind::Label;
        case Cls::TextField: return ControlKind::TextField;
        case Cls::Slider: return ControlKind::Slider;
        case Cls::PushButton: return ControlKind::PushButton;
        case Cls::PopupMenu: return ControlKind::PopupMenu;
        case Cls::Rectangle: return ControlKind::Rectangle;
        case Cls::GroupBox: return ControlKind::GroupBox;
        case Cls::Canvas: return ControlKind::Canvas;
        case Cls::PagePanel: return ControlKind::PagePanel;
        case Cls::PageButton: return ControlKind::BevelButton;
    }
    return ControlKind::Label;
}

// The class defaults, in one place.
constexpr ControlDesign ToDesign(const Row& r) {
    // An explicit parent wins. Otherwise a page row goes on InfoPagePanel and a page-0 row on the
    // window. Example: LText has page 0 and parent LabWell, so it goes in LabWell with panel 0.
    // RefWhitePatch has page 4 and goes on the panel's fourth page.
    ControlDesign d{.name = r.name,
                    .kind = KindOf(r.cls),
                    .parent = !r.parent.empty() ? r.parent : (r.page > 0 ? "InfoPagePanel" : std::string_view{}),
                    .panel = r.page,
                    .bounds = r.bounds,
                    .tabIndex = r.tab,
                    .text = r.text,
                    .picture = r.picture,
                    .align = r.align,
                    .visible = r.visible,
                    .enabled = r.enabled,
                    .multiline = r.multiline};
    // Stays 0 for sliders, buttons, popups and the other classes without a case. Example: a text
    // field row with fontSize -1 gets 12, and AlertText's explicit 0 stays 0.
    int size = 0;
    switch (r.cls) {
        case Cls::Label:
            size = kLabelSize;
            d.textColor = cvx::dialogs::kLabelColor;
            // Labels are left-aligned only when the row leaves alignment at Default, so Center and
            // Right rows keep theirs.
            if (d.align == Align::Default) d.align = Align::Left;
            // Labels are see-through and out of the tab order, so tabbing visits only the controls
            // that take input.
            d.transparent = true;
            d.tabStop = false;
            break;
        case Cls::TextField:
            size = kFieldSize;
            d.textColor = cvx::dialogs::kValueColor;
            d.fillColor = kFieldFill;
            break;
        case Cls::Slider:
            // Sliders are built by the SpectroSlider factory, which the accessors' Slider type
            // expects. Only they take the row's range.
            d.factory = &cvx::wizard::MakeSpectroSlider;
            d.minimum = r.minimum;
            d.maximum = r.maximum;
            break;
        case Cls::Rectangle:
            d.fillColor = kSwatchFill;
            d.borderColor = kSwatchFrame;
            // Swatches and the canvas take no focus, so clicking a reference patch opens the
            // picker without moving the focus.
            d.takesFocus = false;
            break;
        case Cls::Canvas:
            d.transparent = true;
            d.takesFocus = false;
            break;
        case Cls::PageButton:
            d.fillColor = kPageButtonFill;
            d.textColor = kPageButtonText;
            break;
        case Cls::PagePanel:
            // Four panels, one for each page number 1 to 4 used by the rows.
            d.panels = 4;
            break;
        default: break;
    }
    // Applied after the switch, so a row's own size beats the class default.
    d.fontSize = r.fontSize >= 0 ? r.fontSize : size;
    if (r.textColor) d.textColor = r.textColor;
    return d;
}

// The colour shared by the value labels.
constexpr Color kValue = cvx::dialogs::kValueColor;
// InfoPopup starts with this single row until files are listed.
const Text kHuhRow[] = {NVK_21_Strings::kHuh};
// The rows of the hidden, disabled Show popup.
const Text kShowRows[] = {"All", "-", "Canon", "Epson", "Hewlett Packard", "Lexmark", "Other..."};

// A value label of the Sliders page.
constexpr Row SliderValue(std::string_view name, int left, int top) {
    // An 18 by 14 value label above a slider on page 2. It starts with the catalogue's zero text
    // until HookSlider sets it.
    return {.name = name, .page = 2, .bounds = {left, top, 18, 14}, .text = NVK_21_Strings::k0, .fontSize = 10,
            .textColor = kValue, .align = Align::Center};
}
// An L, a or b value of the Color page.
constexpr Row LabValue(std::string_view name, int left, int top) {
    // A 32 by 20 L, a or b value on page 4. It starts with the catalogue's placeholder until
    // DoUpdateRefValues writes the numbers.
    return {.name = name, .page = 4, .bounds = {left, top, 32, 20}, .text = NVK_21_Strings::kHuh, .fontSize = 10,
            .textColor = kValue, .align = Align::Center};
}

// Creation order is the row order. The slider ranges are plus or minus 20 for brightness, contrast
// and saturation, 40 for the three colour sliders and 15 for the two viewing-light sliders. Some
// rows start hidden, disabled or both: BrightText, ResetButton, CopyRefsButton, the reference
// buttons, UseFolderButton, UseFolderText, ShowLabel and ShowPopup. Code elsewhere must show or
// enable them before use.
const Row kRows[] = {
    {.name = "InfoPagePanel", .cls = Cls::PagePanel, .bounds = {61, 200, 701, 240}, .tab = 0},
    // The Printer page.
    {.name = "FileNameLabel", .page = 1, .bounds = {78, 207, 185, 20}, .text = NVK_21_Strings::k12XMLFileName},
    {.name = "PaperNameLabel", .page = 1, .bounds = {78, 273, 185, 35}, .text = NVK_21_Strings::kTargetMediaType,
     .multiline = true},
    {.name = "InksetLabel", .page = 1, .bounds = {78, 306, 185, 35}, .text = NVK_21_Strings::kTargetColorant,
     .multiline = true},
    {.name = "MediaSettingLabel", .page = 1, .bounds = {78, 338, 185, 35}, .text = NVK_21_Strings::kMediaSetting,
     .multiline = true},
    {.name = "DateLabel", .page = 1, .bounds = {78, 371, 185, 20}, .text = NVK_21_Strings::kTargetDate},
    {.name = "PrinterLabel", .page = 1, .bounds = {78, 240, 185, 20}, .text = NVK_21_Strings::kTargetPrinter},
    {.name = "TargetLabel", .page = 1, .bounds = {78, 404, 185, 20}, .text = NVK_21_Strings::k12Target},
    {.name = "XMLNameText", .cls = Cls::TextField, .page = 1, .bounds = {278, 207, 468, 22}, .tab = 0},
    {.name = "PrintText", .cls = Cls::TextField, .page = 1, .bounds = {278, 239, 468, 22}, .tab = 1},
    {.name = "MediaText", .cls = Cls::TextField, .page = 1, .bounds = {278, 272, 468, 22}, .tab = 2},
    {.name = "ColorantText", .cls = Cls::TextField, .page = 1, .bounds = {278, 304, 468, 22}, .tab = 3},
    {.name = "MediaSettingText", .cls = Cls::TextField, .page = 1, .bounds = {278, 337, 468, 22}, .tab = 4},
    {.name = "DateText", .cls = Cls::TextField, .page = 1, .bounds = {278, 369, 468, 22}, .tab = 5},
    {.name = "TargetPopup", .cls = Cls::PopupMenu, .page = 1, .bounds = {278, 404, 468, 20}, .tab = 6},
    // The Sliders page.
    {.name = "BrightnessText", .page = 2, .bounds = {68, 223, 96, 20}, .text = NVK_21_Strings::kProfilingBrightness},
    {.name = "ContrastText", .page = 2, .bounds = {68, 264, 96, 20}, .text = NVK_21_Strings::kProfilingContrast},
    {.name = "SaturationText", .page = 2, .bounds = {68, 304, 96, 20}, .text = NVK_21_Strings::kProfilingSaturation},
    {.name = "BrightnessSlider", .cls = Cls::Slider, .page = 2, .bounds = {173, 228, 161, 16}, .tab = 0,
     .minimum = -20, .maximum = 20},
    {.name = "ContrastSlider", .cls = Cls::Slider, .page = 2, .bounds = {173, 269, 161, 16}, .tab = 1,
     .minimum = -20, .maximum = 20},
    {.name = "SaturationSlider", .cls = Cls::Slider, .page = 2, .bounds = {173, 309, 161, 16}, .tab = 2,
     .minimum = -20, .maximum = 20},
    {.name = "CyanText", .page = 2, .bounds = {405, 223, 80, 20}, .text = NVK_21_Strings::kProfilingCyan},
    {.name = "MagentaText", .page = 2, .bounds = {405, 264, 80, 20}, .text = NVK_21_Strings::kProfilingMagenta},
    {.name = "YellowText", .page = 2, .bounds = {405, 303, 80, 20}, .text = NVK_21_Strings::kProfilingYellow},
    {.name = "RedSlider", .cls = Cls::Slider, .page = 2, .bounds = {487, 228, 161, 16}, .tab = 3,
     .minimum = -40, .maximum = 40},
    {.name = "GreenSlider", .cls = Cls::Slider, .page = 2, .bounds = {487, 269, 161, 16}, .tab = 4,
     .minimum = -40, .maximum = 40},
    {.name = "BlueSlider", .cls = Cls::Slider, .page = 2, .bounds = {487, 309, 161, 16}, .tab = 5,
     .minimum = -40, .maximum = 40},
    {.name = "RedText", .page = 2, .bounds = {670, 224, 64, 20}, .text = NVK_21_Strings::kProfilingRed},
    {.name = "GreenText", .page = 2, .bounds = {670, 265, 64, 20}, .text = NVK_21_Strings::kProfilingGreen},
    {.name = "BlueText", .page = 2, .bounds = {670, 304, 64, 20}, .text = NVK_21_Strings::kProfilingBlue},
    SliderValue("BrightnessValue", 245, 209),
    SliderValue("RedValue", 559, 209),
    SliderValue("ContrastValue", 245, 251),
    SliderValue("SaturationValue", 245, 291),
    SliderValue("GreenValue", 559, 251),
    SliderValue("BlueValue", 559, 291),
    {.name = "ViewingLightBrightnessSlider", .cls = Cls::Slider, .page = 2, .bounds = {173, 383, 161, 16}, .tab = 6,
     .minimum = -15, .maximum = 15},
    {.name = "ViewingLightTempSlider", .cls = Cls::Slider, .page = 2, .bounds = {487, 383, 161, 16}, .tab = 7,
     .minimum = -15, .maximum = 15},
    {.name = "ViewingLightBrightnessText", .page = 2, .bounds = {130, 343, 248, 20},
     .text = NVK_21_Strings::kProfilingViewingLightBrightness, .fontSize = 10, .align = Align::Center},
    {.name = "ViewLightTempText", .page = 2, .bounds = {434, 343, 264, 20},
     .text = NVK_21_Strings::kProfilingViewingLightColorTemperature, .fontSize = 10, .align = Align::Center},
    {.name = "DimBrightText", .page = 2, .bounds = {68, 380, 86, 30}, .text = NVK_21_Strings::kProfilingDim,
     .multiline = true},
    {.name = "BrightText", .page = 2, .bounds = {344, 379, 56, 20}, .text = NVK_21_Strings::kProfilingBright,
     .visible = false},
    {.name = "WarmText", .page = 2, .bounds = {405, 379, 53, 20}, .text = NVK_21_Strings::kProfilingWarm},
    {.name = "CoolText", .page = 2, .bounds = {670, 379, 53, 20}, .text = NVK_21_Strings::kProfilingCool},
    SliderValue("VLBValue", 245, 365),
    SliderValue("VLCTValue", 558, 365),
    {.name = "ResetButton", .cls = Cls::PushButton, .page = 2, .bounds = {652, 418, 82, 20}, .tab = 8,
     .text = NVK_21_Strings::kReset, .fontSize = 10, .visible = false, .enabled = false},
    // The User page.
    {.name = "UserLabel", .page = 3, .bounds = {78, 208, 163, 20}, .text = NVK_21_Strings::k12User},
    {.name = "OSLabel", .page = 3, .bounds = {78, 240, 165, 20}, .text = NVK_21_Strings::k12OperatingSystem},
    {.name = "UserText", .cls = Cls::TextField, .page = 3, .bounds = {278, 207, 468, 22}, .tab = 0},
    {.name = "OSText", .cls = Cls::TextField, .page = 3, .bounds = {278, 239, 468, 22}, .tab = 1},
    // The Color page.
    LabValue("WL", 281, 267),
    LabValue("Wa", 319, 267),
    LabValue("Wb", 355, 267),
    LabValue("BL", 281, 298),
    LabValue("Ba", 319, 298),
    LabValue("Bb", 355, 298),
    {.name = "RefWhiteButton", .cls = Cls::PushButton, .page = 4, .bounds = {142, 267, 136, 20}, .tab = 0,
     .text = NVK_21_Strings::kRefWhite, .fontSize = 12, .enabled = false},
    {.name = "RefBlackButton", .cls = Cls::PushButton, .page = 4, .bounds = {142, 298, 136, 20}, .tab = 1,
     .text = NVK_21_Strings::kRefBlack, .fontSize = 12, .enabled = false},
    {.name = "RefWhitePatch", .cls = Cls::Rectangle, .page = 4, .bounds = {399, 266, 39, 24}},
    {.name = "RefBlackPatch", .cls = Cls::Rectangle, .page = 4, .bounds = {399, 297, 39, 24}},
    {.name = "LabWell", .cls = Cls::GroupBox, .page = 4, .bounds = {276, 224, 124, 31}},
    {.name = "LText", .bounds = {287, 231, 24, 20}, .text = NVK_21_Strings::kL, .textColor = kValue,
     .align = Align::Center, .parent = "LabWell"},
    {.name = "aText", .bounds = {326, 231, 24, 20}, .text = NVK_21_Strings::kla, .textColor = kValue,
     .align = Align::Center, .parent = "LabWell"},
    {.name = "bText", .bounds = {364, 231, 24, 20}, .text = NVK_21_Strings::klb, .textColor = kValue,
     .align = Align::Center, .parent = "LabWell"},
    {.name = "MeasuredWhiteLabel", .page = 4, .bounds = {99, 344, 175, 20}, .text = NVK_21_Strings::k12MeasuredWhite,
     .align = Align::Right},
    {.name = "MeasuredBlackLabel", .page = 4, .bounds = {98, 374, 175, 20}, .text = NVK_21_Strings::k12MeasuredBlack,
     .align = Align::Right},
    LabValue("MWL", 280, 344),
    LabValue("MWa", 318, 344),
    LabValue("MWb", 354, 344),
    LabValue("MBL", 280, 375),
    LabValue("MBa", 318, 375),
    LabValue("MBb", 354, 375),
    {.name = "MeasWhitePatch", .cls = Cls::Rectangle, .page = 4, .bounds = {399, 342, 39, 24}},
    {.name = "MeasBlackPatch", .cls = Cls::Rectangle, .page = 4, .bounds = {399, 373, 39, 24}},
    {.name = "CopyRefsButton", .cls = Cls::PushButton, .page = 4, .bounds = {484, 275, 125, 20}, .tab = 2,
     .text = NVK_21_Strings::kCopy, .fontSize = 12, .visible = false, .enabled = false},
    // The window's own controls.
    {.name = "AlertCanvas", .cls = Cls::Canvas, .bounds = {30, 26, 64, 64}, .picture = "CorvexPrintLozenge"},
    {.name = "AlertText", .bounds = {125, 30, 524, 25}, .text = NVK_21_Strings::k12InfoPrompt, .fontSize = 0,
     .multiline = true},
    {.name = "InfoPopup", .cls = Cls::PopupMenu, .bounds = {174, 67, 369, 20}, .tab = 1, .rows = kHuhRow},
    {.name = "SaveAsButton", .cls = Cls::PushButton, .bounds = {457, 484, 154, 22}, .tab = 2,
     .text = NVK_21_Strings::kSaveAs},
    {.name = "UseFolderButton", .cls = Cls::PushButton, .bounds = {204, 485, 107, 22}, .tab = 8, .text = "In Folder:",
     .fontSize = 10, .visible = false},
    {.name = "UseFolderText", .bounds = {282, 102, 381, 21}, .text = NVK_21_Strings::kHuh, .fontSize = 10,
     .textColor = kValue, .visible = false},
    {.name = "ShowLabel", .bounds = {555, 68, 80, 20}, .text = "Show:", .align = Align::Right, .visible = false,
     .enabled = false},
    {.name = "ShowPopup", .cls = Cls::PopupMenu, .bounds = {649, 69, 100, 20}, .tab = 9, .visible = false,
     .enabled = false, .rows = kShowRows},
    {.name = "FinishedButton", .cls = Cls::PushButton, .bounds = {634, 484, 128, 22}, .tab = 3,
     .text = NVK_21_Strings::kFinished},
    {.name = "PrinterButton", .cls = Cls::PageButton, .bounds = {201, 165, 109, 22}, .tab = 4,
     .text = NVK_21_Strings::k12Printer},
    {.name = "SlidersButton", .cls = Cls::PageButton, .bounds = {310, 165, 109, 22}, .tab = 5,
     .text = NVK_21_Strings::k12Sliders},
    {.name = "UserButton", .cls = Cls::PageButton, .bounds = {419, 165, 109, 22}, .tab = 6,
     .text = NVK_21_Strings::k12User},
    {.name = "ColorButton", .cls = Cls::PageButton, .bounds = {528, 165, 109, 22}, .tab = 7,
     .text = NVK_21_Strings::k12Color},
};

// The array's length follows from the table, so adding or removing a row needs no count changed
// anywhere else.
template <std::size_t N>
std::array<ControlDesign, N> ToDesigns(const Row (&rows)[N]) {
    std::array<ControlDesign, N> designs{};
    for (std::size_t i = 0; i < N; ++i) designs[i] = ToDesign(rows[i]);
    return designs;
}

// Returned by ControlDesigns and handed to Create, in kRows order.
const auto kControls = ToDesigns(kRows);

// A fixed-size 823 by 537 document window with only a close button. It is created hidden, so the
// constructor's Show comes after the pages and buttons are set.
const cvx::fw::WindowDesign kDesign{.width = 823,
                                    .height = 537,
                                    .frame = cvx::fw::FrameKind::Document,
                                    .title = NVK_21_Strings::kEmptyString,
                                    .resizable = false,
                                    .hasCloseButton = true,
                                    .hasMinimizeButton = false,
                                    .hasMaximizeButton = false,
                                    .visible = false,
                                    .hasBackgroundColor = true,
                                    .backgroundColor = cvx::dialogs::kFrameColor,
                                    .placement = cvx::fw::Placement::Default};

using H = cvx::fw::HandlerBinding<InfoDialog>;
// Binds each control event to the InfoDialog member named after the control and event. Controls
// without an entry here, such as TargetPopup and ShowPopup, run no InfoDialog handler.
const H kHandlers[] = {
    CVX_HANDLER(InfoDialog, BrightnessSlider, Open),
    CVX_HANDLER(InfoDialog, BrightnessSlider, MouseDown),
    CVX_HANDLER(InfoDialog, ContrastSlider, MouseDown),
    CVX_HANDLER(InfoDialog, ContrastSlider, Open),
    CVX_HANDLER(InfoDialog, SaturationSlider, MouseDown),
    CVX_HANDLER(InfoDialog, SaturationSlider, Open),
    CVX_HANDLER(InfoDialog, RedSlider, MouseDown),
    CVX_HANDLER(InfoDialog, RedSlider, Open),
    CVX_HANDLER(InfoDialog, GreenSlider, MouseDown),
    CVX_HANDLER(InfoDialog, GreenSlider, Open),
    CVX_HANDLER(InfoDialog, BlueSlider, MouseDown),
    CVX_HANDLER(InfoDialog, BlueSlider, Open),
    CVX_HANDLER(InfoDialog, ViewingLightBrightnessSlider, MouseDown),
    CVX_HANDLER(InfoDialog, ViewingLightBrightnessSlider, Open),
    CVX_HANDLER(InfoDialog, ViewingLightTempSlider, MouseDown),
    CVX_HANDLER(InfoDialog, ViewingLightTempSlider, Open),
    CVX_HANDLER(InfoDialog, XMLNameText, KeyDown),
    CVX_HANDLER(InfoDialog, XMLNameText, TextChange),
    CVX_HANDLER(InfoDialog, PrintText, KeyDown),
    CVX_HANDLER(InfoDialog, PrintText, TextChange),
    CVX_HANDLER(InfoDialog, MediaText, KeyDown),
    CVX_HANDLER(InfoDialog, MediaText, TextChange),
    CVX_HANDLER(InfoDialog, ColorantText, KeyDown),
    CVX_HANDLER(InfoDialog, ColorantText, TextChange),
    CVX_HANDLER(InfoDialog, MediaSettingText, KeyDown),
    CVX_HANDLER(InfoDialog, MediaSettingText, TextChange),
    CVX_HANDLER(InfoDialog, DateText, KeyDown),
    CVX_HANDLER(InfoDialog, DateText, TextChange),
    CVX_HANDLER(InfoDialog, ResetButton, Action),
    CVX_HANDLER(InfoDialog, UserText, KeyDown),
    CVX_HANDLER(InfoDialog, UserText, TextChange),
    CVX_HANDLER(InfoDialog, OSText, KeyDown),
    CVX_HANDLER(InfoDialog, OSText, TextChange),
    CVX_HANDLER(InfoDialog, RefWhiteButton, Action),
    CVX_HANDLER(InfoDialog, RefBlackButton, Action),
    CVX_HANDLER(InfoDialog, RefWhitePatch, MouseDown),
    CVX_HANDLER(InfoDialog, RefBlackPatch, MouseDown),
    CVX_HANDLER(InfoDialog, MeasWhitePatch, MouseDown),
    CVX_HANDLER(InfoDialog, MeasBlackPatch, MouseDown),
    CVX_HANDLER(InfoDialog, CopyRefsButton, Action),
    CVX_HANDLER(InfoDialog, InfoPopup, Change),
    CVX_HANDLER(InfoDialog, SaveAsButton, Action),
    CVX_HANDLER(InfoDialog, UseFolderButton, Action),
    CVX_HANDLER(InfoDialog, FinishedButton, Action),
    CVX_HANDLER(InfoDialog, PrinterButton, Action),
    CVX_HANDLER(InfoDialog, SlidersButton, Action),
    CVX_HANDLER(InfoDialog, UserButton, Action),
    CVX_HANDLER(InfoDialog, ColorButton, Action),
};

}  // namespace

const cvx::fw::WindowDesign& InfoDialog::Design() { return kDesign; }

std::span<const ControlDesign> InfoDialog::ControlDesigns() { return kControls; }

// fIndex is set before Create because the open handler runs inside Create.
InfoDialog::InfoDialog(std::int64_t index) {
    fIndex = index;
    Create<InfoDialog>(kDesign, kControls, std::span<const H>(kHandlers));
    fInfoButton = 0;
    // -1 matches no page, so the first DoUpdateInfoButtons call counts as a change.
    fLastInfoButton = -1;
    // The page buttons hold their pressed state.
    for (BevelButton* button : PageButtons()) button->setCheckable(true);
    // Page 0 is the Printer page. Forcing it checks PrinterButton and unchecks the other three.
    DoUpdateInfoButtons(0, true);
    Show();
}

}  // namespace cvx::tools
