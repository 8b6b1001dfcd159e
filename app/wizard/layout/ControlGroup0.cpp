// Control group 0: the frame, printer description and Lab read-out.
#include "ControlGroups.h"

namespace cvx::wizard {

namespace {

using namespace cvx::fw;
using C = WizardClass;

// Each entry names a control, its class and its bounds, with optional parent, panel, tab order,
// text and look. WizardPanel declares 13 panels, and every child's .panel number chooses the page
// that shows it: 2 for the printer description, 4 for the target step, 5 for the white
// calibration, 7 and 8 for the measurement read-out. L, a and b sit inside LabBox, and all other
// children sit in WizardPanel. The description prompts take tabs 1–5 and their text fields 6–10.
// The table is constexpr, so every ToDesign call here must be usable in constant expressions.
constexpr ControlDesign kControls[] = {
    ToDesign({.name = "BackgroundCanvas", .cls = C::Canvas, .bounds = {0, 753, 998, 676},
             .picture = "CorvexPRINT5backgroundempty", .visible = false, .enabled = false}),
    ToDesign({.name = "WizardPanel", .cls = C::PagePanel, .bounds = {170, 125, 802, 495}, .tab = 1,
             .panels = 13}),
    ToDesign({.name = "Rectangle1", .cls = C::Rectangle, .parent = "WizardPanel", .panel = 4,
             .bounds = {646, 169, 326, 398}, .fillColor = Grey(57)}),
    ToDesign({.name = "PrinterDescriptionTexta", .cls = C::Label, .parent = "WizardPanel", .panel = 2,
             .bounds = {182, 135, 693, 22}, .text = Q7R_VQ_Strings::kVQPrinterDescriptiona, .fontSize = 16,
             .textColor = Grey(255)}),
    ToDesign({.name = "DeviceNamePrompt", .cls = C::Label, .parent = "WizardPanel", .panel = 2,
             .bounds = {178, 192, 240, 20}, .tab = 1, .text = NVK_21_Strings::kPrinterName, .fontSize = 14,
             .textColor = Grey(154), .align = Align::Right, .opaque = true}),
    ToDesign({.name = "MediaTypePrompt", .cls = C::Label, .parent = "WizardPanel", .panel = 2,
             .bounds = {178, 226, 240, 20}, .tab = 2, .text = Q7R_VQ_Strings::kVQPaperOrMediaName,
             .fontSize = 14, .textColor = Grey(154), .align = Align::Right, .opaque = true}),
    ToDesign({.name = "ColorantPrompt", .cls = C::Label, .parent = "WizardPanel", .panel = 2,
             .bounds = {178, 256, 240, 31}, .tab = 3, .text = Q7R_VQ_Strings::kVQInkOrColorantUsed,
             .fontSize = 14, .textColor = Grey(154), .align = Align::Right, .multiline = true,
             .opaque = true}),
    ToDesign({.name = "MediaSettingPrompt", .cls = C::Label, .parent = "WizardPanel", .panel = 2,
             .bounds = {178, 288, 240, 33}, .tab = 4, .text = NVK_21_Strings::kMediaSetting, .fontSize = 14,
             .textColor = Grey(154), .align = Align::Right, .multiline = true, .opaque = true}),
    ToDesign({.name = "DatePrompt", .cls = C::Label, .parent = "WizardPanel", .panel = 2,
             .bounds = {178, 320, 240, 20}, .tab = 5, .text = NVK_21_Strings::kTargetDate, .fontSize = 14,
             .textColor = Grey(154), .align = Align::Right, .opaque = true}),
    ToDesign({.name = "DeviceNameText", .cls = C::TextField, .parent = "WizardPanel", .panel = 2,
             .bounds = {427, 192, 300, 22}, .tab = 6}),
    ToDesign({.name = "MediaTypeText", .cls = C::TextField, .parent = "WizardPanel", .panel = 2,
             .bounds = {427, 224, 300, 22}, .tab = 7}),
    ToDesign({.name = "ColorantText", .cls = C::TextField, .parent = "WizardPanel", .panel = 2,
             .bounds = {427, 256, 300, 22}, .tab = 8}),
    ToDesign({.name = "MediaSettingText", .cls = C::TextField, .parent = "WizardPanel", .panel = 2,
             .bounds = {427, 288, 300, 22}, .tab = 9}),
    ToDesign({.name = "DateText", .cls = C::TextField, .parent = "WizardPanel", .panel = 2,
             .bounds = {427, 320, 300, 22}, .tab = 10}),
    ToDesign({.name = "PrintTargetTexta", .cls = C::Label, .parent = "WizardPanel", .panel = 4,
             .bounds = {182, 135, 659, 22}, .text = Q7R_VQ_Strings::kVQChooseAndPrintTarget, .fontSize = 16,
             .textColor = Grey(255), .multiline = true}),
    ToDesign({.name = "BuildSettingsPromptText", .cls = C::Label, .parent = "WizardPanel", .panel = 8,
             .bounds = {182, 135, 764, 22}, .text = Q7R_VQ_Strings::kVQEditTexta, .fontSize = 16,
             .textColor = Grey(255), .multiline = true}),
    ToDesign({.name = "PatchReadPromptText", .cls = C::Label, .parent = "WizardPanel", .panel = 7,
             .bounds = {182, 135, 708, 22}, .text = Q7R_VQ_Strings::kVQChooseMeasurementSet, .fontSize = 16,
             .textColor = Grey(255), .multiline = true}),
    ToDesign({.name = "LabBox", .cls = C::GroupBox, .parent = "WizardPanel", .panel = 8,
             .bounds = {799, 179, 106, 28}, .tab = 1}),
    ToDesign({.name = "LText", .cls = C::Label, .parent = "LabBox", .panel = 8, .bounds = {804, 185, 24, 20},
             .text = NVK_21_Strings::kL, .fontSize = 12, .textColor = Grey(154), .align = Align::Center}),
    ToDesign({.name = "aText", .cls = C::Label, .parent = "LabBox", .panel = 8, .bounds = {841, 185, 24, 20},
             .tab = 1, .text = NVK_21_Strings::kla, .fontSize = 12, .textColor = Grey(154),
             .align = Align::Center}),
    ToDesign({.name = "bText", .cls = C::Label, .parent = "LabBox", .panel = 8, .bounds = {876, 185, 24, 20},
             .tab = 2, .text = NVK_21_Strings::klb, .fontSize = 12, .textColor = Grey(154),
             .align = Align::Center}),
    ToDesign({.name = "WL", .cls = C::Label, .parent = "WizardPanel", .panel = 8, .bounds = {800, 215, 32, 20},
             .tab = 5, .text = NVK_21_Strings::kHuh, .fontSize = 10, .textColor = Grey(220),
             .align = Align::Center, .opaque = true}),
    ToDesign({.name = "Wa", .cls = C::Label, .parent = "WizardPanel", .panel = 8, .bounds = {838, 215, 32, 20},
             .tab = 6, .text = NVK_21_Strings::kHuh, .fontSize = 10, .textColor = Grey(220),
             .align = Align::Center, .opaque = true}),
    ToDesign({.name = "Wb", .cls = C::Label, .parent = "WizardPanel", .panel = 8, .bounds = {874, 215, 32, 20},
             .tab = 7, .text = NVK_21_Strings::kHuh, .fontSize = 10, .textColor = Grey(220),
             .align = Align::Center, .opaque = true}),
    ToDesign({.name = "BL", .cls = C::Label, .parent = "WizardPanel", .panel = 8, .bounds = {800, 242, 32, 20},
             .tab = 8, .text = NVK_21_Strings::kHuh, .fontSize = 10, .textColor = Grey(220),
             .align = Align::Center, .opaque = true}),
    ToDesign({.name = "Ba", .cls = C::Label, .parent = "WizardPanel", .panel = 8, .bounds = {838, 242, 32, 20},
             .tab = 9, .text = NVK_21_Strings::kHuh, .fontSize = 10, .textColor = Grey(220),
             .align = Align::Center, .opaque = true}),
    ToDesign({.name = "Bb", .cls = C::Label, .parent = "WizardPanel", .panel = 8, .bounds = {874, 242, 32, 20},
             .tab = 10, .text = NVK_21_Strings::kHuh, .fontSize = 10, .textColor = Grey(220),
             .align = Align::Center, .opaque = true}),
    ToDesign({.name = "RefWhitePatch", .cls = C::Rectangle, .parent = "WizardPanel", .panel = 8,
             .bounds = {917, 214, 39, 24}, .tab = 22, .fillColor = Grey(255), .borderColor = Grey(0)}),
    ToDesign({.name = "RefBlackPatch", .cls = C::Rectangle, .parent = "WizardPanel", .panel = 8,
             .bounds = {917, 241, 39, 24}, .tab = 23, .fillColor = Grey(255), .borderColor = Grey(0)}),
    ToDesign({.name = "WhiteCalWaitingText", .cls = C::Label, .parent = "WizardPanel", .panel = 5,
             .bounds = {622, 509, 313, 41}, .text = NVK_21_Strings::kProfilingWaitingForWhiteCal,
             .fontSize = 14, .textColor = Grey(154), .multiline = true, .italic = true, .opaque = true}),
};

// Binds events to controls by name: TextChange for the five description fields and MouseDown for
// the two reference patches. Each bound name is a control declared in kControls above.
const HandlerBinding<ProfilingMainDialog> kHandlers[] = {
    CVX_HANDLER(ProfilingMainDialog, DeviceNameText, TextChange),
    CVX_HANDLER(ProfilingMainDialog, MediaTypeText, TextChange),
    CVX_HANDLER(ProfilingMainDialog, ColorantText, TextChange),
    CVX_HANDLER(ProfilingMainDialog, MediaSettingText, TextChange),
    CVX_HANDLER(ProfilingMainDialog, DateText, TextChange),
    CVX_HANDLER(ProfilingMainDialog, RefWhitePatch, MouseDown),
    CVX_HANDLER(ProfilingMainDialog, RefBlackPatch, MouseDown),
};

}  // namespace

// Returns both tables as one group. The arrays are at namespace scope and last for the whole
// program, so the group can refer to them after this returns.
ControlGroup ControlGroup0() { return {kControls, kHandlers}; }

}  // namespace cvx::wizard
